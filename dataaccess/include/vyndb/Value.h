#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vyndb {

struct Date {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const Date&) const = default;
};

struct Time {
  int hour = 0, minute = 0, second = 0, microsecond = 0;
  auto operator<=>(const Time&) const = default;
};

struct DateTime {
  Date date;
  Time time;
  auto operator<=>(const DateTime&) const = default;
};

// Raw bytes of a binary column or parameter (text travels as UTF-8 in std::string).
struct Binary {
  std::string bytes;
  auto operator<=>(const Binary&) const = default;
};

// One column value or parameter value. std::monostate is SQL NULL.
using Value =
    std::variant<std::monostate, std::int64_t, double, std::string, Binary, Date, Time, DateTime>;

inline bool IsNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Text form of a value: integers in decimal, floating values with round-trip precision,
// dates "YYYY-MM-DD", times "HH:MM:SS[.ffffff]", date-times "YYYY-MM-DD HH:MM:SS[.ffffff]",
// binary as its raw bytes, NULL as the empty text.
std::string ValueToText(const Value& v);

}  // namespace vyndb
