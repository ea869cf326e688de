#pragma once

#include <optional>
#include <string>
#include <string_view>

// The definition that the repair gives a source column which the target lacks.

// A Firebird column's definition as its system tables hold it (NULL read as -1).
struct TFirebirdColumn {
  int type = -1;             // rdb$field_type
  int subType = 0;           // rdb$field_sub_type
  int length = -1;           // rdb$field_length, in bytes
  int scale = 0;             // rdb$field_scale
  int precision = 0;         // rdb$field_precision
  int characterLength = -1;  // rdb$character_length
  int characterSet = -1;     // rdb$character_set_id
};

// The MariaDB type clause (" INTEGER", " DECIMAL(9,2)", ...) that holds every value of the
// Firebird column; the empty text for a type code without counterpart.
std::string MariaDBTypeClause(const TFirebirdColumn& column);

// A Firebird default clause ("DEFAULT 'NOW'") rewritten for MariaDB, for a column of the
// Firebird type code typeCode. The clause is parsed, never copied: a string, a number, NULL,
// TRUE or FALSE becomes the same MariaDB literal; the date keywords 'NOW', 'TODAY', 'TOMORROW'
// and 'YESTERDAY' of date and time columns and the context variables become MariaDB
// expressions. Anything else (an expression, a second value, an unclosed string) gives nullopt.
std::optional<std::string> MariaDBDefaultClause(std::string_view defaultSource, int typeCode);
