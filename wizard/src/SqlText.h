#pragma once

#include <QString>

namespace vyndb {
class Connection;
}

// The server-side expression PASSWORD(X'...') over the password's UTF-8 bytes. A hex literal
// reads the same under every SQL mode (NO_BACKSLASH_ESCAPES and ANSI_QUOTES included), so the
// server hashes exactly the characters that were typed, whatever they are.
QString SqlPasswordExpression(const QString& password);

// The password's hash as the server computes it ("*" and 40 hex digits; empty for an empty
// password), asked on `con`. The hash holds no character that needs quoting in a literal.
QString PasswordHash(vyndb::Connection& con, const QString& password);
