/*
 * Holds the value arithmetic behind the copy and its proof. It covers UTF-8 decoding and counting,
 * and exact decimal numbers kept as digit strings (TDecimal) with rounding and range tests. It
 * also holds the description of a target column, the copy's rule, the judgement of a value, the
 * size of a row against the server's packet limit, and the stored form with its ordering. Integer
 * and decimal tests work on digit strings, so values of any length neither overflow nor lose
 * digits. JudgeValue chains CopiedValue, RefusalReason and ChangeNote, and TRowPacket gathers
 * sizes value by value before PacketRefusal checks them.
 */
#include "mdlWerte.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "mdlBinaryText.h"
#include "vyndb/Connection.h"

using vyndb::FieldType;
using vyndb::Value;

namespace {

// ---- text -----------------------------------------------------------------------------------

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Code points of UTF-8 text; nothing when the bytes are no valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    // Lead bytes C0 and C1 are refused, because they could only start overlong forms, and F5 and
    // above would pass U+10FFFF. A stray continuation byte also falls to the else.
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b < 0xE0) {
      extra = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b < 0xF0) {
      extra = 2, cp = b & 0x0F;
    } else if (b >= 0xF0 && b < 0xF5) {
      extra = 3, cp = b & 0x07;
    } else {
      return std::nullopt;
    }
    // The lead needs all of its continuation bytes inside the text, so a two-byte lead as the last
    // byte fails here.
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (!IsContinuation(c)) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    // A minimum per length rejects overlong forms such as E0 80 80 for U+0000, and surrogates
    // U+D800 to U+DFFF are refused.
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return std::nullopt;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::int64_t CountChars(std::string_view s) {
  std::int64_t n = 0;
  // Counts the bytes that are not continuations, which equals the character count only for valid
  // UTF-8.
  for (char ch : s) n += IsContinuation(static_cast<unsigned char>(ch)) ? 0 : 1;
  return n;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // Only spaces are trimmed; tabs and other blanks stay.
  return s;
}

// The characters that MariaDB's latin1 (Windows-1252) holds beyond U+0000 to U+00FF.
bool InCp1252Extras(char32_t cp) {
  static constexpr char32_t kExtras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                         0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                         0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  // This scan runs only for code points above U+00FF.
  for (char32_t e : kExtras) {
    if (e == cp) return true;
  }
  return false;
}

// The first character that the character set cannot hold, or nothing.
std::optional<char32_t> UnholdableChar(const std::u32string& text, const std::string& charSet) {
  // The set name is compared for each character. Names not listed hold everything.
  for (char32_t cp : text) {
    bool holdable = true;
    if (charSet == "ascii") {
      holdable = cp < 0x80;
    } else if (charSet == "latin1") {
      holdable = cp <= 0xFF || InCp1252Extras(cp);
    } else if (charSet == "utf8mb3" || charSet == "utf8" || charSet == "ucs2") {
      holdable = cp <= 0xFFFF;
    }
    if (!holdable) return cp;
  }
  return std::nullopt;
}

std::string CodePointName(char32_t cp) {
  std::array<char, 16> buf{};
  // The code point is written with at least four hex digits, and with more above U+FFFF.
  std::snprintf(buf.data(), buf.size(), "U+%04X", static_cast<unsigned>(cp));
  return buf.data();
}

// Bytes of the text in the target's character set.
std::int64_t EncodedBytes(const std::u32string& text, const std::string& charSet) {
  // Latin1 and ascii take one byte per character, and any other set is counted at UTF-8 lengths.
  if (charSet == "latin1" || charSet == "ascii") return static_cast<std::int64_t>(text.size());
  std::int64_t n = 0;
  for (char32_t cp : text) n += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  return n;
}

// ---- numbers --------------------------------------------------------------------------------

// A number in plain decimal digits, without leading zeros in its integer part.
struct TDecimal {
  bool Negative = false;
  // Whole is never empty: a zero whole part is "0", which callers compare against.
  std::string Whole = "0";
  // Fraction keeps trailing zeros as given: "1.50" holds "50".
  std::string Fraction;
};

