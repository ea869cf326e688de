#pragma once

#include <string>
#include <vector>

// The files that a run of Datenumzug writes beside its executable, by the kind of run; the wizard
// finds them by the same names. Each kind of run has files of its own, so that a check or a proof
// never replaces the copy's run log or reject file.

enum class TRunKind { Copy, Check, Proof };

struct TRunFiles {
  std::string RunLog;        // every console message
  std::string Report;        // reject file, check report or proof report
  std::string TableReport;   // source tables that the target lacks (only when there are any)
  std::string SourceTables;  // table lists (debug mode only)
  std::string TargetTables;
  std::string Summary;  // the run's counts and verdict for the wizard, once the run reached its end

  // The file names (without directory) of a kind of run.
  static TRunFiles Of(TRunKind kind);
  // Every kind of run, and every file name of this one (what a purge of the package removes).
  static constexpr TRunKind kKinds[] = {TRunKind::Copy, TRunKind::Check, TRunKind::Proof};
  std::vector<std::string> Names() const;
};
