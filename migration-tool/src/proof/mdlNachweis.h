#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contract/RunSummary.h"
#include "mdlDifferenceText.h"
#include "mdlPruefung.h"
#include "mdlRowPairing.h"
#include "mdlRowPlan.h"

// The proof after a copy: reads every copied table from the source and from the target, both
// in key order, and compares them row by row and value by value under the copy's value rules
// (tables without a key, and the triggers' journal rows, as multisets of rows), then looks for
// rows whose parent is missing. Both sides are streamed; nothing is written to the target.

// The stored forms of one row's values, one per column.
using TRowValues = std::vector<std::optional<std::string>>;
// Gives the rows of one side, each once; Named asks for their names too (costly, for reports).
using TRowSink = std::function<void(TRowForms&&)>;
using TRowStream = std::function<void(bool named, const TRowSink& sink)>;
// Whether the two sides of a comparison may be read at the same time: only when they share no
// connection.
enum class TSidesRead { OneAfterTheOther, AtOnce };

class TProofRun {
 public:
  TProofRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
            TMessageFunction message, TKatalog& catalogue);

  void ProveTable(const std::string& table);
  // Compares the journal rows that the target's triggers wrote with the rows they must have
  // written for the source rows; CopyOrder is the order in which the copy took the tables.
  void ProveJournal(const TStringList& copyOrder);
  // Looks for rows without parent in every foreign key of the proved tables.
  void ProveForeignKeys();
  // Writes the summary to the report and the console; true when no difference was found.
  bool Finish();
  // The counts and the verdict of the finished proof, for the run's summary file.
  void Summarize(TRunSummary& summary) const;

 private:
  // Rows of a keyed table that its merge by key sets aside until all rows are read.
  struct TSetAside {
    std::vector<TRowForms> keysReplaced;  // source rows whose key the trigger replaces
    std::vector<TRowForms> onlyInTarget;  // target rows without source row of their key
    std::vector<std::string> templatesMissing, templatesOnlyInTarget;
    int templatesCopied = 0;
  };

  vyndb::Connection& conSource;
  vyndb::Connection& conTarget;
  TReportFile& oReport;
  TMessageFunction fMessage;
  TKatalog& oCatalogue;
  std::vector<TZieltabelle> vTablesWithForeignKeys;

  std::int64_t iRows = 0;
  std::int64_t iValues = 0;
  std::int64_t iDifferences = 0;
  std::int64_t iJournalRows = 0;  // the triggers' journal rows found as expected
  std::int64_t iWizardRows = 0;
  std::int64_t iKeysReplaced = 0;
  std::int64_t iInheritedOrphans = 0;
  std::int64_t iJournalSourceMaxId = -1;  // highest ID of the source's journal; -1 unknown
  std::int64_t iColumnsLeftBehind = 0;
  std::int64_t iValuesChanged = 0;
  // Of the current table: its row plan and the values that their column's type changed.
  TRowPlan* pPlan = nullptr;
  TChangeTally oChanges;

  // Values left behind in source-only columns are missing in the target: each is a difference.
  std::int64_t Differences() const { return iDifferences + iColumnsLeftBehind; }
  std::string VerdictLine() const;

  // Names the source columns with values that the copy left behind.
  void ProveColumnsLeftBehind(const TZieltabelle& table);
  // Lists the current table's values changed by their column's type, by the copy's rules.
  void ReportChanges(const TZieltabelle& table);

  std::unique_ptr<vyndb::Query> OpenTarget(const TZieltabelle& table);
  std::unique_ptr<TSourceReader> OpenSource(const TZieltabelle& table);
  // Order of the source row's key and the target row's key, by their stored forms.
  int CompareKeys(const TZieltabelle& table, const TRowValues& expected,
                  const TRowValues& actual) const;
  std::string TargetKey(const TZieltabelle& table, const vyndb::Query& target,
                        std::int64_t position) const;
  // The source row's values as the copy stores them, by the table's row plan (see pPlan).
  TRowValues ExpectedValues(const TZieltabelle& table, const TSourceRow& source);
  std::string SourceName(const TRowValues& expected, std::int64_t position) const;
  TRowValues ActualValues(const TZieltabelle& table, const vyndb::Query& target) const;
  // Compares a source row with its target row value by value, leaving out the column Ignored.
  void CompareValues(const TZieltabelle& table, const TRowValues& expected,
                     const TRowValues& actual, std::size_t ignored,
                     const std::function<std::string()>& name);
  void ProveRowsByKey(const TZieltabelle& table);
  // Pairs the source rows whose key the trigger replaced with the target rows of new keys.
  void SettleReplacedKeys(const TZieltabelle& table, int keyColumn, TSetAside& aside);
  // Excuses the wizard's template row where the wizard has replaced the source's rows.
  void SettleWizardTemplate(const TZieltabelle& table, const TSetAside& aside);
  // Rows of a table without primary key, compared as multisets.
  void ProveRowsAsMultiset(const TZieltabelle& table);
  void ReadRows(const TZieltabelle& table, bool fromSource, bool named, const TRowSink& sink);
  // Compares two multisets of rows whose values have the forms of Columns: by digest first;
  // the rows left are read once more, named, paired where they are alike and reported (a pair
  // as one changed row). Returns the rows found alike.
  std::int64_t CompareMultisets(const std::string& table, const std::vector<TZielspalte>& columns,
                                const TRowStream& expected, const TRowStream& actual,
                                const TSameValue& same,
                                const std::function<std::string(const TRowForms& expected,
                                                                const TRowForms& actual)>& pairName,
                                const std::string& onlyInTargetNote, TSidesRead reading);
  // Whether a row (its stored forms) is the wizard's template row.
  bool IsWizardTemplate(const TZieltabelle& table, const TRowValues& row, bool inTarget) const;
  // A target row that a trigger wrote into the journal (proved by ProveJournal).
  bool IsJournalRow(const TZieltabelle& table, const vyndb::Query& target);
  std::int64_t JournalSourceMaxId();
  bool JournalTriggerFired(const std::string& table, const TStringList& copyOrder);
  std::vector<TZielspalte> JournalColumns(const TZieltabelle& journal);
  void ReadJournalRows(const std::vector<TZielspalte>& columns, bool named, const TRowSink& sink);
  // The rows the triggers must have written, from the source rows of the tables whose
  // triggers fired.
  void ReadDerivedRows(const std::vector<TZielspalte>& columns, const TStringList& firedTables,
                       bool named, const TRowSink& sink);
  // Whether the source holds the orphan (its primary key and its reference) without parent too.
  bool OrphanInSource(const TZieltabelle& table, const TFremdschluessel& key,
                      const vyndb::Query& orphan);
  void ProveNumbering(const TZieltabelle& table, const std::string& column);
  void Difference(const std::string& line);
  void Summary(TMessageLevel level, const std::string& line);
};
