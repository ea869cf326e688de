/*
 * Builds a TZielspalte from one catalogue row of the target. It chooses the kind of column from
 * the data type name and fills only the limits that kind uses, so later checks read ranges, scale,
 * widths and character set from one struct.
 */
#include "mdlTargetColumn.h"

#include <limits>

TZielspalte DescribeTargetColumn(const std::string& name, const std::string& dataType,
                                 const std::string& columnType, bool nullable,
                                 const std::string& extra, std::int64_t charLength,
                                 std::int64_t octetLength, int precision, int scale,
                                 int fractionDigits, const std::string& charSet) {
  TZielspalte c;
  c.Name = name;
  c.Nullable = nullable;
  // An auto-increment column is found by a substring of the extra text.
  c.AutoIncrement = extra.find("auto_increment") != std::string::npos;
  c.CharSet = charSet;
  // Signedness comes from the full column type, such as "int(10) unsigned", because the bare data
  // type name lacks it.
  const bool isUnsigned = columnType.find("unsigned") != std::string::npos;
  struct IntegerType {
    const char* name;
    int bits;
  };
  static constexpr IntegerType kIntegers[] = {
      {"tinyint", 8}, {"smallint", 16}, {"mediumint", 24}, {"int", 32}, {"bigint", 64}};
  // Integer names must match exactly. A hit returns at once, with only the range set.
  for (const IntegerType& t : kIntegers) {
    if (dataType != t.name) continue;
    c.Art = TZielArt::Integer;
    if (isUnsigned) {
      c.MinInt = 0;
      // Unsigned 8 bits gives 0 to 255. An unsigned bigint is capped at the int64 maximum, the
      // widest bound the fields can hold.
      c.MaxInt =
          t.bits == 64 ? std::numeric_limits<std::int64_t>::max() : (std::int64_t{1} << t.bits) - 1;
    } else {
      // Signed ranges are symmetric but one: tinyint gives -128 to 127.
      c.MinInt = t.bits == 64 ? std::numeric_limits<std::int64_t>::min()
                              : -(std::int64_t{1} << (t.bits - 1));
      c.MaxInt = t.bits == 64 ? std::numeric_limits<std::int64_t>::max()
                              : (std::int64_t{1} << (t.bits - 1)) - 1;
    }
    return c;
  }
  if (dataType == "decimal" || dataType == "numeric") {
    c.Art = TZielArt::Decimal;
    c.Precision = precision;
    // Absent numbers arrive as -1, so scale and fraction digits are clamped to 0. Precision is
    // taken as given.
    c.Scale = scale < 0 ? 0 : scale;
  } else if (dataType == "float") {
    c.Art = TZielArt::Float;
  } else if (dataType == "double" || dataType == "real") {
    c.Art = TZielArt::Double;
  } else if (dataType == "char" || dataType == "varchar") {
    c.Art = TZielArt::Text;
    c.FixedChar = dataType == "char";
    c.MaxChars = charLength;
  } else if (dataType.find("text") != std::string::npos) {
    // This is a substring match, so tinytext, mediumtext and longtext land here, limited in bytes
    // and with no character limit.
    c.Art = TZielArt::Text;
    c.MaxBytes = octetLength;
  } else if (dataType.find("blob") != std::string::npos ||
             dataType.find("binary") != std::string::npos) {
    // Blob names, binary and varbinary are limited in bytes only.
    c.Art = TZielArt::Binary;
    c.MaxBytes = octetLength;
  } else if (dataType == "date") {
    c.Art = TZielArt::Date;
  } else if (dataType == "datetime" || dataType == "timestamp") {
    c.Art = TZielArt::DateTime;
    c.Timestamp = dataType == "timestamp";
    // The fraction digits share Scale with decimals and decide how many microsecond digits
    // survive.
    c.Scale = fractionDigits < 0 ? 0 : fractionDigits;
  } else if (dataType == "time") {
    c.Art = TZielArt::Time;
    c.Scale = fractionDigits < 0 ? 0 : fractionDigits;
  }
  // An unlisted type name leaves the kind Other, which no value rule checks.
  return c;
}
