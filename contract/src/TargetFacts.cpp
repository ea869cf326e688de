/*
 * Answers lookups in the trigger and journal tables declared in TargetFacts.h. Table and column
 * names are compared letter by letter after std::toupper, so "einsaetze" matches "EINSAETZE",
 * while names of different length never match. JournalTriggersActive asks the target server
 * itself, through one query, whether the journal option is on.
 */
#include "contract/TargetFacts.h"

#include <algorithm>
#include <cctype>

#include "vyndb/Connection.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

}  // namespace

TTriggerArt TriggerWritten(std::string_view table, std::string_view column) {
  for (const TTriggerWrittenColumn& entry : kTriggerWrittenColumns) {
    if (SameName(table, entry.Table) && SameName(column, entry.Column)) return entry.Art;
  }
  return TTriggerArt::None;
}

// EINTRAG and VON map to the source's own columns; for MASSNAHMEN, VON yields nullptr, the same as
// a column with no pair.
const char* JournalSourceColumn(const TJournalSource& source, std::string_view journalColumn) {
  struct Pair {
    const char* journal;
    const char* source;
  };
  const Pair pairs[] = {{"ADD_TIMESTAMP", "ADD_TIME"},      {"ADD_USER", "ADD_USER"},
                        {"EINSATZNUMMER", "EINSATZNUMMER"}, {"CHECKSUM", "CHECKSUM"},
                        {"EINTRAG", source.Eintrag},        {"VON", source.Von}};
  for (const Pair& pair : pairs) {
    if (SameName(journalColumn, pair.journal)) return pair.source;
  }
  return nullptr;
}

const TJournalSource* JournalSourceOf(std::string_view table) {
  for (const TJournalSource& source : kJournalSources) {
    if (SameName(table, source.Table)) return &source;
  }
  return nullptr;
}

// Unlike the other lookups, TYP is compared exactly, byte for byte, with the UTF-8 literals of
// kJournalSources.
bool IsJournalType(std::string_view typ) {
  return std::ranges::any_of(kJournalSources,
                             [typ](const TJournalSource& source) { return typ == source.Typ; });
}

bool JournalTriggersActive(vyndb::Connection& target) {
  auto query = target.createQuery(std::string("SELECT LEFT(WERT, 50) = '1' FROM OPTIONEN WHERE "
                                              "NAME = '") +
                                  kJournalOption + "' LIMIT 1;");
  query->open();
  // No OPTIONEN row, a NULL result or a result other than 1 all count as inactive; the server's
  // own comparison decides what equals '1'.
  const bool active = !query->eof() && !query->field(0).isNull() && query->field(0).asInt64() == 1;
  query->close();
  return active;
}
