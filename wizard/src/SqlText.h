#pragma once

#include <QString>

// Puts a text into a MariaDB string literal enclosed in `quote` (' or "), so that the server
// reads back exactly the given characters: backslashes and both quote characters are escaped,
// a NUL character becomes \0. The result includes the enclosing quotes.
QString SqlStringLiteral(const QString& text, QChar quote = QLatin1Char('\''));
