/*
 * Reads the wizard-facing parts of the check and proof reports. The summary or verdict comes from
 * the file's last non-blank line, read from its tail, and the check report's loss lines are read
 * from the file's start.
 */
#include "ReportFiles.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Far longer than a summary line.
constexpr qint64 kTailBytes = 4096;
}  // namespace

QString LastLineOfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 size = file.size();
  // After the seek, the first line read may be cut off; only the last non-blank line is used, and
  // it fits in the tail.
  if (size > kTailBytes && !file.seek(size - kTailBytes)) return {};
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (auto it = lines.crbegin(); it != lines.crend(); ++it)
    if (!it->trimmed().isEmpty()) return QString::fromUtf8(it->trimmed());
  return {};
}

std::optional<CheckPrediction> ReadCheckReport(const QString& path, int lines) {
  static const QRegularExpression kSummary(
      QStringLiteral("^Abgewiesene Datensätze: (\\d+) in \\d+ Tabellen(?:;.*)?$"));
  CheckPrediction prediction;
  prediction.summary = LastLineOfFile(path);
  const QRegularExpressionMatch m = kSummary.match(prediction.summary);
  bool ok = false;
  // ok stays false when the line does not match, so the next check refuses both a missing and an
  // overflowing count.
  if (m.hasMatch()) prediction.refusedRows = m.captured(1).toLongLong(&ok);
  if (!ok) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Reading stops once `lines` loss lines are found, so with `lines` at 0 nothing is read.
  while (prediction.firstLosses.size() < lines && !file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    // The literal is split so that the byte escape does not swallow the letter that follows it.
    if (line.startsWith("Abgewiesen: ") || line.startsWith("Nicht \xc3\xbc"
                                                           "bernommen: "))
      prediction.firstLosses << QString::fromUtf8(line);
  }
  return prediction;
}

std::optional<ProofVerdict> ReadProofVerdict(const QString& path) {
  static const QRegularExpression kVerdict(QStringLiteral(
      "^Nachweis (bestanden|mit Abweichungen): (\\d+) Zeilen und (\\d+) Werte verglichen, "
      "(?:keine Abweichung|(\\d+) Abweichungen)$"));
  const QRegularExpressionMatch m = kVerdict.match(LastLineOfFile(path));
  if (!m.hasMatch()) return std::nullopt;
  ProofVerdict verdict;
  // A "bestanden" line that still carries a difference count is not taken as passed.
  verdict.passed = m.captured(1) == QLatin1String("bestanden") && !m.hasCaptured(4);
  bool rowsOk = false, valuesOk = false, differencesOk = true;
  verdict.rows = m.captured(2).toLongLong(&rowsOk);
  verdict.values = m.captured(3).toLongLong(&valuesOk);
  // differencesOk starts true because the "keine Abweichung" form has no count, which leaves
  // differences at 0.
  if (m.hasCaptured(4)) verdict.differences = m.captured(4).toLongLong(&differencesOk);
  if (!rowsOk || !valuesOk || !differencesOk) return std::nullopt;
  return verdict;
}
