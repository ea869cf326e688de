/*
 * Picks the run kind from the command-line switches and deletes an earlier run's report files
 * beside the executable, keeping the run log.
 */
#include "mdlRunFiles.h"

#include <cstdio>

#include "toolkit/CommandLineTools.h"
#include "toolkit/Dateisystem.h"

TRunKind RunKindOfCommandLine() {
  if (toolkit::CmdLineSwitchPresent("check")) return TRunKind::Check;
  if (toolkit::CmdLineSwitchPresent("verify")) return TRunKind::Proof;
  return TRunKind::Copy;
}

void RemoveEarlierReports(const TRunFiles& files) {
  for (const std::string& name : files.Names()) {
    if (name != files.RunLog) std::remove(toolkit::AppFile(name).c_str());
  }
}
