#include "SqlText.h"

QString SqlStringLiteral(const QString& text, QChar quote) {
  QString out;
  out.reserve(text.size() + 2);
  out += quote;
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c == QChar(u'\0')) {
      out += QLatin1String("\\0");
    } else {
      out += c;
    }
  }
  out += quote;
  return out;
}
