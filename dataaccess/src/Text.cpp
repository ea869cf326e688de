// Text: comparison without regard to case, UTF-8 validity and the single-byte character sets.
#include "vyndb/Text.h"

#include <array>

#include "Internal.h"
#include "vyndb/Value.h"

namespace vyndb {

// Lead bytes 0xC0, 0xC1 and 0xF5 and above are rejected at once, because they can only start
// overlong or out-of-range sequences.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // Every continuation byte must lie inside s, so a lone trailing 0xC3 makes the text invalid.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF are no valid UTF-8.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Example: E0 80 80 decodes to 0, which is below kMinimum[2] = 0x800, so this overlong form is
    // rejected.
    if (cp < kMinimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

// Case is folded for ASCII letters only. Bytes above 0x7F must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string Latin1FromUtf8(std::string_view utf8) {
  std::string out;
  detail::FromUtf8(utf8, detail::ByteCharset::Latin1, out);
  return out;
}

namespace detail {

namespace {
// Unicode code points of the bytes 0x80 to 0x9F in Windows-1252 (0 = unassigned).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes 1 to 4 bytes, depending on the range of cp. Example: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

// Each byte becomes one code point. Latin1 keeps the byte value. Cp1252 takes the table entry for
// 0x80 to 0x9F where it is nonzero, and otherwise the byte value. The reserve allows for some
// growth from two-byte sequences.
std::string ToUtf8(std::string_view bytes, ByteCharset cs) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (cs == ByteCharset::Cp1252 && b < 0xA0 && kCp1252High[b - 0x80] != 0) {
      AppendUtf8(out, kCp1252High[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

void FromUtf8(std::string_view utf8, ByteCharset cs, std::string& out) {
  // out is cleared first, so a throw partway through leaves only the bytes converted so far.
  out.clear();
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    // The lead byte must not be a continuation byte, and its whole sequence must fit in the text.
    // Otherwise the text is refused.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
      throw DatabaseError("Ungültiger UTF-8-Text");
    }
    // The mask leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
    // continuation bytes.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) throw DatabaseError("Ungültiger UTF-8-Text");
      cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Code points 0xA0 to 0xFF are the same byte in both character sets. Example: U+00E9 becomes
    // byte 0xE9.
    if (cp >= 0xA0 && cp <= 0xFF) {
      out += static_cast<char>(cp);
      continue;
    }
    if (cs == ByteCharset::Cp1252) {
      bool found = false;
      // The table position k is the byte 0x80 + k that stands for cp in Windows-1252.
      for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
        if (kCp1252High[k] == cp) {
          out += static_cast<char>(0x80 + k);
          found = true;
          break;
        }
      }
      if (found) continue;
    } else if (cp >= 0x80 && cp < 0xA0) {
      out += static_cast<char>(cp);
      continue;
    }
    std::string ch;
    AppendUtf8(ch, cp);
    throw DatabaseError("Das Zeichen '" + ch + "' ist im Zeichensatz " +
                        (cs == ByteCharset::Latin1 ? "ISO8859_1" : "WIN1252") +
                        " nicht darstellbar");
  }
}

}  // namespace detail
}  // namespace vyndb
