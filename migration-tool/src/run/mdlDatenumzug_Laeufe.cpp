// The three runs over the rows: the copy, the check run before it and the proof after it.
#include "mdlDatenumzug.h"
#include "mdlKopie.h"
#include "mdlNachweis.h"
#include "mdlPruefung.h"
#include "toolkit/Dateisystem.h"

using TL = TMessageLevel;

namespace {

// The progress text for one table. For example, ("Prüfe", 7, 120, "ORTE") gives "[  7/120] Prüfe
// Tabelle ORTE ...". PadNumber never cuts, so a count of 1000 widens the brackets.
std::string TableProgress(const char* verb, int position, int count, const std::string& table) {
  return "[" + PadNumber(position, 3) + "/" + PadNumber(count, 3) + "] " + verb + " Tabelle " +
         table + " ...";
}

}  // namespace

// The structure comparison may repair the target before rows move. The source is switched to UTF-8
// only after it, since the comparison reads ISO8859_1.
void TDatenumzug::MigrateDatabase(TRunSummary& summary) {
  const TStringList& tablesMDB = LoadTableLists();
  CompareTableStructure();
  ReadSourceInUtf8();

  // The record counter uses the catalogue's spelling only for the source connection. Target tables
  // are counted under the name they are given.
  TCopyRun copy(
      *conFDB, *conMDB, {bRowByRow, bShortTest}, toolkit::AppFile(oFiles.Report),
      [this](const std::string& table) -> const TZieltabelle& { return TargetTable(table); },
      [this](vyndb::Connection& connection, const std::string& table) {
        // The source's own spelling of the table.
        return RecordCount(
            connection, &connection == conFDB.get() ? oCatalogue->SourceTableName(table) : table);
      },
      [this](TL level, const std::string& text) { Message(level, text); },
      [this](const std::string& line) { oConsole->LogOnly(line); });
  // Foreign keys are switched off on the target's session, so tables can be filled in list order
  // whatever they reference.
  conMDB->execSQL("SET FOREIGN_KEY_CHECKS=0");
  try {
    copy.Run(tablesMDB, vColumnsLeftBehind);
  } catch (...) {
    // The checks are switched on again before the failure ends the run.
    conMDB->execSQL("SET FOREIGN_KEY_CHECKS=1");
    throw;
  }
  conMDB->execSQL("SET FOREIGN_KEY_CHECKS=1");

  // The target's version is written only after every table was copied without an exception.
  UpdateDatabaseVersion();
  copy.ReportDifferences();
  copy.Summarize(summary);
}

// This runs the same preparation as the copy, then checks each target table and the foreign keys.
// It returns 1 when Finish reports that the copy would not take every row.
int TDatenumzug::CheckDatabase(TRunSummary& summary) {
  const TStringList& tablesMDB = LoadTableLists();
  CompareTableStructure();
  ReadSourceInUtf8();

  TReportFile report(toolkit::AppFile(oFiles.Report));
  TCheckRun check(
      *conFDB, *conMDB, report, [this](TL level, const std::string& text) { Message(level, text); },
      *oCatalogue, oPlanned);
  check.ColumnsLeftBehind(vColumnsLeftBehind);
  Message(TL::lvlText, "Prüfen der Daten ...");
  const int count = static_cast<int>(tablesMDB.size());
  for (int p = 1; p <= count; ++p) {
    ShowProgress(TableProgress("Prüfe", p, count, tablesMDB[p - 1]));
    check.CheckTable(tablesMDB[p - 1]);
  }
  Message(TL::lvlText, "Prüfen der Fremdschlüssel ...");
  check.CheckForeignKeys();
  const bool copyTakesAll = check.Finish();
  check.Summarize(summary);
  return copyTakesAll ? 0 : 1;
}

// The proof skips the structure comparison and reports the source-only tables itself. The target
// is only compared, never changed.
int TDatenumzug::ProveDatabase(TRunSummary& summary) {
  const TStringList& tablesMDB = LoadTableLists();
  ReportSourceOnlyTables(*oCatalogue, *conFDB, SourceOnlyTables(),
                         [this](TL level, const std::string& text) { Message(level, text); });
  ReadSourceInUtf8();

  TReportFile report(toolkit::AppFile(oFiles.Report));
  TProofRun proof(
      *conFDB, *conMDB, report, [this](TL level, const std::string& text) { Message(level, text); },
      *oCatalogue);
  Message(TL::lvlText, "Vergleichen der Daten ...");
  const int count = static_cast<int>(tablesMDB.size());
  for (int p = 1; p <= count; ++p) {
    ShowProgress(TableProgress("Vergleiche", p, count, tablesMDB[p - 1]));
    proof.ProveTable(tablesMDB[p - 1]);
  }
  // The journal is proved once, after all tables, against the whole target list.
  proof.ProveJournal(tablesMDB);
  Message(TL::lvlText, "Prüfen der Fremdschlüssel ...");
  proof.ProveForeignKeys();
  const bool passed = proof.Finish();
  proof.Summarize(summary);
  return passed ? 0 : 1;
}
