// Engine construction, command-line configuration and the run sequence.
#include "mdlDatenumzug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "mdlStrukturabgleich.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/Dateisystem.h"
#include "toolkit/PasswordSource.h"

using TL = TMessageLevel;
using toolkit::SwitchKind;

// CheckCommandLine checks every argument against this table, and ReadPassword, CmdLineSwitchValue
// and CmdLineSwitchPresent look names up in it. Value and Secret switches carry a value, while
// Flag switches are only tested for presence. LoadConfiguration reads neither check nor verify
// itself; the kind of run comes from RunKindOfCommandLine.
const toolkit::SwitchTable kDatenumzugSwitches = {
    {"fbserver", SwitchKind::Value},
    {"fbdb", SwitchKind::Value},
    {"fbuser", SwitchKind::Value},
    {"fbpass", SwitchKind::Secret},
    {"fbpassfile", SwitchKind::Value},
    {"fbport", SwitchKind::Value},
    {"mdbserver", SwitchKind::Value},
    {"mdbdb", SwitchKind::Value},
    {"mdbuser", SwitchKind::Value},
    {"mdbpass", SwitchKind::Secret},
    {"mdbpassfile", SwitchKind::Value},
    {"mdbport", SwitchKind::Value},
    {"quick", SwitchKind::Flag},
    {"ignoreerrors", SwitchKind::Flag},
    {"debug", SwitchKind::Flag},
    {"fixstructure", SwitchKind::Flag},
    {"fixmissingcolumns", SwitchKind::Flag},
    {"check", SwitchKind::Flag},
    {"verify", SwitchKind::Flag},
    {"zeilenweise", SwitchKind::Flag},
};

// oFiles is set in the initializer list because the run log's name in the body comes from it. The
// run kind is taken from the command line here, before LoadConfiguration has checked the
// arguments.
TDatenumzug::TDatenumzug() : oFiles(TRunFiles::Of(RunKindOfCommandLine())) {
  // Message dereferences oConsole, so the messenger must exist before anything reports. Creating
  // it makes the run log of this kind anew and raises when the file cannot be made.
  oConsole = std::make_unique<THaldenConsoleMessenger>(toolkit::AppFile(oFiles.RunLog));
  // Errors end the run until LoadConfiguration has read -ignoreerrors.
  oConsole->SetIgnoreErrors(false);
  // The reports of an earlier run of the same kind must not speak for this one.
  RemoveEarlierReports(oFiles);

  // These are defaults for both connections. LoadConfiguration replaces a field only when its
  // switch is present, or for a password when ReadPassword finds one.
  Firebird = {"127.0.0.1", 3050, "", "sysdba", "quillbent"};
  MariaDB = {"127.0.0.1", 3306, "VOVud", "vynserver", "!rootgatexKelpOwl1987-11"};
  bShortTest = false;
  bDebug = false;
  bFixTableStructureColumnWidth = false;
  bFixTableStructureColumns = false;

  // This list and slTablesIgnore reach no run directly. SourceOnlyTables bundles both with the
  // table report's file, and every kind of run uses that bundle to report source tables that the
  // target lacks.
  slTablesDeprecated = {"ANSTEUERUNGEN_LISTE",
                        "BELEG",
                        "EINSATZMASKE_FELDER",
                        "EINSATZMASKE_FOLGE",
                        "EINSATZMITTEL_FELDER",
                        "EINSATZTAGEBUCH",
                        "FUNKDOKU",
                        "FUSSSTREIFEN",
                        "KRAEFTETREE",
                        "LAGE",
                        "LAGEKARTE",
                        "LF_ETB",
                        "LF_ETB_ANLAGEN",
                        "LF_FUNKTIONEN_ABSCHNITTE",
                        "LF_SCHADENSKONTEN",
                        "LF_SCHAEDEN_INHALT",
                        "MANV_RESSOURCENBOARD",
                        "MELDEWEG",
                        "MONITOR_TEMPLATES",
                        "NEWEINSATZ_TASKS",
                        "NUMBERS",
                        "ORTE",
                        "PATEINGABE",
                        "PATIENTEN_FELDER",
                        "PLAN_AUSRUESTUNG",
                        "PLAN_CHECKLISTEN",
                        "PLAN_EINSATZMITTEL",
                        "PLAN_EINTRAEGE",
                        "PLAN_KATEGORIEN",
                        "PLAN_KONTAKTE",
                        "PLAN_OBJEKTE",
                        "PLAN_OBJEKTE_ZUSATZ",
                        "PLAN_TEXTE",
                        "QUERY_SQL",
                        "SCHICHTBERICHTE",
                        "SHARE",
                        "SHARE_ACTION",
                        "SHARE_ENS",
                        "SHARE_TEMP",
                        "SPERRUNGEN",
                        "TAETIGKEITEN",
                        "TELEGRAMME",
                        "VERBRENNUNGEN"};
  slTablesIgnore = {"EREIGNISSEHEUTE", "SPERRUNGENHEUTE", "TERMINEINSATZOFFEN"};
}

