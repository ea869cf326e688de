#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "contract/RunFiles.h"

// What the wizard learns from the summary file that Datenumzug writes when a run reaches its end
// (see contract/RunSummary.h). The tool's reports and logs are only shown, never read for results.

// The summary of a run of `kind` at `path`; none when the file is missing, is no JSON object or
// belongs to another kind of run.
std::optional<QJsonObject> ReadRunSummary(const QString& path, TRunKind kind);

// What the check run predicts.
struct CheckPrediction {
  bool copyTakesAll = false;
  QString summary;          // the check report's closing line, to show
  QStringList firstLosses;  // the first report lines naming a refused row or a column left behind
};
// At most `lines` of the losses are kept.
std::optional<CheckPrediction> ReadCheckPrediction(const QString& path, int lines);

// The proof's verdict.
struct ProofVerdict {
  bool passed = false;
  qint64 rows = 0, values = 0, differences = 0;
};
std::optional<ProofVerdict> ReadProofVerdict(const QString& path);

// What the copy could not take over as the source holds it.
struct RejectSummary {
  qint64 rows = 0;            // refused rows
  qint64 tables = 0;          // tables with refused rows
  qint64 countTables = 0;     // tables whose row count differs from the expected one
  qint64 columnsLeft = 0;     // source columns with values that the target lacks
  qint64 changedValues = 0;   // values changed by their target column's type
  qint64 changedColumns = 0;  // columns with such values
  qint64 keysReplaced = 0;    // keys that a trigger of the target replaced
  bool anything() const {
    return rows > 0 || countTables > 0 || columnsLeft > 0 || changedValues > 0 || keysReplaced > 0;
  }
};
std::optional<RejectSummary> ReadRejectSummary(const QString& path);
