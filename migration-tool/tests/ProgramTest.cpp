// Datenumzug as a child process against the real Firebird and MariaDB test servers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "mdlDatenumzug.h"

namespace {

using namespace harness;

// The blanks around DBVERSION are trimmed before it is checked: the migration below logs the
// version as "4.9.14".
const char* const kSourceOptionen =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', ' 4.9.14 ');\n";

// Target name and version pair that the validation accepts.
const char* const kTargetOptionen =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n";

// The lines appear in the log in this order (others may stand between them).
void ExpectLogSequence(const RunResult& run, const std::vector<std::string>& expected) {
  // The search restarts just after the last match, which enforces the order. Repeated expected
  // lines, such as the empty ones, each need a line of their own.
  const auto lines = run.LogLines();
  auto it = lines.begin();
  for (const std::string& line : expected) {
    it = std::find(it, lines.end(), line);
    // An ASSERT in a void helper ends only the helper; the test itself goes on.
    ASSERT_NE(it, lines.end()) << "missing in order: \"" << line << "\"\nlog:\n" << run.Log();
    ++it;
  }
}

int CountLinesStartingWith(const RunResult& run, const std::string& prefix) {
  int count = 0;
  // rfind with start 0 checks only whether the line begins with the prefix.
  for (const std::string& line : run.LogLines()) count += line.rfind(prefix, 0) == 0;
  return count;
}

// The lines every run log starts with, as the complete expected logs below show.
const std::vector<std::string> kBanner = {
    std::string(53, '='),
    "Halden Systems GmbH",
    "VYNDatenbank Migrationstool FireBird3 -> MariaDB",
    "Version 2023.1.0.55",
    std::string(53, '='),
    "",
};

// A non-integer port ends the run while the configuration is loading, so the log holds only the
// banner and two lines.
TEST(Program, BadIntegerSwitchEndsWithTheAbortLines) {
  const RunResult run = RunDatenumzug({"-fbport", "abc"});
  EXPECT_EQ(run.exitCode, 1);
  std::vector<std::string> expectedLog = kBanner;
  expectedLog.push_back("Konfiguration laden ...");
  expectedLog.push_back("[ERR]  Abbruch: Wert für Parameter -fbport ist kein Integer-Wert");
  EXPECT_EQ(run.LogLines(), expectedLog);
  // Red line (plain here: no terminal), then the messenger's abort line, then "Fehler: ".
  const std::string text = "Wert für Parameter -fbport ist kein Integer-Wert";
  // Three places on the console: the red line (after "\n\r"), the messenger's abort line, and the
  // final "Fehler: " line. They must appear in this order.
  const std::size_t red = run.output.find("\n\r" + text);
  const std::size_t abort = run.output.find("[ERR]  Abbruch: " + text);
  const std::size_t fehler = run.output.find("\nFehler: [ERR]  Abbruch: " + text + "\n");
  EXPECT_NE(red, std::string::npos) << run.output;
  EXPECT_LT(red, abort);
  EXPECT_LT(abort, fehler);
  EXPECT_NE(fehler, std::string::npos) << run.output;
  // The output is piped, so no colours appear.
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "escape sequences in piped output";
}

// The run mixes upper-case names, values after a blank or a colon, and passwords that begin with
// "-". The summary shows the defaults for unset switches, and each password as "**** ". Port 1 is
// then refused on connecting.
TEST(Program, SummaryShowsSwitchesButNeverPasswords) {
  const RunResult run =
      RunDatenumzug({"-FBSERVER", "127.0.0.1", "-fbport:1", "-fbpass", "-Geheim1",
                     "-mdbpass:-Geheim2", "-fbdb:/nirgends/quelle.fdb", "-Quick", "-ignoreerrors"});
  EXPECT_EQ(run.exitCode, 1);
  ExpectLogSequence(run,
                    {"Konfiguration laden ...",
                     "  Firebird-Server",
                     "    Server        : 127.0.0.1",
                     "    Datenbank     : /nirgends/quelle.fdb",
                     "    Benutzername  : sysdba",
                     "    Passwort      : **** ",
                     "    Server-Port   : 1",
                     "  MariaDB-Server",
                     "    Server        : 127.0.0.1",
                     "    Datenbank     : VOVud",
                     "    Benutzername  : vynserver",
                     "    Passwort      : **** ",
                     "    Server-Port   : 3306",
                     "[OK]  Konfiguration geladen",
                     "",
                     "!!! ACHTUNG !!!",
                     "Sie haben den Schnelltest-Modus gestartet.",
                     "Hierbei werden  nur der ersten 100 Datensätze aus jeder Tabelle übernommen.",
                     "Es findet also keine komplette Datenmigration statt.",
                     "!!! ACHTUNG !!!",
                     "",
                     "Firebird-Datenbank verbinden..."});
  // Neither password may reach the log or the console.
  EXPECT_EQ(run.Log().find("Geheim"), std::string::npos);
  EXPECT_EQ(run.output.find("Geheim"), std::string::npos);
  // The refused connection ends the run with the driver's text; with ignoreerrors there is no
  // "Fehler: " line.
  EXPECT_EQ(run.LastLogLine().rfind("[ERR]  Abbruch: ", 0), 0u) << run.LastLogLine();
  EXPECT_GT(run.LastLogLine().size(), std::string("[ERR]  Abbruch: ").size());
  EXPECT_EQ(run.output.find("Fehler: "), std::string::npos) << run.output;
}

// The full expected log of a bad -fbport value, shared by the tests that end the same way.
const std::vector<std::string> kBadPortLog = [] {
  std::vector<std::string> lines = kBanner;
  lines.push_back("Konfiguration laden ...");
  lines.push_back("[ERR]  Abbruch: Wert für Parameter -fbport ist kein Integer-Wert");
  return lines;
}();

TEST(Program, AReaderThatGoesAwayStillLeavesTheAbortLinesInTheRunLog) {
  // ReadUntil waits for the red line, which comes before the abort pause. Closing the pipe during
  // the pause makes later console writes fail.
  StartedRun started(DATENUMZUG_EXE, {"-fbport", "abc"}, Output::Pipe, 3000);
  // The red line comes before the abort pause; the reader leaves during the pause.
  ASSERT_TRUE(started.ReadUntil("\n\rWert für Parameter -fbport"));
  started.ClosePipe();
  const RunResult run = started.Wait();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.LogLines(), kBadPortLog);
}

