#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contract/TargetFacts.h"
#include "mdlNames.h"
#include "mdlWerte.h"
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

  // Position of the column in Columns (ignoring case), or -1.
  int IndexOf(const std::string& column) const;
};

// Reads the description of Table (upper-case name) from the database of Connection.
TZieltabelle ReadTargetTable(vyndb::Connection& connection, const std::string& table);

// The structure that the repair of a copy would give the target tables, for a check run that
// changes nothing: the text columns it would widen and the columns it would add.
struct TGeplanteStruktur {
  std::map<std::string, int> Widths;                      // "TABLE.COLUMN": characters
  std::map<std::string, std::vector<TZielspalte>> Added;  // "TABLE": columns in order of addition

  // Table as the copy would find it after the repair.
  void ApplyTo(TZieltabelle& table) const;
};

// The column that "ALTER TABLE Table ADD Definition" would give the target table, as the server
// describes it. The statement runs on a temporary copy of the table's structure in the
// connection's own session, so nothing is written to the target's tables; raises the server's
// error when it refuses the statement.
TZielspalte DescribeAddedColumn(vyndb::Connection& connection, const std::string& table,
                                const std::string& column, const std::string& definition);

// Whether the target's trigger replaces the value that the copy binds in that column.
bool TriggerReplaces(const std::string& table, const TZielspalte& column,
                     const vyndb::Value& copied);
// Position of the column in Columns whose value the target's trigger may replace (a key that
// it assigns anew), or -1.
int ReplacedKeyColumn(const std::string& table, const std::vector<TZielspalte>& columns);
