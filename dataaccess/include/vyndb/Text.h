#pragma once

#include <string>
#include <string_view>

namespace vyndb {

// True when a and b are equal apart from the case of the ASCII letters; other bytes (also the
// bytes of UTF-8 umlauts) must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b);

// ISO 8859-1 bytes of UTF-8 text; raises DatabaseError for characters outside ISO 8859-1.
std::string Latin1FromUtf8(std::string_view utf8);

}  // namespace vyndb
