/*
 * Maps column types between the Firebird source and the MariaDB target and translates their column
 * definitions. The field-type descriptors turn driver data sizes into lengths for the structure
 * comparison, while FieldTypesCompatible and RequiredTextWidth decide whether a source column fits
 * a target one. MariaDBTypeClause and MariaDBDefaultClause build the type and default parts of a
 * MariaDB column from Firebird system data. BinaryAsText turns bytes into storable text. The name
 * helpers compare names without regard to case and quote them for SQL.
 */
#include "mdlDBaux.h"

#include <algorithm>
#include <cmath>

#include "vyndb/Value.h"

using vyndb::FieldType;

std::string TFieldTypeSize::ToText() const {
  return std::string(vyndb::FieldTypeName(static_cast<FieldType>(DataType))) + " (" +
         std::to_string(Size) + ")";
}

namespace {
bool IsTextCategory(FieldType type) {
  return type == FieldType::ftString || type == FieldType::ftWideString;
}
}  // namespace

TFieldTypeSize SourceFieldTypeSize(FieldType type, int dataSize) {
  TFieldTypeSize result;
  result.DataType = static_cast<std::uint8_t>(type);
  // Example: a VARCHAR(40) reported with data size 41 gives Size 40; other categories keep the
  // data size as it is.
  result.Size = IsTextCategory(type) ? dataSize - 1 : dataSize;
  return result;
}

TFieldTypeSize TargetFieldTypeSize(FieldType type, int dataSize) {
  TFieldTypeSize result;
  result.DataType = static_cast<std::uint8_t>(type);
  if (IsTextCategory(type)) {
    // Half the data size, rounded to the nearest integer with halves to the even neighbour.
    result.Size = static_cast<std::int32_t>(std::nearbyint(dataSize / 2.0)) - 1;
  } else {
    result.Size = dataSize;
  }
  return result;
}

bool FieldTypesCompatible(std::uint8_t Source, std::uint8_t Target) {
  // The pairs are one-way: ftInteger into ftAutoInc passes, but ftAutoInc into ftInteger does not,
  // as only equal categories pass both ways.
  if (Source == Target) return true;
  struct Pair {
    FieldType source, target;
  };
  static constexpr Pair kPairs[] = {
      {FieldType::ftInteger, FieldType::ftAutoInc},
      {FieldType::ftTimeStamp, FieldType::ftDateTime},
      {FieldType::ftString, FieldType::ftWideString},
      {FieldType::ftMemo, FieldType::ftWideMemo},
      {FieldType::ftBlob, FieldType::ftWideMemo},
      {FieldType::ftString, FieldType::ftWideMemo},
      {FieldType::ftMemo, FieldType::ftBlob},
      {FieldType::ftLargeint, FieldType::ftWideString},
      // CHAR fits wide CHAR and wide VARCHAR as VARCHAR fits wide VARCHAR; MariaDB has no CHAR
      // longer than 255, so a longer one becomes a VARCHAR.
      {FieldType::ftFixedChar, FieldType::ftFixedWideChar},
      {FieldType::ftFixedChar, FieldType::ftWideString},
  };
  for (const Pair& p : kPairs) {
    if (static_cast<std::uint8_t>(p.source) == Source &&
        static_cast<std::uint8_t>(p.target) == Target) {
      return true;
    }
  }
  return false;
}

namespace {

// Next code point of UTF-8 text folded to lower case (ASCII and the Latin-1 letters); bytes
// that are no valid UTF-8 are taken one by one.
char32_t NextFolded(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  char32_t cp = b;
  // Only two-byte sequences are decoded; longer ones are compared byte by byte.
  if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
    cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
    i += 2;
  } else {
    i += 1;
  }
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  return cp;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  }
  // Both texts must be used up, so a prefix never counts as equal.
  return i == a.size() && j == b.size();
}

int IndexOfName(const TStringList& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (SameName(list[i], name)) return static_cast<int>(i);
  }
  return -1;
}

