#pragma once

#include <QString>
#include <optional>

#include "RunSummaryFile.h"

// How the proof after the copy ended, as the final page shows it.
struct ProofOutcome {
  enum Kind { Passed, Differences, Failed, Cancelled, NotRun };
  Kind kind = NotRun;
  ProofVerdict verdict;  // Passed, Differences
  int exitCode = 0;      // Failed
  QString lastLine;      // Failed: the last line that the proof wrote; NotRun: why it could not

  // The outcome of a proof run that ended with `exitCode`: passed only with exit code 0 and a
  // passing verdict in its report; differences whenever the verdict names any.
  static ProofOutcome Judge(int exitCode, const std::optional<ProofVerdict>& verdict,
                            const QString& lastLine);
};
