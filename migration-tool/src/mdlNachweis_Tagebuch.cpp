// The proof of the journal rows that the target's triggers write: for every copied row of
// MASSNAHMEN and RUECKMELDUNGEN one row of EINSATZVERLAUF, whose content follows from that row.
#include <array>

#include "mdlNachweis.h"

namespace {

struct TJournalSource {
  const char* Table;
  const char* Typ;      // the trigger's TYP of the journal row
  const char* Von;      // the column the trigger writes into VON, or none
  const char* Eintrag;  // the column the trigger writes into EINTRAG
};
constexpr std::array<TJournalSource, 2> kJournalSources = {{
    {"MASSNAHMEN", "Maßnahme", nullptr, "EINTRAG"},
    {"RUECKMELDUNGEN", "Rückmeldung", "MELDENDER", "MELDUNG"},
}};

// The journal columns that identify a trigger's row and order both sides alike: the incident,
// the kind, the checksum and the time of the source row.
constexpr std::array<const char*, 4> kIdentity = {"EINSATZNUMMER", "TYP", "CHECKSUM",
                                                  "ADD_TIMESTAMP"};

// The expression of the source table that the trigger writes into a journal column; "NULL" for
// the columns it leaves out.
std::string SourceExpression(const TJournalSource& source, const std::string& column) {
  if (column == "ADD_TIMESTAMP") return QuotedMariaDBName("ADD_TIME");
  if (column == "ADD_USER" || column == "EINSATZNUMMER" || column == "CHECKSUM")
    return QuotedMariaDBName(column);
  if (column == "TYP") return std::string("'") + source.Typ + "'";
  if (column == "EINTRAG") return QuotedMariaDBName(source.Eintrag);
  if (column == "VON" && source.Von != nullptr) return QuotedMariaDBName(source.Von);
  return "NULL";
}

bool TriggerWrites(const std::string& column) {
  for (const TJournalSource& source : kJournalSources) {
    if (SourceExpression(source, column) != "NULL") return true;
  }
  return false;
}

std::string SortExpression(const TZieltabelle& journal, const std::string& column,
                           const std::string& expression) {
  const bool text =
      journal.Columns[static_cast<std::size_t>(journal.IndexOf(column))].Art == TZielArt::Text;
  // Text in code point order, as CompareKeyValues orders it.
  return text ? "CAST(" + expression + " AS BINARY)" : expression;
}

std::int64_t PositionIn(const TStringList& list, const std::string& name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (SameName(list[i], name)) return static_cast<std::int64_t>(i);
  }
  return -1;
}

}  // namespace

bool IsJournalType(const std::string& typ) {
  for (const TJournalSource& source : kJournalSources) {
    if (typ == source.Typ) return true;
  }
  return false;
}

std::int64_t TProofRun::JournalSourceMaxId() {
  if (iJournalSourceMaxId < 0) {
    auto query =
        conSource.createQuery("SELECT MAX(\"ID\") FROM " + QuotedFirebirdName(kJournalTable) + ";");
    query->open();
    iJournalSourceMaxId = query->field(0).isNull() ? 0 : query->field(0).asInt64();
    query->close();
  }
  return iJournalSourceMaxId;
}

bool TProofRun::JournalTriggerFired(const std::string& table, const TStringList& copyOrder) {
  const std::int64_t position = PositionIn(copyOrder, table);
  if (position < 0) return false;
  // The copy empties every table before the first is copied: before OPTIONEN was copied the
  // trigger found no option.
  const std::int64_t options = PositionIn(copyOrder, "OPTIONEN");
  if (options < 0 || options > position) return false;
  // The server compares the value as the trigger does.
  auto query = conTarget.createQuery(
      "SELECT LEFT(WERT, 50) = '1' FROM OPTIONEN WHERE NAME = 'RUMINETB' LIMIT 1;");
  query->open();
  const bool active = !query->eof() && !query->field(0).isNull() && query->field(0).asInt64() == 1;
  query->close();
  return active;
}

std::vector<std::size_t> TProofRun::JournalColumns(const TZieltabelle& journal) {
  // A column with a default of its own receives that default, not NULL: it is left out.
  TStringList withDefault;
  auto query = conTarget.createQuery(
      "SELECT UPPER(COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
      "AND UPPER(TABLE_NAME) = :tabelle AND COLUMN_DEFAULT IS NOT NULL AND COLUMN_DEFAULT <> "
      "'NULL';");
  query->param("tabelle").setText(kJournalTable);
  for (query->open(); !query->eof(); query->next())
    withDefault.push_back(query->field(0).asString());
  query->close();
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < journal.Columns.size(); ++i) {
    const std::string& name = journal.Columns[i].Name;
    if (name == "ID" || TriggerWritten(kJournalTable, name) != TTriggerArt::None) continue;
    if (!TriggerWrites(name) && ContainsName(withDefault, name)) continue;
    columns.push_back(i);
  }
  return columns;
}

