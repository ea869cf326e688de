// How the column types of both servers map to the type categories. This is the one place that
// decides it; both drivers call the two functions below with the metadata of a result column.
//
//  Firebird column                       | category                    | data size
//  --------------------------------------+-----------------------------+--------------------
//  SMALLINT                              | ftSmallint                  | 2
//  INTEGER                               | ftInteger                   | 4
//  BIGINT                                | ftLargeint                  | 8
//  NUMERIC(p,s)/DECIMAL(p,s), s > 0      | ftBCD (value: exact text)   | 34
//  FLOAT                                 | ftSingle                    | 4
//  DOUBLE PRECISION                      | ftFloat                     | 8
//  DATE                                  | ftDate                      | 4
//  TIME                                  | ftTime                      | 4
//  TIMESTAMP                             | ftTimeStamp                 | 16
//  BOOLEAN                               | ftBoolean (value: 0/1)      | 2
//  CHAR(n), 1 byte/char charset          | ftFixedChar                 | n + 1
//  CHAR(n), multi-byte charset           | ftFixedWideChar             | 2 * (n + 1)
//  CHAR(n) CHARACTER SET OCTETS          | ftBytes                     | n
//  VARCHAR(n), 1 byte/char charset       | ftString                    | n + 1
//  VARCHAR(n), multi-byte charset        | ftWideString                | 2 * (n + 1)
//  VARCHAR(n) CHARACTER SET OCTETS       | ftVarBytes                  | n + 2
//  BLOB SUB_TYPE TEXT, 1 byte/char       | ftMemo                      | 0
//  BLOB SUB_TYPE TEXT, multi-byte        | ftWideMemo                  | 0
//  BLOB (binary and other sub types)     | ftBlob                      | 0
//
//  MariaDB column                        | category                    | data size
//  --------------------------------------+-----------------------------+--------------------
//  TINYINT(1) / BOOLEAN                  | ftBoolean (value: integer)  | 2
//  TINYINT / TINYINT UNSIGNED            | ftShortint / ftByte         | 1
//  SMALLINT / SMALLINT UNSIGNED, YEAR    | ftSmallint / ftWord         | 2
//  MEDIUMINT, INT                        | ftInteger                   | 4
//  INT UNSIGNED                          | ftLongWord                  | 4
//  INT AUTO_INCREMENT (any 8-32 bit int) | ftAutoInc                   | 4
//  BIGINT (also unsigned, auto-incr.)    | ftLargeint                  | 8
//  FLOAT                                 | ftSingle                    | 4
//  DOUBLE                                | ftFloat                     | 8
//  DECIMAL(p,s)                          | ftBCD (value: exact text)   | 34
//  DATE                                  | ftDate                      | 4
//  TIME                                  | ftTime                      | 4
//  DATETIME, TIMESTAMP                   | ftDateTime                  | 8
//  BIT(n)                                | ftLargeint                  | 8
//  CHAR(n), 1 byte/char / multi-byte     | ftFixedChar / ftFixedWideChar | n + 1 / 2 * (n + 1)
//  VARCHAR(n), 1 byte/char / multi-byte  | ftString / ftWideString     | n + 1 / 2 * (n + 1)
//  BINARY(n) / VARBINARY(n)              | ftBytes / ftVarBytes        | n / n + 2
//  TINY/-/MEDIUM/LONGTEXT 1 byte/multi   | ftMemo / ftWideMemo         | 0
//  TINY/-/MEDIUM/LONGBLOB, GEOMETRY      | ftBlob                      | 0
//  ENUM, SET                             | as CHAR/VARCHAR text        |
//
// n is the declared length in characters: the byte length the server reports divided by the
// maximum bytes per character of the column's character set as delivered on this connection
// (Firebird: the connection character set for text columns; MariaDB: character_set_results).
// So a Firebird ISO8859_1 VARCHAR(150) reports ftString 151 and a MariaDB utf8mb4
// VARCHAR(150) ftWideString 302. Values of ftBCD columns are delivered as exact decimal text,
// so that no digit is lost on the way from one server to the other.

#include <ibase.h>
#include <mysql.h>

#include "Internal.h"

