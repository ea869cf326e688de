// The check run before a copy and the proof after it.
#include "mdlDatenumzug.h"
#include "mdlNachweis.h"
#include "mdlPruefung.h"
#include "toolkit/Dateisystem.h"

using TL = TMessageLevel;

namespace {

// Example: ("Vergleiche", 3, 45, "LAGE") gives "[  3/ 45] Vergleiche Tabelle LAGE ...".
std::string TableProgress(const char* verb, int position, int count, const std::string& table) {
  return "[" + PadNumber(position, 3) + "/" + PadNumber(count, 3) + "] " + verb + " Tabelle " +
         table + " ...";
}

}  // namespace

// Both table lists are loaded and the structure is compared before the source is switched to
// UTF-8. Then every target table is checked in list order, followed by the foreign keys.
int TDatenumzug::CheckDatabase() {
  TStringList tablesFDB, tablesMDB;
  LoadTableLists(tablesFDB, tablesMDB);
  CompareTableStructure(tablesFDB, tablesMDB);
  ReadSourceInUtf8();

  TReportFile report(toolkit::AppFile(oFiles.Report));
  TCheckRun check(
      *conFDB, *conMDB, report, [this](TL level, const std::string& text) { Message(level, text); },
      [this](const std::string& table) { return GetColumnsFDB(table); }, oPlanned);
  check.ColumnsLeftBehind(vColumnsLeftBehind);
  Message(TL::lvlText, "Prüfen der Daten ...");
  const int count = static_cast<int>(tablesMDB.size());
  for (int p = 1; p <= count; ++p) {
    ShowProgress(TableProgress("Prüfe", p, count, tablesMDB[p - 1]));
    check.CheckTable(tablesMDB[p - 1]);
  }
  Message(TL::lvlText, "Prüfen der Fremdschlüssel ...");
  check.CheckForeignKeys();
  // 0 when Finish reports success, otherwise 1.
  return check.Finish() ? 0 : 1;
}

// No structure comparison runs here. Source columns come from GetColumnsFDB on demand, and the
// journal is proved after all tables against the target list.
int TDatenumzug::ProveDatabase() {
  TStringList tablesFDB, tablesMDB;
  LoadTableLists(tablesFDB, tablesMDB);
  ReadSourceInUtf8();

  TReportFile report(toolkit::AppFile(oFiles.Report));
  TProofRun proof(
      *conFDB, *conMDB, report, [this](TL level, const std::string& text) { Message(level, text); },
      [this](const std::string& table) { return GetColumnsFDB(table); });
  Message(TL::lvlText, "Vergleichen der Daten ...");
  const int count = static_cast<int>(tablesMDB.size());
  for (int p = 1; p <= count; ++p) {
    ShowProgress(TableProgress("Vergleiche", p, count, tablesMDB[p - 1]));
    proof.ProveTable(tablesMDB[p - 1]);
  }
  proof.ProveJournal(tablesMDB);
  Message(TL::lvlText, "Prüfen der Fremdschlüssel ...");
  proof.ProveForeignKeys();
  return proof.Finish() ? 0 : 1;
}
