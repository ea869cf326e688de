#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vyndb/Connection.h"

namespace erstanlage {

// Splits an SQL script into statements and hands each one to `onStatement`, in script order.
// A UTF-8 byte-order mark at the start is skipped. The delimiter starts as ";" and ends a
// statement outside string literals ('...', "...", `...`) and comments (-- to the end of the
// line, /* ... */); it is not part of the statement. A line whose first word is DELIMITER is a
// directive: it ends an open statement and its trimmed rest becomes the delimiter. Text still
// open at the end is the last statement. Statements holding only blanks and comments are
// dropped; the others are passed without surrounding white space, comments inside kept.
void SplitScript(std::string_view script, const std::function<void(std::string_view)>& onStatement);
std::vector<std::string> SplitScript(std::string_view script);

// Runs scripts on a connection, one request per statement, without a transaction. A statement
// that the server rejects is skipped silently; nothing is printed. An error that tells of a lost
// connection is passed on, since every further statement would fail as well.
class TScriptRunner {
 public:
  TScriptRunner() = default;
  explicit TScriptRunner(vyndb::Connection* connection) : connection_(connection) {}

  void SetConnection(vyndb::Connection* connection) { connection_ = connection; }

  // Returns the number of statements the server rejected.
  int RunScript(std::string_view script);

 private:
  vyndb::Connection* connection_ = nullptr;
};

}  // namespace erstanlage
