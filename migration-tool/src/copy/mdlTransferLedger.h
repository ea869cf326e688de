#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "mdlColumnsLeftBehind.h"
#include "mdlReportFile.h"
#include "mdlRowPlan.h"

// The copy's accounting: per table the rows read from the source, written to the target and
// refused by it, and the reject file "Datenumzug_Abgewiesen.log" that names every refused row.
//
// Reject file (UTF-8, every line ended by CR LF, replaced on every run):
//   Tabelle <table>; Zeile <n>; <key>; <server text>     one line per refused row
//   Tabelle <table>; Zeilen in der MariaDB: <a>; erwartet: <e>    one line per table whose
//       target row count differs from what it should hold
//   Tabelle <table>; Spalte <c>; nicht übernommen: <n> Werte    a source column with values
//       that the target lacks
//   Tabelle <table>; Spalte <c>; vom Zieltyp geändert: <n> Werte (<how>), z. B. <example>
//   Tabelle <table>; Zeile <n>; <key>; Schlüssel vom Trigger neu vergeben: <new key>
//   Abgewiesene Datensätze: <N> in <M> Tabellen; Tabellen mit abweichender Zeilenzahl: <K>;
//       nicht übernommene Spalten: <A>; vom Zieltyp geänderte Werte: <B> in <C> Spalten;
//       vom Trigger neu vergebene Schlüssel: <D>      (one line)
// The last line is always the summary line.

// A row whose key the target's trigger replaced.
struct TKeyReplaced {
  std::int64_t position = 0;
  std::string sourceKey;  // NAME=value
  std::string targetKey;  // the value the trigger gave
};

struct TTableTally {
  std::string table;
  std::int64_t read = 0;     // rows read from the source
  std::int64_t written = 0;  // rows the target accepted
  std::int64_t refused = 0;  // rows the target refused
  // Rows that the target's triggers added while other tables were copied.
  std::int64_t addedByTriggers = 0;
  std::vector<TColumnChanges> changes;  // in target column order, only changed columns
  std::int64_t keysReplaced = 0;

  std::int64_t Expected() const { return written + addedByTriggers; }
};

class TTransferLedger {
 public:
  // Creates (or replaces) the reject file; raises when it cannot be created or written.
  explicit TTransferLedger(const std::string& fileName);

  // Starts the tally of the next table; the reference stays valid for the ledger's life.
  TTableTally& BeginTable(const std::string& table);
  // The tally of a table copied in this run, or nullptr.
  TTableTally* Find(const std::string& table);
  const std::deque<TTableTally>& Tables() const { return tables_; }

  // Records one refused row: its position in the source (from 1), its key values as
  // "NAME=value, ..." and the server's text. The line is written and flushed at once.
  void RowRefused(TTableTally& tally, std::int64_t position, const std::string& key,
                  const std::string& serverText);
  // Records a table whose target row count differs from the expected one.
  void CountDiffers(const TTableTally& tally, std::int64_t targetRows);
  // Records a source column with values that the target lacks.
  void ColumnLeftBehind(const TColumnLeftBehind& column);
  // Writes the line of a column whose values the target type changed (see TTableTally).
  void ColumnChanged(const TTableTally& tally, const TColumnChanges& changes);
  // Records a row whose key the target's trigger replaced.
  void KeyReplaced(TTableTally& tally, const TKeyReplaced& key);

  // Writes the summary line; the ledger takes no more lines afterwards.
  void Finish();

  std::int64_t RefusedRows() const;
  int TablesWithRefusedRows() const;
  int TablesWithDifferentCount() const { return countDiffers_; }
  int ColumnsLeftBehind() const { return columnsLeftBehind_; }
  std::int64_t ChangedValues() const;
  int ChangedColumns() const;
  std::int64_t KeysReplaced() const;
  // Whether the target differs from the source in anything that the summary line counts.
  bool AnyDifference() const;
  // The summary line as it ends the reject file.
  std::string SummaryLine() const;

 private:
  void WriteLine(const std::string& line);

  std::unique_ptr<TReportFile> file_;
  std::deque<TTableTally> tables_;
  int countDiffers_ = 0;
  int columnsLeftBehind_ = 0;
};
