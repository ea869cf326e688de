// Values as text and the float conversion both drivers share.
#include "vyndb/Value.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "Internal.h"

namespace vyndb {

namespace {

std::string DateText(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string TimeText(const Time& t) {
  char buf[48];
  if (t.microsecond != 0) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", t.hour, t.minute, t.second,
                  t.microsecond);
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  }
  return buf;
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
