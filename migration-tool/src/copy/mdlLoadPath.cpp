/*
 * Sends a chunk of copy rows to the target through LOAD DATA LOCAL and switches that path off for
 * the rest of the run once the server refuses local data. Also decides per value whether its text
 * form arrives as its bound form would.
 */
#include "mdlLoadPath.h"

bool TLoadPath::Load(const std::string& table, const std::string& columns,
                     const vyndb::LoadChunk& chunk) {
  if (!available_) return false;
  const vyndb::LoadResult result = vyndb::LoadLocal(target_, table, columns, chunk);
  if (result.outcome == vyndb::LoadOutcome::NotAllowed) {
    // Once false, every later Load returns false at once without asking the server, so the notice
    // is given only once.
    available_ = false;
    notice_(
        "Der MariaDB-Server nimmt keine lokalen Daten an (local_infile=OFF): die Zeilen gehen "
        "in Stapeln von INSERT-Anweisungen (" +
        result.serverText + ")");
  }
  return result.outcome == vyndb::LoadOutcome::Loaded;
}

bool TravelsAsText(const TZielspalte& column, const vyndb::Value& value) {
  const bool floating = std::holds_alternative<double>(value);
  const bool dateLike = std::holds_alternative<vyndb::Date>(value) ||
                        std::holds_alternative<vyndb::Time>(value) ||
                        std::holds_alternative<vyndb::DateTime>(value);
  // A floating value travels as text only into a numeric column, a date or time value only into a
  // date or time column, and neither into text, binary or other columns.
  switch (column.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal:
    case TZielArt::Float:
    case TZielArt::Double:
      return !dateLike;
    case TZielArt::Date:
    case TZielArt::DateTime:
    case TZielArt::Time:
      return !floating;
    case TZielArt::Text:
    case TZielArt::Binary:
    case TZielArt::Other:
      return !floating && !dateLike;
  }
  return false;
}
