#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vyndb/FieldType.h"

// Settings of one database connection.
struct TDatabaseKonfig {
  std::string Server;
  std::int32_t Port = 0;
  std::string Database;
  std::string UserName;
  std::string Password;
};

// Type category and size of one result column, as the structure comparison prints it.
struct TFieldTypeSize {
  std::uint8_t DataType = 0;
  std::int32_t Size = 0;

  // "ftString (40)"
  std::string ToText() const;
};

// Descriptor of a Firebird column: text categories report length + 1 as data size.
TFieldTypeSize SourceFieldTypeSize(vyndb::FieldType type, int dataSize);
// Descriptor of a MariaDB column: text categories report 2 x (length + 1) for wide text.
TFieldTypeSize TargetFieldTypeSize(vyndb::FieldType type, int dataSize);

// Whether a source column of category Source may be copied into a target column of category
// Target: equal categories, or one of the fixed one-way pairs.
bool FieldTypesCompatible(std::uint8_t Source, std::uint8_t Target);

// Ordered list of names; look-ups ignore letter case.
using TStringList = std::vector<std::string>;

// Position of the first entry equal to Name ignoring case, or -1.
int IndexOfName(const TStringList& list, std::string_view name);
bool ContainsName(const TStringList& list, std::string_view name);
// Equality of two names ignoring the case of ASCII and Latin-1 letters.
bool SameName(std::string_view a, std::string_view b);
// The letters a-z in upper case, nothing else changed.
std::string UpperCaseAscii(std::string_view text);
// The letters A-Z in lower case, nothing else changed.
std::string LowerCaseAscii(std::string_view text);
// Every character with a code of 32 or less removed at both ends.
std::string TrimControl(std::string_view text);
// A Firebird name in double quotes with inner double quotes doubled.
std::string QuotedFirebirdName(std::string_view name);
// A MariaDB name in backticks with inner backticks doubled. Every table and column name from
// either database goes into MariaDB SQL through this function, into Firebird SQL through
// QuotedFirebirdName: a name may hold blanks, quotes or anything else.
std::string QuotedMariaDBName(std::string_view name);
// The list joined by "," where a name holding a blank, control character, comma or double
// quote is put in double quotes with inner double quotes doubled.
std::string CommaText(const TStringList& list);

// Binary content as text for a text column, reversibly: content that is valid UTF-8 and does
// not begin with "base64:" stays as it is; any other content becomes "base64:" followed by the
// Base64 form (RFC 4648, with padding) of its bytes.
std::string BinaryAsText(std::string_view bytes);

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

// The text width that every value of a source column needs in a target text column: a BIGINT
// needs 20 characters ("-9223372036854775808"), a CHAR its length, a text column its own size.
std::int32_t RequiredTextWidth(const TFieldTypeSize& source);