std::optional<TDecimal> ParsePlainDecimal(std::string_view s) {
  TDecimal d;
  std::size_t i = 0;
  // One leading sign is accepted, and "+" is dropped.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.Negative = s[i++] == '-';
  std::string whole;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') d.Fraction += s[i++];
  }
  // The whole text must be consumed. "1." and ".5" pass, but "1e5", " 1" and "." do not.
  if (i != s.size() || (whole.empty() && d.Fraction.empty())) return std::nullopt;
  const std::size_t first = whole.find_first_not_of('0');
  // Leading zeros are dropped, and an all-zero or empty whole becomes "0": "007.5" gives "7", ".5"
  // gives "0".
  d.Whole = first == std::string::npos ? "0" : whole.substr(first);
  return d;
}

// The shortest decimal form that reads back as the same float or double.
template <typename Floating>
std::optional<TDecimal> DecimalOfFloating(Floating v) {
  // NaN and infinities have no decimal form.
  if (!std::isfinite(v)) return std::nullopt;
  std::array<char, 400> buf{};
  // Fixed notation without a precision gives the shortest digits that read back as the same value,
  // so 0.1 prints "0.1", not its binary expansion. 400 bytes hold the largest double written out
  // in full.
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
  return ParsePlainDecimal(std::string_view(buf.data(), res.ptr - buf.data()));
}

// The value as a decimal number, for every value that the target would take as a number.
std::optional<TDecimal> NumberOf(const Value& v) {
  // An int64 goes through its decimal text, so even the minimum is exact.
  if (const auto* n = std::get_if<std::int64_t>(&v)) return ParsePlainDecimal(std::to_string(*n));
  if (const auto* d = std::get_if<double>(&v)) return DecimalOfFloating(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::string_view text(*s);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Only space characters around the number are dropped.
    text = TrimTrailingBlanks(text);
    if (auto plain = ParsePlainDecimal(text)) return plain;
    // Exponent notation goes through a double, as the server reads it.
    double parsed = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The parse must consume the whole text: "1e3" reads as 1000, while "inf" reads but then has
    // no decimal form.
    if (res.ec == std::errc() && res.ptr == text.data() + text.size())
      return DecimalOfFloating(parsed);
  }
  // Dates, binaries and other kinds have no numeric reading.
  return std::nullopt;
}

bool IsZero(const TDecimal& d) {
  // The number counts as zero when the whole part is "0" and every fraction digit is zero, so
  // "0.000" is zero.
  return d.Whole == "0" && d.Fraction.find_first_not_of('0') == std::string::npos;
}

// Rounded to Scale fraction digits, halves away from zero, as the server rounds.
TDecimal Rounded(TDecimal d, int scale) {
  const auto keep = static_cast<std::size_t>(scale);
  // With nothing to drop, the fraction is padded to exactly scale digits: 1.5 at scale 3 becomes
  // 1.500.
  if (d.Fraction.size() <= keep) {
    d.Fraction.append(keep - d.Fraction.size(), '0');
    if (IsZero(d)) d.Negative = false;
    return d;
  }
  // Only the first dropped digit decides, and rounding works on the magnitude, so halves go away
  // from zero. At scale 2, 2.345 rounds up and 2.344999 stays 2.34.
  const bool up = d.Fraction[keep] >= '5';
  d.Fraction.resize(keep);
  if (up) {
    // The carry runs over whole and fraction digits together. For 9.99 at scale 1, "99" becomes
    // "00", then "100", and splits into whole "10" and fraction "0".
    std::string digits = d.Whole + d.Fraction;
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
      digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
    // At scale 0 every digit goes to Whole and the fraction is empty.
    d.Fraction = digits.substr(digits.size() - keep);
    d.Whole = digits.substr(0, digits.size() - keep);
  }
  // Rounding can reach zero, and -0.4 at scale 0 becomes 0 without a sign.
  if (IsZero(d)) d.Negative = false;
  return d;
}

bool HasDroppedDigits(const TDecimal& d, int scale) {
  const auto keep = static_cast<std::size_t>(scale);
  // Any non-zero digit from position scale on counts: at scale 2, "2300" has none and "235" has
  // "5".
  return d.Fraction.size() > keep && d.Fraction.find_first_not_of('0', keep) != std::string::npos;
}

