/*
 * Reads the JSON summary that a tool run leaves behind and turns it into the wizard's view of a
 * check, a proof or a copy. ReadRunSummary is the gate that every typed reader passes first: it
 * opens the file, parses at most kMaxSummaryBytes of it and accepts only an object whose run name
 * matches the expected kind. Count, Counts and Flag then check each required field strictly. A
 * missing, mistyped or fractional field makes the whole read return nothing instead of a default
 * value.
 */
#include "RunSummaryFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <array>

#include "contract/RunSummary.h"

namespace key = summary_key;

namespace {

// Far larger than any summary.
constexpr qint64 kMaxSummaryBytes = 1 << 20;

// The count under `name`: a whole number of at least 0.
std::optional<qint64> Count(const QJsonObject& summary, const char* name) {
  // QJsonValue keeps every JSON number as a double, so an integer count also arrives through
  // isDouble.
  const QJsonValue value = summary.value(QLatin1String(name));
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  const qint64 count = value.toInteger(-1);
  // toInteger(-1) gives -1 for a value that is not a whole qint64, so that case fails the sign
  // test. The second test rejects anything the round trip changes. Examples: 3.0 becomes 3 and
  // passes; 2.5 gives -1 and fails; -2 fails the sign test.
  if (count < 0 || static_cast<double>(count) != number) return std::nullopt;
  return count;
}

// The counts under `names`, all of them, or none.
template <std::size_t N>
std::optional<std::array<qint64, N>> Counts(const QJsonObject& summary,
                                            const std::array<const char*, N>& names) {
  // The counts start at zero but are returned only when every name was found. The first bad field
  // drops the whole array.
  std::array<qint64, N> counts{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::optional<qint64> count = Count(summary, names[i]);
    if (!count) return std::nullopt;
    counts[i] = *count;
  }
  return counts;
}

// Only a JSON true or false counts as a flag; 1 or "true" gives nothing.
std::optional<bool> Flag(const QJsonObject& summary, const char* name) {
  const QJsonValue value = summary.value(QLatin1String(name));
  if (!value.isBool()) return std::nullopt;
  return value.toBool();
}

}  // namespace

std::optional<QJsonObject> ReadRunSummary(const QString& path, TRunKind kind) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // A file longer than the cap is parsed only up to the cap. A parse failure yields a document
  // that is no object, so it is rejected on the next line.
  const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxSummaryBytes));
  if (!document.isObject()) return std::nullopt;
  const QJsonObject summary = document.object();
  if (summary.value(QLatin1String(key::kRun)).toString() != QLatin1String(RunName(kind)))
    return std::nullopt;
  return summary;
}

std::optional<CheckPrediction> ReadCheckPrediction(const QString& path, int lines) {
  const std::optional<QJsonObject> summary = ReadRunSummary(path, TRunKind::Check);
  if (!summary) return std::nullopt;
  // copyTakesAll is the only required field here. The summary line and the losses become empty
  // when they are absent.
  const std::optional<bool> takesAll = Flag(*summary, key::kCopyTakesAll);
  if (!takesAll) return std::nullopt;
  CheckPrediction prediction;
  prediction.copyTakesAll = *takesAll;
  prediction.summary = summary->value(QLatin1String(key::kSummaryLine)).toString();
  for (const QJsonValue& loss : summary->value(QLatin1String(key::kFirstLosses)).toArray()) {
    if (prediction.firstLosses.size() < lines) prediction.firstLosses << loss.toString();
  }
  return prediction;
}

std::optional<ProofVerdict> ReadProofVerdict(const QString& path) {
  const std::optional<QJsonObject> summary = ReadRunSummary(path, TRunKind::Proof);
  if (!summary) return std::nullopt;
  const std::optional<bool> passed = Flag(*summary, key::kPassed);
  // The indices used below follow this order: 0 rows, 1 values, 2 differences.
  const auto counts =
      Counts(*summary, std::array{key::kRowsCompared, key::kValuesCompared, key::kDifferences});
  // A verdict that contradicts its own count is no verdict.
  if (!passed || !counts || *passed != ((*counts)[2] == 0)) return std::nullopt;
  // Examples of the check above: passed true with 2 differences is rejected, and passed false with
  // 0 differences is rejected as well.
  return ProofVerdict{*passed, (*counts)[0], (*counts)[1], (*counts)[2]};
}

std::optional<RejectSummary> ReadRejectSummary(const QString& path) {
  const std::optional<QJsonObject> summary = ReadRunSummary(path, TRunKind::Copy);
  if (!summary) return std::nullopt;
  const auto counts =
      Counts(*summary, std::array{key::kRefusedRows, key::kTablesWithRefusedRows,
                                  key::kTablesWithDifferentCount, key::kColumnsLeftBehind,
                                  key::kChangedValues, key::kChangedColumns, key::kKeysReplaced});
  if (!counts) return std::nullopt;
  const auto& c = *counts;
  return RejectSummary{c[0], c[1], c[2], c[3], c[4], c[5], c[6]};
}