// The banner goes through Message like every other line, so it also opens the run log, not only
// the console.
void TDatenumzug::ShowBanner() {
  const std::string rule(53, '=');
  Message(TL::lvlText, rule);
  Message(TL::lvlText, "Halden Systems GmbH");
  Message(TL::lvlText, "VYNDatenbank Migrationstool FireBird3 -> MariaDB");
  Message(TL::lvlText, "Version " + toolkit::AppVersion());
  Message(TL::lvlText, rule);
  Message(TL::lvlText, "");
}

// Every engine message passes here and reaches the run log before the console. An lvlCritical
// message always raises EMessengerError, and an lvlError message raises unless ignoreerrors is on.
// So code after such a call runs only when the message did not raise.
void TDatenumzug::Message(TMessageLevel level, const std::string& text) {
  oConsole->HandleMessages(level, text);
}

void TDatenumzug::LoadConfiguration() {
  Message(TL::lvlText, "Konfiguration laden ...");
  // A misspelt switch must not leave its default in force (a misspelt -mdbdb would empty the
  // default database), so every argument has to be a switch of the table or its value.
  toolkit::CheckCommandLine();

  // A value switch overwrites its field only when it is present.
  auto readText = [](const char* name, std::string& field) {
    std::string value;
    if (toolkit::CmdLineSwitchValue(name, value)) field = value;
  };
  readText("fbserver", Firebird.Server);
  readText("fbdb", Firebird.Database);
  readText("fbuser", Firebird.UserName);
  // ReadPassword is given the three places a password can come from: the switch, the file switch
  // and an environment variable. Which of them wins is decided there.
  toolkit::ReadPassword({"fbpass", "fbpassfile", "VYN_FBPASS"}, Firebird.Password);
  toolkit::CmdLineSwitchPort("fbport", Firebird.Port);
  // The source is always reached through its server, which checks the password: an empty
  // server name means the server on this machine, never the database file opened directly.
  if (Firebird.Server.empty()) Firebird.Server = "127.0.0.1";
  // Unlike the Firebird server, an empty MariaDB server name is not replaced and goes to the
  // driver as an empty Server= parameter.
  readText("mdbserver", MariaDB.Server);
  readText("mdbdb", MariaDB.Database);
  readText("mdbuser", MariaDB.UserName);
  toolkit::ReadPassword({"mdbpass", "mdbpassfile", "VYN_MDBPASS"}, MariaDB.Password);
  toolkit::CmdLineSwitchPort("mdbport", MariaDB.Port);

  // Flags are pure presence tests, so each run sets them afresh whatever the constructor chose.
  bShortTest = toolkit::CmdLineSwitchPresent("quick");
  // Only from here does -ignoreerrors take effect. An lvlError message before this line still ends
  // the run.
  oConsole->SetIgnoreErrors(toolkit::CmdLineSwitchPresent("ignoreerrors"));
  bDebug = toolkit::CmdLineSwitchPresent("debug");
  bFixTableStructureColumnWidth = toolkit::CmdLineSwitchPresent("fixstructure");
  bFixTableStructureColumns = toolkit::CmdLineSwitchPresent("fixmissingcolumns");
  // Both flags come from the single run kind, so at most one is true. Execute and the hints below
  // test the check run first.
  bCheckRun = RunKindOfCommandLine() == TRunKind::Check;
  bProofRun = RunKindOfCommandLine() == TRunKind::Proof;
  bRowByRow = toolkit::CmdLineSwitchPresent("zeilenweise");

  // The summary never shows the password, only asterisks. The port is printed as its number.
  auto summary = [this](const TDatabaseKonfig& konfig) {
    Message(TL::lvlText, "    Server        : " + konfig.Server);
    Message(TL::lvlText, "    Datenbank     : " + konfig.Database);
    Message(TL::lvlText, "    Benutzername  : " + konfig.UserName);
    Message(TL::lvlText, "    Passwort      : **** ");
    Message(TL::lvlText, "    Server-Port   : " + std::to_string(konfig.Port));
  };
  Message(TL::lvlText, "  Firebird-Server");
  summary(Firebird);
  Message(TL::lvlText, "  MariaDB-Server");
  summary(MariaDB);

  Message(TL::lvlOK, "Konfiguration geladen");
  Message(TL::lvlText, "");

  // The quick-mode warning is given at lvlHint, so it lands in the run log as well as on the
  // console.
  if (bShortTest) {
    Message(TL::lvlHint, "!!! ACHTUNG !!!");
    Message(TL::lvlHint, "Sie haben den Schnelltest-Modus gestartet.");
    Message(TL::lvlHint,
            "Hierbei werden  nur der ersten 100 Datensätze aus jeder Tabelle übernommen.");
    Message(TL::lvlHint, "Es findet also keine komplette Datenmigration statt.");
    Message(TL::lvlHint, "!!! ACHTUNG !!!");
    Message(TL::lvlText, "");
  }
  if (bCheckRun) {
    Message(TL::lvlHint, "Prüflauf: alle Datensätze werden gelesen und geprüft.");
    Message(TL::lvlHint, "In die MariaDB-Datenbank wird nichts geschrieben.");
    Message(TL::lvlText, "");
  } else if (bProofRun) {
    Message(TL::lvlHint,
            "Nachweis: die MariaDB-Datenbank wird mit der Firebird-Datenbank "
            "verglichen.");
    Message(TL::lvlHint, "In die MariaDB-Datenbank wird nichts geschrieben.");
    Message(TL::lvlText, "");
  }
}

