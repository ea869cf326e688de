/*
 * Maps each kind of run to its six file names in the field order of TRunFiles; check and proof
 * have names of their own, while the copy's names are also returned for any value outside the
 * enumerators, because the switch falls through to the final return.
 */
#include "contract/RunFiles.h"

TRunFiles TRunFiles::Of(TRunKind kind) {
  switch (kind) {
    case TRunKind::Check:
      return {"Datenumzug_Pruefung_Lauf.log",      "Datenumzug_Pruefung.log",
              "Datenumzug_Pruefung_Tabellen.log",  "Datenumzug_Pruefung_FDBtables.log",
              "Datenumzug_Pruefung_MDBtables.log", "Datenumzug_Pruefung_Ergebnis.json"};
    case TRunKind::Proof:
      return {"Datenumzug_Nachweis_Lauf.log",      "Datenumzug_Nachweis.log",
              "Datenumzug_Nachweis_Tabellen.log",  "Datenumzug_Nachweis_FDBtables.log",
              "Datenumzug_Nachweis_MDBtables.log", "Datenumzug_Nachweis_Ergebnis.json"};
    case TRunKind::Copy:
      break;
  }
  return {"Datenumzug.log",           "Datenumzug_Abgewiesen.log", "Datenumzug_Tabellen.log",
          "Datenumzug_FDBtables.log", "Datenumzug_MDBtables.log",  "Datenumzug_Ergebnis.json"};
}

std::vector<std::string> TRunFiles::Names() const {
  return {RunLog, Report, TableReport, SourceTables, TargetTables, Summary};
}
