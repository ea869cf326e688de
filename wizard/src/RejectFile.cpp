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
      "Zeilenzahl: (\\d+)(?:; nicht übernommene Spalten: (\\d+); vom Zieltyp geänderte Werte: "
      "(\\d+) in (\\d+) Spalten; vom Trigger neu vergebene Schlüssel: (\\d+))?$"));
  const QRegularExpressionMatch m = kSummary.match(last);
  if (!m.hasMatch()) return std::nullopt;
  qint64 numbers[7] = {};
  for (int i = 0; i < 7; ++i) {
    bool ok = true;
    // The counts of the tail are absent in the summary of an older tool: 0.
    if (m.hasCaptured(i + 1)) numbers[i] = m.captured(i + 1).toLongLong(&ok);
    if (!ok) return std::nullopt;
  }
  RejectSummary s{numbers[0], numbers[1], numbers[2], numbers[3],
                  numbers[4], numbers[5], numbers[6]};
  return s;
}