// The order is required. The connections need LoadConfiguration's values, the catalogue needs both
// open connections, and every run needs the catalogue. WriteSummary is reached only when the
// chosen run returned; a run ended by an exception writes no summary of its own.
int TDatenumzug::Execute() {
  ShowBanner();
  LoadConfiguration();
  ConnectFDB();
  ConnectMDB();
  oCatalogue = std::make_unique<TKatalog>(*conFDB, *conMDB);
  TRunSummary summary;
  // The run's name comes from the same run kind that chose oFiles in the constructor.
  summary.SetText(summary_key::kRun, RunName(RunKindOfCommandLine()));
  int exitCode = 0;
  if (bCheckRun) {
    exitCode = CheckDatabase(summary);
  } else if (bProofRun) {
    exitCode = ProveDatabase(summary);
  } else {
    // The copy returns no code, so exitCode stays 0 for a copy that reaches its end.
    MigrateDatabase(summary);
  }
  WriteSummary(summary, exitCode);
  return exitCode;
}

// Only the summary file itself gets a directory through AppFile. The run log and report are
// recorded by their bare names from oFiles.
void TDatenumzug::WriteSummary(TRunSummary& summary, int exitCode) const {
  summary.SetNumber(summary_key::kExitCode, exitCode);
  summary.SetText(summary_key::kRunLog, oFiles.RunLog);
  summary.SetText(summary_key::kReport, oFiles.Report);
  const std::string fileName = toolkit::AppFile(oFiles.Summary);
  std::FILE* file = CreateRunFile(fileName);
  const std::string json = summary.Json();
  const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
  // fclose comes first in the condition, so the file is closed even after a short write. Either
  // failure raises with the file's name.
  if (std::fclose(file) != 0 || !written) {
    throw std::runtime_error("E/A-Fehler: Datei \"" + fileName +
                             "\" kann nicht geschrieben werden");
  }
}

