/*
 * Drives the whole program through RunErstanlage, against a fake connection, a real server and the
 * built executable. RunProgram first loads the arguments into the switch table, which
 * RunErstanlage reads. It then collects the output, the pauses and the exit code. FakeFactory
 * builds FakeConnections that log every open, close and exec into a shared Recorder and fail where
 * that Recorder says. The server tests use real connections on each test port and drop their
 * database afterwards. The executable tests run the built file through a shell.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "EmbeddedScripts.h"
#include "Erstanlage.h"
#include "MariaDbProbe.h"
#include "ScriptRunner.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/Dateisystem.h"

namespace {

using Args = std::vector<std::string>;

// The complete output of a successful run; std::endl writes each line as "\n".
const char kFourLines[] =
    "Erzeuge Datenbank...\nErzeuge Tabellen...\nErzeuge Trigger...\nFüge Grunddaten ein\n";

// Records what the program does with its connection; can be told where to fail.
struct Recorder {
  // The parameter list of each factory call, and each open, close and exec in order.
  std::vector<Args> created;
  std::vector<std::string> events;
  // -1 never matches, since the count of opens starts at 0.
  int failOpen = -1;     // number of the open() call that fails (0-based)
  std::string failExec;  // statements containing this are rejected
  bool loseConnectionOnFail = false;
};

class FakeConnection : public vyndb::Connection {
 public:
  FakeConnection(Args params, Recorder& r) : Connection(std::move(params)), r_(r) {}
  void open() override {
    std::string joined;
    // Logged as "open " followed by the parameters joined with "|", which lets tests compare the
    // full settings in their order.
    for (const auto& p : params()) joined += (joined.empty() ? "" : "|") + p;
    r_.events.push_back("open " + joined);
    // The comparison uses the count before the increment, so failOpen 0 fails the first open and
    // connected_ stays false.
    if (opens_++ == r_.failOpen) throw vyndb::MariaDBError("Access denied for user");
    connected_ = true;
  }
  void close() override {
    r_.events.push_back("close");
    connected_ = false;
  }
  bool connected() const override { return connected_; }
  void execSQL(const std::string& sql) override {
    r_.events.push_back("exec " + sql);
    if (!r_.failExec.empty() && sql.find(r_.failExec) != std::string::npos) {
      // Like the real layer, a lost connection still counts as connected; the error says it.
      if (r_.loseConnectionOnFail) throw vyndb::MariaDBError("lost: " + r_.failExec, 2013, true);
      throw vyndb::MariaDBError("rejected: " + r_.failExec, 1064);
    }
  }
  std::unique_ptr<vyndb::Query> createQuery(const std::string&) override {
    // The program only executes statements and never queries.
    throw vyndb::DatabaseError("no queries here");
  }

 private:
  Recorder& r_;
  int opens_ = 0;
  bool connected_ = false;
};

struct RunResult {
  std::string output;
  std::vector<int> pauses;
  int exitCode = -1;
};

RunResult RunProgram(const Args& args, const erstanlage::ConnectionFactory& factory) {
  // Each call replaces the command line of the test before.
  toolkit::SetCommandLine(args, erstanlage::kErstanlageSwitches);
  RunResult result;
  std::ostringstream out;
  result.exitCode = erstanlage::RunErstanlage(
      out, [&](int ms) { result.pauses.push_back(ms); }, factory);
  result.output = out.str();
  return result;
}

erstanlage::ConnectionFactory FakeFactory(Recorder& r) {
  // Captures the Recorder by reference, so it must outlive the run; each test keeps it on its own
  // stack.
  return [&r](Args params) {
    r.created.push_back(params);
    return std::make_unique<FakeConnection>(std::move(params), r);
  };
}

std::size_t StatementCount(const char* script) {
  return erstanlage::SplitScript(*erstanlage::FindScript(script)).size();
}

TEST(Erstanlage, RunSequenceWithConnectionSettingsInOrder) {
  Recorder r;
  RunResult result = RunProgram({"-mdbpass", "geheim", "-mdbport", "3307"}, FakeFactory(r));
  EXPECT_EQ(result.output, kFourLines);
  EXPECT_TRUE(result.pauses.empty());
  EXPECT_EQ(result.exitCode, 0);
  ASSERT_EQ(r.created.size(), 1u);
  // A single connection is created, at first with only the driver setting.
  EXPECT_EQ(r.created[0], Args{"DriverID=MySQL"});
  const std::string settings =
      "Server=127.0.0.1|User_Name=root|UseSSL=True|Password=geheim|DriverID=MySQL|Port=3307|"
      "CharacterSet=utf8";
  ASSERT_GE(r.events.size(), 4u);
  EXPECT_EQ(r.events[0], "open " + settings);
  EXPECT_EQ(r.events[1],
            "exec CREATE DATABASE VOVud CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;");
  EXPECT_EQ(r.events[2], "close");
  EXPECT_EQ(r.events[3], "open " + settings + "|Database=VOVud");
  // Then every statement of the three scripts in order, nothing else.
  std::vector<std::string> expected(r.events.begin(), r.events.begin() + 4);
  // Upper-case names work because FindScript ignores case.
  for (const char* name : {"DDL", "TRIGGER", "DEFAULT"}) {
    for (const auto& s : erstanlage::SplitScript(*erstanlage::FindScript(name))) {
      expected.push_back("exec " + s);
    }
  }
  EXPECT_EQ(r.events, expected);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // With null nothing is set. The destructor unsets the variable either way, so a later case
    // does not see it.
    if (value) setenv(name, value, 1);
  }
  ~ScopedEnv() { unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
};

struct SwitchCase {
  Args args;
  std::string settings;               // the settings of the second opening
  const char* envPassword = nullptr;  // VYN_MDBPASS
};

// Lets a failing case print its expected settings instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.settings; }

class ErstanlageSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ErstanlageSwitches, FillConnectionSettings) {
  ScopedEnv env("VYN_MDBPASS", GetParam().envPassword);
  Recorder r;
  RunResult result = RunProgram(GetParam().args, FakeFactory(r));
  EXPECT_EQ(result.output, kFourLines);
  EXPECT_EQ(result.exitCode, 0);
  ASSERT_GE(r.events.size(), 4u);
  // Event 3 is the second open, the one that names the new database.
  EXPECT_EQ(r.events[3], "open " + GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErstanlageSwitches,
    ::testing::Values(
        SwitchCase{{},
                   "Server=127.0.0.1|User_Name=root|UseSSL=True|Password=|DriverID=MySQL|"
                   "Port=3306|CharacterSet=utf8|Database=VOVud"},
        SwitchCase{{"-mdbport", "3307", "-MDBSERVER", "db.local", "/mdbdb:Test", "-mdbuser",
                    "admin", "-mdbpass", "p:w"},
                   "Server=db.local|User_Name=admin|UseSSL=True|Password=p:w|DriverID=MySQL|"
                   "Port=3307|CharacterSet=utf8|Database=Test"},
        // A value that begins with a switch character is the value, not the next switch.
        SwitchCase{{"-mdbport:$0CEB", "-mdbpass", "-mdbuser"},
                   "Server=127.0.0.1|User_Name=root|UseSSL=True|Password=-mdbuser|"
                   "DriverID=MySQL|Port=3307|CharacterSet=utf8|Database=VOVud"},
        SwitchCase{{"-mdbuser"},
                   "Server=127.0.0.1|User_Name=|UseSSL=True|Password=|DriverID=MySQL|"
                   "Port=3306|CharacterSet=utf8|Database=VOVud"},
        SwitchCase{{},
                   "Server=127.0.0.1|User_Name=root|UseSSL=True|Password=-aus der Umgebung|"
                   "DriverID=MySQL|Port=3306|CharacterSet=utf8|Database=VOVud",
                   "-aus der Umgebung"},
        SwitchCase{{"-mdbpass", "vom Schalter"},
                   "Server=127.0.0.1|User_Name=root|UseSSL=True|Password=vom Schalter|"
                   "DriverID=MySQL|Port=3306|CharacterSet=utf8|Database=VOVud",
                   "aus der Umgebung"}));

struct RefusedSwitchCase {
  Args args;
  std::string line;  // the error line
};

void PrintTo(const RefusedSwitchCase& c, std::ostream* os) { *os << c.line; }

const std::string kBadDatabaseName =
    "ESwitchError: Wert für Parameter -mdbdb ist kein gültiger Datenbankname (erlaubt sind bis "
    "zu 64 Buchstaben a bis z, Ziffern, _ und $)";

class ErstanlageRefusedSwitches : public ::testing::TestWithParam<RefusedSwitchCase> {};

TEST_P(ErstanlageRefusedSwitches, EndWithExitCodeOneBeforeAnyConnection) {
  Recorder r;
  RunResult result = RunProgram(GetParam().args, FakeFactory(r));
  EXPECT_EQ(result.output, GetParam().line + "\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  // Run creates the connection before it reads the switches, so created has one entry. No open or
  // exec happens, though, so events stays empty.
  EXPECT_TRUE(r.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErstanlageRefusedSwitches,
    ::testing::Values(
        RefusedSwitchCase{{"-mdbport", "3307", "stray"},
                          "ESwitchError: Unbekanntes Argument \"stray\": weder ein Schalter noch "
                          "der Wert eines Schalters"},
        // Misspelt: "-mdbdbb" is -mdbdb with the value "b", so the name after it is left over.
        RefusedSwitchCase{{"-mdbdbb", "VOVud_test"},
                          "ESwitchError: Unbekanntes Argument \"VOVud_test\": weder ein Schalter "
                          "noch der Wert eines Schalters"},
        RefusedSwitchCase{{"-mdbport", "0"},
                          "ESwitchError: Wert für Parameter -mdbport ist kein gültiger Port (0; "
                          "erlaubt sind 1 bis 65535)"},
        RefusedSwitchCase{{"-mdbport:65536"},
                          "ESwitchError: Wert für Parameter -mdbport ist kein gültiger Port "
                          "(65536; erlaubt sind 1 bis 65535)"},
        RefusedSwitchCase{{"-mdbpass", "a", "-mdbpassfile", "/root/pw"},
                          "ESwitchError: Die Schalter -mdbpass und -mdbpassfile schließen "
                          "einander aus"},
        // Names that would add clauses to CREATE DATABASE, and an empty one.
        RefusedSwitchCase{{"-mdbdb", "VOVud CHARACTER SET latin1 --"}, kBadDatabaseName},
        RefusedSwitchCase{{"-mdbdb", "x`; DROP DATABASE mysql"}, kBadDatabaseName},
        RefusedSwitchCase{{"-mdbdb:"}, kBadDatabaseName}));

// Each switch of the table given twice, in two spellings and with two values (a flag without):
// refused before any connection, since neither value can be taken for granted.
class ErstanlageRepeatedSwitches : public ::testing::TestWithParam<toolkit::SwitchDef> {};

TEST_P(ErstanlageRepeatedSwitches, EndWithExitCodeOneBeforeAnyConnection) {
  const std::string name(GetParam().name);
  Recorder r;
  // The plain spelling and the "/name:value" spelling count as the same switch.
  const RunResult result =
      RunProgram({"-" + name, "VOVud", "/" + name + ":VOVud_Test"}, FakeFactory(r));
  EXPECT_EQ(result.output,
            "ESwitchError: Schalter -" + name + " mehrfach angegeben: bitte nur einmal angeben\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(r.events.empty());
}

INSTANTIATE_TEST_SUITE_P(EverySwitch, ErstanlageRepeatedSwitches,
                         ::testing::ValuesIn(erstanlage::kErstanlageSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Erstanlage, BadPortPrintsConversionErrorWithoutConnecting) {
  Recorder r;
  RunResult result = RunProgram({"-mdbport", "x"}, FakeFactory(r));
  // A value that is not a number is a conversion error, with its own class name in the line.
  EXPECT_EQ(result.output, "EConvertError: Wert für Parameter -mdbport ist kein Integer-Wert\n");
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(r.events.empty());
}

TEST(Erstanlage, FailedLoginPrintsOnlyTheErrorLine) {
  Recorder r;
  r.failOpen = 0;
  RunResult result = RunProgram({}, FakeFactory(r));
  // The first open fails, and "Erzeuge Datenbank..." is written only after it, so the error line
  // is the whole output.
  EXPECT_EQ(result.output, "EMariaDBError: Access denied for user\n");
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  EXPECT_EQ(result.exitCode, 1);
}

TEST(Erstanlage, FailedCreateDatabaseStopsAfterFirstLine) {
  Recorder r;
  r.failExec = "CREATE DATABASE";
  RunResult result = RunProgram({}, FakeFactory(r));
  EXPECT_EQ(result.output, "Erzeuge Datenbank...\nEMariaDBError: rejected: CREATE DATABASE\n");
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  EXPECT_EQ(result.exitCode, 1);
  // Only the open and the failed CREATE DATABASE happen; no close, no scripts.
  EXPECT_EQ(r.events.size(), 2u);
}

TEST(Erstanlage, RejectedScriptStatementsAreSilent) {
  Recorder r;
  r.failExec = "INSERT INTO";
  RunResult result = RunProgram({}, FakeFactory(r));
  // Every rejected INSERT is counted by the runner and nothing is printed, so the output and the
  // exit code are those of a clean run.
  EXPECT_EQ(result.output, kFourLines);
  EXPECT_TRUE(result.pauses.empty());
  EXPECT_EQ(result.exitCode, 0);
}

TEST(Erstanlage, LostConnectionDuringScriptEndsTheRun) {
  Recorder r;
  r.failExec = "CREATE TABLE AAO (";
  r.loseConnectionOnFail = true;
  RunResult result = RunProgram({}, FakeFactory(r));
  EXPECT_EQ(result.output,
            "Erzeuge Datenbank...\nErzeuge Tabellen...\nEMariaDBError: lost: CREATE TABLE AAO (\n");
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  EXPECT_EQ(result.exitCode, 1);
  // The failed exec is the last event, so no statement ran after the lost connection.
  EXPECT_NE(r.events.back().find("CREATE TABLE AAO ("), std::string::npos) << r.events.back();
}

TEST(Erstanlage, OtherErrorsPrintAsException) {
  RunResult result = RunProgram({}, [](Args) -> std::unique_ptr<vyndb::Connection> {
    // An error that is neither a switch, conversion nor database error falls to the std::exception
    // branch.
    throw std::runtime_error("kein Speicher");
  });
  EXPECT_EQ(result.output, "Exception: kein Speicher\n");
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  EXPECT_EQ(result.exitCode, 1);
}

std::string ReadFile(const std::string& path) {
  // Read in binary mode, so carriage returns and the byte-order mark are compared exactly.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedScripts, FoundByNameWithoutCaseAndEqualToTheFiles) {
  const std::pair<const char*, const char*> scripts[] = {
      {"DDL", "DDL.sql"}, {"Trigger", "TRIGGER.sql"}, {"default", "DEFAULT.sql"}};
  for (auto [name, file] : scripts) {
    auto script = erstanlage::FindScript(name);
    ASSERT_TRUE(script) << name;
    EXPECT_EQ(*script, ReadFile(std::string(SQL_DIR) + "/" + file)) << name;
  }
  EXPECT_TRUE(erstanlage::FindScript("ddl"));
  // Names are taken without an extension, and an empty name finds nothing.
  EXPECT_FALSE(erstanlage::FindScript("DDL.sql"));
  EXPECT_FALSE(erstanlage::FindScript(""));
  // The byte-order mark of DEFAULT never reaches a statement.
  auto first = erstanlage::SplitScript(*erstanlage::FindScript("default")).front();
  // rfind(x, 0) returns 0 only when the text starts with x.
  EXPECT_NE(first.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(StatementCount("DDL"), 159u);  // 145 tables, 12 indexes, 2 inserts
  EXPECT_EQ(StatementCount("TRIGGER"), 12u);
}

// The whole program against a real server, in this process so that the pause is not waited for.
class ErstanlageServer : public ::testing::TestWithParam<int> {
 protected:
  // Runs after failures too and uses a fresh connection to the same port, so no test database is
  // left behind.
  void TearDown() override { testprobe::MariaDb(GetParam()).Exec("DROP DATABASE IF EXISTS " + db); }
  std::string db = testprobe::UniqueName("et_test_prog");
};

TEST_P(ErstanlageServer, CreatesDatabaseThenRefusesSecondRun) {
  const Args args{"-mdbpass", "QXW", "-mdbport", std::to_string(GetParam()), "-mdbdb", db};
  auto real = [](Args params) { return vyndb::Connection::Create(std::move(params)); };
  RunResult first = RunProgram(args, real);
  EXPECT_EQ(first.output, kFourLines);
  EXPECT_TRUE(first.pauses.empty());
  EXPECT_EQ(first.exitCode, 0);
  testprobe::MariaDb check(GetParam());
  EXPECT_EQ(check.Value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                        db + "'"),
            "145");

  // The database now exists, so CREATE DATABASE fails. The server's message becomes the error line
  // and no script runs.
  RunResult second = RunProgram(args, real);
  EXPECT_EQ(second.output, "Erzeuge Datenbank...\nEMariaDBError: Can't create database '" + db +
                               "'; database exists\n");
  EXPECT_EQ(second.pauses, std::vector<int>{3000});
  EXPECT_EQ(second.exitCode, 1);
}

TEST_P(ErstanlageServer, WrongPasswordPrintsServerError) {
  RunResult result =
      RunProgram({"-mdbpass", "falsch", "-mdbport", std::to_string(GetParam()), "-mdbdb", db},
                 [](Args p) { return vyndb::Connection::Create(std::move(p)); });
  // Only the start is checked; the server adds more to the message after the user name.
  EXPECT_EQ(result.output.rfind("EMariaDBError: Access denied for user 'root'", 0), 0u)
      << result.output;
  EXPECT_EQ(result.pauses, std::vector<int>{3000});
  EXPECT_EQ(result.exitCode, 1);
}

// Each server test runs once per port in kPorts.
INSTANTIATE_TEST_SUITE_P(Servers, ErstanlageServer, ::testing::ValuesIn(testprobe::kPorts));

// The built executable: its output and exit code, with the real pause.
struct Process {
  std::string output;
  int exitCode = -1;
};

Process RunExecutable(const std::string& arguments) {
  Process p;
  // The arguments go through the shell unquoted, so they are split at spaces. Only standard output
  // is read.
  FILE* pipe = popen((std::string(ERSTANLAGE_EXE) + " " + arguments).c_str(), "r");
  if (!pipe) return p;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) p.output.append(buffer, n);
  int status = pclose(pipe);
  // exitCode stays -1 when popen fails or the process does not end normally.
  if (WIFEXITED(status)) p.exitCode = WEXITSTATUS(status);
  return p;
}

TEST(ErstanlageExecutable, CreatesDatabaseAndExitsWithZero) {
  std::string db = testprobe::UniqueName("et_test_exe");
  const int port = testservers::kMariaDbPort;
  Process p = RunExecutable("-mdbpass QXW -mdbport " + std::to_string(port) + " -mdbdb " + db);
  testprobe::MariaDb check(port);
  std::string tables = check.Value(
      "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + db + "'");
  // The table count is read and the database dropped before any check, so nothing is left behind.
  check.Exec("DROP DATABASE IF EXISTS " + db);
  EXPECT_EQ(p.output, kFourLines);
  EXPECT_EQ(p.exitCode, 0);
  EXPECT_EQ(tables, "145");
}

TEST(ErstanlageExecutable, CarriesTheProjectVersion) {
  EXPECT_EQ(toolkit::FileVersion(ERSTANLAGE_EXE), "2023.1.0.55");
}

TEST(ErstanlageExecutable, BadPortExitsWithOneAfterErrorLine) {
  // The bad port ends the run before any connection, so the server switch is never used. The
  // executable really pauses before it exits.
  Process p = RunExecutable("-mdbport x -mdbserver 192.0.2.1");
  EXPECT_EQ(p.output, "EConvertError: Wert für Parameter -mdbport ist kein Integer-Wert\n");
  EXPECT_EQ(p.exitCode, 1);
}

}  // namespace
