/*
 * Cuts SQL script text into single statements and runs them one by one on a connection.
 * SplitScript scans the text once and tracks three things: the current delimiter, where the
 * pending statement starts, and whether that statement holds anything but blanks and comments.
 * Literals and comments are jumped over, so a delimiter inside them does not end a statement.
 * TScriptRunner passes each piece to execSQL and counts the ones the server refuses.
 */
#include "ScriptRunner.h"

#include <stdexcept>

namespace erstanlage {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return IsBlank(c) || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// ASCII only, so DELIMITER matches in any letter case and no locale is involved.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Position after the DELIMITER keyword when the line starting at `pos` is a directive.
std::size_t DirectiveKeywordEnd(std::string_view s, std::size_t pos) {
  // Leading blanks are skipped. The keyword must be followed by white space or the end of the
  // text, so DELIMITERS or DELIMITER$$ is ordinary text, not a directive.
  static constexpr std::string_view kKeyword = "delimiter";
  while (pos < s.size() && IsBlank(s[pos])) ++pos;
  if (s.size() - pos < kKeyword.size()) return std::string_view::npos;
  for (std::size_t k = 0; k < kKeyword.size(); ++k) {
    if (Lower(s[pos + k]) != kKeyword[k]) return std::string_view::npos;
  }
  std::size_t end = pos + kKeyword.size();
  if (end < s.size() && !IsSpace(s[end])) return std::string_view::npos;
  return end;
}

// Position after a literal opened by the quote at `pos` (or the end of the text).
std::size_t SkipLiteral(std::string_view s, std::size_t pos) {
  const char quote = s[pos];
  ++pos;
  while (pos < s.size()) {
    char c = s[pos];
    // A backslash escapes the next character in '...' and "..." but not in backticks. A doubled
    // quote stays inside the literal: 'it''s' ends only after its last quote.
    if (c == '\\' && quote != '`') {
      pos += 2;
    } else if (c == quote) {
      if (pos + 1 < s.size() && s[pos + 1] == quote) {
        pos += 2;
      } else {
        return pos + 1;
      }
    } else {
      ++pos;
    }
  }
  // An unclosed literal runs to the end, so all the rest of the script becomes part of one
  // statement.
  return s.size();
}

}  // namespace

void SplitScript(std::string_view s, const std::function<void(std::string_view)>& onStatement) {
  std::size_t i = 0;
  // Starting past the byte-order mark keeps it out of the first statement and stops it from
  // counting as content.
  if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  std::string delimiter = ";";
  std::size_t start = i;
  bool hasContent = false;
  bool atLineStart = true;

  auto finish = [&](std::size_t end) {
    if (hasContent) onStatement(Trim(s.substr(start, end - start)));
    hasContent = false;
  };

  while (i < s.size()) {
    if (atLineStart) {
      atLineStart = false;
      std::size_t keywordEnd = DirectiveKeywordEnd(s, i);
      if (keywordEnd != std::string_view::npos) {
        // The directive ends any open statement. After "DELIMITER $$", a trigger body with inner
        // semicolons stays whole until $$, and "DELIMITER ;" brings the default back.
        finish(i);
        std::size_t eol = s.find('\n', keywordEnd);
        if (eol == std::string_view::npos) eol = s.size();
        std::string_view next = Trim(s.substr(keywordEnd, eol - keywordEnd));
        // A directive without a delimiter keeps the current one.
        if (!next.empty()) delimiter.assign(next);
        i = eol < s.size() ? eol + 1 : eol;
        start = i;
        atLineStart = true;
        continue;
      }
    }
    if (s.compare(i, delimiter.size(), delimiter) == 0) {
      finish(i);
      i += delimiter.size();
      start = i;
      continue;
    }
    char c = s[i];
    char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (c == '\n') {
      atLineStart = true;
      ++i;
    } else if (c == '-' && next == '-') {
      std::size_t eol = s.find('\n', i);
      // Stops on the newline rather than after it, so the next pass handles the newline and sets
      // atLineStart.
      i = eol == std::string_view::npos ? s.size() : eol;
    } else if (c == '/' && next == '*') {
      std::size_t close = s.find("*/", i + 2);
      i = close == std::string_view::npos ? s.size() : close + 2;
    } else if (c == '\'' || c == '"' || c == '`') {
      hasContent = true;
      i = SkipLiteral(s, i);
    } else {
      if (!IsSpace(c)) hasContent = true;
      ++i;
    }
  }
  finish(s.size());
}

std::vector<std::string> SplitScript(std::string_view script) {
  std::vector<std::string> statements;
  // Each view is copied into a string, since the views point into the caller's script.
  SplitScript(script, [&](std::string_view statement) { statements.emplace_back(statement); });
  return statements;
}

int TScriptRunner::RunScript(std::string_view script) {
  if (connection_ == nullptr) throw std::logic_error("TScriptRunner: keine Verbindung");
  int rejected = 0;
  // Each statement is copied into a std::string for execSQL. Erstanlage's Run ignores the returned
  // count.
  SplitScript(script, [&](std::string_view statement) {
    try {
      connection_->execSQL(std::string(statement));
    } catch (const vyndb::DatabaseError& e) {
      // A rejected statement is skipped; a lost connection ends the run, as otherwise every
      // further statement would be "skipped" and the run reported complete.
      if (e.connectionLost() || !connection_->connected()) throw;
      ++rejected;
    }
  });
  return rejected;
}

}  // namespace erstanlage
