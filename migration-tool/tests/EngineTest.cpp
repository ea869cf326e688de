// The engine in this process, to look at its target connection after a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "Harness.h"
#include "mdlDatenumzug.h"
#include "toolkit/CommandLineTools.h"

class TDatenumzugProbe {
 public:
  static std::int64_t ForeignKeyChecks(TDatenumzug& engine) {
    // @@foreign_key_checks is a session variable, so it must be read on the engine's own conMDB
    // connection. A fresh connection would show its own setting instead.
    auto query = engine.conMDB->createQuery("SELECT @@foreign_key_checks AS fk");
    query->open();
    const std::int64_t value = query->fieldByName("fk").asInt64();
    query->close();
    return value;
  }
};

namespace {

using harness::FirebirdDb;
using harness::MariaDb;
using harness::UniqueName;

const std::string kSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    "CREATE TABLE U (CODE INTEGER);\n"
    "INSERT INTO U VALUES (1);\n";

const std::string kTarget =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n";

// Both after a failed and after a successful copy the target's foreign key checks are on.
TEST(Engine, ForeignKeyChecksAreOnAgainAfterTheCopy) {
  // Engine console output goes to a temporary file for the test. It is set back to stdout before
  // that file is closed.
  std::FILE* console = std::tmpfile();
  SetConsoleOutput(console, false);
  FirebirdDb source(UniqueName("dz_fk"), kSource);
  // Each pass builds a new target, so the refused row of the first pass does not affect the
  // second.
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "failed copy" : "successful copy");
    // The check constraint refuses the source row.
    MariaDb target(testservers::kMariaDbPort, UniqueName("dz_fk"),
                   kTarget + (fail ? "CREATE TABLE U (CODE INT CHECK (CODE > 1));\n"
                                   : "CREATE TABLE U (CODE INT);\n"));
    std::vector<std::string> args = harness::DbArgs(source, target);
    // Engine reads its switches from the process command line, so they must be set before it is
    // built and run.
    toolkit::SetCommandLine(args, kDatenumzugSwitches);
    TDatenumzug engine;
    if (fail) {
      EXPECT_THROW(engine.Execute(), EMessengerError);
      // After the failure, the target's DBNAME still reads 'VAZIZO', while a finished copy reads
      // 'VYN4MDB'.
      EXPECT_EQ(target.Value("SELECT WERT FROM OPTIONEN WHERE NAME='DBNAME'"), "VAZIZO");
    } else {
      EXPECT_NO_THROW(engine.Execute());
      EXPECT_EQ(target.Value("SELECT WERT FROM OPTIONEN WHERE NAME='DBNAME'"), "VYN4MDB");
    }
    // Checked after both the throwing and the normal run.
    EXPECT_EQ(TDatenumzugProbe::ForeignKeyChecks(engine), 1);
  }
  SetConsoleOutput(stdout, false);
  std::fclose(console);
}

}  // namespace