namespace vyndb::detail {

namespace {
ColumnType Make(FieldType type, int declaredLength = 0) {
  return {type, FieldTypeDataSize(type, declaredLength)};
}

int CharLength(unsigned long byteLength, unsigned bytesPerChar) {
  return static_cast<int>(byteLength / (bytesPerChar == 0 ? 1 : bytesPerChar));
}
}  // namespace

ColumnType FirebirdColumnType(unsigned sqlType, int subType, int scale, unsigned length,
                              unsigned bytesPerChar) {
  using enum FieldType;
  const bool wide = bytesPerChar > 1;
  switch (sqlType) {
    case SQL_SHORT:
      return Make(scale < 0 ? ftBCD : ftSmallint);
    case SQL_LONG:
      return Make(scale < 0 ? ftBCD : ftInteger);
    case SQL_INT64:
      return Make(scale < 0 ? ftBCD : ftLargeint);
    case SQL_FLOAT:
      return Make(ftSingle);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
      return Make(ftFloat);
    case SQL_TYPE_DATE:
      return Make(ftDate);
    case SQL_TYPE_TIME:
      return Make(ftTime);
    case SQL_TIMESTAMP:
      return Make(ftTimeStamp);
    case SQL_BOOLEAN:
      return Make(ftBoolean);
    case SQL_TEXT:
      if (bytesPerChar == 0) return Make(ftBytes, static_cast<int>(length));
      return Make(wide ? ftFixedWideChar : ftFixedChar, CharLength(length, bytesPerChar));
    case SQL_VARYING:
      if (bytesPerChar == 0) return Make(ftVarBytes, static_cast<int>(length));
      return Make(wide ? ftWideString : ftString, CharLength(length, bytesPerChar));
    case SQL_BLOB:
      if (subType == isc_blob_text) return Make(wide ? ftWideMemo : ftMemo);
      return Make(ftBlob);
    default:
      return Make(ftUnknown);
  }
}

ColumnType MariaDBColumnType(int mysqlType, unsigned flags, unsigned long length,
                             unsigned charsetNr, unsigned bytesPerChar) {
  using enum FieldType;
  constexpr unsigned kBinaryCharset = 63;
  const bool isUnsigned = (flags & UNSIGNED_FLAG) != 0;
  const bool autoInc = (flags & AUTO_INCREMENT_FLAG) != 0;
  const bool binary = charsetNr == kBinaryCharset;
  const bool wide = bytesPerChar > 1;
  switch (static_cast<enum_field_types>(mysqlType)) {
    case MYSQL_TYPE_TINY:
      if (autoInc) return Make(ftAutoInc);
      if (length == 1) return Make(ftBoolean);
      return Make(isUnsigned ? ftByte : ftShortint);
    case MYSQL_TYPE_SHORT:
      if (autoInc) return Make(ftAutoInc);
      return Make(isUnsigned ? ftWord : ftSmallint);
    case MYSQL_TYPE_YEAR:
      return Make(ftSmallint);
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
      if (autoInc) return Make(ftAutoInc);
      return Make(isUnsigned ? ftLongWord : ftInteger);
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_BIT:
      return Make(ftLargeint);
    case MYSQL_TYPE_FLOAT:
      return Make(ftSingle);
    case MYSQL_TYPE_DOUBLE:
      return Make(ftFloat);
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
      return Make(ftBCD);
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      return Make(ftDate);
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_TIME2:
      return Make(ftTime);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_DATETIME2:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_TIMESTAMP2:
      return Make(ftDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
      if (binary) return Make(ftBytes, static_cast<int>(length));
      return Make(wide ? ftFixedWideChar : ftFixedChar, CharLength(length, bytesPerChar));
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
      if (binary) return Make(ftVarBytes, static_cast<int>(length));
      return Make(wide ? ftWideString : ftString, CharLength(length, bytesPerChar));
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_JSON:
      if (binary) return Make(ftBlob);
      return Make(wide ? ftWideMemo : ftMemo);
    case MYSQL_TYPE_GEOMETRY:
      return Make(ftBlob);
    default:
      return Make(ftUnknown);
  }
}

}  // namespace vyndb::detail
