#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mdlPruefung.h"

// The proof after a copy: reads every copied table from the source and from the target, both
// in key order (in stored order without a key), and compares them row by row and value by
// value under the copy's value rules, then looks for rows whose parent is missing. Both sides
// are streamed; nothing is written to the target.
class TProofRun {
 public:
  TProofRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
            TMessageFunction message, TColumnsFunction sourceColumns);

  void ProveTable(const std::string& table);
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
  std::int64_t iJournalCopies = 0;
  std::int64_t iInheritedOrphans = 0;
  std::int64_t iJournalLimit = -1;  // rows that may have added a journal copy; -1 unknown

  std::unique_ptr<vyndb::Query> OpenTarget(const TZieltabelle& table);
  std::unique_ptr<vyndb::Query> OpenSource(const TZieltabelle& table);
  int CompareKeys(const TZieltabelle& table, const vyndb::Query& source,
                  const vyndb::Query& target) const;
  std::string SourceKey(const TZieltabelle& table, const vyndb::Query& source,
                        std::int64_t position) const;
  std::string TargetKey(const TZieltabelle& table, const vyndb::Query& target,
                        std::int64_t position) const;
  void CompareRow(const TZieltabelle& table, const vyndb::Query& source, const vyndb::Query& target,
                  const std::string& key);
  bool IsJournalCopy(const TZieltabelle& table, const vyndb::Query& target);
  // Whether the source holds the orphan (its primary key and its reference) without parent too.
  bool OrphanInSource(const TZieltabelle& table, const TFremdschluessel& key,
                      const vyndb::Query& orphan);
  void ProveNumbering(const TZieltabelle& table, const std::string& column);
  void Difference(const std::string& line);
};