std::string DecimalText(const TDecimal& d) {
  std::string text = (d.Negative ? "-" : "") + d.Whole;
  // The point appears only with fraction digits: whole "3" with an empty fraction gives "3".
  if (!d.Fraction.empty()) text += "." + d.Fraction;
  return text;
}

// Whether a rounded integer lies within [min, max]; magnitudes compare as digit strings, so
// that no value overflows.
bool IntegerInRange(const TDecimal& whole, std::int64_t min, std::int64_t max) {
  // Zero fits exactly when the range contains zero.
  if (whole.Whole == "0") return min <= 0 && max >= 0;
  const std::int64_t bound = whole.Negative ? min : max;
  // A negative number against a non-negative minimum fails, and so does a positive number against
  // a negative maximum.
  if (whole.Negative != (bound < 0)) return false;
  // Unsigned digits are compared by length, then lexically. 300 against 127 has equal length and
  // "300" > "127", so it is out; -128 against a minimum of -128 fits.
  std::string limit = std::to_string(bound);
  if (limit.front() == '-') limit.erase(0, 1);
  if (whole.Whole.size() != limit.size()) return whole.Whole.size() < limit.size();
  return whole.Whole <= limit;
}

// Whether a number keeps its value in a floating-point column: the shortest decimal form of
// the stored value has the same digits, trailing fraction zeros aside.
bool SameNumber(TDecimal a, const std::optional<TDecimal>& stored) {
  // A number with no finite stored form never keeps its value.
  if (!stored) return false;
  TDecimal b = *stored;
  // Trailing fraction zeros and the sign of zero are dropped on both sides, so "1.50" equals "1.5"
  // and "-0" equals "0".
  for (TDecimal* d : {&a, &b}) {
    while (!d->Fraction.empty() && d->Fraction.back() == '0') d->Fraction.pop_back();
    if (IsZero(*d)) d->Negative = false;
  }
  return a.Negative == b.Negative && a.Whole == b.Whole && a.Fraction == b.Fraction;
}

// Reads the decimal text with strtod, so exponent-free digits of any length convert.
double AsDouble(const TDecimal& d) { return std::strtod(DecimalText(d).c_str(), nullptr); }

// The server stores and shows negative zero as zero.
std::string ShortestText(double v) {
  // -0.0 compares equal to 0, so negative zero is replaced by positive zero before printing.
  if (v == 0) v = 0;
  std::array<char, 64> buf{};
  // Without a format, to_chars picks the shortest round-trip text in fixed or exponent form, so
  // 1e20 prints "1e+20".
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), res.ptr);
}

std::string ShortestText(float v) {
  if (v == 0) v = 0;
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), res.ptr);
}

// ---- dates and times ------------------------------------------------------------------------

int TruncatedMicros(int micro, int digits) {
  int step = 1;
  // step is 10 to the power of the dropped digits: 6 digits gives 1, 3 gives 1000 and 0 gives
  // 1000000. Integer division then cuts 123456 at 3 digits to 123000.
  for (int i = digits; i < 6; ++i) step *= 10;
  return micro / step * step;
}

bool IsDateText(std::string_view s) {
  // At least ten characters are needed, and only the date part is checked.
  if (s.size() < 10) return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return s[4] == '-' && s[7] == '-';
}

// ---- value kinds ----------------------------------------------------------------------------

// The text the target receives for a text or binary column.
std::string BytesOf(const Value& v) { return vyndb::ValueToText(v); }

bool IsTextLikeCategory(FieldType type) {
  return type == FieldType::ftString || type == FieldType::ftBlob || type == FieldType::ftMemo ||
         type == FieldType::ftWideString || type == FieldType::ftWideMemo;
}

bool OnlyControlsAndBlanks(const std::string& text) {
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) > 32) return false;
  }
  return true;
}

