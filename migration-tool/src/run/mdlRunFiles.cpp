#include "mdlRunFiles.h"

#include <cstdio>

#include "mdlTransferLedger.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/Dateisystem.h"

TRunKind RunKindOfCommandLine() {
  if (toolkit::CmdLineSwitchPresent("check")) return TRunKind::Check;
  if (toolkit::CmdLineSwitchPresent("verify")) return TRunKind::Proof;
  return TRunKind::Copy;
}

TRunFiles TRunFiles::Of(TRunKind kind) {
  switch (kind) {
    case TRunKind::Check:
      return {"Datenumzug_Pruefung_Lauf.log", "Datenumzug_Pruefung.log",
              "Datenumzug_Pruefung_Tabellen.log", "Datenumzug_Pruefung_FDBtables.log",
              "Datenumzug_Pruefung_MDBtables.log"};
    case TRunKind::Proof:
      return {"Datenumzug_Nachweis_Lauf.log", "Datenumzug_Nachweis.log",
              "Datenumzug_Nachweis_Tabellen.log", "Datenumzug_Nachweis_FDBtables.log",
              "Datenumzug_Nachweis_MDBtables.log"};
    case TRunKind::Copy:
      break;
  }
  return {"Datenumzug.log", kRejectFileName, "Datenumzug_Tabellen.log", "Datenumzug_FDBtables.log",
          "Datenumzug_MDBtables.log"};
}

void TRunFiles::RemoveEarlierReports() const {
  for (const std::string* name : {&Report, &TableReport, &SourceTables, &TargetTables}) {
    std::remove(toolkit::AppFile(*name).c_str());
  }
}