// The reader of a pipe leaves after the first line, while the banner may still be on its way:
// wherever the console fails, the run log ends with the abort line, and with the only one.
TEST(Program, WithHeadOneTheRunLogStillEndsWithTheAbortLine) {
  // The program is copied into its own directory and run from there; RunResult reads the run log
  // from that directory below.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("datenumzug-head-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(DATENUMZUG_EXE, dir / "Datenumzug",
                             std::filesystem::copy_options::overwrite_existing);
  // Five runs, because where the closed pipe first hits the output varies from run to run.
  for (int run = 0; run < 5; ++run) {
    int exitCode = -1;
    // DATENUMZUG_ABORT_PAUSE_MS=0 removes the abort pause. pipefail makes exitCode the program's
    // own, not that of head.
    const std::string first =
        Shell("bash -c 'cd " + dir.string() +
                  " && set -o pipefail && DATENUMZUG_ABORT_PAUSE_MS=0 ./Datenumzug -fbport 1 | "
                  "head -1'",
              &exitCode);
    EXPECT_EQ(exitCode, 1) << first;
    RunResult result;
    // A RunResult with only dir set, used just to read that directory's run log.
    result.dir = dir.string();
    const std::vector<std::string> lines = result.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("[ERR]  Abbruch: ", 0), 0u) << result.Log();
    // However many console writes fail, only one abort line is logged.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.rfind("[ERR]  Abbruch: ", 0) == 0; }),
              1)
        << result.Log();
  }
  std::filesystem::remove_all(dir);
}

