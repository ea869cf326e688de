#include "Ribbon.h"

#include <QDir>
#include <QFile>

namespace {
// The templates are kept under this resource type name.
const QString kResourceDir = QStringLiteral(":/RT_RCDATA");
}  // namespace

QString LoadResourceText(const QString& name) {
  if (name.isEmpty()) return {};
  const QStringList entries = QDir(kResourceDir).entryList(QDir::Files);
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
    QFile file(kResourceDir + QLatin1Char('/') + entry);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    // Split at CR LF, LF or CR and end every line, the last one included, with CR LF.
    QString result;
    result.reserve(text.size() + 64);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
      qsizetype end = start;
      while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
      result += QStringView(text).mid(start, end - start);
      result += QLatin1String("\r\n");
      if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n &&
          text[end + 1] == QLatin1Char('\n'))
        ++end;
      start = end + 1;
    }
    return result;
  }
  return {};
}
