/*
 * Parses the reject file's last line into its seven counts. When the optional tail group is
 * absent, the last four counts stay 0.
 */
#include "RejectFile.h"

#include <QRegularExpression>

#include "ReportFiles.h"

std::optional<RejectSummary> ReadRejectSummary(const QString& path) {
  const QString last = LastLineOfFile(path);
  static const QRegularExpression kSummary(QStringLiteral(
      "^Abgewiesene Datensätze: (\\d+) in (\\d+) Tabellen; Tabellen mit abweichender "
      "Zeilenzahl: (\\d+)(?:; nicht übernommene Spalten: (\\d+); vom Zieltyp geänderte Werte: "
      "(\\d+) in (\\d+) Spalten; vom Trigger neu vergebene Schlüssel: (\\d+))?$"));
  const QRegularExpressionMatch m = kSummary.match(last);
  if (!m.hasMatch()) return std::nullopt;
  // The numbers follow the capture order, which is also the field order of RejectSummary.
  qint64 numbers[7] = {};
  for (int i = 0; i < 7; ++i) {
    bool ok = true;
    // The counts of the tail are absent in the summary of an older tool: 0.
    if (m.hasCaptured(i + 1)) numbers[i] = m.captured(i + 1).toLongLong(&ok);
    // toLongLong fails on a count beyond qint64's range, such as a 20-digit number, and the whole
    // summary is then refused.
    if (!ok) return std::nullopt;
  }
  RejectSummary s{numbers[0], numbers[1], numbers[2], numbers[3],
                  numbers[4], numbers[5], numbers[6]};
  return s;
}
