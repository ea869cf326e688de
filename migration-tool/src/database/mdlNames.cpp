/*
 * Compares, searches and quotes table and column names. SameName walks both texts with NextFolded,
 * which decodes two-byte UTF-8 sequences and folds ASCII and Latin-1 capitals; IndexOfName and
 * ContainsName build on SameName. The remaining functions are independent string transforms for
 * trimming, changing case, joining lists and quoting names for SQL.
 */
#include "mdlNames.h"

namespace {

// Next code point of UTF-8 text folded to lower case (ASCII and the Latin-1 letters); bytes
// that are no valid UTF-8 are taken one by one.
char32_t NextFolded(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  char32_t cp = b;
  // Only two-byte sequences (lead byte 0xC0 to 0xDF) are decoded, which covers Latin-1; longer
  // sequences are compared byte by byte, so equal bytes still match. Example: the bytes C3 84 give
  // 0xC4.
  if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
    cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
    i += 2;
  } else {
    i += 1;
  }
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  // A Latin-1 capital from 0xC0 to 0xDE maps to its small letter 32 higher, e.g. 0xC4 to 0xE4;
  // 0xD7, the multiplication sign, has no case and stays.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  return cp;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  }
  // Both texts must be used up, so a name never equals a longer name that merely starts with it.
  return i == a.size() && j == b.size();
}

int IndexOfName(const TStringList& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (SameName(list[i], name)) return static_cast<int>(i);
  }
  return -1;
}

bool ContainsName(const TStringList& list, std::string_view name) {
  return IndexOfName(list, name) >= 0;
}

std::string UpperCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return result;
}

std::string LowerCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return result;
}

std::string TrimControl(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string CommaText(const TStringList& list) {
  std::string result;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) result += ',';
    const std::string& name = list[i];
    bool quote = false;
    for (char ch : name) {
      if (static_cast<unsigned char>(ch) <= 32 || ch == ',' || ch == '"') quote = true;
    }
    if (!quote) {
      result += name;
      continue;
    }
    // Example: the names a b and c join to "a b",c, and a name x"y becomes "x""y".
    result += '"';
    for (char ch : name) {
      if (ch == '"') result += '"';
      result += ch;
    }
    result += '"';
  }
  return result;
}

namespace {

// Example with a backtick: a`b becomes `a``b`.
std::string Enclosed(std::string_view name, char quote) {
  std::string quoted(1, quote);
  for (char ch : name) {
    quoted += ch;
    if (ch == quote) quoted += quote;
  }
  return quoted + quote;
}

}  // namespace

std::string QuotedFirebirdName(std::string_view name) { return Enclosed(name, '"'); }

std::string QuotedMariaDBName(std::string_view name) { return Enclosed(name, '`'); }
