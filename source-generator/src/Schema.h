#pragma once

#include <istream>
#include <string>
#include <vector>

namespace sourcegen {

// Column kinds as the Firebird source stores them.
enum class ColType {
  Varchar,
  Char,
  Integer,
  Smallint,
  Boolean,  // SMALLINT in Firebird, a yes/no flag (target BOOLEAN)
  Bigint,
  Float,
  Double,
  Date,
  Time,
  Timestamp,
  Text,       // BLOB SUB_TYPE TEXT; the target column holds at most 64 KiB
  LargeText,  // BLOB SUB_TYPE TEXT; the target column is MEDIUMTEXT or LONGTEXT
  Blob,       // BLOB SUB_TYPE BINARY
};

struct Column {
  std::string name;
  ColType type = ColType::Varchar;
  int length = 0;  // characters for Varchar and Char
  bool notNull = false;
  bool identity = false;
  std::string defaultClause;  // e.g. "DEFAULT 1"; only for installation-specific columns
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::string> primaryKey;

  int columnIndex(const std::string& column) const;  // -1 when absent
  bool isKey(const std::string& column) const;
};

// Reads the MariaDB table definitions script (one CREATE TABLE block per table, one column per
// line) and returns the tables in script order. Throws std::runtime_error on an unknown type.
std::vector<Table> ParseTargetSchema(std::istream& ddl);

// Firebird type clause for a column, e.g. "VARCHAR(30)" or "BLOB SUB_TYPE TEXT".
std::string FirebirdType(const Column& column);

// CREATE TABLE statement for Firebird (identity columns as Firebird 3 identity columns).
std::string FirebirdCreateTable(const Table& table);

}  // namespace sourcegen
