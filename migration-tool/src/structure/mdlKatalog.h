#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "mdlColumnsLeftBehind.h"
#include "mdlNamePairing.h"
#include "mdlZielkatalog.h"
#include "vyndb/Connection.h"

// The tables and columns of both databases, and how the target's names meet the source's. A
// source name is kept as Firebird holds it (a quoted name keeps its case, the padding blanks of
// the system tables removed), so that every statement on the source names exactly its table
// and column. A target table keeps the catalogue's spelling too (a server with
// lower_case_table_names=1 holds every name in lower case and takes any case: there the
// product's upper-case names stand); MariaDB matches column names without regard to case, and
// an added column keeps the source's spelling.
class TKatalog {
 public:
  TKatalog(vyndb::Connection& source, vyndb::Connection& target);

  // The source's tables by name, and the target's tables in the server's order; read once.
  const TStringList& SourceTables();
  const TStringList& TargetTables();
  // The target's tables beside the source's.
  const TNamePairing& Tables();
  // The source table that the target table meets, or nothing.
  std::optional<std::string> SourceTable(const std::string& table);

  // Columns of a source table (its own name) in the source's order.
  TStringList ColumnsOfSource(const std::string& sourceTable);
  // Columns of a target table, or of a temporary copy of one (its quoted name), in their order.
  TStringList ColumnsOfTarget(const std::string& quotedTable);
  // The target table's columns beside those of its source table, read once until Changed.
  const TNamePairing& Columns(const std::string& table);
  // The source's spelling of a target table's column, for a statement on the source; the
  // column's own name where the source lacks it.
  std::string SourceColumn(const std::string& table, const std::string& column);
  // The source's spelling of a target table; its own name where the source lacks it.
  std::string SourceTableName(const std::string& table);
  // A repair changed the target table's columns.
  void Changed(const std::string& table);

  // Fills SourceName and SourceColumns of a target table's description.
  void PairWithSource(TZieltabelle& table);
  // A target table's name, primary key and foreign key as the source spells them, for a
  // statement on the source that the target's description builds (the orphan query).
  TZieltabelle InSourceNames(const TZieltabelle& table);
  TFremdschluessel InSourceNames(const TZieltabelle& table, const TFremdschluessel& key);
  // The source's columns with values that a copy leaves behind in the target table.
  std::vector<TColumnLeftBehind> ColumnsLeftBehind(const std::string& table);

 private:
  vyndb::Connection& conSource;
  vyndb::Connection& conTarget;
  std::optional<TStringList> oSourceTables;
  std::optional<TStringList> oTargetTables;
  std::optional<TNamePairing> oTables;
  std::map<std::string, TNamePairing> mColumns;  // by upper-case target table name
};

// A table or column name quoted for the SQL dialect of the connection's driver.
std::string QuotedName(const vyndb::Connection& connection, std::string_view name);
// The number of rows of a table (its name as the connection's database holds it), -1 if unknown.
std::int64_t RecordCount(vyndb::Connection& connection, const std::string& table);
