/*
 * Decides what the generated source database contains and how much. Scale turns the requested row
 * count into per-table sizes. BuildSourceTables takes the parsed target tables, widens some text
 * columns, adds columns that only this installation has, and appends deprecated, ignored and
 * custom tables. RowCount picks each table's row count from its kind, its name and the Scale,
 * while IncidentNumber and IncidentTime map an incident index onto a per-year layout.
 */
#include <algorithm>
#include <array>

#include "Calendar.h"
#include "FixedContent.h"
#include "Generator.h"

namespace sourcegen {

const char* KindName(TableKind kind) {
  switch (kind) {
    case TableKind::Target:
      return "target";
    case TableKind::Deprecated:
      return "deprecated";
    case TableKind::Ignored:
      return "ignored";
    case TableKind::Custom:
      return "custom";
  }
  return "";
}

// ---- scale ----------------------------------------------------------------------------------

Scale::Scale(std::int64_t n, std::int64_t journalRows) : rows(std::max<std::int64_t>(n, 100)) {
  incidents = std::max<std::int64_t>(40, rows / 50);
  patients = 6 + rows / 5000;
  if (journalRows < 0) {
    gps = rows / 4;
    fms = rows / 4;
    assignments = rows / 5;
  } else {
    // The other three keep their shares of 25:25:20 among themselves.
    const std::int64_t rest = std::max<std::int64_t>(rows - journalRows, 0);
    gps = rest * 5 / 14;
    fms = rest * 5 / 14;
    assignments = rest * 4 / 14;
  }
  // The journal takes whatever the divisions leave, so the four shares always sum to rows: 1001
  // rows with journalRows 0 give 357, 357, 286 and a journal of 1.
  journal = rows - gps - fms - assignments;
  measures = std::max<std::int64_t>(10, rows / 100);
  feedback = std::max<std::int64_t>(10, rows / 100);
  sections = 3 * std::min<std::int64_t>(incidents, 10);
}

// perYear is incidents divided by kYears, rounded up, and numbering restarts at 1 in each year
// block; with perYear 10, index 13 gives (kFirstYear+1)*1000000 + 4.
std::int64_t IncidentNumber(std::int64_t i, const Scale& scale) {
  std::int64_t perYear = (scale.incidents + kYears - 1) / kYears;
  return (kFirstYear + i / perYear) * 1000000 + i % perYear + 1;
}

std::int64_t IncidentTime(std::int64_t i, const Scale& scale) {
  std::int64_t perYear = (scale.incidents + kYears - 1) / kYears;
  std::int64_t year = kFirstYear + i / perYear;
  std::int64_t start = DaysFromCivil(static_cast<int>(year), 1, 1) * 86400;
  std::int64_t span = 364 * 86400;
  // A year's incidents are spread evenly over 364 days from 1 January, plus an offset of i*7919
  // mod 36000 seconds, which stays under ten hours.
  return start + (i % perYear) * span / perYear + (i * 7919 % 36000);
}

// ---- table list -----------------------------------------------------------------------------

static Column Col(const char* name, ColType type, int length = 0) {
  Column c;
  c.name = name;
  c.type = type;
  c.length = length;
  return c;
}

std::vector<SourceTable> BuildSourceTables(const std::vector<Table>& target) {
  std::vector<SourceTable> out;
  for (const Table& t : target) out.push_back(SourceTable{t, TableKind::Target});

  // Returns a pointer into out that stays valid only until the next push; a name missing from the
  // target gives null.
  auto find = [&](const char* name) -> Table* {
    for (auto& s : out)
      if (s.table.name == name) return &s.table;
    return nullptr;
  };
  // Text columns that the installation has widened over the years.
  const std::array<std::pair<const char*, const char*>, 4> widened = {
      {{"EINSAETZE", "MELDENDER"},
       {"EINSATZMITTEL", "RUFNAMELANG"},
       {"PATIENTEN", "VORNAME"},
       {"HISTORY_FMS", "KANAL"}}};
  // Only a Varchar column gets 20 more characters, so VARCHAR(30) becomes VARCHAR(50); a missing
  // table or column is left alone.
  for (auto [tname, cname] : widened) {
    if (Table* t = find(tname)) {
      int i = t->columnIndex(cname);
      if (i >= 0 && t->columns[i].type == ColType::Varchar) t->columns[i].length += 20;
    }
  }
  // Columns that only this installation has: one per type code that the column adding rule
  // knows, one NOT NULL column with a default and one BIGINT.
  if (Table* t = find("EINSATZMITTEL")) {
    t->columns.push_back(Col("ZUSATZ_PRIO", ColType::Smallint));           // 7
    t->columns.push_back(Col("KOSTENSTELLE", ColType::Integer));           // 8
    t->columns.push_back(Col("TUEV_DATUM", ColType::Date));                // 12
    t->columns.push_back(Col("DIENSTBEGINN", ColType::Time));              // 13
    t->columns.push_back(Col("KFZ_KLASSE", ColType::Char, 3));             // 14
    t->columns.push_back(Col("LETZTE_WARTUNG", ColType::Timestamp));       // 35
    t->columns.push_back(Col("INTERNE_BEMERKUNG", ColType::Varchar, 80));  // 37
    t->columns.push_back(Col("DIENSTANWEISUNG", ColType::Text));           // 261
    // BEREITSCHAFT is the only column in the table list that sets defaultClause.
    Column ready = Col("BEREITSCHAFT", ColType::Smallint);
    ready.notNull = true;
    ready.defaultClause = "DEFAULT 1";
    t->columns.push_back(ready);
    t->columns.push_back(Col("GERAETENUMMER", ColType::Bigint));  // 16
  }

  // Every deprecated and ignored table shares this seven-column layout, with an identity ID as its
  // key.
  auto journalLike = [](const char* name) {
    Table t;
    t.name = name;
    Column id = Col("ID", ColType::Integer);
    id.identity = true;
    t.columns = {id,
                 Col("EINSATZNUMMER", ColType::Integer),
                 Col("ZEIT", ColType::Timestamp),
                 Col("BENUTZER", ColType::Varchar, 20),
                 Col("KENNUNG", ColType::Char, 10),
                 Col("TEXT", ColType::Varchar, 200),
                 Col("BEMERKUNG", ColType::Text)};
    t.primaryKey = {"ID"};
    return t;
  };
  for (const char* name : {"EINSATZTAGEBUCH", "FUNKDOKU", "LAGE", "SPERRUNGEN", "TELEGRAMME",
                           "BELEG", "NUMBERS", "ORTE", "PATEINGABE", "SHARE_TEMP"})
    out.push_back(SourceTable{journalLike(name), TableKind::Deprecated});
  for (const char* name : {"EREIGNISSEHEUTE", "SPERRUNGENHEUTE", "TERMINEINSATZOFFEN"})
    out.push_back(SourceTable{journalLike(name), TableKind::Ignored});

  Table own;
  own.name = "EIGENE_JAHRESSTATISTIK";
  Column id = Col("ID", ColType::Integer);
  id.identity = true;
  own.columns = {id,
                 Col("JAHR", ColType::Smallint),
                 Col("MONAT", ColType::Smallint),
                 Col("ANZAHL", ColType::Integer),
                 Col("QUOTE", ColType::Double),
                 Col("BEMERKUNG", ColType::Varchar, 100)};
  own.primaryKey = {"ID"};
  out.push_back(SourceTable{own, TableKind::Custom});
  return out;
}

// Deprecated tables that keep rows; the other deprecated tables stay empty.
static bool DeprecatedWithRows(const std::string& name) {
  return name == "EINSATZTAGEBUCH" || name == "FUNKDOKU" || name == "LAGE" ||
         name == "SPERRUNGEN" || name == "TELEGRAMME";
}

// Deprecated tables get 6 rows or none, ignored ones 5 and the custom one 12; target tables are
// sized by name, and any name not listed gets 8.
std::int64_t RowCount(const SourceTable& st, const Scale& s) {
  const std::string& n = st.table.name;
  switch (st.kind) {
    case TableKind::Deprecated:
      return DeprecatedWithRows(n) ? 6 : 0;
    case TableKind::Ignored:
      return 5;
    case TableKind::Custom:
      return 12;
    case TableKind::Target:
      break;
  }
  if (n == "OPTIONEN") return static_cast<std::int64_t>(kSettings.size());
  if (n == "EINSAETZE") return s.incidents;
  // One row per entry of the two resource lists.
  if (n == "EINSATZMITTEL")
    return static_cast<std::int64_t>(kBulkResources.size() + kPatientResources.size());
  if (n == "EINSATZVERLAUF") return s.journal;
  if (n == "GPS_HISTORIE") return s.gps;
  if (n == "HISTORY_FMS") return s.fms;
  // At least 4 + 2*patients, e.g. 16 with 6 patients, even when the assignment share is smaller.
  if (n == "EM_EINSAETZE") return std::max(s.assignments, 4 + 2 * s.patients);
  if (n == "PATIENTEN") return 4 + s.patients;
  if (n == "MASSNAHMEN") return 4 + s.measures;
  if (n == "RUECKMELDUNGEN") return 4 + s.feedback;
  if (n == "EINSATZABSCHNITTE") return 4 + s.sections;
  return 8;
}

}  // namespace sourcegen
