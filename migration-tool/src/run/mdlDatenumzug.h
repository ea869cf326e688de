#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "contract/RunSummary.h"
#include "mdlConsole.h"
#include "mdlDatabaseKonfig.h"
#include "mdlKatalog.h"
#include "mdlNames.h"
#include "mdlReportFile.h"
#include "mdlRunFiles.h"
#include "mdlServerFault.h"
#include "mdlSourceOnlyTables.h"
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
  // Tables and columns of both databases and how their names meet; made after connecting.
  std::unique_ptr<TKatalog> oCatalogue;
  // What the structure repair would change, found by the check run's structure comparison.
  TGeplanteStruktur oPlanned;
  // The target's tables as the copy reads them, by upper-case name.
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

  // Structure comparison and repair (see TStrukturabgleich).
  void CompareTableStructure();
  // How every kind of run reports the source tables that the target lacks.
  TSourceOnlyTables SourceOnlyTables() const;
  // The description of a target table (as the catalogue lists it) beside its source table, read
  // once after the structure comparison.
  const TZieltabelle& TargetTable(const std::string& table);

  // The three kinds of run; each adds its counts to Summary. The check and the proof return
  // their exit code.
  int CheckDatabase(TRunSummary& summary);
  int ProveDatabase(TRunSummary& summary);
  // Reads both table lists; in debug mode writes them to their files.
  const TStringList& LoadTableLists();
  // Data transfer (see TCopyRun)
  void MigrateDatabase(TRunSummary& summary);
  // Writes the summary file of a run that reached its end with ExitCode.
  void WriteSummary(TRunSummary& summary, int exitCode) const;

  static std::unique_ptr<vyndb::Query> CreateQuery(vyndb::Connection& connection,
                                                   const std::string& sql);
};

// Writes Lines to FileName, each ended by CR LF; raises when the file cannot be written.
void WriteLinesFile(const std::string& fileName, const TStringList& lines);

// The server's max_allowed_packet in bytes.
std::int64_t MaxAllowedPacket(vyndb::Connection& mariadb);
