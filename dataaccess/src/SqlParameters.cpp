// The ":name" parameters of an SQL text, found outside literals, quoted names and comments.
#include <unordered_map>

#include "Internal.h"

namespace vyndb::detail {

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
      copyQuoted(c, mariadb);
    } else if (c == '`') {
      copyQuoted(c, false);
    } else if ((c == '-' && i + 1 < n && sql[i + 1] == '-') || (mariadb && c == '#')) {
      const auto eol = sql.find('\n', i);
      const std::size_t end = eol == std::string_view::npos ? n : eol;
      out.sql.append(sql.substr(i, end - i));
      i = end;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const auto close = sql.find("*/", i + 2);
      const std::size_t end = close == std::string_view::npos ? n : close + 2;
      out.sql.append(sql.substr(i, end - i));
      i = end;
    } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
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

}  // namespace vyndb::detail