std::optional<std::string> TextRefusal(const TZielspalte& c, const Value& v) {
  // Every value, ASCII included, is rendered and decoded. The byte limit is then measured on the
  // decoded code points.
  const std::string bytes = BytesOf(v);
  const auto text = DecodeUtf8(bytes);
  if (!text) return "Bytes ohne gültige Zeichenkodierung für eine Textspalte";
  if (const auto bad = UnholdableChar(*text, c.CharSet)) {
    return "Zeichen " + CodePointName(*bad) + " passt nicht in den Zeichensatz " + c.CharSet;
  }
  if (c.MaxChars >= 0) {
    // Trailing blanks do not count against the character width, since StoredForm cuts them to fit.
    const std::int64_t length = CountChars(TrimTrailingBlanks(bytes));
    if (length > c.MaxChars) {
      return "Text zu lang (" + std::to_string(length) + " Zeichen, erlaubt " +
             std::to_string(c.MaxChars) + ")";
    }
  }
  if (c.MaxBytes >= 0) {
    // The byte limit applies to TEXT types and is measured in the target set's encoding: "é" takes
    // 1 byte in latin1 and 2 elsewhere.
    const std::int64_t size = EncodedBytes(*text, c.CharSet);
    if (size > c.MaxBytes) {
      return "Text zu lang (" + std::to_string(size) + " Bytes, erlaubt " +
             std::to_string(c.MaxBytes) + ")";
    }
  }
  return std::nullopt;
}

