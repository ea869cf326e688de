#include "RejectFile.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Far longer than the summary line, which is the only one read.
constexpr qint64 kTailBytes = 4096;
}  // namespace

std::optional<RejectSummary> ReadRejectSummary(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const qint64 size = file.size();
  if (size > kTailBytes && !file.seek(size - kTailBytes)) return std::nullopt;
  QByteArray tail = file.readAll();
  while (tail.endsWith('\n') || tail.endsWith('\r')) tail.chop(1);
  const QString last = QString::fromUtf8(tail.mid(tail.lastIndexOf('\n') + 1));
  static const QRegularExpression kSummary(QStringLiteral(
      "^Abgewiesene Datensätze: (\\d+) in (\\d+) Tabellen; Tabellen mit abweichender "
      "Zeilenzahl: (\\d+)$"));
  const QRegularExpressionMatch m = kSummary.match(last);
  if (!m.hasMatch()) return std::nullopt;
  bool ok[3] = {};
  RejectSummary s{m.captured(1).toLongLong(&ok[0]), m.captured(2).toLongLong(&ok[1]),
                  m.captured(3).toLongLong(&ok[2])};
  if (!ok[0] || !ok[1] || !ok[2]) return std::nullopt;
  return s;
}
