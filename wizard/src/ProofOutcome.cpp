/*
 * Turns a proof run's exit code and its parsed verdict into the kind that the final page shows.
 */
#include "ProofOutcome.h"

ProofOutcome ProofOutcome::Judge(int exitCode, const std::optional<ProofVerdict>& verdict,
                                 const QString& lastLine) {
  ProofOutcome outcome;
  outcome.exitCode = exitCode;
  outcome.lastLine = lastLine;
  if (verdict) outcome.verdict = *verdict;
  // A failing verdict wins over the exit code. A passing verdict with exit code 3, or no verdict
  // at all, gives Failed.
  if (verdict && !verdict->passed)
    outcome.kind = Differences;
  else if (verdict && exitCode == 0)
    outcome.kind = Passed;
  else
    outcome.kind = Failed;
  return outcome;
}
