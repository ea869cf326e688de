#pragma once

#include <string>

// What a run of Datenumzug does, and the files it writes beside the executable. Each kind of
// run has files of its own, so that a check or a proof never replaces the copy's run log or
// reject file, and each run removes its own files of an earlier run when it starts, so that a
// run that ends early leaves no report that could be taken for its own.

enum class TRunKind { Copy, Check, Proof };

// The kind the command line asks for; -check wins over -verify.
TRunKind RunKindOfCommandLine();

struct TRunFiles {
  std::string RunLog;        // every console message
  std::string Report;        // reject file, check report or proof report
  std::string TableReport;   // source tables that the target lacks (only when there are any)
  std::string SourceTables;  // table lists (debug mode only)
  std::string TargetTables;

  // The file names (without directory) of a kind of run.
  static TRunFiles Of(TRunKind kind);
  // Removes the files of this kind left by an earlier run, all but the run log.
  void RemoveEarlierReports() const;
};
