// Parts of the layer that do not depend on a server: value texts, parameter and field look-up,
// connection parameters, the SQL parameter scanner and the character set conversions.
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "Internal.h"
#include "vyndb/Connection.h"

namespace vyndb {

// Holds the server-independent code shared by both drivers: UTF-8 checks and conversions to and
// from one-byte character sets, the text form of a Value, look-up of fields, parameters and
// connection settings by case-insensitive name, and the rewriting of named SQL parameters into
// positional ones. Connection::Create reads the DriverID entry and hands the whole parameter list
// to one of the two driver factories declared here. The time-out and port helpers read the same
// "Name=Value" list through Connection::param. Conversion failures, unknown names and bad settings
// all raise DatabaseError.
std::unique_ptr<Connection> CreateFirebirdConnection(std::vector<std::string> params);
std::unique_ptr<Connection> CreateMariaDBConnection(std::vector<std::string> params);

namespace {

std::string DateText(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::string TimeText(const Time& t) {
  char buf[48];
  if (t.microsecond != 0) {
    // Fractions appear only when non-zero and always with six digits, so 500 microseconds gives
    // "12:00:00.000500".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%06d", t.hour, t.minute, t.second,
                  t.microsecond);
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  }
  return buf;
}

}  // namespace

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
    // The last continuation byte sits at i + extra and must lie inside the text: for "a" followed
    // by a lone C3 (size 2), i = 1 and extra = 1 give 2 >= 2, which is rejected.
    if (i + extra >= s.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF are no valid UTF-8.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Each length has a smallest code point it may encode: C3 A4 yields 0xE4 (at least 0x80,
    // valid), while E0 80 80 yields 0, below 0x800, and is rejected.
    if (cp < kMinimum[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

std::string ValueToText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      std::array<char, 64> buf{};
      // std::to_chars without a precision writes the shortest text that reads back to the same
      // double, so 0.1 becomes "0.1".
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

std::int64_t Field::asInt64() const {
  if (const auto* n = std::get_if<std::int64_t>(&value_)) return *n;
  if (const auto* s = std::get_if<std::string>(&value_)) {
    // Bytes up to 32 (space and control characters) are trimmed at both ends, and one leading '+'
    // is skipped because std::from_chars does not take it: " +42 " gives 42.
    std::size_t begin = 0, end = s->size();
    while (begin < end && static_cast<unsigned char>((*s)[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>((*s)[end - 1]) <= 32) --end;
    const char* first = s->data() + begin;
    if (begin < end && *first == '+') ++first;
    std::int64_t result = 0;
    auto [ptr, ec] = std::from_chars(first, s->data() + end, result);
    // The whole trimmed text must be digits: empty or blank text, "12a" and values beyond the
    // int64 range (from_chars reports an error) all fall through to the exception.
    if (begin < end && ec == std::errc() && ptr == s->data() + end) return result;
    throw DatabaseError("'" + *s + "' ist kein gültiger Integer-Wert (Feld " + name_ + ")");
  }
  if (IsNull(value_)) throw DatabaseError("Feld " + name_ + " ist NULL");
  throw DatabaseError("Feld " + name_ + " enthält keinen Integer-Wert");
}

Param& Query::param(std::string_view name) {
  for (auto& p : params_) {
    // The first parameter whose name matches, ignoring ASCII case, is returned.
    if (EqualsNoCase(p.name(), name)) return p;
  }
  throw DatabaseError("Parameter '" + std::string(name) + "' nicht gefunden");
}

namespace {

int IndexOfField(const Query& q, std::string_view name) {
  for (int i = 0, n = q.fieldCount(); i < n; ++i) {
    if (EqualsNoCase(q.field(i).name(), name)) return i;
  }
  // -1 lets fieldIndex throw while findField returns nullptr for the same miss.
  return -1;
}

}  // namespace

int Query::fieldIndex(std::string_view name) const {
  const int index = IndexOfField(*this, name);
  if (index < 0) throw DatabaseError("Feld '" + std::string(name) + "' nicht gefunden");
  return index;
}

const Field* Query::findField(std::string_view name) const {
  const int index = IndexOfField(*this, name);
  return index < 0 ? nullptr : &field(index);
}

const Field& Query::fieldByName(std::string_view name) const { return field(fieldIndex(name)); }

// The last entry of that name wins, so that a parameter added after closing the connection
// replaces an earlier one when the connection is opened again.
std::string Connection::param(std::string_view name) const {
  for (auto it = params_.rbegin(); it != params_.rend(); ++it) {
    const auto eq = it->find('=');
    if (eq == std::string::npos) continue;
    // Spaces around the key are trimmed, but the value is returned exactly as written after '=';
    // an entry without '=' is skipped, and a missing name gives the empty text.
    std::string_view key(it->data(), eq);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    if (EqualsNoCase(key, name)) return it->substr(eq + 1);
  }
  return {};
}

std::unique_ptr<Connection> Connection::Create(std::vector<std::string> params) {
  std::string driver;
  for (const auto& p : params) {
    const auto eq = p.find('=');
    // The key is compared as it stands, without trimming, and a later DriverID entry overwrites an
    // earlier one; the parameters are then moved to the factory unchanged.
    if (eq != std::string::npos && EqualsNoCase(std::string_view(p).substr(0, eq), "DriverID"))
      driver = p.substr(eq + 1);
  }
  if (EqualsNoCase(driver, "FB")) return CreateFirebirdConnection(std::move(params));
  if (EqualsNoCase(driver, "MySQL")) return CreateMariaDBConnection(std::move(params));
  throw DatabaseError("Unbekannter Datenbanktreiber '" + driver +
                      "' (DriverID=FB oder DriverID=MySQL)");
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are folded, so "Ä" and "ä" still differ.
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
// A positive number of seconds from a parameter or variable text; fallback otherwise.
unsigned SecondsOr(std::string_view text, unsigned fallback) {
  unsigned seconds = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // Text that is empty, not wholly digits, too large for unsigned or zero ("", "30s", "0") keeps
  // the fallback.
  return ec == std::errc() && ptr == text.data() + text.size() && seconds > 0 ? seconds : fallback;
}
}  // namespace

Timeouts ConnectionTimeouts(const Connection& connection) {
  Timeouts t;
  // The environment variable sets only the read and write time-outs; connection parameters are
  // applied after it and therefore win.
  if (const char* env = std::getenv("VYNDB_IO_TIMEOUT")) {
    t.read = SecondsOr(env, t.read);
    t.write = SecondsOr(env, t.write);
  }
  t.login = SecondsOr(connection.param("LoginTimeout"), t.login);
  t.read = SecondsOr(connection.param("ReadTimeout"), t.read);
  t.write = SecondsOr(connection.param("WriteTimeout"), t.write);
  return t;
}

unsigned ConnectionPort(const Connection& connection, unsigned defaultPort) {
  const std::string text = connection.param("Port");
  if (text.empty()) return defaultPort;
  unsigned port = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // "0", "70000" and "3050x" all raise the error; only an absent or empty Port uses defaultPort.
  if (ec != std::errc() || ptr != text.data() + text.size() || port < 1 || port > 65535) {
    throw DatabaseError("Ungültiger Port '" + text + "' (erlaubt sind 1 bis 65535)");
  }
  return port;
}

double FloatToDouble(float f) {
  char buf[32];
  // Passing through the float's shortest decimal text gives the double that reads most naturally:
  // 0.1f becomes 0.1 rather than 0.10000000149011612.
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

namespace {
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$'; }
// Parameter names consist of ASCII letters, digits, '_' and '$' only.
std::string LowerCaseName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
}  // namespace

ParsedSql ParseSql(std::string_view sql, SqlDialect dialect) {
  ParsedSql out;
  std::unordered_map<std::string, int> indexOfName;  // lower-case name -> index into names
  out.sql.reserve(sql.size());
  const bool mariadb = dialect == SqlDialect::MariaDB;
  const std::size_t n = sql.size();
  std::size_t i = 0;
  // Copies a quoted section starting at i (the opening quote); a doubled quote stays inside,
  // and on MariaDB a backslash escapes the next character in string literals.
  auto copyQuoted = [&](char quote, bool backslash) {
    out.sql += sql[i++];
    while (i < n) {
      const char c = sql[i];
      if (backslash && c == '\\' && i + 1 < n) {
        out.sql.append(sql.substr(i, 2));
        i += 2;
        continue;
      }
      out.sql += c;
      ++i;
      if (c == quote) {
        if (i < n && sql[i] == quote) {
          out.sql += sql[i++];
          continue;
        }
        return;
      }
    }
  };
  while (i < n) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      // On MariaDB both quote kinds take backslash escapes, while backtick-quoted names never do;
      // a colon inside any quoted section is copied and never becomes a parameter.
      copyQuoted(c, mariadb);
    } else if (c == '`') {
      copyQuoted(c, false);
    } else if ((c == '-' && i + 1 < n && sql[i + 1] == '-') || (mariadb && c == '#')) {
      // Line comments run to the line feed, which is left for the main loop to copy; without one
      // they run to the end of the text.
      const auto eol = sql.find('\n', i);
      const std::size_t end = eol == std::string_view::npos ? n : eol;
      out.sql.append(sql.substr(i, end - i));
      i = end;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const auto close = sql.find("*/", i + 2);
      // An unclosed block comment is copied to the end of the text.
      const std::size_t end = close == std::string_view::npos ? n : close + 2;
      out.sql.append(sql.substr(i, end - i));
      i = end;
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
      // A doubled colon is copied whole so that the name after it is not taken as a parameter.
      out.sql.append("::");
      i += 2;
    } else if (c == ':' && i + 1 < n && IsNameStart(sql[i + 1])) {
      std::size_t j = i + 1;
      while (j < n && IsNameChar(sql[j])) ++j;
      const std::string_view name = sql.substr(i + 1, j - i - 1);
      // Looked up by hash: a batch insert has tens of thousands of parameters.
      const auto [known, added] =
          indexOfName.try_emplace(LowerCaseName(name), static_cast<int>(out.names.size()));
      if (added) out.names.emplace_back(name);
      out.placeholders.push_back(known->second);
      out.sql += '?';
      i = j;
    } else {
      out.sql += c;
      ++i;
    }
  }
  return out;
}

namespace {
// Unicode code points of the bytes 0x80 to 0x9F in Windows-1252 (0 = unassigned).
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // 0xE4 becomes C3 A4; 0x20AC falls to the three-byte branch and becomes E2 82 AC.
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

std::string ToUtf8(std::string_view bytes, ByteCharset cs) {
  std::string out;
  // The extra eighth is room for bytes at and above 0x80, which take two or three UTF-8 bytes
  // each.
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
  // out is cleared first so that a caller can reuse one buffer for many values.
  out.clear();
  const std::size_t n = utf8.size();
  for (std::size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // A continuation byte (80 to BF) in lead position gives -1 and is rejected, as is a sequence
    // cut off by the end of the text.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
      throw DatabaseError("Ungültiger UTF-8-Text");
    }
    // The lead mask narrows with the length: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) throw DatabaseError("Ungültiger UTF-8-Text");
      cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Code points A0 to FF are the same single byte in both character sets.
    if (cp >= 0xA0 && cp <= 0xFF) {
      out += static_cast<char>(cp);
      continue;
    }
    if (cs == ByteCharset::Cp1252) {
      bool found = false;
      for (std::size_t k = 0; k < kCp1252High.size(); ++k) {
        if (kCp1252High[k] == cp) {
          // The table position is the byte's offset from 0x80, so U+20AC at position 0 is written
          // as 0x80.
          out += static_cast<char>(0x80 + k);
          found = true;
          break;
        }
      }
      if (found) continue;
    } else if (cp >= 0x80 && cp < 0xA0) {
      // Latin-1 maps 0x80 to 0x9F to themselves, where Windows-1252 has its own characters.
      out += static_cast<char>(cp);
      continue;
    }
    std::string ch;
    AppendUtf8(ch, cp);
    // The offending character is re-encoded as UTF-8 so that the message shows it readably.
    throw DatabaseError("Das Zeichen '" + ch + "' ist im Zeichensatz " +
                        (cs == ByteCharset::Latin1 ? "ISO8859_1" : "WIN1252") +
                        " nicht darstellbar");
  }
}

}  // namespace detail
}  // namespace vyndb