TEST(Program, AClosedStandardOutputIsNeverTakenByTheRunLog) {
  // The child starts with standard output closed; the run log must still hold the exact lines of a
  // bad port.
  const RunResult run = StartedRun(DATENUMZUG_EXE, {"-fbport", "abc"}, Output::Closed, 0).Wait();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.LogLines(), kBadPortLog);
}

std::string CommandLineOf(pid_t pid) {
  // /proc/PID/cmdline holds the arguments, each ended by a NUL byte.
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct HiddenPasswordCase {
  const char* exe;
  std::vector<std::string> args;
  std::string waitFor;  // output that the program writes before it pauses
  std::string shown;    // the arguments in /proc/PID/cmdline during the pause
};

class HiddenPasswords : public ::testing::TestWithParam<HiddenPasswordCase> {};

// The command line is read while the program waits in its abort pause, after waitFor has appeared.
TEST_P(HiddenPasswords, TheProcessListShowsStarsInsteadOfThePasswords) {
  const HiddenPasswordCase& c = GetParam();
  StartedRun started(c.exe, c.args, Output::Pipe, 3000);
  ASSERT_TRUE(started.ReadUntil(c.waitFor));
  const std::string cmdline = CommandLineOf(started.pid());
  started.Wait();
  // Skips the program path, the first NUL-ended entry, and compares the rest.
  EXPECT_EQ(cmdline.substr(cmdline.find('\0') + 1), c.shown);
  EXPECT_EQ(cmdline.find("Geheim"), std::string::npos) << cmdline;
}

using namespace std::string_literals;

// Both the separate value and the colon form become seven stars; the other arguments stay as
// given. For the second tool, the upper-case switch is hidden as well.
INSTANTIATE_TEST_SUITE_P(
    BothTools, HiddenPasswords,
    ::testing::Values(HiddenPasswordCase{DATENUMZUG_EXE,
                                         {"-fbpass", "Geheim1", "-mdbpass:Geheim2", "-fbport",
                                          "abc"},
                                         "\n\rWert für Parameter",
                                         "-fbpass\0*******\0-mdbpass:*******\0-fbport\0abc\0"s},
                      HiddenPasswordCase{ERSTANLAGE_EXE,
                                         {"-mdbport", "1", "-MDBPASS", "Geheim3"},
                                         "EMariaDBError",
                                         "-mdbport\0"
                                         "1\0-MDBPASS\0*******\0"s}));

TEST(Program, AnEmptyFirebirdServerStillGoesThroughTheServer) {
  FirebirdDb source(UniqueName("dz_srv"), kSourceOptionen);
  // With the file opened directly, the wrong password would go unchecked.
  const RunResult run =
      RunDatenumzug({"-fbserver", "", "-fbport", std::to_string(testservers::kFirebirdPort),
                     "-fbdb:" + source.path(), "-fbuser", "SYSDBA", "-fbpass", "falsch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.LogHas("    Server        : 127.0.0.1")) << run.Log();
  EXPECT_FALSE(run.LogHas("[OK]  Firebird-Datenbank verbunden")) << run.Log();
  EXPECT_NE(run.LastLogLine().find("Your user name and password are not defined"),
            std::string::npos)
      << run.LastLogLine();
}

// Switch values, and the ways a password may come, against a source and a target that a login
// with a password beginning with "-" may reach. Each case ends at an abort line or with the
// target validated (the check run writes nothing, so the target stays valid for every case).
struct SwitchCase {
  // Test name, used by PrintTo and as the instance name.
  const char* name;
  std::vector<std::string> args;  // before the fixture's own; "{dir}" is the files' directory
  const char* envPassword;        // VYN_MDBPASS; nullptr: not set
  std::string abort;              // a part of the abort line; empty: the target is validated
  bool triesToConnect;            // the abort comes from a connection attempt, not the switches
};

// Makes failure output show the case name instead of the struct's bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// One source, one target and one MariaDB user with kPassword, shared by all cases, plus a
// temporary directory with the password files.
class Switches : public ::testing::TestWithParam<SwitchCase> {
 protected:
  // Begins with "-" and contains a blank, both of which the switch parser must take as part of a
  // value.
  static constexpr const char* kPassword = "-Geh eim";

  // Created once for the suite. The raw pointers are deleted in TearDownTestSuite, after the user
  // is dropped.
  static void SetUpTestSuite() {
    source_ = new FirebirdDb(UniqueName("dz_sw"), kSourceOptionen);
    target_ = new MariaDb(testservers::kMariaDbPort, UniqueName("dz_sw"), kTargetOptionen);
    user_ = UniqueName("dz_sw");
    target_->Exec("CREATE USER '" + user_ + "'@'%' IDENTIFIED BY '" + kPassword + "'");
    target_->Exec("GRANT ALL ON `" + target_->name() + "`.* TO '" + user_ + "'@'%'");
    // mktemp's output ends with a newline, which the next line strips.
    dir_ = Shell("mktemp -d");
    dir_.erase(dir_.find_last_not_of('\n') + 1);
    // The same password three ways: readable by the owner only, readable by others, and behind a
    // symlink to the private file.
    WriteFile("privat", std::string(kPassword) + "\n", 0600);
    WriteFile("offen", std::string(kPassword) + "\n", 0644);
    Shell("ln -s " + dir_ + "/privat " + dir_ + "/link");
  }
  static void TearDownTestSuite() {
    target_->Exec("DROP USER '" + user_ + "'@'%'");
    delete target_;
    delete source_;
    Shell("rm -rf " + dir_);
  }
  // Writes text, then runs chmod with the mode as three octal digits. For 0600, that is 384:
  // 384/64 = 6, 384/8%8 = 0, 384%8 = 0, giving "600".
  static void WriteFile(const std::string& name, const std::string& text, int mode) {
    std::ofstream(dir_ + "/" + name) << text;
    Shell("chmod " + std::to_string(mode / 64) + std::to_string(mode / 8 % 8) +
          std::to_string(mode % 8) + " " + dir_ + "/" + name);
  }
  static std::vector<std::string> Args(const SwitchCase& c) {
    std::vector<std::string> args;
    for (std::string arg : c.args) {
      // Replaces only the first "{dir}" in each argument.
      if (const auto at = arg.find("{dir}"); at != std::string::npos) arg.replace(at, 5, dir_);
      args.push_back(arg);
    }
    // The test databases for every switch that the case does not give itself (a switch may
    // be given once only).
    const std::vector<std::vector<std::string>> defaults = {
        {"-fbdb", source_->path()},
        {"-fbpass", "quillbent"},
        {"-fbport", std::to_string(testservers::kFirebirdPort)},
        {"-mdbdb", target_->name()},
        {"-mdbuser", user_},
        {"-mdbport", std::to_string(testservers::kMariaDbPort)},
        {"-check"}};
    // A default is added only if no case argument starts with its switch name. The name followed
    // by "file" does not count, so "-fbpassfile" would still get the default -fbpass. Example:
    // "-mdbport99999" and "-mdbdbb" suppress the default port and database.
    for (const auto& given : defaults) {
      const bool named = std::any_of(c.args.begin(), c.args.end(), [&](const std::string& a) {
        return a.rfind(given.front(), 0) == 0 && a.rfind(given.front() + "file", 0) != 0;
      });
      // There is no -mdbpass default, so the password comes from the case, from VYN_MDBPASS or
      // from a file.
      if (!named) args.insert(args.end(), given.begin(), given.end());
    }
    return args;
  }

  static inline FirebirdDb* source_ = nullptr;
  static inline MariaDb* target_ = nullptr;
  static inline std::string user_, dir_;
};

TEST_P(Switches, ReachTheTargetOrEndBeforeIt) {
  const SwitchCase& c = GetParam();
  // Overwrites any value left over and is unset right after the run, so no later case sees it.
  if (c.envPassword) setenv("VYN_MDBPASS", c.envPassword, 1);
  const RunResult run = RunDatenumzug(Args(c));
  unsetenv("VYN_MDBPASS");
  // An empty abort text means the check run has to validate the target and exit with 0.
  if (c.abort.empty()) {
    EXPECT_TRUE(run.LogHas("[OK]  MariaDB-Datenbank validiert")) << run.Log();
    EXPECT_EQ(run.exitCode, 0) << run.Log();
    return;
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.LastLogLine().rfind("[ERR]  Abbruch: ", 0), 0u) << run.LastLogLine();
  EXPECT_NE(run.LastLogLine().find(c.abort), std::string::npos) << run.LastLogLine();
  // Tells a switch error, which ends before connecting, from one that comes from a connection
  // attempt.
  EXPECT_EQ(run.LogHas("Firebird-Datenbank verbinden..."), c.triesToConnect) << run.Log();
  EXPECT_FALSE(run.LogHas("[OK]  MariaDB-Datenbank verbunden")) << run.Log();
  EXPECT_EQ(run.Log().find("Geh eim"), std::string::npos) << run.Log();
}

// Fragments of the abort texts shared by several cases.
const std::string kUnknown = "\": weder ein Schalter noch der Wert eines Schalters";
const std::string kBadPort = " ist kein gültiger Port (";

// PasswordFromFile and SwitchBeforeEnvironment set a wrong VYN_MDBPASS on purpose: the file or
// switch must win over it.
INSTANTIATE_TEST_SUITE_P(
    Table, Switches,
    ::testing::Values(
        SwitchCase{"PasswordBeginningWithMinus", {"-mdbpass", "-Geh eim"}, nullptr, "", false},
        SwitchCase{"PasswordAfterColon", {"-mdbpass:-Geh eim"}, nullptr, "", false},
        SwitchCase{"PasswordFromEnvironment", {}, "-Geh eim", "", false},
        SwitchCase{"SwitchBeforeEnvironment", {"-mdbpass", "-Geh eim"}, "falsch", "", false},
        SwitchCase{"WrongPasswordFromEnvironment", {}, "falsch", "Access denied", true},
        SwitchCase{"PasswordFromFile", {"-mdbpassfile", "{dir}/privat"}, "falsch", "", false},
        SwitchCase{"FileOthersCanRead",
                   {"-mdbpassfile", "{dir}/offen"},
                   nullptr,
                   "offen\" abgelehnt: auch für Gruppe oder andere zugänglich",
                   false},
        SwitchCase{"FileIsASymlink",
                   {"-mdbpassfile", "{dir}/link"},
                   nullptr,
                   "link\" abgelehnt: ein symbolischer Link",
                   false},
        SwitchCase{"PortZero", {"-mdbport", "0"}, nullptr, "-mdbport" + kBadPort + "0;", false},
        SwitchCase{"Port65536", {"-fbport:65536"}, nullptr, "-fbport" + kBadPort + "65536;", false},
        SwitchCase{
            "Port99999", {"-mdbport99999"}, nullptr, "-mdbport" + kBadPort + "99999;", false},
        SwitchCase{"UnknownSwitch", {"-ignorerrors"}, nullptr, "\"-ignorerrors" + kUnknown, false},
        // -mdbdbb is -mdbdb with the value "b"; the name after it is left over, so the run never
        // goes on to empty the default database.
        SwitchCase{
            "MisspeltTargetSwitch", {"-mdbdbb", "VOVud"}, nullptr, "\"VOVud" + kUnknown, false},
        SwitchCase{"FirebirdServerColon",
                   {"-fbserver", ":"},
                   nullptr,
                   "Ungültiger Firebird-Server ':'",
                   true},
        // A server on 3050 must not stand in for the port asked for.
        SwitchCase{"FirebirdPortHonoured",
                   {"-fbserver", "localhost", "-fbport", "1"},
                   nullptr,
                   "network request to host \"localhost\"",
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each switch of the table given twice, in two spellings and with two values (a flag without):
// the run ends before it connects to either database, as the first abort line says.
class RepeatedSwitches : public ::testing::TestWithParam<toolkit::SwitchDef> {};

// Builds two spellings: "-name" and "/NAME". Value switches get "VOVud" as a separate value and
// "VOVud_Test" after a colon.
TEST_P(RepeatedSwitches, EndTheRunBeforeAnyConnection) {
  const std::string name(GetParam().name);
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  const std::vector<std::string> args =
      GetParam().kind == toolkit::SwitchKind::Flag
          ? std::vector<std::string>{"-" + name, "/" + upper}
          : std::vector<std::string>{"-" + name, "VOVud", "/" + upper + ":VOVud_Test"};
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("[ERR]  Abbruch: Schalter -" + name +
                            " mehrfach angegeben: bitte nur einmal angeben"),
            std::string::npos)
      << run.output;
  // No "verbinden..." line at all, and the second value is never echoed back.
  EXPECT_EQ(run.output.find("verbinden..."), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("VOVud_Test"), std::string::npos) << run.output;
}

// One instance for each entry of kDatenumzugSwitches, named after the switch.
INSTANTIATE_TEST_SUITE_P(EverySwitch, RepeatedSwitches, ::testing::ValuesIn(kDatenumzugSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way in which the validation of the two databases refuses them.
struct ValidationCase {
  // Test name; also used as the instance name.
  const char* name;
  std::string source;  // script of the Firebird database; empty: the file does not exist
  std::string target;  // script of the MariaDB schema; empty: the schema does not exist
  std::string text;    // the error text (or a part of it, see exact)
  bool messengerLine;  // a level-5 message: "[ERR]  " line before the abort line
  // True: the last line must equal prefix plus text. False: it must start with the prefix and
  // contain the text.
  bool exact;
};

class Validation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, EndsWithExitCodeOneAndTheRightLines) {
  const ValidationCase& c = GetParam();
  std::unique_ptr<FirebirdDb> source;
  std::unique_ptr<MariaDb> target;
  // Names that are never created, used when the case leaves source or target empty.
  std::string sourcePath = testservers::FirebirdFile(UniqueName("dz_fehlt") + ".fdb");
  std::string targetName = UniqueName("dz_fehlt");
  if (!c.source.empty()) {
    source = std::make_unique<FirebirdDb>(UniqueName("dz_val"), c.source);
    sourcePath = source->path();
  }
  if (!c.target.empty()) {
    target = std::make_unique<MariaDb>(testservers::kMariaDbPort, UniqueName("dz_val"), c.target);
    targetName = target->name();
  }
  const RunResult run = RunDatenumzug({"-fbdb:" + sourcePath, "-fbpass", "quillbent", "-fbport",
                                       std::to_string(testservers::kFirebirdPort), "-mdbdb",
                                       targetName, "-mdbuser", "root", "-mdbpass", "QXW",
                                       "-mdbport", std::to_string(testservers::kMariaDbPort)});
  EXPECT_EQ(run.exitCode, 1);
  const std::string last = run.LastLogLine();
  // A level-5 message already carries "[ERR]  ", so the abort line repeats that prefix once.
  const std::string abortPrefix =
      std::string("[ERR]  Abbruch: ") + (c.messengerLine ? "[ERR]  " : "");
  if (c.exact) {
    EXPECT_EQ(last, abortPrefix + c.text);
  } else {
    EXPECT_EQ(last.rfind(abortPrefix, 0), 0u) << last;
    EXPECT_NE(last.find(c.text), std::string::npos) << last;
  }
  if (c.messengerLine) {
    EXPECT_TRUE(run.LogHas("[ERR]  " + c.text)) << run.Log();
    // Exactly two error lines: the message itself and the abort line that repeats it.
    EXPECT_EQ(CountLinesStartingWith(run, "[ERR]  "), 2);
  } else {
    EXPECT_EQ(CountLinesStartingWith(run, "[ERR]  "), 1) << run.Log();
  }
  // The console's last line is "Fehler: " and the abort line; a multi-line driver text stands
  // there with its line breaks, which the run log turns into blanks.
  const std::size_t fehler = run.output.rfind("Fehler: ");
  ASSERT_NE(fehler, std::string::npos) << run.output;
  std::string fehlerLine = run.output.substr(fehler);
  ASSERT_EQ(fehlerLine.back(), '\n');
  fehlerLine.pop_back();
  // Driver texts spanning several lines are compared in the log's form, with each line break
  // turned into a blank.
  std::replace(fehlerLine.begin(), fehlerLine.end(), '\n', ' ');
  EXPECT_EQ(fehlerLine, "Fehler: " + last);
}

// A source with DBNAME only; kTargetTable is an OPTIONEN table without rows.
const std::string kSourceName =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n";
const std::string kTargetTable = "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n";

// An empty text with exact false accepts any abort line, since find("") returns 0. "4.9.14a" and
// "4.9.1" are both refused, so the version must match exactly, not by prefix.
INSTANTIATE_TEST_SUITE_P(
    FailureTable, Validation,
    ::testing::Values(
        ValidationCase{"SourceMissing", "", kTargetOptionen, "", false, false},
        ValidationCase{"SourceWithoutOptionen", "CREATE TABLE ANDERE (ID INTEGER);",
                       kTargetOptionen, "OPTIONEN", false, false},
        ValidationCase{"SourceWrongName",
                       "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
                       "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB');\n"
                       "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n",
                       kTargetOptionen, "Datenbank fehlerhaft (DBNAME ungültig)", true, true},
        ValidationCase{"SourceWithoutVersion", kSourceName, kTargetOptionen,
                       "Datenbank fehlerhaft (DBVERSION nicht gefunden).", false, true},
        ValidationCase{"SourceVersionWithSuffix",
                       kSourceName + "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14a');\n",
                       kTargetOptionen, "Die Firebird-Datenbank hat die falsche Version : 4.9.14a",
                       true, true},
        ValidationCase{"SourceVersionShorter",
                       kSourceName + "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.1');\n",
                       kTargetOptionen, "Die Firebird-Datenbank hat die falsche Version : 4.9.1",
                       true, true},
        ValidationCase{"TargetMissing", kSourceOptionen, "", "", false, false},
        ValidationCase{"TargetWithoutOptionen", kSourceOptionen, "CREATE TABLE ANDERE (ID INT);",
                       "OPTIONEN", false, false},
        ValidationCase{"TargetWrongName", kSourceOptionen,
                       kTargetTable + "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO'), "
                                      "('DBVERSION', '2022.00.00');",
                       "Datenbank fehlerhaft (DBNAME ungültig)", false, true},
        ValidationCase{"TargetWithoutVersion", kSourceOptionen,
                       kTargetTable + "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB');",
                       "Datenbank fehlerhaft (DBVERSION nicht gefunden).", false, true},
        ValidationCase{"TargetWrongVersion", kSourceOptionen,
                       kTargetTable + "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), "
                                      "('DBVERSION', '2022.00.01');",
                       "Die MariaDB-Datenbank hat die falsche Version : 2022.00.01", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A complete small migration on both MariaDB servers (case-sensitive and case-insensitive
// table names).
class Migration : public ::testing::TestWithParam<int> {};

// The source has an extra OPTIONEN row and one EINSATZ row. The target has its own extra option
// and a preset EINSATZ row.
TEST_P(Migration, ValidatesCopiesAndWritesTheTargetVersion) {
  FirebirdDb source(UniqueName("dz_mig"),
                    std::string(kSourceOptionen) +
                        "INSERT INTO OPTIONEN VALUES ('RUMINETB', 'äöüß');\n"
                        "CREATE TABLE EINSATZ (ID INTEGER, NAME VARCHAR(40));\n"
                        "INSERT INTO EINSATZ VALUES (5, 'Brand');\n");
  MariaDb target(GetParam(), UniqueName("dz_mig"),
                 std::string(kTargetOptionen) +
                     "INSERT INTO OPTIONEN VALUES ('AUSERSTANLAGE', '1');\n"
                     "CREATE TABLE EINSATZ (ID INT AUTO_INCREMENT PRIMARY KEY, NAME VARCHAR(40));\n"
                     "INSERT INTO EINSATZ VALUES (1, 'Vorgabe');\n");
  // No -check: this run copies the data and writes the version.
  const RunResult run = RunDatenumzug(harness::DbArgs(source, target));
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  ExpectLogSequence(run, {"Firebird-Datenbank verbinden...",
                          "[OK]  Firebird-Datenbank verbunden",
                          "[OK]  Datenbankname geprüft...",
                          "Version Firebird-Datenbank : 4.9.14",
                          "[OK]  Firebird-Datenbank validiert",
                          "",
                          "MariaDB-Datenbank verbinden...",
                          "[OK]  MariaDB-Datenbank verbunden",
                          "Version MariaDB-Datenbank : 2022.00.00",
                          "[OK]  MariaDB-Datenbank validiert",
                          "",
                          "Firebird - Lade Tabellenstruktur",
                          "MariaDB - Lade Tabellenstruktur",
                          "Abgleich der Tabellenstruktur ...",
                          "[OK]  Abgleich der Tabellenstruktur abgeschlossen",
                          "",
                          "",
                          "Migrieren der Daten ...",
                          "[OK]  Migrieren der Daten abgeschlossen",
                          "",
                          "Aktualisieren der Datenbankversion ...",
                          "[OK]  Aktualisieren der Datenbankversion abgeschlossen",
                          ""});
  // A successful run ends its log with an empty line.
  EXPECT_EQ(run.LastLogLine(), "");
  EXPECT_EQ(CountLinesStartingWith(run, "[ERR]"), 0);
  // Source rows replace the target's table contents: AUSERSTANLAGE is gone and RUMINETB arrives
  // with its umlauts. DBNAME and DBVERSION keep the target's values.
  EXPECT_EQ(
      target.Rows("SELECT NAME, WERT FROM OPTIONEN ORDER BY NAME"),
      (std::vector<std::string>{"DBNAME\tVYN4MDB", "DBVERSION\t2022.00.00", "RUMINETB\täöüß"}));
  // The preset row 1 is gone, and the source row keeps its ID 5.
  EXPECT_EQ(target.Rows("SELECT ID, NAME FROM EINSATZ"), std::vector<std::string>{"5\tBrand"});
  // No report without source-only tables; debug files only with -debug.
  EXPECT_EQ(run.File("Datenumzug_Tabellen.log"), "");
  EXPECT_EQ(run.File("Datenumzug_FDBtables.log"), "");
  // Progress reached the console for both tables, never the log.
  EXPECT_NE(run.output.find("[  2/  2][    3/    3] Bearbeite Tabelle OPTIONEN ..."),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.Log().find("Bearbeite Tabelle"), std::string::npos);
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
}

// Runs on the case-sensitive and the lower-case table-name servers.
INSTANTIATE_TEST_SUITE_P(BothServers, Migration,
                         ::testing::Values(testservers::kMariaDbPort,
                                           testservers::kMariaDbLowerCasePort),
                         [](const auto& info) { return "Port" + std::to_string(info.param); });

}  // namespace

namespace {

TEST(Program, ColoursOnATerminal) {
  // A refused port 1 lets the run pass configuration loading and then end with an abort line.
  const harness::RunResult run = harness::RunDatenumzugOnTerminal({"-fbport", "1"});
  EXPECT_EQ(run.exitCode, 1);
  // "[OK]  Konfiguration geladen" has 27 characters, so 53 blanks pad it to 80 columns before the
  // reset.
  EXPECT_NE(run.output.find("\x1b[0;92;40m[OK]  Konfiguration geladen" + std::string(53, ' ') +
                            "\x1b[0m"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\x1b[0;91;40m[ERR]  Abbruch: "), std::string::npos);
  // The run log never carries escape sequences.
  EXPECT_TRUE(run.LogHas("[OK]  Konfiguration geladen"));
  EXPECT_EQ(run.Log().find('\x1b'), std::string::npos);
}

}  // namespace
