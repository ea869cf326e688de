/*
 * Turns a value bound for a target column into the text that column would hold, so that a copied
 * source value and a value read back from the target compare as plain strings. StoredForm applies
 * the column's rounding, float narrowing, blank trimming and cut of fraction seconds.
 * CompareStoredForms orders two such texts: numerically for integer and decimal columns through
 * the digit view of DigitsOf, by double value for floating columns, and byte by byte otherwise.
 * ReportValue and ChangeExample format the results for report lines.
 */
#include "mdlStoredForm.h"

#include <cstdlib>

#include "mdlDecimal.h"

using vyndb::Value;

namespace {

// A number in plain decimal digits, seen where it stands: sign, whole digits without leading
// zeros, fraction digits without trailing zeros; zero has no sign.
struct TDigits {
  bool negative = false;
  std::string_view whole, fraction;
};

// Splits off an optional sign, then cuts whole and fraction digits at the first point and strips
// zeros, so equal values give equal views. For example, "-007.50" becomes negative, "7" and "5",
// and "-0.0" ends with both parts empty and no sign. Text with any other character, or with no
// digit at all such as "-" or ".", gives nothing.
std::optional<TDigits> DigitsOf(std::string_view text) {
  TDigits d;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    d.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  d.whole = text.substr(0, point);
  d.fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Each part must be digits only, so a second point lands in the fraction and fails here: "1.2.3"
  // gives nothing.
  for (const std::string_view part : {d.whole, d.fraction}) {
    if (part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  }
  if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
  while (!d.whole.empty() && d.whole.front() == '0') d.whole.remove_prefix(1);
  while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.remove_suffix(1);
  if (d.whole.empty() && d.fraction.empty()) d.negative = false;
  return d;
}

// Order of two numbers in plain decimal digits; nothing when one is no such number.
std::optional<int> CompareDecimalTexts(std::string_view a, std::string_view b) {
  const auto x = DigitsOf(a), y = DigitsOf(b);
  if (!x || !y) return std::nullopt;
  // Zero has already lost its sign, so any negative number is below any non-negative one, whatever
  // the magnitudes.
  if (x->negative != y->negative) return x->negative ? -1 : 1;
  const auto sign = [](auto order) { return (order > 0) - (order < 0); };
  // Magnitudes: more whole digits is larger, else digit by digit.
  int order = x->whole.size() != y->whole.size() ? (x->whole.size() > y->whole.size() ? 1 : -1)
                                                 : sign(x->whole.compare(y->whole));
  // Trailing zeros are gone, so a plain string compare of the fractions orders them: "5" against
  // "25" finds '5' > '2', so 0.5 > 0.25.
  if (order == 0) order = sign(x->fraction.compare(y->fraction));
  // For two negatives the larger magnitude is the smaller number, so the order flips.
  return x->negative ? -order : order;
}

}  // namespace

std::optional<std::string> StoredForm(const TZielspalte& c, const Value& v) {
  if (vyndb::IsNull(v)) return std::nullopt;
  switch (c.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal:
      // An integer into an integer column stands as it is.
      if (const auto* n = std::get_if<std::int64_t>(&v); n != nullptr && c.Art == TZielArt::Integer)
        return std::to_string(*n);
      // Every other numeric reading is rounded half away from zero to the column's scale, which is
      // zero for integers: a double 2.5 into an integer column gives "3", and "3.14159" at scale 2
      // gives "3.14".
      if (const auto number = NumberOf(v)) {
        return DecimalText(Rounded(*number, c.Art == TZielArt::Integer ? 0 : c.Scale));
      }
      break;
    case TZielArt::Float:
      // FLOAT holds the value narrowed to float, shown in its shortest round-trip text, so the
      // text "0.1" and the double 0.1 both give "0.1".
      if (const auto number = NumberOf(v))
        return ShortestText(static_cast<float>(AsDouble(*number)));
      break;
    case TZielArt::Double:
      // A double is printed directly; any other number goes through its decimal text into a double
      // first.
      if (const auto* d = std::get_if<double>(&v)) return ShortestText(*d);
      if (const auto number = NumberOf(v)) return ShortestText(AsDouble(*number));
      break;
    case TZielArt::Text: {
      std::string bytes = BytesOf(v);
      // CHAR drops every trailing blank.
      if (c.FixedChar) return std::string(TrimTrailingBlanks(bytes));
      // A sized column loses trailing blanks only while the text is over its width. With MaxChars
      // 3, "ab   " becomes "ab ". Characters other than blanks are never removed here.
      while (c.MaxChars >= 0 && !bytes.empty() && bytes.back() == ' ' &&
             CountChars(bytes) > c.MaxChars) {
        bytes.pop_back();
      }
      return bytes;
    }
    case TZielArt::Date:
      // A DATE keeps only the date part of a date-time. Other kinds fall to their plain text.
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v)) return vyndb::ValueToText(dt->date);
      break;
    case TZielArt::DateTime:
      if (const auto* d = std::get_if<vyndb::Date>(&v)) {
        // A bare date becomes a date-time with a value-initialised time.
        return vyndb::ValueToText(vyndb::DateTime{*d, {}});
      }
      if (const auto* dt = std::get_if<vyndb::DateTime>(&v)) {
        vyndb::DateTime stored = *dt;
        // Fraction seconds beyond the column's digits are cut, not rounded: scale 3 turns 123456
        // microseconds into 123000.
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
  // A value whose kind matches no case of its column compares by its plain text.
  return BytesOf(v);
}

int CompareStoredForms(const TZielspalte& column, const std::optional<std::string>& a,
                       const std::optional<std::string>& b) {
  // NULL sorts before every value and equals NULL: (nothing, "x") gives 0 - 1 = -1.
  if (!a || !b) return static_cast<int>(a.has_value()) - static_cast<int>(b.has_value());
  const auto sign = [](auto order) { return (order > 0) - (order < 0); };
  switch (column.Art) {
    case TZielArt::Integer:
    case TZielArt::Decimal:
      // Texts that are not plain decimals fall through to the byte compare.
      if (const auto order = CompareDecimalTexts(*a, *b)) return *order;
      break;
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
  // std::string compares chars as unsigned bytes, and for UTF-8 this byte order equals code point
  // order.
  return sign(a->compare(*b));
}

std::string ReportValue(const std::optional<std::string>& stored) {
  if (!stored) return "NULL";
  std::string shown = *stored;
  // The cut walks back from byte 60 to the first byte of a character, so a multi-byte UTF-8
  // character is never split. A three-byte character at bytes 59 to 61 is dropped whole, and 59
  // bytes stay.
  if (shown.size() > 60) {
    std::size_t cut = 60;
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(shown[cut]))) --cut;
    shown = shown.substr(0, cut) + "…";
  }
  return "'" + shown + "'";
}

std::string ChangeExample(const Value& source, const TZielspalte& target, const Value& copied) {
  // The source shows as its raw text and the copy as the column would store it, so the line shows
  // just what the column does to the value.
  const std::optional<std::string> shown =
      vyndb::IsNull(source) ? std::nullopt : std::optional<std::string>(BytesOf(source));
  return ReportValue(shown) + " → " + ReportValue(StoredForm(target, copied));
}
