#pragma once

#include <cstdint>
#include <string>

// How a target column holds its values, from the target's catalogue.
enum class TZielArt { Integer, Decimal, Float, Double, Text, Binary, Date, DateTime, Time, Other };

struct TZielspalte {
  std::string Name;
  TZielArt Art = TZielArt::Other;
  bool Nullable = true;
  bool AutoIncrement = false;
  bool FixedChar = false;               // CHAR: trailing blanks are not stored
  bool Timestamp = false;               // TIMESTAMP: only 1970 to 2038
  std::int64_t MinInt = 0, MaxInt = 0;  // Integer
  int Precision = 0, Scale = 0;         // Decimal; Scale also holds fraction digits of times
  std::int64_t MaxChars = -1;           // CHAR, VARCHAR: length in characters
  std::int64_t MaxBytes = -1;           // TEXT and BLOB types, BINARY, VARBINARY
  std::string CharSet;                  // latin1, ascii, utf8mb3, utf8mb4, ... (text only)
};

// A target column from the values of its row in information_schema.COLUMNS (DATA_TYPE,
// COLUMN_TYPE, IS_NULLABLE, EXTRA, the length, precision and scale columns, CHARACTER_SET_NAME);
// absent numbers are -1.
TZielspalte DescribeTargetColumn(const std::string& name, const std::string& dataType,
                                 const std::string& columnType, bool nullable,
                                 const std::string& extra, std::int64_t charLength,
                                 std::int64_t octetLength, int precision, int scale,
                                 int fractionDigits, const std::string& charSet);