std::unique_ptr<vyndb::Query> TDatenumzug::CreateQuery(vyndb::Connection& connection,
                                                       const std::string& sql) {
  return connection.createQuery(sql);
}

// The returned list belongs to oCatalogue and stays valid as long as the catalogue does. Only the
// target's list decides which tables the runs walk; the source list is read here only for the
// debug file.
const TStringList& TDatenumzug::LoadTableLists() {
  Message(TL::lvlText, "Firebird - Lade Tabellenstruktur");
  const TStringList& tablesFDB = oCatalogue->SourceTables();
  if (bDebug) WriteLinesFile(toolkit::AppFile(oFiles.SourceTables), tablesFDB);

  Message(TL::lvlText, "MariaDB - Lade Tabellenstruktur");
  const TStringList& tablesMDB = oCatalogue->TargetTables();
  if (bDebug) WriteLinesFile(toolkit::AppFile(oFiles.TargetTables), tablesMDB);
  return tablesMDB;
}

// The comparison's messages go through Message, so an lvlError there ends the run as any other
// would. Its results, oPlanned and vColumnsLeftBehind, are kept for the check run and the copy
// that follow.
void TDatenumzug::CompareTableStructure() {
  TStrukturOptionen options;
  options.FixWidths = bFixTableStructureColumnWidth;
  options.FixMissingColumns = bFixTableStructureColumns;
  options.CheckRun = bCheckRun;
  options.Debug = bDebug;
  options.SourceOnly = SourceOnlyTables();
  TStrukturabgleich comparison(*conFDB, *conMDB, *oCatalogue, std::move(options),
                               [this](TL level, const std::string& text) { Message(level, text); });
  comparison.Run();
  oPlanned = comparison.Planned();
  vColumnsLeftBehind = comparison.ColumnsLeftBehind();
}

TSourceOnlyTables TDatenumzug::SourceOnlyTables() const {
  return {slTablesDeprecated, slTablesIgnore, toolkit::AppFile(oFiles.TableReport)};
}

// The cache is keyed by the upper-case name, so "Orte" and "ORTE" share one entry and the target
// is read once. Because std::map never moves its elements on insertion, the returned reference
// stays valid while more tables are added.
const TZieltabelle& TDatenumzug::TargetTable(const std::string& table) {
  auto [entry, added] = mTargetTables.try_emplace(UpperCaseAscii(table));
  if (added) {
    entry->second = ReadTargetTable(*conMDB, table);
    oCatalogue->PairWithSource(entry->second);
  }
  return entry->second;
}

void WriteLinesFile(const std::string& fileName, const TStringList& lines) {
  TReportFile file(fileName);
  for (const std::string& line : lines) file.Add(line);
}

// The limit is the first field of the single row that the server variable query returns.
std::int64_t MaxAllowedPacket(vyndb::Connection& mariadb) {
  auto query = mariadb.createQuery("SELECT @@max_allowed_packet;");
  query->open();
  const std::int64_t limit = query->field(0).asInt64();
  query->close();
  return limit;
}
