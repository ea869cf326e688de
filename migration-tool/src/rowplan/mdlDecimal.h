#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vyndb/Value.h"

// Numbers as the target reads and stores them, in plain decimal digits, and the text helpers
// that the value rules and the stored forms share: what the server makes of a value, counted in
// characters or in UTF-8.

// A number in plain decimal digits, without leading zeros in its integer part.
struct TDecimal {
  bool Negative = false;
  std::string Whole = "0";
  std::string Fraction;
};

std::optional<TDecimal> ParsePlainDecimal(std::string_view s);

// The shortest decimal form that reads back as the same float or double.
template <typename Floating>
std::optional<TDecimal> DecimalOfFloating(Floating v) {
  if (!std::isfinite(v)) return std::nullopt;
  std::array<char, 400> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
  return ParsePlainDecimal(std::string_view(buf.data(), res.ptr - buf.data()));
}

// The value as a decimal number, for every value that the target would take as a number.
std::optional<TDecimal> NumberOf(const vyndb::Value& v);
bool IsZero(const TDecimal& d);
// Rounded to Scale fraction digits, halves away from zero, as the server rounds; zero has no
// sign.
TDecimal Rounded(TDecimal d, int scale);
bool HasDroppedDigits(const TDecimal& d, int scale);
std::string DecimalText(const TDecimal& d);
// Whether a rounded integer lies within [min, max].
bool IntegerInRange(const TDecimal& whole, std::int64_t min, std::int64_t max);
// Whether a number keeps its value in a floating-point column: the shortest decimal form of
// the stored value has the same digits, trailing fraction zeros aside.
bool SameNumber(TDecimal a, const std::optional<TDecimal>& stored);
double AsDouble(const TDecimal& d);
// The shortest text that reads back as the same number; negative zero as the server shows it.
std::string ShortestText(double v);
std::string ShortestText(float v);
// Microseconds cut to Digits fraction digits.
int TruncatedMicros(int micro, int digits);

// The text the target receives for a text or binary column.
std::string BytesOf(const vyndb::Value& v);
bool IsContinuation(unsigned char b);
// Code points of UTF-8 text; nothing when the bytes are no valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view s);
std::int64_t CountChars(std::string_view s);
std::string_view TrimTrailingBlanks(std::string_view s);
