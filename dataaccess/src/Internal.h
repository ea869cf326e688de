// Helpers shared by the two drivers; not part of the public interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vyndb/FieldType.h"

namespace vyndb::detail {

// SQL text with its ":name" markers replaced by "?".
struct ParsedSql {
  std::string sql;
  std::vector<std::string> names;  // distinct parameter names in order of first appearance
  std::vector<int> placeholders;   // for each "?" in sql: index into names
};

enum class SqlDialect { Firebird, MariaDB };

// Finds ":name" parameters outside literals, quoted identifiers and comments and rewrites them
// to "?". "::" is no parameter. On MariaDB a backslash escapes the next character inside '...'
// and "...", and "#" starts a comment as "--" does.
ParsedSql ParseSql(std::string_view sql, SqlDialect dialect);

bool EqualsNoCase(std::string_view a, std::string_view b);

// The double nearest to the float's shortest decimal form, so that 1.1f reads back as 1.1.
double FloatToDouble(float f);

// Single-byte character sets that the layer converts to and from UTF-8.
enum class ByteCharset { Latin1, Cp1252 };
std::string ToUtf8(std::string_view bytes, ByteCharset cs);
// Raises DatabaseError for characters the target character set cannot represent.
void FromUtf8(std::string_view utf8, ByteCharset cs, std::string& out);

// Category and data size of a result column.
struct ColumnType {
  FieldType type = FieldType::ftUnknown;
  int dataSize = 0;
};

// Firebird: SQL type code of the message (without the nullable bit), sub type, scale, length
// in bytes and the bytes per character of the column's character set (0 for OCTETS).
ColumnType FirebirdColumnType(unsigned sqlType, int subType, int scale, unsigned length,
                              unsigned bytesPerChar);

// MariaDB: enum_field_types value, field flags, length in bytes, character set number and
// the bytes per character of that character set.
ColumnType MariaDBColumnType(int mysqlType, unsigned flags, unsigned long length,
                             unsigned charsetNr, unsigned bytesPerChar);

}  // namespace vyndb::detail