bool ContainsName(const TStringList& list, std::string_view name) {
  return IndexOfName(list, name) >= 0;
}

std::string UpperCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return result;
}

std::string LowerCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return result;
}

std::string TrimControl(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string CommaText(const TStringList& list) {
  std::string result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) result += ',';
    const std::string& name = list[i];
    bool quote = false;
    for (char ch : name) {
      if (static_cast<unsigned char>(ch) <= 32 || ch == ',' || ch == '"') quote = true;
    }
    if (!quote) {
      result += name;
      continue;
    }
    result += '"';
    for (char ch : name) {
      if (ch == '"') result += '"';
      result += ch;
    }
    result += '"';
  }
  return result;
}

namespace {

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each started group of three bytes yields four characters: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // With n bytes in the group, n + 1 characters carry data and the rest are '=': two bytes
      // give three characters and one '='.
      out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

constexpr std::string_view kBase64Marker = "base64:";

}  // namespace

std::string BinaryAsText(std::string_view bytes) {
  // Valid UTF-8 passes unchanged unless it already starts with the marker; such text is encoded
  // too, so a value starting with the marker always holds Base64.
  if (vyndb::IsValidUtf8(bytes) && !bytes.starts_with(kBase64Marker)) return std::string(bytes);
  return std::string(kBase64Marker) + Base64(bytes);
}

namespace {

constexpr int kFbSmallint = 7, kFbInteger = 8, kFbFloat = 10, kFbDate = 12, kFbTime = 13,
              kFbChar = 14, kFbBigint = 16, kFbBoolean = 23, kFbDouble = 27, kFbTimestamp = 35,
              kFbVarchar = 37, kFbCstring = 40, kFbBlob = 261;
// Character set of binary text columns, which become BINARY, VARBINARY or MEDIUMBLOB instead of
// text types.
constexpr int kFbOctets = 1;
// Blob subtype of text blobs, which become LONGTEXT; any other subtype becomes LONGBLOB.
constexpr int kFbTextBlob = 1;
// Beyond this length a text or binary column goes into a large object, so that a few long
// columns do not exceed MariaDB's row size.
constexpr int kMaxInlineLength = 4000;

std::string Sized(const char* type, int length) {
  return std::string(" ") + type + " (" + std::to_string(length) + ")";
}

std::string Decimal(const TFirebirdColumn& c, int defaultPrecision) {
  const int precision = c.precision > 0 ? c.precision : defaultPrecision;
  // The scale is a negative count of decimal places: an INTEGER with scale -2 and no precision
  // gives DECIMAL(9,2).
  return " DECIMAL(" + std::to_string(precision) + "," + std::to_string(-c.scale) + ")";
}

std::string TextClause(const TFirebirdColumn& c, bool fixed) {
  if (c.characterSet == kFbOctets) {
    if (c.length > kMaxInlineLength) return " MEDIUMBLOB";
    // Fixed binary columns up to 255 bytes stay BINARY; longer fixed and all varying ones become
    // VARBINARY, and beyond 4000 bytes MEDIUMBLOB.
    return Sized(fixed && c.length <= 255 ? "BINARY" : "VARBINARY", c.length);
  }
  // The character length is preferred when known (not negative); otherwise the length is taken.
  const int chars = c.characterLength >= 0 ? c.characterLength : c.length;
  // A CHAR longer than 255 falls through to VARCHAR, or to MEDIUMTEXT beyond 4000 characters:
  // CHAR(300) becomes VARCHAR (300).
  if (fixed && chars <= 255) return Sized("CHAR", chars);
  if (chars > kMaxInlineLength) return " MEDIUMTEXT";
  return Sized("VARCHAR", chars);
}

}  // namespace

