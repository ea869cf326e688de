#pragma once

#include <string>
#include <string_view>

// Binary content as text for a text column, reversibly: content that is valid UTF-8 and does
// not begin with "base64:" stays as it is; any other content becomes "base64:" followed by the
// Base64 form (RFC 4648, with padding) of its bytes.
std::string BinaryAsText(std::string_view bytes);