// Result layout of both sides: the row's name, the identity columns, the compared columns.
std::unique_ptr<vyndb::Query> TProofRun::OpenJournalRows(const TZieltabelle& journal,
                                                         const std::vector<std::size_t>& columns) {
  std::string sql = "SELECT CONCAT('ID=', `ID`)";
  std::string order;
  for (const char* identity : kIdentity) {
    sql += "," + SortExpression(journal, identity, QuotedMariaDBName(identity));
  }
  for (std::size_t index : columns) sql += "," + QuotedMariaDBName(journal.Columns[index].Name);
  sql += " FROM " + QuotedMariaDBName(kJournalTable) + " WHERE `ID` > " +
         std::to_string(JournalSourceMaxId()) + " AND CAST(`TYP` AS BINARY) IN (";
  for (std::size_t i = 0; i < kJournalSources.size(); ++i) {
    sql += std::string(i > 0 ? "," : "") + "'" + kJournalSources[i].Typ + "'";
  }
  sql += ") ORDER BY 2,3,4,5,`ID`;";
  auto query = conTarget.createQuery(sql);
  query->open();
  return query;
}

std::unique_ptr<vyndb::Query> TProofRun::OpenDerivedRows(const TZieltabelle& journal,
                                                         const std::vector<std::size_t>& columns,
                                                         const TStringList& firedTables) {
  std::string sql;
  for (const TJournalSource& source : kJournalSources) {
    if (!ContainsName(firedTables, source.Table)) continue;
    sql += std::string(sql.empty() ? "" : " UNION ALL ") + "SELECT CONCAT('" + source.Table +
           " ID=', `ID`)";
    for (const char* identity : kIdentity) {
      sql += "," + SortExpression(journal, identity, SourceExpression(source, identity));
    }
    for (std::size_t index : columns) {
      sql += "," + SourceExpression(source, journal.Columns[index].Name);
    }
    sql += " FROM " + QuotedMariaDBName(source.Table);
  }
  if (sql.empty()) return nullptr;
  auto query = conTarget.createQuery(sql + " ORDER BY 2,3,4,5,1;");
  query->open();
  return query;
}

void TProofRun::ProveJournal(const TStringList& copyOrder) {
  if (!ContainsName(copyOrder, kJournalTable)) return;
  const TZieltabelle journal = ReadTargetTable(conTarget, kJournalTable);
  for (const char* needed : {"ID", "TYP", "EINSATZNUMMER", "CHECKSUM", "ADD_TIMESTAMP"}) {
    if (journal.IndexOf(needed) < 0) return;
  }
  TStringList fired;
  for (const TJournalSource& source : kJournalSources) {
    if (JournalTriggerFired(source.Table, copyOrder)) fired.push_back(source.Table);
  }
  const std::vector<std::size_t> columns = JournalColumns(journal);
  auto written = OpenJournalRows(journal, columns);
  auto derived = OpenDerivedRows(journal, columns, fired);
  const int first = 1 + static_cast<int>(kIdentity.size());
  auto name = [](const vyndb::Query& rows) { return rows.field(0).asString(); };
  while (!written->eof() || (derived && !derived->eof())) {
    int order = 0;
    if (!derived || derived->eof()) {
      order = 1;
    } else if (written->eof()) {
      order = -1;
    } else {
      for (int k = 1; k < first && order == 0; ++k) {
        order = CompareKeyValues(derived->field(k).value(), written->field(k).value());
      }
    }
    if (order < 0) {
      Difference(std::string("Fehlt im Ziel: ") + kJournalTable + "; Tagebucheintrag zu " +
                 name(*derived));
    } else if (order > 0) {
      Difference(std::string("Nur im Ziel: ") + kJournalTable + "; " + name(*written) +
                 ", Tagebucheintrag ohne Datensatz in MASSNAHMEN oder RUECKMELDUNGEN");
    } else {
      ++iRows;
      ++iJournalRows;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const TZielspalte& column = journal.Columns[columns[c]];
        const int field = first + static_cast<int>(c);
        const auto expected = StoredForm(column, derived->field(field).value());
        const auto actual = StoredForm(column, written->field(field).value());
        ++iValues;
        if (expected == actual) continue;
        Difference(std::string("Wert abweichend: ") + kJournalTable + "; " + name(*written) +
                   " (Tagebucheintrag zu " + name(*derived) + "); Spalte " + column.Name + ": " +
                   DifferenceText(column, expected, actual));
      }
    }
    if (order <= 0) derived->next();
    if (order >= 0) written->next();
  }
  written->close();
  if (derived) derived->close();
}