std::optional<std::string> NumberRefusal(const TZielspalte& c, const Value& v) {
  // int64 values are read through their decimal text like every other number.
  const auto number = NumberOf(v);
  if (!number) return "kein Zahlenwert: " + ReportValue(BytesOf(v));
  const std::string shown = DecimalText(*number);
  switch (c.Art) {
    case TZielArt::Integer:
      // The range test comes after rounding to a whole number, so 255.5 becomes 256 and leaves an
      // unsigned tinyint.
      if (!IntegerInRange(Rounded(*number, 0), c.MinInt, c.MaxInt)) {
        return "Zahl " + shown + " außerhalb des Wertebereichs " + std::to_string(c.MinInt) +
               " bis " + std::to_string(c.MaxInt);
      }
      break;
    case TZielArt::Decimal: {
      const TDecimal rounded = Rounded(*number, c.Scale);
      // DECIMAL(4,1) accepts 999.94, which rounds to 999.9, and refuses 999.95, which rounds to
      // 1000.0 with four whole digits.
      if (rounded.Whole != "0" && static_cast<int>(rounded.Whole.size()) > c.Precision - c.Scale) {
        return "Zahl " + shown + " zu groß für DECIMAL(" + std::to_string(c.Precision) + "," +
               std::to_string(c.Scale) + ")";
      }
      break;
    }
    case TZielArt::Float:
      // Any magnitude beyond float's largest finite value is refused.
      if (std::fabs(AsDouble(*number)) > std::numeric_limits<float>::max()) {
        return "Zahl " + shown + " außerhalb des Wertebereichs von FLOAT";
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> DateRefusal(const TZielspalte& c, const Value& v) {
  const auto* dt = std::get_if<vyndb::DateTime>(&v);
  const auto* d = std::get_if<vyndb::Date>(&v);
  // For a value that is neither a date nor a date-time, only text in date form, or a Time bound
  // for a TIME column, passes.
  if (dt == nullptr && d == nullptr) {
    const auto* s = std::get_if<std::string>(&v);
    if (s != nullptr && IsDateText(*s)) return std::nullopt;
    if (std::holds_alternative<vyndb::Time>(v) && c.Art == TZielArt::Time) return std::nullopt;
    return "kein Datumswert: " + ReportValue(BytesOf(v));
  }
  if (c.Timestamp) {
    // A bare date is judged with a value-initialised time.
    const vyndb::DateTime when = dt != nullptr ? *dt : vyndb::DateTime{*d, {}};
    const vyndb::DateTime first{{1970, 1, 1}, {0, 0, 1, 0}};
    const vyndb::DateTime last{{2038, 1, 19}, {3, 14, 7, 999999}};
    // This relies on the ordering of vyndb::DateTime against the two bounds above.
    if (when < first || when > last) {
      return "Zeitpunkt " + vyndb::ValueToText(when) + " außerhalb des Bereichs von TIMESTAMP";
    }
  }
  return std::nullopt;
}

}  // namespace

TZielspalte DescribeTargetColumn(const std::string& name, const std::string& dataType,
                                 const std::string& columnType, bool nullable,
                                 const std::string& extra, std::int64_t charLength,
                                 std::int64_t octetLength, int precision, int scale,
                                 int fractionDigits, const std::string& charSet) {
  TZielspalte c;
  c.Name = name;
  c.Nullable = nullable;
  c.AutoIncrement = extra.find("auto_increment") != std::string::npos;
  c.CharSet = charSet;
  // Signedness comes from the full column type, since the bare data type name lacks it.
  const bool isUnsigned = columnType.find("unsigned") != std::string::npos;
  struct IntegerType {
    const char* name;
    int bits;
  };
  static constexpr IntegerType kIntegers[] = {
      {"tinyint", 8}, {"smallint", 16}, {"mediumint", 24}, {"int", 32}, {"bigint", 64}};
  // Integer names must match exactly, and a hit returns with only the range set.
  for (const IntegerType& t : kIntegers) {
    if (dataType != t.name) continue;
    c.Art = TZielArt::Integer;
    if (isUnsigned) {
      c.MinInt = 0;
      // An unsigned bigint is capped at the int64 maximum, the widest bound the fields hold.
      c.MaxInt =
          t.bits == 64 ? std::numeric_limits<std::int64_t>::max() : (std::int64_t{1} << t.bits) - 1;
    } else {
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
    // Absent numbers arrive as -1, so scale and fraction digits are clamped to 0.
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
    // This is a substring match, so every TEXT size lands here, limited in bytes only.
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
    c.Scale = fractionDigits < 0 ? 0 : fractionDigits;
  } else if (dataType == "time") {
    c.Art = TZielArt::Time;
    c.Scale = fractionDigits < 0 ? 0 : fractionDigits;
  }
  return c;
}

Value CopiedValue(FieldType sourceType, const Value& source, const TZielspalte& target) {
  // NULL, and every value of a category that is not text-like, is returned as it is.
  if (vyndb::IsNull(source) || !IsTextLikeCategory(sourceType)) return source;
  // A column that refuses NULL receives blank text and empty content as it stands, since NULL
  // would cost the whole row.
  const bool keepBlank = !target.Nullable;
  if (const auto* binary = std::get_if<vyndb::Binary>(&source)) {
    // Binary content stays binary so that a large object arrives byte for byte; a text column
    // receives it in the reversible text form.
    if (binary->bytes.empty() && !keepBlank) return std::monostate{};
    // Empty content in a nullable column has already become NULL. A text column gets the
    // BinaryAsText form, and any other column gets the raw bytes.
    if (target.Art == TZielArt::Text) return BinaryAsText(binary->bytes);
    return *binary;
  }
  // Every text-like value is rendered afresh, strings included.
  std::string text = vyndb::ValueToText(source);
  // Text whose bytes are all at most 32, empty text included, binds as NULL unless the column
  // refuses NULL.
  if (OnlyControlsAndBlanks(text) && !keepBlank) return std::monostate{};
  return text;
}

std::optional<std::string> RefusalReason(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) {
    // NULL passes in a nullable or auto-increment column. Anywhere else it refuses the row.
    if (c.Nullable || c.AutoIncrement) return std::nullopt;
    return "NULL in einer Spalte, die NULL nicht zulässt";
  }
  switch (c.Art) {
    case TZielArt::Text:
      return TextRefusal(c, v);
    case TZielArt::Binary:
      // The size is measured on the text that BytesOf gives.
      if (c.MaxBytes >= 0 && static_cast<std::int64_t>(BytesOf(v).size()) > c.MaxBytes) {
        return "Binärwert zu lang (" + std::to_string(BytesOf(v).size()) + " Bytes, erlaubt " +
               std::to_string(c.MaxBytes) + ")";
      }
      return std::nullopt;
    case TZielArt::Integer:
    case TZielArt::Decimal:
    case TZielArt::Float:
    case TZielArt::Double:
      return NumberRefusal(c, v);
    case TZielArt::Date:
    case TZielArt::DateTime:
    case TZielArt::Time:
      return DateRefusal(c, v);
    case TZielArt::Other:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> ChangeNote(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) return std::nullopt;
  switch (c.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal: {
      // An int64 has no fraction to round.
      if (std::holds_alternative<std::int64_t>(v)) break;
      const auto number = NumberOf(v);
      const int scale = c.Art == TZielArt::Integer ? 0 : c.Scale;
      if (number && HasDroppedDigits(*number, scale)) {
        return "Nachkommastellen werden auf " + std::to_string(scale) + " gerundet";
      }
      break;
    }
    case TZielArt::Float: {
      // A double keeps its value only when it is a float already; a decimal when the float's
      // shortest form has its digits.
      const auto* d = std::get_if<double>(&v);
      const auto number = NumberOf(v);
      // A double changes when narrowing to float and back differs. Other numbers are compared with
      // the float's shortest form, so "0.1" passes.
      const bool changed =
          d != nullptr
              ? static_cast<double>(static_cast<float>(*d)) != *d
              : number &&
                    !SameNumber(*number, DecimalOfFloating(static_cast<float>(AsDouble(*number))));
      if (changed) return "Zahl wird auf FLOAT-Genauigkeit gerundet";
      break;
    }
    case TZielArt::Double:
      // Other numbers are compared with their double's shortest form, so a 20-digit fraction is
      // noted.
      if (std::holds_alternative<double>(v)) break;
      if (const auto number = NumberOf(v);
          number && !SameNumber(*number, DecimalOfFloating(AsDouble(*number)))) {
        return "Zahl wird auf DOUBLE-Genauigkeit gerundet";
      }
      break;
    case TZielArt::Text: {
      // Text is judged where it stands (no copy for every value), any other value as the text
      // that the server makes of it.
      const auto* text = std::get_if<std::string>(&v);
      const std::string made = text != nullptr ? std::string() : BytesOf(v);
      const std::string_view bytes = text != nullptr ? std::string_view(*text) : made;
      // CHAR drops trailing blanks, so "ab  " is noted.
      if (c.FixedChar && TrimTrailingBlanks(bytes).size() != bytes.size()) {
        return "Leerzeichen am Ende entfallen in einer CHAR-Spalte";
      }
      // A character takes one byte at least: only a longer value needs its characters counted.
      if (c.MaxChars >= 0 && static_cast<std::int64_t>(bytes.size()) > c.MaxChars &&
          CountChars(bytes) > c.MaxChars) {
        // Refusal already found the trimmed text within the width, so a value over it here loses
        // only trailing blanks.
        return "Leerzeichen am Ende werden auf die Spaltenbreite gekürzt";
      }
      break;
    }
    case TZielArt::Date:
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v);
          dt != nullptr && dt->time != vyndb::Time{}) {
        // Only a time other than the value-initialised one is lost.
        return "Uhrzeit entfällt in einer DATE-Spalte";
      }
      break;
    case TZielArt::DateTime:
    case TZielArt::Time: {
      const auto* dt = std::get_if<vyndb::DateTime>(&v);
      const auto* t = std::get_if<vyndb::Time>(&v);
      // Other kinds count as zero microseconds and never get a note.
      const int micro = dt != nullptr ? dt->time.microsecond : t != nullptr ? t->microsecond : 0;
      if (TruncatedMicros(micro, c.Scale) != micro)
        return "Sekundenbruchteile werden abgeschnitten";
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

TWertBefund JudgeValue(FieldType sourceType, const Value& source, const TZielspalte& target) {
  TWertBefund befund;
  // The outcome starts as Exakt from the struct's default and changes at most once below.
  befund.Wert = CopiedValue(sourceType, source, target);
  // The steps run in order: a refusal wins, then a NULL made from a non-NULL source, and only then
  // a change note for an accepted value.
  if (auto reason = RefusalReason(target, befund.Wert)) {
    befund.Ausgang = TWertAusgang::Abgewiesen;
    befund.Grund = std::move(*reason);
  } else if (vyndb::IsNull(befund.Wert) && !vyndb::IsNull(source)) {
    // A NULL copy of a non-NULL source comes only from the blank or empty rule of CopiedValue.
    befund.Ausgang = TWertAusgang::Null;
    befund.Grund = "leerer Text wird als NULL gespeichert";
  } else if (auto note = ChangeNote(target, befund.Wert)) {
    befund.Ausgang = TWertAusgang::Geaendert;
    befund.Grund = std::move(*note);
  }
  return befund;
}

std::string ChangeExample(const Value& source, const TZielspalte& target, const Value& copied) {
  const std::optional<std::string> shown =
      vyndb::IsNull(source) ? std::nullopt : std::optional<std::string>(BytesOf(source));
  // The source shows as raw text and the copy as the column stores it.
  return ReportValue(shown) + " → " + ReportValue(StoredForm(target, copied));
}

std::size_t ValueBytes(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->size();
  if (const auto* binary = std::get_if<vyndb::Binary>(&value)) return binary->bytes.size();
  // Any value that is neither text nor binary is counted as 8 bytes.
  return 8;
}

bool TravelsInPieces(const Value& value) {
  // Text or binary at or above vyndb::kMariaDBPiecedValueBytes travels apart from the statement.
  return ValueBytes(value) >= vyndb::kMariaDBPiecedValueBytes &&
         (std::holds_alternative<std::string>(value) ||
          std::holds_alternative<vyndb::Binary>(value));
}

std::size_t ValueBytesInStatement(const Value& value) {
  // A pieced value adds only the per-value overhead to the statement, because its bytes are
  // checked on their own.
  return (TravelsInPieces(value) ? 0 : ValueBytes(value)) + kValueOverheadBytes;
}

void TRowPacket::Add(const Value& value) {
  // Only the largest pieced value is kept, since PacketRefusal tests each pieced value alone
  // against the limit.
  if (TravelsInPieces(value)) LargestPiecedValue = std::max(LargestPiecedValue, ValueBytes(value));
  // Every value, pieced or not, adds its overhead to the statement.
  StatementBytes += ValueBytesInStatement(value);
}

std::optional<std::string> PacketRefusal(const TRowPacket& row, std::int64_t maxAllowedPacket) {
  const auto tooLarge = [&](std::size_t bytes, const char* what) {
    return std::string(what) + " mit " + std::to_string(bytes) +
           " Bytes ist größer als die Paketgrenze des MariaDB-Servers (max_allowed_packet = " +
           std::to_string(maxAllowedPacket) +
           " Bytes); max_allowed_packet in der Serverkonfiguration erhöhen";
  };
  // A negative limit turns the check off.
  if (maxAllowedPacket < 0) return std::nullopt;
  // The largest pieced value must fit in one packet by itself.
  if (static_cast<std::int64_t>(row.LargestPiecedValue) > maxAllowedPacket)
    return tooLarge(row.LargestPiecedValue, "Wert");
  // The statement bytes plus the fixed header must fit, while the message names the bytes without
  // the header.
  if (static_cast<std::int64_t>(row.StatementBytes + kStatementHeaderBytes) > maxAllowedPacket)
    return tooLarge(row.StatementBytes, "Datensatz");
  return std::nullopt;
}

std::optional<std::string> StoredForm(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) return std::nullopt;
  switch (c.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal:
      // Every numeric reading, int64 included, is rounded half away from zero to the scale, which
      // is zero for integers.
      if (const auto number = NumberOf(v)) {
        return DecimalText(Rounded(*number, c.Art == TZielArt::Integer ? 0 : c.Scale));
      }
      break;
    case TZielArt::Float:
      // The value is narrowed to float and printed in its shortest form.
      if (const auto number = NumberOf(v))
        return ShortestText(static_cast<float>(AsDouble(*number)));
      break;
    case TZielArt::Double:
      if (const auto* d = std::get_if<double>(&v)) return ShortestText(*d);
      if (const auto number = NumberOf(v)) return ShortestText(AsDouble(*number));
      break;
    case TZielArt::Text: {
      std::string bytes = BytesOf(v);
      // CHAR drops every trailing blank.
      if (c.FixedChar) return std::string(TrimTrailingBlanks(bytes));
      // Trailing blanks are cut only while the text is over its width: MaxChars 3 and "ab   "
      // gives "ab ".
      while (c.MaxChars >= 0 && !bytes.empty() && bytes.back() == ' ' &&
             CountChars(bytes) > c.MaxChars) {
        bytes.pop_back();
      }
      return bytes;
    }
    case TZielArt::Date:
      // A DATE keeps only the date part of a date-time.
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v)) return vyndb::ValueToText(dt->date);
      break;
    case TZielArt::DateTime:
      if (const auto* d = std::get_if<vyndb::Date>(&v)) {
        return vyndb::ValueToText(vyndb::DateTime{*d, {}});
      }
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v)) {
        vyndb::DateTime stored = *dt;
        // Fraction seconds are cut, not rounded, so scale 3 keeps 123000 of 123456.
        stored.time.microsecond = TruncatedMicros(stored.time.microsecond, c.Scale);
        return vyndb::ValueToText(stored);
      }
      break;
    case TZielArt::Time:
      if (const auto* t = std::get_if<vyndb::Time>(&v)) {
        vyndb::Time stored = *t;
        stored.microsecond = TruncatedMicros(stored.microsecond, c.Scale);
        return vyndb::ValueToText(stored);
      }
      break;
    default:
      break;
  }
  // A value whose kind matches no case compares by its plain text.
  return BytesOf(v);
}

