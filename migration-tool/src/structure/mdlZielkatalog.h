#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contract/TargetFacts.h"
#include "mdlNames.h"
#include "mdlTargetColumn.h"
#include "mdlTemporaryTable.h"
#include "vyndb/Connection.h"

// What the check run and the proof need to know of one target table, read from the target's
// information_schema: its columns in table order, its keys and its foreign keys.

struct TFremdschluessel {
  std::string Name;
  TStringList Columns;
  std::string ParentTable;
  TStringList ParentColumns;
};

struct TZieltabelle {
  std::string Name;
  std::vector<TZielspalte> Columns;
  TStringList PrimaryKey;
  std::vector<TStringList> UniqueKeys;  // every unique index besides the primary key
  std::vector<TFremdschluessel> ForeignKeys;
  // The source table and, per column, the source column it takes its values from, each as the
  // source spells it (empty where the source lacks the column); filled by the catalogue.
  std::string SourceName;
  TStringList SourceColumns;

  // Position of the column in Columns (ignoring case), or -1.
  int IndexOf(const std::string& column) const;
};

// Whether the target server folds table names to lower case (lower_case_table_names=1): its
// catalogue then keeps no spelling of its own, and the product's upper-case names stand.
bool FoldsTableNames(vyndb::Connection& target);
// A target table's name as the runs use and report it: as the catalogue holds it (Held), in
// upper case on a server that folds table names.
std::string TargetTableName(const std::string& held, bool folds);

// Reads the description of Table (its name as TKatalog::TargetTables lists it) from the database
// of Connection; parent tables are named the same way.
TZieltabelle ReadTargetTable(vyndb::Connection& connection, const std::string& table);
// The source columns of the table's columns and its source table, quoted for Firebird:
// "\"A\",\"b\" FROM \"T\"", for a statement that reads the source in the table's column order.
std::string SourceColumnsFrom(const TZieltabelle& table);

// The structure that the repair of a copy would give the target tables, for a check run that
// changes nothing: the columns it would widen or add, as the server describes them after the
// same statements on a temporary copy of the table.
struct TGeplanteStruktur {
  std::map<std::string, std::vector<TZielspalte>> Columns;  // by upper-case table name
  // The repaired temporary copies, kept for the check's session, by upper-case table name.
  std::map<std::string, std::shared_ptr<TTemporaryTable>> Trials;

  // Table as the copy would find it after the repair.
  void ApplyTo(TZieltabelle& table) const;
  // The quoted name of the table whose column types a copy into Table meets: its repaired
  // temporary copy, or the table itself.
  std::string Shape(const std::string& table) const;
};

// The columns of a table (its quoted name; also a temporary one) as the server describes them.
std::vector<TZielspalte> DescribeColumns(vyndb::Connection& connection,
                                         const std::string& quotedTable);

// The column that "ALTER TABLE Table ADD Definition" would give the target table, as the server
// describes it. The statement runs on a temporary copy of the table's structure in the
// connection's own session, so nothing is written to the target's tables; raises the server's
// error when it refuses the statement.
TZielspalte DescribeAddedColumn(vyndb::Connection& connection, const std::string& table,
                                const std::string& column, const std::string& definition);
