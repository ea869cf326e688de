/*
 * Implements the data check that a copy would face, table by table. CheckTable reads a target
 * table, applies the planned repair, pairs it with its source columns and streams the source rows
 * through a TRowPlan and a TKeyProbe. It also collects the table's foreign keys, which
 * CheckForeignKeys later tests against the source, so it must run after the CheckTable calls.
 * Counters build up over all calls, and Finish and Summarize report them. Every loss line goes to
 * the report, and the first ones are also kept for the summary.
 */
#include "mdlPruefung.h"

#include <optional>

#include "mdlKeyProbe.h"
#include "mdlOrphanRows.h"

using TL = TMessageLevel;

// The target's packet limit is read once here and handed to each table's TRowPlan.
TCheckRun::TCheckRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
                     TMessageFunction message, TKatalog& catalogue, TGeplanteStruktur planned)
    : conSource(source),
      conTarget(target),
      oReport(report),
      fMessage(std::move(message)),
      oCatalogue(catalogue),
      oPlanned(std::move(planned)),
      iMaxAllowedPacket(MaxAllowedPacket(target)) {}

// Each column left behind writes one loss line and counts once, whatever its number of values.
void TCheckRun::ColumnsLeftBehind(const std::vector<TColumnLeftBehind>& columns) {
  for (const TColumnLeftBehind& column : columns) {
    Loss("Nicht übernommen: " + column.table + "; Spalte " + column.column + " " + column.Reason() +
         "; " + std::to_string(column.values) + " Werte");
    ++iColumnsLeftBehind;
  }
}

void TCheckRun::Refuse(const std::string& table, const std::string& key,
                       const std::string& reason) {
  Loss("Abgewiesen: " + table + "; " + key + "; " + reason);
}

// Only the first kFirstLossesKept lines are kept, as VisibleText, for the summary file; the report
// gets them all.
void TCheckRun::Loss(const std::string& line) {
  oReport.Add(line);
  if (vFirstLosses.size() < kFirstLossesKept) vFirstLosses.push_back(VisibleText(line));
}

// Returns the rows refused either for their values or for their keys; position numbers the rows
// from 1 in read order.
std::int64_t TCheckRun::CheckRows(const TZieltabelle& table) {
  std::int64_t refused = 0, position = 0;
  TRowPlan plan(table, iMaxAllowedPacket, true);
  TKeyProbe keys(conTarget, table, oPlanned.Shape(table.Name), plan.Namer(),
                 [&](std::int64_t row, const std::string& key, const std::string& serverText) {
                   Refuse(table.Name, plan.Namer().Name(row, key), "Schlüssel: " + serverText);
                   ++refused;
                 });
  // No order of its own: the rows come in the order in which the copy reads them.
  TSourceReader source(conSource, SourceRowsSql(table, std::nullopt, false));
  while (const TSourceRow* row = source.Next()) {
    ++position;
    // Shows progress every 1000 rows.
    if (position % 1000 == 0) {
      ShowProgress("Prüfe Tabelle " + table.Name + " [" + std::to_string(position) + "] ...");
    }
    plan.Plan(*row);
    // A row refused for its values is counted and skipped before the change tally and the key
    // probe.
    if (!plan.Refusal().empty()) {
      // A row refused for its values takes no key.
      Refuse(table.Name, plan.Name(position), plan.Refusal());
      ++refused;
      continue;
    }
    // Only a row that arrives has its values changed.
    oChanges.Count(plan, *row);
    if (plan.KeyReplaced()) {
      // The trigger gives the row a new key, so its source key takes no place among the keys.
      oReport.Add("Neuer Schlüssel: " + table.Name + "; " + plan.Name(position) +
                  "; der Trigger der MariaDB vergibt eine neue Nummer");
      ++iKeysReplaced;
    } else {
      keys.Add(position, plan);
    }
  }
  // Sends the last incomplete batch, so duplicates among the final rows are also refused.
  keys.Finish();
  // Counts every row read, refused or not.
  iRowsRead += position;
  return refused;
}

void TCheckRun::CheckTable(const std::string& name) {
  TZieltabelle table = ReadTargetTable(conTarget, name);
  oPlanned.ApplyTo(table);
  oCatalogue.PairWithSource(table);

  // The first target column without a source column stops the table: one refusal line, a hint, a
  // table not copied, and no rows read or foreign keys kept.
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    if (!table.SourceColumns[i].empty()) continue;
    const TZielspalte& column = table.Columns[i];
    Refuse(table.Name, "alle Datensätze",
           "Spalte " + column.Name +
               " fehlt in der Firebird-Datenbank; ein Lauf endet bei dieser Tabelle");
    fMessage(TL::lvlHint, "Tabelle " + table.Name + ": Spalte " + column.Name +
                              " fehlt in der Firebird-Datenbank, die Tabelle kann nicht "
                              "übernommen werden");
    ++iTablesNotCopied;
    return;
  }
  if (table.Columns.empty()) return;

  // oChanges holds one table's changes, so it is cleared before the rows, and the lines written
  // afterwards cover this table only.
  oChanges.Clear();
  const std::int64_t refused = CheckRows(table);
  for (const TColumnChanges& changes : oChanges.Columns()) {
    oReport.Add(ChangedValuesLine(table.Name, changes));
  }
  iValuesChanged += oChanges.Values();
  if (refused > 0) {
    fMessage(TL::lvlHint, "Tabelle " + table.Name + ": " + std::to_string(refused) +
                              " Datensätze würden abgewiesen");
    iRowsRefused += refused;
    ++iTablesWithRefusals;
  }
  // Keeps a copy of the table as planned and paired, because CheckForeignKeys runs after all
  // tables.
  for (const TFremdschluessel& key : table.ForeignKeys) vForeignKeys.push_back({table, key});
}