int CompareStoredForms(const TZielspalte& column, const std::optional<std::string>& a,
                       const std::optional<std::string>& b) {
  // NULL sorts first and equals NULL.
  if (!a || !b) return static_cast<int>(a.has_value()) - static_cast<int>(b.has_value());
  const auto sign = [](auto order) { return (order > 0) - (order < 0); };
  switch (column.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal: {
      auto x = ParsePlainDecimal(*a);
      auto y = ParsePlainDecimal(*b);
      if (!x || !y) break;
      for (TDecimal* d : {&*x, &*y}) {
        // Zero's sign is dropped, so "-0" and "0.00" compare equal.
        if (IsZero(*d)) d->Negative = false;
      }
      // With differing signs, the negative number is the smaller.
      if (x->Negative != y->Negative) return x->Negative ? -1 : 1;
      // Magnitudes: more whole digits is larger, else digit by digit, fractions padded.
      int order =
          x->Whole.size() != y->Whole.size()
              ? sign(static_cast<long>(x->Whole.size()) - static_cast<long>(y->Whole.size()))
              : sign(x->Whole.compare(y->Whole));
      // The fractions are padded with zeros to equal length, since trailing zeros may remain: "5"
      // against "25" becomes "50" against "25".
      if (order == 0) {
        const std::size_t digits = std::max(x->Fraction.size(), y->Fraction.size());
        x->Fraction.resize(digits, '0');
        y->Fraction.resize(digits, '0');
        order = sign(x->Fraction.compare(y->Fraction));
      }
      // For two negatives the larger magnitude is the smaller number.
      return x->Negative ? -order : order;
    }
    case TZielArt::Float:
    case TZielArt::Double: {
      // strtod reads both the fixed and the exponent forms that ShortestText writes.
      const double x = std::strtod(a->c_str(), nullptr);
      const double y = std::strtod(b->c_str(), nullptr);
      return sign(x - y);
    }
    default:
      break;
  }
  // Comparison is byte by byte, which for UTF-8 is code point order.
  return sign(a->compare(*b));
}

std::string ReportValue(const std::optional<std::string>& stored) {
  if (!stored) return "NULL";
  std::string shown = *stored;
  if (shown.size() > 60) {
    // The cut walks back from byte 60 to the first byte of a character, so no UTF-8 character is
    // split.
    std::size_t cut = 60;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(shown[cut]))) --cut;
    shown = shown.substr(0, cut) + "…";
  }
  return "'" + shown + "'";
}
