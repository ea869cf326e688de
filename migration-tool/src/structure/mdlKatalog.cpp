/*
 * Reads the catalogues of the Firebird source and the MariaDB target and pairs their table and
 * column names through PairNames. The table lists and the table pairing are read on first use and
 * kept for the object's life. Column pairings are kept per target table under its upper-case name
 * until Changed drops them. SourceTable and SourceColumn give statements on the source its exact
 * spelling, and the InSourceNames overloads rewrite a target description into that spelling.
 */
#include "mdlKatalog.h"

#include <stdexcept>

namespace {

// Every row's first column as text; Firebird's padding blanks removed at the end.
TStringList FirstColumn(vyndb::Query& query) {
  TStringList names;
  for (query.open(); !query.eof(); query.next()) {
    std::string name = query.field(0).asString();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    names.push_back(std::move(name));
  }
  query.close();
  return names;
}

}  // namespace

TKatalog::TKatalog(vyndb::Connection& source, vyndb::Connection& target)
    : conSource(source), conTarget(target) {}

const TStringList& TKatalog::SourceTables() {
  if (!oSourceTables) {
    auto query = conSource.createQuery(
        "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG=0 "
        "ORDER BY RDB$RELATION_NAME;");
    oSourceTables = FirstColumn(*query);
  }
  return *oSourceTables;
}

const TStringList& TKatalog::TargetTables() {
  if (!oTargetTables) {
    auto query = conTarget.createQuery("SHOW TABLES;");
    oTargetTables = FirstColumn(*query);
    // Each target name is rewritten once here, so every later pairing and lookup sees the adjusted
    // spelling rather than the raw SHOW TABLES output.
    const bool folds = FoldsTableNames(conTarget);
    for (std::string& name : *oTargetTables) name = TargetTableName(name, folds);
  }
  return *oTargetTables;
}

const TNamePairing& TKatalog::Tables() {
  // The target list goes first, so Paired follows the target's order and SourceOnly holds the
  // source tables that no target table takes.
  if (!oTables) oTables = PairNames(TargetTables(), SourceTables());
  return *oTables;
}

std::optional<std::string> TKatalog::SourceTable(const std::string& table) {
  return Tables().SourceOf(table);
}

TStringList TKatalog::ColumnsOfSource(const std::string& sourceTable) {
  auto query = conSource.createQuery(
      "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :tabelle "
      "ORDER BY RDB$FIELD_POSITION;");
  query->param("tabelle").setText(sourceTable);
  return FirstColumn(*query);
}

TStringList TKatalog::ColumnsOfTarget(const std::string& quotedTable) {
  auto query = conTarget.createQuery("SHOW COLUMNS FROM " + quotedTable + ";");
  return FirstColumn(*query);
}

const TNamePairing& TKatalog::Columns(const std::string& table) {
  // try_emplace inserts an empty pairing only on first use. Through the upper-case key, "ort" and
  // "ORT" share one entry. The returned reference stays valid until Changed erases that entry.
  auto [entry, added] = mColumns.try_emplace(UpperCaseAscii(table));
  if (added) {
    const std::optional<std::string> source = SourceTable(table);
    entry->second = PairNames(ColumnsOfTarget(QuotedMariaDBName(table)),
                              source ? ColumnsOfSource(*source) : TStringList());
  }
  return entry->second;
}

std::string TKatalog::SourceColumn(const std::string& table, const std::string& column) {
  return Columns(table).SourceOf(column).value_or(column);
}

std::string TKatalog::SourceTableName(const std::string& table) {
  return SourceTable(table).value_or(table);
}

void TKatalog::Changed(const std::string& table) { mColumns.erase(UpperCaseAscii(table)); }

void TKatalog::PairWithSource(TZieltabelle& table) {
  const std::optional<std::string> source = SourceTable(table.Name);
  if (!source)
    throw std::runtime_error("Tabelle " + table.Name + " fehlt in der Firebird-Datenbank");
  table.SourceName = *source;
  TStringList names;
  for (const TZielspalte& column : table.Columns) names.push_back(column.Name);
  // Pairs the description's own column names, so SourceColumns lines up index for index with
  // table.Columns; a column the source lacks gets an empty string.
  const TNamePairing columns = PairNames(names, ColumnsOfSource(*source));
  table.SourceColumns.clear();
  for (const TZielspalte& column : table.Columns) {
    table.SourceColumns.push_back(columns.SourceOf(column.Name).value_or(""));
  }
}

TZieltabelle TKatalog::InSourceNames(const TZieltabelle& table) {
  TZieltabelle source = table;
  source.Name = SourceTableName(table.Name);
  for (std::string& column : source.PrimaryKey) column = SourceColumn(table.Name, column);
  return source;
}

TFremdschluessel TKatalog::InSourceNames(const TZieltabelle& table, const TFremdschluessel& key) {
  TFremdschluessel source = key;
  for (std::string& column : source.Columns) column = SourceColumn(table.Name, column);
  // Parent columns are looked up under the target's parent table name, so ParentTable may be
  // rewritten only after this line.
  for (std::string& column : source.ParentColumns) column = SourceColumn(key.ParentTable, column);
  source.ParentTable = SourceTableName(key.ParentTable);
  return source;
}

std::vector<TColumnLeftBehind> TKatalog::ColumnsLeftBehind(const std::string& table) {
  const std::optional<std::string> source = SourceTable(table);
  // Without a source table no column can be left behind.
  if (!source) return {};
  return ::ColumnsLeftBehind(conSource, table, *source, Columns(table));
}

std::string QuotedName(const vyndb::Connection& connection, std::string_view name) {
  // Every driver other than "FB" gets MariaDB quoting.
  return connection.param("DriverID") == "FB" ? QuotedFirebirdName(name) : QuotedMariaDBName(name);
}

std::int64_t RecordCount(vyndb::Connection& connection, const std::string& table) {
  auto query =
      connection.createQuery("SELECT COUNT(*) FROM " + QuotedName(connection, table) + ";");
  query->open();
  // A NULL count gives -1; ReportSourceOnlyTables skips it together with empty tables.
  const std::int64_t count = query->field(0).isNull() ? -1 : query->field(0).asInt64();
  query->close();
  return count;
}
