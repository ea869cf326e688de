#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mdlDifferenceText.h"
#include "mdlPruefung.h"

// The proof after a copy: reads every copied table from the source and from the target, both
// in key order (in stored order without a key), and compares them row by row and value by
// value under the copy's value rules, then looks for rows whose parent is missing. Both sides
// are streamed; nothing is written to the target.
// Whether TYP is the kind of journal row that a trigger writes.
bool IsJournalType(const std::string& typ);

// The row that the wizard stores after the copy (its ribbon template), replacing every source
// row of that name.
inline constexpr const char* kWizardTemplateTable = "XMLCORE";
inline constexpr const char* kWizardTemplateName = "STANDARD";

class TProofRun {
 public:
  TProofRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
            TMessageFunction message, TColumnsFunction sourceColumns);

  void ProveTable(const std::string& table);
  // Compares the journal rows that the target's triggers wrote with the rows they must have
  // written for the copied rows; CopyOrder is the order in which the copy took the tables.
  void ProveJournal(const TStringList& copyOrder);
  // Looks for rows without parent in every foreign key of the proved tables.
  void ProveForeignKeys();
  // Writes the summary to the report and the console; true when no difference was found.
  bool Finish();

 private:
  vyndb::Connection& conSource;
  vyndb::Connection& conTarget;
  TReportFile& oReport;
  TMessageFunction fMessage;
  TColumnsFunction fSourceColumns;
  std::vector<TZieltabelle> vTablesWithForeignKeys;

  std::int64_t iRows = 0;
  std::int64_t iValues = 0;
  std::int64_t iDifferences = 0;
  std::int64_t iJournalRows = 0;  // the triggers' journal rows found as expected
  std::int64_t iWizardRows = 0;
  std::int64_t iInheritedOrphans = 0;
  std::int64_t iJournalSourceMaxId = -1;  // highest ID of the source's journal; -1 unknown
  std::int64_t iColumnsLeftBehind = 0;
  std::int64_t iValuesChanged = 0;
  // Of the current table: per column position the values that its type changed.
  std::map<std::size_t, TColumnChanges> mChanges;

  // Names the source columns with values that the target lacks.
  void ProveColumnsLeftBehind(const TZieltabelle& table, const TStringList& sourceColumns);
  // Lists the current table's values changed by their column's type, by the copy's rules.
  void ReportChanges(const TZieltabelle& table);

  std::unique_ptr<vyndb::Query> OpenTarget(const TZieltabelle& table);
  std::unique_ptr<vyndb::Query> OpenSource(const TZieltabelle& table);
  int CompareKeys(const TZieltabelle& table, const vyndb::Query& source,
                  const vyndb::Query& target) const;
  std::string RowKey(const TZieltabelle& table, const vyndb::Query& row, std::int64_t position,
                     bool fromSource) const;
  std::string SourceKey(const TZieltabelle& table, const vyndb::Query& source,
                        std::int64_t position) const;
  std::string TargetKey(const TZieltabelle& table, const vyndb::Query& target,
                        std::int64_t position) const;
  void CompareRow(const TZieltabelle& table, const vyndb::Query& source, const vyndb::Query& target,
                  const std::string& key);
  void ProveRowsByKey(const TZieltabelle& table);
  // Rows of a table without primary key, compared as multisets.
  void ProveRowsAsMultiset(const TZieltabelle& table);
  // One text per row that is equal exactly when the stored rows are equal.
  std::string RowForm(const TZieltabelle& table, const vyndb::Query& row, bool fromSource) const;
  std::vector<std::uint64_t> RowDigests(const TZieltabelle& table, bool fromSource);
  // Names the rows of one side whose digest is among Unmatched, once per occurrence.
  void NameUnmatchedRows(const TZieltabelle& table, bool fromSource,
                         std::multiset<std::uint64_t>& unmatched);
  bool IsWizardTemplate(const TZieltabelle& table, const vyndb::Query& row, bool inTarget);
  // A target row that a trigger wrote into the journal (proved by ProveJournal).
  bool IsJournalRow(const TZieltabelle& table, const vyndb::Query& target);
  std::int64_t JournalSourceMaxId();
  bool JournalTriggerFired(const std::string& table, const TStringList& copyOrder);
  std::vector<std::size_t> JournalColumns(const TZieltabelle& journal);
  std::unique_ptr<vyndb::Query> OpenJournalRows(const TZieltabelle& journal,
                                                const std::vector<std::size_t>& columns);
  // The rows the triggers must have written, from the copied rows of the tables in FiredTables;
  // none when no trigger fired.
  std::unique_ptr<vyndb::Query> OpenDerivedRows(const TZieltabelle& journal,
                                                const std::vector<std::size_t>& columns,
                                                const TStringList& firedTables);
  // Whether the source holds the orphan (its primary key and its reference) without parent too.
  bool OrphanInSource(const TZieltabelle& table, const TFremdschluessel& key,
                      const vyndb::Query& orphan);
  void ProveNumbering(const TZieltabelle& table, const std::string& column);
  void Difference(const std::string& line);
};
