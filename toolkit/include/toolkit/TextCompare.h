#pragma once

#include <string_view>

namespace toolkit {

// True when a and b are equal apart from the case of the ASCII letters; other bytes (also the
// bytes of UTF-8 umlauts) must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace toolkit
