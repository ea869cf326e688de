#pragma once

#include <QString>

namespace vyndb {
class Connection;
}

// The password's hash as the server computes it ("*" and 40 hex digits; empty for an empty
// password), asked on `con` with the password's UTF-8 bytes as a hex literal. A hex literal reads
// the same under every SQL mode (NO_BACKSLASH_ESCAPES and ANSI_QUOTES included), and the hash
// holds no character that needs quoting, so the server stores exactly what was typed. (The
// account statements take no expression for a password, only a literal.)
QString PasswordHash(vyndb::Connection& con, const QString& password);
