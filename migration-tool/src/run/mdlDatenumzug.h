#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "contract/RunSummary.h"
#include "mdlColumnDefinition.h"
#include "mdlConsole.h"
#include "mdlDatabaseKonfig.h"
#include "mdlFieldTypes.h"
#include "mdlNames.h"
#include "mdlReportFile.h"
#include "mdlRunFiles.h"
#include "mdlTransferLedger.h"
#include "mdlZielkatalog.h"
#include "toolkit/CommandLineTools.h"
#include "vyndb/Connection.h"

// Every switch that Datenumzug takes; any other argument ends the run before a connection.
extern const toolkit::SwitchTable kDatenumzugSwitches;

// The migration engine: validates a Firebird source and a MariaDB target, compares and repairs
// the target's table structure, copies every table's rows and writes the target's version.
class TDatenumzug {
 public:
  // Opens the run log beside the executable and sets the defaults. Nothing is shown yet, so
  // that a console that fails finds the engine, and with it the run log, in place.
  TDatenumzug();
  // Prints the banner, then runs the whole migration, or the check run or the proof; raises
  // the error that ended it.
  // Returns the exit code: 0, or 1 when the check or the proof found something.
  int Execute();

  TDatabaseKonfig Firebird;
  TDatabaseKonfig MariaDB;
  TStringList slTablesDeprecated;
  TStringList slTablesIgnore;
  bool bShortTest = false;
  bool bDebug = false;
  bool bFixTableStructureColumnWidth = false;
  bool bFixTableStructureColumns = false;
  bool bCheckRun = false;  // check every row against the target, write nothing
  bool bProofRun = false;  // compare the target with the source after a copy
  // One INSERT per row instead of batches of rows.
  bool bRowByRow = false;
  std::unique_ptr<THaldenConsoleMessenger> oConsole;

 private:
  // Lets the engine's tests look at the connections after a run.
  friend class TDatenumzugProbe;

  // The files of this kind of run (copy, check or proof), without directory.
  TRunFiles oFiles;
  std::unique_ptr<vyndb::Connection> conFDB;
  std::unique_ptr<vyndb::Connection> conMDB;
  std::string sVersionFDB;
  std::string sVersionMDB;
  // What the structure repair would change, found by the check run's structure comparison.
  TGeplanteStruktur oPlanned;
  // The source's table names as Firebird spells them, in the order of GetTablesFDB's list.
  TStringList slTablesFDBNames;
  // The target's tables as the structure comparison read them, by upper-case name, so that the
  // copy need not read them again; a table whose structure the run changes is read anew.
  std::map<std::string, TZieltabelle> mTargetTables;
  // Source columns with values that the target lacks, found by the structure comparison.
  std::vector<TColumnLeftBehind> vColumnsLeftBehind;

  // Entry and configuration
  void ShowBanner();
  void LoadConfiguration();
  void Message(TMessageLevel level, const std::string& text);

  // Connections and validation
  void ConnectFDB();
  void ConnectMDB();
  // Opens the source connection anew with UTF-8 as its character set, for the copy.
  void ReadSourceInUtf8();

  // Version update
  void UpdateDatabaseVersion();

  // Catalogue
  TStringList GetTablesFDB();
  TStringList GetTablesMDB();
  TStringList GetColumnsFDB(const std::string& table);
  TStringList GetColumnsMDB(const std::string& table);
  void WriteTableListFile(const std::string& fileName, const TStringList& list);

  // Structure comparison and repair
  void CompareTableStructure(const TStringList& tablesFDB, const TStringList& tablesMDB);
  void CompareColumns(const std::string& table);
  // A source column that the target lacks, and the definition that the repair gives it
  // ("`NAME` TYPE [NOT NULL] [DEFAULT ...]"); raises when it has no MariaDB counterpart.
  struct TAddedColumn {
    TFirebirdColumn source;
    std::string definition;
  };
  TAddedColumn MissingColumnDefinition(const std::string& table, const std::string& column);
  // Adds the column to the target; the check run only describes the column it would add (see
  // oPlanned). False, with the error reported, when the column cannot be added.
  bool AddMissingColumn(const std::string& table, const std::string& column);
  // Widens a target text column to Width characters and keeps the rest of its definition.
  void WidenTextColumn(const std::string& table, const std::string& column, std::int32_t width);
  // Names every source column that the target lacks and that holds values: they stay behind.
  void ReportColumnsLeftBehind(const std::string& table, const TStringList& columnsFDB,
                               const TStringList& columnsMDB);
  std::int32_t GetRecordCount(vyndb::Connection& connection, const std::string& table);
  // The description of a target table (upper-case name), read once until its structure changes.
  const TZieltabelle& TargetTable(const std::string& table);
  void TargetTableChanged(const std::string& table);

  // The three kinds of run; each adds its counts to Summary. The check and the proof return
  // their exit code.
  int CheckDatabase(TRunSummary& summary);
  int ProveDatabase(TRunSummary& summary);
  void LoadTableLists(TStringList& tablesFDB, TStringList& tablesMDB);
  // Data transfer (see TCopyRun)
  void MigrateDatabase(TRunSummary& summary);
  // Writes the summary file of a run that reached its end with ExitCode.
  void WriteSummary(TRunSummary& summary, int exitCode) const;

  static std::unique_ptr<vyndb::Query> CreateQuery(vyndb::Connection& connection,
                                                   const std::string& sql);
};

// Writes Lines to FileName, each ended by CR LF; raises when the file cannot be written.
void WriteLinesFile(const std::string& fileName, const TStringList& lines);

// A table or column name quoted for the SQL dialect of the connection's driver.
std::string QuotedName(const vyndb::Connection& connection, std::string_view name);

// The server's max_allowed_packet in bytes.
std::int64_t MaxAllowedPacket(vyndb::Connection& mariadb);

// True for a database error that no row can cause: the connection to the server is lost, or
// the MariaDB server's disk or table is full, it is out of memory or takes no writes. Such an
// error ends the run at once, also under ignoreerrors, as every further statement would fail
// too (and each refused row would be reported as bad when the server is at fault).
bool EndsTheRun(const std::exception& error);
