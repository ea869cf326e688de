/*
 * Keeps one tally per copied table and writes each refused row, row-count difference, left-behind
 * column, changed column and replaced key as one line of the reject file. The totals are summed
 * from the tallies whenever they are asked for. Finish appends the summary line and closes the
 * file, after which WriteLine drops every further line.
 */
#include "mdlTransferLedger.h"

#include "mdlNames.h"

TTransferLedger::TTransferLedger(const std::string& fileName)
    : file_(std::make_unique<TReportFile>(fileName)) {}

TTableTally& TTransferLedger::BeginTable(const std::string& table) {
  // A deque leaves earlier elements in place when one is appended, so references handed out by
  // earlier calls stay valid.
  TTableTally& tally = tables_.emplace_back();
  tally.table = table;
  return tally;
}

TTableTally* TTransferLedger::Find(const std::string& table) {
  for (TTableTally& tally : tables_) {
    // Returns the first tally whose name matches ignoring case; a table begun twice is always
    // found at its first entry.
    if (SameName(tally.table, table)) return &tally;
  }
  return nullptr;
}

void TTransferLedger::RowRefused(TTableTally& tally, std::int64_t position, const std::string& key,
                                 const std::string& serverText) {
  ++tally.refused;
  WriteLine("Tabelle " + tally.table + "; Zeile " + std::to_string(position) + "; " + key + "; " +
            serverText);
}

void TTransferLedger::CountDiffers(const TTableTally& tally, std::int64_t targetRows) {
  ++countDiffers_;
  WriteLine("Tabelle " + tally.table + "; Zeilen in der MariaDB: " + std::to_string(targetRows) +
            "; erwartet: " + std::to_string(tally.Expected()));
}

void TTransferLedger::ColumnLeftBehind(const TColumnLeftBehind& column) {
  ++columnsLeftBehind_;
  // The bracketed reason is added only when the column has a takenInstead value.
  WriteLine("Tabelle " + column.table + "; Spalte " + column.column +
            "; nicht übernommen: " + std::to_string(column.values) + " Werte" +
            (column.takenInstead.empty() ? "" : " (" + column.Reason() + ")"));
}

void TTransferLedger::ColumnChanged(const TTableTally& tally, const TColumnChanges& changes) {
  WriteLine(ChangedValuesLine(tally.table, changes));
}

void TTransferLedger::KeyReplaced(TTableTally& tally, const TKeyReplaced& key) {
  ++tally.keysReplaced;
  WriteLine("Tabelle " + tally.table + "; Zeile " + std::to_string(key.position) + "; " +
            key.sourceKey + "; Schlüssel vom Trigger neu vergeben: " + key.targetKey);
}

void TTransferLedger::Finish() {
  // A second call finds the file already released and writes no second summary.
  if (file_ == nullptr) return;
  WriteLine(SummaryLine());
  file_.reset();
}

std::int64_t TTransferLedger::RefusedRows() const {
  std::int64_t sum = 0;
  for (const TTableTally& tally : tables_) sum += tally.refused;
  return sum;
}

int TTransferLedger::TablesWithRefusedRows() const {
  int count = 0;
  // Counts tables, not rows: a table with three refused rows adds one.
  for (const TTableTally& tally : tables_) count += tally.refused > 0 ? 1 : 0;
  return count;
}

std::int64_t TTransferLedger::ChangedValues() const {
  std::int64_t sum = 0;
  for (const TTableTally& tally : tables_) {
    // Each TColumnChanges carries its own count of changed values; the sum runs over every changed
    // column of every table.
    for (const TColumnChanges& changes : tally.changes) sum += changes.count;
  }
  return sum;
}

int TTransferLedger::ChangedColumns() const {
  int count = 0;
  for (const TTableTally& tally : tables_) count += static_cast<int>(tally.changes.size());
  return count;
}

std::int64_t TTransferLedger::KeysReplaced() const {
  std::int64_t sum = 0;
  for (const TTableTally& tally : tables_) sum += tally.keysReplaced;
  return sum;
}

bool TTransferLedger::AnyDifference() const {
  // Tests exactly the five counts of the summary line; rows added by triggers do not count as a
  // difference here.
  return RefusedRows() > 0 || countDiffers_ > 0 || columnsLeftBehind_ > 0 || ChangedValues() > 0 ||
         KeysReplaced() > 0;
}

std::string TTransferLedger::SummaryLine() const {
  return "Abgewiesene Datensätze: " + std::to_string(RefusedRows()) + " in " +
         std::to_string(TablesWithRefusedRows()) +
         " Tabellen; Tabellen mit abweichender Zeilenzahl: " + std::to_string(countDiffers_) +
         "; nicht übernommene Spalten: " + std::to_string(columnsLeftBehind_) +
         "; vom Zieltyp geänderte Werte: " + std::to_string(ChangedValues()) + " in " +
         std::to_string(ChangedColumns()) +
         " Spalten; vom Trigger neu vergebene Schlüssel: " + std::to_string(KeysReplaced());
}

void TTransferLedger::WriteLine(const std::string& line) {
  if (file_ != nullptr) file_->Add(line);
}
