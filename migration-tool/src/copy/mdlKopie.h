#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contract/RunSummary.h"
#include "mdlConsole.h"
#include "mdlLoadPath.h"
#include "mdlNames.h"
#include "mdlRowPlan.h"
#include "mdlTransferLedger.h"
#include "mdlZielkatalog.h"
#include "vyndb/Connection.h"

// The copy: empties every target table, then reads each table's source rows, binds each row as
// its row plan says and inserts it into the target (see TInsertBatch), and counts what arrived,
// what the target refused or changed and the keys its trigger replaced (see TTransferLedger).
class TCopyRun {
 public:
  struct TSettings {
    bool RowByRow = false;       // one INSERT per row instead of batches
    bool FirstRowsOnly = false;  // quick mode: the first 100 rows of each table
  };
  // The description of a target table as the structure comparison left it.
  using TTableFunction = std::function<const TZieltabelle&(const std::string&)>;
  using TCountFunction =
      std::function<std::int64_t(vyndb::Connection& connection, const std::string& table)>;
  using TLogFunction = std::function<void(const std::string&)>;

  // Creates (or replaces) the reject file RejectFile.
  TCopyRun(vyndb::Connection& source, vyndb::Connection& target, TSettings settings,
           const std::string& rejectFile, TTableFunction targetTable, TCountFunction countRows,
           TMessageFunction message, TLogFunction logOnly);

  // Copies the tables in list order and compares the row counts afterwards; names the source
  // columns left behind in the reject file first. The reject file ends with its summary also
  // when a failure ends the copy.
  void Run(const TStringList& tables, const std::vector<TColumnLeftBehind>& leftBehind);
  // The summary of what did not arrive as the source holds it, in colour; nothing when all did.
  void ReportDifferences();
  // The counts of the finished copy, for the run's summary file.
  void Summarize(TRunSummary& summary) const;

 private:
  vyndb::Connection& conSource;
  vyndb::Connection& conTarget;
  TSettings oSettings;
  TTableFunction fTargetTable;
  TCountFunction fCountRows;
  TMessageFunction fMessage;
  TLogFunction fLogOnly;
  std::string sRejectFile;
  TTransferLedger oLedger;
  TLoadPath oLoadPath;  // the server's bulk path, for every table of the run
  std::int64_t iMaxAllowedPacket = -1;

  // Leaves every target table as TRUNCATE does: without rows, its auto-increment counter at
  // the start.
  void ClearTables(const TStringList& tables);
  void CopyTable(const std::string& table, int position, int count);
  void CopyRows(const TZieltabelle& table, TSourceReader& source, TTableTally& tally,
                const std::string& tablePart, const std::string& namePart, std::int64_t sourceRows);
  // Records a row that the target refused, names it in the run log and reports the server's
  // text at level lvlError (which ends the run unless IgnoreErrors is on).
  void RowRefused(TTableTally& tally, std::int64_t position, const std::string& key,
                  const std::string& serverText);
  // Records a row whose key the target's trigger replaced and names it in the run log.
  void KeyReplaced(TTableTally& tally, const TKeyReplaced& key);
  void CountJournalRowsOfTriggers(const TTableTally& tally);
  void CheckRowCounts();
};
