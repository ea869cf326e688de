// Values as text and the float conversion both drivers share.
#include "vyndb/Value.h"

#include <array>
#include <charconv>
#include <string>

#include "Internal.h"

namespace vyndb {

namespace {

// Appends n as at least `width` digits with leading zeros (a minus sign before them).
void AppendPadded(std::string& out, int n, int width) {
  if (n < 0) {
    out += '-';
    n = -n;
  }
  std::array<char, 12> digits{};
  int count = 0;
  do {
    digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  for (int i = count; i < width; ++i) out += '0';
  while (count > 0) out += digits[static_cast<std::size_t>(--count)];
}

// "a<sep>b<sep>c", the first number in at least `width` digits, the others in two. Dates and
// times are formatted by hand: they stand in every row of many tables.
std::string ThreeNumbers(int a, int width, char separator, int b, int c) {
  std::string text;
  text.reserve(16);
  AppendPadded(text, a, width);
  text += separator;
  AppendPadded(text, b, 2);
  text += separator;
  AppendPadded(text, c, 2);
  return text;
}

std::string DateText(const Date& d) { return ThreeNumbers(d.year, 4, '-', d.month, d.day); }

std::string TimeText(const Time& t) {
  std::string text = ThreeNumbers(t.hour, 2, ':', t.minute, t.second);
  if (t.microsecond != 0) {
    text += '.';
    AppendPadded(text, t.microsecond, 6);
  }
  return text;
}

}  // namespace

std::string ValueToText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      std::array<char, 64> buf{};
      auto res = std::to_chars(buf.data(), buf.data() + buf.size(), d);
      return std::string(buf.data(), res.ptr);
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Binary& b) const { return b.bytes; }
    std::string operator()(const Date& d) const { return DateText(d); }
    std::string operator()(const Time& t) const { return TimeText(t); }
    std::string operator()(const DateTime& dt) const {
      return DateText(dt.date) + " " + TimeText(dt.time);
    }
  };
  return std::visit(Visitor{}, v);
}

namespace detail {

double FloatToDouble(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

}  // namespace detail
}  // namespace vyndb