void TCheckRun::CheckForeignKeys() {
  for (const TCheckedKey& checked : vForeignKeys) {
    const TZieltabelle& table = checked.Table;
    const TFremdschluessel& key = checked.Key;
    // The query reads the source with source names. Its field i belongs to columns[i] and is
    // turned into the value the copy would store in that target column. OrphanText then decides,
    // and an empty result means the row has a parent.
    const TStringList columns = OrphanColumns(table, key);
    auto query = conSource.createQuery(OrphanRowsSql(oCatalogue.InSourceNames(table),
                                                     oCatalogue.InSourceNames(table, key),
                                                     QuotedFirebirdName, false));
    for (query->open(); !query->eof(); query->next()) {
      // The values as the copy stores them.
      std::vector<std::optional<std::string>> forms;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const TZielspalte& column =
            table.Columns[static_cast<std::size_t>(table.IndexOf(columns[i]))];
        const vyndb::Field& field = query->field(static_cast<int>(i));
        forms.push_back(StoredForm(column, CopiedValue(field.type(), field.value(), column)));
      }
      if (const auto orphan = OrphanText(table, key, forms)) {
        oReport.Add("Verwaist: " + *orphan);
        ++iOrphans;
      }
    }
    query->close();
  }
}

// One line with every count, written to the report and the console by Finish and kept as text by
// Summarize.
std::string TCheckRun::SummaryLine() const {
  return "Abgewiesene Datensätze: " + std::to_string(iRowsRefused) + " in " +
         std::to_string(iTablesWithRefusals) +
         " Tabellen; nicht übernehmbare Tabellen: " + std::to_string(iTablesNotCopied) +
         "; Verweise ohne Elterndatensatz: " + std::to_string(iOrphans) +
         "; geänderte Werte: " + std::to_string(iValuesChanged) +
         "; nicht übernommene Spalten: " + std::to_string(iColumnsLeftBehind) +
         "; vom Trigger neu vergebene Schlüssel: " + std::to_string(iKeysReplaced);
}

// Rows without parent are copied all the same: they are named, but do not fail the check.
// Values left behind in source-only columns are lost to a copy as refused rows are.
bool TCheckRun::CopyTakesAll() const {
  // Orphans, changed values and replaced keys do not count against the verdict.
  return iRowsRefused == 0 && iTablesNotCopied == 0 && iColumnsLeftBehind == 0;
}

void TCheckRun::Summarize(TRunSummary& summary) const {
  namespace key = summary_key;
  summary.SetNumber(key::kRefusedRows, iRowsRefused);
  summary.SetNumber(key::kTablesWithRefusedRows, iTablesWithRefusals);
  summary.SetNumber(key::kTablesNotCopied, iTablesNotCopied);
  summary.SetNumber(key::kOrphans, iOrphans);
  summary.SetNumber(key::kChangedValues, iValuesChanged);
  summary.SetNumber(key::kColumnsLeftBehind, iColumnsLeftBehind);
  summary.SetNumber(key::kKeysReplaced, iKeysReplaced);
  summary.SetFlag(key::kCopyTakesAll, CopyTakesAll());
  summary.SetText(key::kSummaryLine, SummaryLine());
  summary.SetTexts(key::kFirstLosses, vFirstLosses);
}

// Returns the same verdict as CopyTakesAll.
bool TCheckRun::Finish() {
  FlushProgress();
  const std::string summary = SummaryLine();
  oReport.Add("Gelesene Datensätze: " + std::to_string(iRowsRead));
  oReport.Add(summary);
  fMessage(TL::lvlOK,
           "Prüfen der Daten abgeschlossen: " + std::to_string(iRowsRead) + " Datensätze gelesen");
  fMessage(TL::lvlText, summary);
  const bool clean = CopyTakesAll();
  if (clean) {
    fMessage(TL::lvlOK, "Ein Datenumzug würde alle Datensätze übernehmen.");
  } else {
    fMessage(TL::lvlHint, "Ein Datenumzug würde nicht alle Datensätze übernehmen.");
  }
  if (iColumnsLeftBehind > 0) {
    fMessage(TL::lvlHint, std::to_string(iColumnsLeftBehind) +
                              " Spalten mit Werten fehlen in der MariaDB und würden nicht "
                              "übernommen.");
  }
  if (iOrphans > 0) {
    fMessage(TL::lvlHint, std::to_string(iOrphans) +
                              " Datensätze verweisen auf einen fehlenden Elterndatensatz.");
  }
  // Points to the log also when the copy would take everything but orphans, changed values or new
  // keys were reported.
  if (!clean || iOrphans > 0 || iValuesChanged > 0 || iKeysReplaced > 0) {
    fMessage(TL::lvlHint, "Details können Sie in der Datei \"Datenumzug_Pruefung.log\" finden ...");
  }
  fMessage(TL::lvlText, "");
  return clean;
}