std::string MariaDBTypeClause(const TFirebirdColumn& c) {
  switch (c.type) {
    case kFbSmallint:
      // A negative scale gives a DECIMAL; the second argument of Decimal is the precision used
      // when the column reports none.
      return c.scale < 0 ? Decimal(c, 4) : " SMALLINT";
    case kFbInteger:
      return c.scale < 0 ? Decimal(c, 9) : " INTEGER";
    case kFbBigint:
      return c.scale < 0 ? Decimal(c, 18) : " BIGINT";
    case kFbFloat:
      return " FLOAT";
    case kFbDouble:
      return " DOUBLE";
    case kFbBoolean:
      return " BOOLEAN";
    case kFbDate:
      return " DATE";
    // Firebird keeps times to a ten-thousandth of a second.
    case kFbTime:
      return " TIME(4)";
    case kFbTimestamp:
      return " DATETIME(4)";
    case kFbChar:
      return TextClause(c, true);
    case kFbVarchar:
    case kFbCstring:
      return TextClause(c, false);
    case kFbBlob:
      return c.subType == kFbTextBlob ? " LONGTEXT" : " LONGBLOB";
    default:
      // A type code not listed yields an empty clause.
      return "";
  }
}

std::string MariaDBDefaultClause(const std::string& defaultSource, int typeCode) {
  const std::string trimmed = TrimControl(defaultSource);
  const std::string upper = UpperCaseAscii(trimmed);
  // Only text starting with DEFAULT, after trimming and in any case, is translated; anything else
  // comes back unchanged.
  if (!upper.starts_with("DEFAULT")) return defaultSource;
  // The value after the keyword is compared in upper case, so default 'now' matches 'NOW'; a
  // default with no translation comes back as given, in its own case and spacing.
  const std::string value = TrimControl(std::string_view(upper).substr(7));
  const bool date = typeCode == kFbDate || typeCode == kFbTimestamp;
  const bool time = typeCode == kFbTime || typeCode == kFbTimestamp;
  struct Translation {
    const char* firebird;
    bool applies;
    const char* mariadb;
  };
  const Translation translations[] = {
      {"'NOW'", typeCode == kFbTimestamp, "CURRENT_TIMESTAMP(4)"},
      {"'NOW'", typeCode == kFbDate, "(CURRENT_DATE)"},
      {"'NOW'", typeCode == kFbTime, "(CURRENT_TIME(4))"},
      {"'TODAY'", date, "(CURRENT_DATE)"},
      {"'TOMORROW'", date, "(CURRENT_DATE + INTERVAL 1 DAY)"},
      {"'YESTERDAY'", date, "(CURRENT_DATE - INTERVAL 1 DAY)"},
      {"CURRENT_TIMESTAMP", typeCode == kFbTimestamp, "CURRENT_TIMESTAMP(4)"},
      {"LOCALTIMESTAMP", typeCode == kFbTimestamp, "CURRENT_TIMESTAMP(4)"},
      {"CURRENT_DATE", true, "(CURRENT_DATE)"},
      {"CURRENT_TIME", time, "(CURRENT_TIME(4))"},
      {"LOCALTIME", time, "(CURRENT_TIME(4))"},
      {"USER", true, "(CURRENT_USER())"},
      {"CURRENT_USER", true, "(CURRENT_USER())"},
      {"CURRENT_ROLE", true, "(CURRENT_ROLE())"},
  };
  // The first entry that applies and matches wins: DEFAULT 'NOW' on a TIMESTAMP gives DEFAULT
  // CURRENT_TIMESTAMP(4), on a DATE it gives DEFAULT (CURRENT_DATE).
  for (const Translation& t : translations) {
    if (t.applies && value == t.firebird) return std::string("DEFAULT ") + t.mariadb;
  }
  return defaultSource;
}

std::int32_t RequiredTextWidth(const TFieldTypeSize& source) {
  constexpr std::int32_t kBigintDigits = 20;
  switch (static_cast<FieldType>(source.DataType)) {
    case FieldType::ftLargeint:
      return kBigintDigits;
    case FieldType::ftFixedChar:
      return source.Size - 1;  // a CHAR's size counts one more than its length
    default:
      return source.Size;
  }
}

std::string QuotedFirebirdName(std::string_view name) {
  std::string quoted = "\"";
  // Example: a"b becomes "a""b".
  for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}
