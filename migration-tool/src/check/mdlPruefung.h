#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contract/RunSummary.h"
#include "mdlConsole.h"
#include "mdlDatenumzug.h"
#include "mdlKatalog.h"
#include "mdlRowPlan.h"
#include "mdlZielkatalog.h"

// The check run: reads every source row that a copy would take, in the copy's order, and tests
// each value against the target column it would go to, the keys for duplicates (judged by the
// target server, see TKeyProbe) and the foreign keys for missing parents. Nothing is written to
// the target's tables.
class TCheckRun {
 public:
  // Planned: what the structure repair of a copy would change in the target tables.
  TCheckRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
            TMessageFunction message, TKatalog& catalogue, TGeplanteStruktur planned);

  // Lists the source columns with values that the target lacks: a copy leaves them behind.
  void ColumnsLeftBehind(const std::vector<TColumnLeftBehind>& columns);
  void CheckTable(const std::string& table);
  // Looks for references without parent in every foreign key of the checked tables.
  void CheckForeignKeys();
  // Writes the summary to the report and the console; true when a copy would take every row.
  bool Finish();
  // The counts and the verdict of the finished check, for the run's summary file.
  void Summarize(TRunSummary& summary) const;

 private:
  vyndb::Connection& conSource;
  vyndb::Connection& conTarget;
  TReportFile& oReport;
  TMessageFunction fMessage;
  TKatalog& oCatalogue;
  TGeplanteStruktur oPlanned;

  struct TCheckedKey {
    TZieltabelle Table;
    TFremdschluessel Key;
  };
  std::vector<TCheckedKey> vForeignKeys;
  TChangeTally oChanges;  // of the current table

  std::int64_t iRowsRead = 0;
  std::int64_t iRowsRefused = 0;
  std::int64_t iTablesWithRefusals = 0;
  std::int64_t iTablesNotCopied = 0;
  std::int64_t iOrphans = 0;
  std::int64_t iValuesChanged = 0;
  std::int64_t iColumnsLeftBehind = 0;
  std::int64_t iKeysReplaced = 0;
  std::int64_t iMaxAllowedPacket = -1;
  std::vector<std::string> vFirstLosses;  // the first lines of Loss

  std::int64_t CheckRows(const TZieltabelle& table);
  void Refuse(const std::string& table, const std::string& key, const std::string& reason);
  // Writes a report line that names a refused row or a column left behind.
  void Loss(const std::string& line);
  bool CopyTakesAll() const;
  std::string SummaryLine() const;
};
