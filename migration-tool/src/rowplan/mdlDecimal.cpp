#include "mdlDecimal.h"

#include <cstdlib>

using vyndb::Value;

std::optional<TDecimal> ParsePlainDecimal(std::string_view s) {
  TDecimal d;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.Negative = s[i++] == '-';
  std::string whole;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') d.Fraction += s[i++];
  }
  if (i != s.size() || (whole.empty() && d.Fraction.empty())) return std::nullopt;
  const std::size_t first = whole.find_first_not_of('0');
  d.Whole = first == std::string::npos ? "0" : whole.substr(first);
  return d;
}

// The value as a decimal number, for every value that the target would take as a number.
std::optional<TDecimal> NumberOf(const Value& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) return ParsePlainDecimal(std::to_string(*n));
  if (const auto* d = std::get_if<double>(&v)) return DecimalOfFloating(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::string_view text(*s);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    text = TrimTrailingBlanks(text);
    if (auto plain = ParsePlainDecimal(text)) return plain;
    // Exponent notation goes through a double, as the server reads it.
    double parsed = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (res.ec == std::errc() && res.ptr == text.data() + text.size())
      return DecimalOfFloating(parsed);
  }
  return std::nullopt;
}

bool IsZero(const TDecimal& d) {
  return d.Whole == "0" && d.Fraction.find_first_not_of('0') == std::string::npos;
}

// Rounded to Scale fraction digits, halves away from zero, as the server rounds.
TDecimal Rounded(TDecimal d, int scale) {
  const auto keep = static_cast<std::size_t>(scale);
  if (d.Fraction.size() <= keep) {
    d.Fraction.append(keep - d.Fraction.size(), '0');
    if (IsZero(d)) d.Negative = false;
    return d;
  }
  const bool up = d.Fraction[keep] >= '5';
  d.Fraction.resize(keep);
  if (up) {
    std::string digits = d.Whole + d.Fraction;
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
      digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
    d.Fraction = digits.substr(digits.size() - keep);
    d.Whole = digits.substr(0, digits.size() - keep);
  }
  if (IsZero(d)) d.Negative = false;
  return d;
}

bool HasDroppedDigits(const TDecimal& d, int scale) {
  const auto keep = static_cast<std::size_t>(scale);
  return d.Fraction.size() > keep && d.Fraction.find_first_not_of('0', keep) != std::string::npos;
}

std::string DecimalText(const TDecimal& d) {
  std::string text = (d.Negative ? "-" : "") + d.Whole;
  if (!d.Fraction.empty()) text += "." + d.Fraction;
  return text;
}

// Whether a rounded integer lies within [min, max]; magnitudes compare as digit strings, so
// that no value overflows.
bool IntegerInRange(const TDecimal& whole, std::int64_t min, std::int64_t max) {
  if (whole.Whole == "0") return min <= 0 && max >= 0;
  const std::int64_t bound = whole.Negative ? min : max;
  if (whole.Negative != (bound < 0)) return false;
  std::string limit = std::to_string(bound);
  if (limit.front() == '-') limit.erase(0, 1);
  if (whole.Whole.size() != limit.size()) return whole.Whole.size() < limit.size();
  return whole.Whole <= limit;
}

// Whether a number keeps its value in a floating-point column: the shortest decimal form of
// the stored value has the same digits, trailing fraction zeros aside.
bool SameNumber(TDecimal a, const std::optional<TDecimal>& stored) {
  if (!stored) return false;
  TDecimal b = *stored;
  for (TDecimal* d : {&a, &b}) {
    while (!d->Fraction.empty() && d->Fraction.back() == '0') d->Fraction.pop_back();
    if (IsZero(*d)) d->Negative = false;
  }
  return a.Negative == b.Negative && a.Whole == b.Whole && a.Fraction == b.Fraction;
}

double AsDouble(const TDecimal& d) { return std::strtod(DecimalText(d).c_str(), nullptr); }

// The server stores and shows negative zero as zero.
std::string ShortestText(double v) {
  if (v == 0) v = 0;
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), res.ptr);
}

std::string ShortestText(float v) {
  if (v == 0) v = 0;
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), res.ptr);
}

int TruncatedMicros(int micro, int digits) {
  int step = 1;
  for (int i = digits; i < 6; ++i) step *= 10;
  return micro / step * step;
}

// The text the target receives for a text or binary column.
std::string BytesOf(const Value& v) { return vyndb::ValueToText(v); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Code points of UTF-8 text; nothing when the bytes are no valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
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
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (!IsContinuation(c)) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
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
  for (char ch : s) n += IsContinuation(static_cast<unsigned char>(ch)) ? 0 : 1;
  return n;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
