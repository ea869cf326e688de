// Structure comparison and repair, run through the program against small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

// Runs the whole program through RunDatenumzug from a Firebird source to a MariaDB target built
// for each test, then checks its exit code, run log, report files and the target's columns and
// rows. The parametrized Structure suite creates its source from kSource once per suite, and the
// TEST_F tests of the same fixture reuse it. Each test builds its own uniquely named target from
// kTargetOptionen plus its own table A, so no run sees another's repairs. Source table A has
// columns that most targets' A lacks, and the source has further tables with and without rows that
// the target lacks.
const char* const kSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    "CREATE TABLE A (ID INTEGER NOT NULL, NAME VARCHAR(60), EXTRA VARCHAR(200), BIG BIGINT,\n"
    "  NN SMALLINT DEFAULT 0 NOT NULL, FIX CHAR(8), D DATE);\n"
    "INSERT INTO A VALUES (1, 'Name', 'Extra', 12345678901, 3, 'AB', '2023-05-06');\n"
    // 55 characters, the last 51 of them blanks.
    "INSERT INTO A VALUES (2, 'Lang' || LPAD('', 51, ' '), NULL, NULL, 0, NULL, NULL);\n"
    "CREATE TABLE MISSING1 (ID INTEGER);\n"
    "INSERT INTO MISSING1 VALUES (1);\n"
    "CREATE TABLE EMPTYONE (ID INTEGER);\n"
    "CREATE TABLE SPERRUNGENHEUTE (ID INTEGER);\n"
    "INSERT INTO SPERRUNGENHEUTE VALUES (1);\n"
    "CREATE TABLE BELEG (ID INTEGER);\n"
    "INSERT INTO BELEG VALUES (1);\n"
    "CREATE TABLE ORTE (ID INTEGER);\n";

// The target's OPTIONEN holds values that differ from the source's for the same names.
const char* const kTargetOptionen =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n";

struct StructureCase {
  const char* name;
  std::string targetA;  // definition of the target's table A
  std::vector<std::string> switches;
  int exitCode;
  std::vector<std::string> logLines;      // lines the run log must hold
  std::string lastLogLine;                // when not empty: the run log's last line
  std::vector<std::string> columnsAfter;  // target A's columns after the run, when not empty
};

class Structure : public ::testing::TestWithParam<StructureCase> {
 protected:
  // Created once for the whole suite and freed in TearDownTestSuite. The raw pointer stays null
  // outside the suite.
  static void SetUpTestSuite() { source_ = new FirebirdDb(UniqueName("dz_struct"), kSource); }
  static void TearDownTestSuite() {
    delete source_;
    source_ = nullptr;
  }
  static FirebirdDb* source_;
};
FirebirdDb* Structure::source_ = nullptr;

TEST_P(Structure, ComparesAndRepairsAsSwitched) {
  const StructureCase& c = GetParam();
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_struct"),
                 std::string(kTargetOptionen) + c.targetA);
  // The case's switches follow the connection arguments.
  std::vector<std::string> args = harness::DbArgs(*source_, target);
  args.insert(args.end(), c.switches.begin(), c.switches.end());
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.Log();
  for (const std::string& line : c.logLines) {
    EXPECT_TRUE(run.LogHas(line)) << line << "\n" << run.Log();
  }
  // An empty lastLogLine leaves the last line unchecked.
  if (!c.lastLogLine.empty()) {
    EXPECT_EQ(run.LastLogLine(), c.lastLogLine);
  }
  if (!c.columnsAfter.empty()) {
    // Rows returns each row as tab-separated fields. The expected lists show a nullable column
    // without a given default as NULL and a text default in quotes.
    EXPECT_EQ(
        target.Rows("SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, IFNULL(COLUMN_DEFAULT,'-') "
                    "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
                    target.name() + "' AND TABLE_NAME='A' ORDER BY ORDINAL_POSITION"),
        c.columnsAfter);
  }
}

// Target A lacks EXTRA, BIG, NN and FIX from the source, and its NAME has the source's width of
// 60.
const std::string kTargetA = "CREATE TABLE A (ID INT, NAME VARCHAR(60), D DATE);\n";

// TargetTableMissingInSource ends with exit code 1 despite -ignoreerrors. TypeMismatch compares a
// DATE with an INT, both of size 4. A NAME of 50 against 60 is only reported without a switch, and
// is widened with -fixstructure. With -fixmissingcolumns, each source-only column is added with
// its size, NOT NULL and default. The last lambda names each instantiated test by the case's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Structure,
    ::testing::Values(
        StructureCase{"TargetTableMissingInSource",
                      kTargetA + "CREATE TABLE ZZZ (ID INT);\n",
                      {"-ignoreerrors"},
                      1,
                      {},
                      "[ERR]  Abbruch: Tabelle ZZZ konnte in der Firebird-Datenbank nicht gefunden "
                      "werden!",
                      {}},
        StructureCase{"TypeMismatch",
                      "CREATE TABLE A (ID INT, NAME VARCHAR(60), D INT);\n",
                      {},
                      1,
                      {},
                      "[ERR]  Abbruch: [ERR]  Tabelle A Spalte D Datentypen stimmen nicht überein: "
                      "FDB = ftDate (4) <> ftInteger (4) = MDB !",
                      {}},
        StructureCase{
            "NarrowColumnReported",
            "CREATE TABLE A (ID INT, NAME VARCHAR(50), D DATE);\n",
            {},
            1,
            {"[ERR]  Tabelle A Spalte NAME Feldgröße der MDB ist kleiner als in der FDB."},
            "[ERR]  Abbruch: [ERR]  Tabelle A Spalte NAME Feldgröße der MDB ist kleiner "
            "als in der FDB.",
            {}},
        StructureCase{
            "NarrowColumnWidened",
            "CREATE TABLE A (ID INT, NAME VARCHAR(50) NOT NULL DEFAULT 'x', D DATE);\n",
            {"-fixstructure", "-debug"},
            0,
            {"Tabelle A Spalte NAME: FDB ftString (60) --- MDB ftWideString (50)",
             "Tabelle A Spalte NAME Feldgröße der MDB wird automatisch angepasst, da diese "
             "kleiner als in der FDB ist."},
            "",
            // Only the width changes: NOT NULL and the default stay.
            {"ID\tint(11)\tYES\tNULL", "NAME\tvarchar(60)\tNO\t'x'", "D\tdate\tYES\tNULL"}},
        StructureCase{
            "MissingColumnsAdded",
            kTargetA,
            {"-fixmissingcolumns", "-debug"},
            0,
            {"Migriere Datenbankstruktur für Tabelle \"A.EXTRA\"", "Feldtyp 37 \"A.EXTRA\"",
             "==> ALTER TABLE `A` ADD `EXTRA` VARCHAR (200);", "Feldtyp 7 \"A.NN\"",
             "==> ALTER TABLE `A` ADD `NN` SMALLINT NOT NULL DEFAULT 0;",
             "==> ALTER TABLE `A` ADD `FIX` CHAR (8);",
             "Migriere Datenbankstruktur für Tabelle \"A.BIG\"", "Feldtyp 16 \"A.BIG\"",
             "==> ALTER TABLE `A` ADD `BIG` BIGINT;",
             "[OK]  Aktualisieren der Datenbankversion abgeschlossen"},
            "",
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Structure, MissingColumnsGetTheSourceDefinition) {
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_struct"),
                 std::string(kTargetOptionen) + kTargetA);
  std::vector<std::string> args = harness::DbArgs(*source_, target);
  args.push_back("-fixmissingcolumns");
  args.push_back("-ignoreerrors");
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, 0) << run.Log();
  // Ordered by name, so the test does not depend on where the added columns land.
  const auto columns = target.Rows(
      "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, IFNULL(COLUMN_DEFAULT,'-') FROM "
      "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
      target.name() + "' AND TABLE_NAME='A' ORDER BY COLUMN_NAME");
  EXPECT_EQ(columns,
            (std::vector<std::string>{"BIG\tbigint(20)\tYES\tNULL", "D\tdate\tYES\tNULL",
                                      "EXTRA\tvarchar(200)\tYES\tNULL", "FIX\tchar(8)\tYES\tNULL",
                                      "ID\tint(11)\tYES\tNULL", "NAME\tvarchar(60)\tYES\tNULL",
                                      "NN\tsmallint(6)\tNO\t0"}));
  // The added columns are filled by the copy.
  EXPECT_EQ(
      target.Value("SELECT CONCAT_WS('|', ID, NAME, EXTRA, BIG, NN, FIX, D) FROM A WHERE ID = 1"),
      "1|Name|Extra|12345678901|3|AB|2023-05-06");
}

// The copy judges a widened column by the width that the repair gave it: the blanks that the old
// width could not hold arrive, and nothing is reported as changed by the target type.
TEST_F(Structure, WidenedColumnIsCopiedAtItsNewWidth) {
  // NAME is 50 wide, too narrow for the 55 characters of source row 2.
  MariaDb target(
      testservers::kMariaDbPort, UniqueName("dz_struct"),
      std::string(kTargetOptionen) + "CREATE TABLE A (ID INT, NAME VARCHAR(50), D DATE);\n");
  std::vector<std::string> args = harness::DbArgs(*source_, target);
  args.push_back("-fixstructure");
  args.push_back("-ignoreerrors");
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, 0) << run.Log();
  // All 55 characters of row 2 arrived, trailing blanks included, because the repair widened NAME
  // to 60 before the copy.
  EXPECT_EQ(target.Value("SELECT CHAR_LENGTH(NAME) FROM A WHERE ID = 2"), "55");
  // The counter line in the report shows zero values changed by the target type.
  EXPECT_NE(run.File("Datenumzug_Abgewiesen.log").find("vom Zieltyp geänderte Werte: 0 in 0"),
            std::string::npos)
      << run.File("Datenumzug_Abgewiesen.log");
}

TEST_F(Structure, MissingColumnRefusalEndsTheRun) {
  // The target's rows have no room left for another column.
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_struct"),
                 std::string(kTargetOptionen) +
                     "CREATE TABLE A (ID INT, NAME VARCHAR(60), D DATE, PAD VARCHAR(16200));\n");
  std::vector<std::string> args = harness::DbArgs(*source_, target);
  args.push_back("-fixmissingcolumns");
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, 1);
  const std::string last = run.LastLogLine();
  // The run stops at the first added column, EXTRA. The server's refusal is carried into the final
  // log line after the statement's name.
  EXPECT_EQ(last.rfind("[ERR]  Abbruch: [ERR]  CopyTable \"A.EXTRA\": ", 0), 0u) << run.Log();
  EXPECT_NE(last.find("Row size too large"), std::string::npos) << last;
}

// ONLYT has no counterpart in the source, and -ignoreerrors does not let the run go on past that.
TEST_F(Structure, TargetColumnMissingInSourceEndsTheRunDespiteIgnoreErrors) {
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_struct"),
                 std::string(kTargetOptionen) +
                     "CREATE TABLE A (ID INT, NAME VARCHAR(60), D DATE, ONLYT INT);\n");
  std::vector<std::string> args = harness::DbArgs(*source_, target);
  args.push_back("-ignoreerrors");
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, 1);
  const std::string last = run.LastLogLine();
  EXPECT_EQ(last.rfind("[ERR]  Abbruch: ", 0), 0u) << last;
  EXPECT_NE(last.find("ONLYT"), std::string::npos) << last;
  // The table was emptied, no row got in, and the version was not written back.
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM A"), "0");
  // The absence of this log line shows that the version step never started.
  EXPECT_FALSE(run.LogHas("Aktualisieren der Datenbankversion ..."));
}

TEST_F(Structure, ReportNamesMissingAndDeprecatedTablesWithRows) {
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_struct"),
                 std::string(kTargetOptionen) + kTargetA);
  std::vector<std::string> args = harness::DbArgs(*source_, target);
  args.push_back("-debug");
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, 0) << run.Log();
  // The report lists MISSING1 as present only in the source and BELEG as a deprecated table with
  // rows, with CRLF line ends.
  EXPECT_EQ(run.File("Datenumzug_Tabellen.log"),
            "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
            "MariaDB:\r\n- MISSING1\r\n\r\nFolgende abgekündigte Tabellen in der "
            "Firebird-Datenbank enthalten noch Daten.\r\nDiese werden nicht automatisch in die "
            "MariaDB übernommen:\r\n- BELEG\r\n");
  // The console hint must appear as one unbroken run of lines; the two empty strings at the end
  // are its closing blank lines.
  const std::vector<std::string> hint = {
      "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der MariaDB:",
      "MISSING1",
      "Details können Sie in der Datei \"Datenumzug_Tabellen.log\" finden ...",
      "Bei Fragen/Problemen wenden Sie sich bitte an den VYN-Support.",
      "",
      "In der Firebird-Datenbank sind abgekündigte Tabellen mit Daten vorhanden.",
      "Diese werden nicht automatisch in die MariaDB übernommen.",
      "Details können Sie in der Datei \"Datenumzug_Tabellen.log\" finden ...",
      "Bei Fragen/Problemen wenden Sie sich bitte an den VYN-Support.",
      "",
      ""};
  const auto lines = run.LogLines();
  auto at = std::search(lines.begin(), lines.end(), hint.begin(), hint.end());
  EXPECT_NE(at, lines.end()) << run.Log();
  // BELEG appears in the report file only, never in the console log.
  EXPECT_EQ(run.Log().find("BELEG"), std::string::npos) << "deprecated names stay off the console";
  // Both lists hold every table of their side in name order, not in creation order.
  EXPECT_EQ(run.File("Datenumzug_FDBtables.log"),
            "A\r\nBELEG\r\nEMPTYONE\r\nMISSING1\r\nOPTIONEN\r\nORTE\r\nSPERRUNGENHEUTE\r\n");
  EXPECT_EQ(run.File("Datenumzug_MDBtables.log"), "A\r\nOPTIONEN\r\n");
  // Without a repair, the -debug comparison line shows NAME at 60 on both sides.
  EXPECT_TRUE(run.LogHas("Tabelle A Spalte NAME: FDB ftString (60) --- MDB ftWideString (60)"));
}

}  // namespace

// A source whose names and defaults would change the statements built from them, were they
// not quoted: the added column, the probes, the copy, the check and the proof must all take
// them as names and values only.
const char* const kHostileSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30) NOT NULL PRIMARY KEY, WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    "CREATE TABLE BENUTZER (ID INTEGER NOT NULL PRIMARY KEY, LOGINKEY VARCHAR(20),\n"
    "  \"MY COL\" VARCHAR(20), \"Q`X' INTO OUTFILE'P'#\" INTEGER, \"GRÖSSE:A\" INTEGER,\n"
    "  NOTIZ VARCHAR(60) DEFAULT '\\'' , DROP COLUMN LOGINKEY #');\n"
    "INSERT INTO BENUTZER VALUES (1, 'geheim', 'mein Wert', 7, 42, 'n');\n"
    "INSERT INTO BENUTZER (ID, LOGINKEY) VALUES (2, 'k2');\n"
    // A source-only table whose name would forge a line and clear the terminal.
    "CREATE TABLE \"NEU\n[OK]  X\x1b[2J\" (ID INTEGER);\n"
    "INSERT INTO \"NEU\n[OK]  X\x1b[2J\" VALUES (1);\n";

TEST(HostileNames, AreQuotedThroughoutTheRun) {
  FirebirdDb source(UniqueName("dz_hostile"), kHostileSource);
  // The target's BENUTZER lacks MY COL, GRÖSSE:A and NOTIZ, and has the column with backtick and
  // quotes, its backtick written doubled.
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_hostile"),
                 "CREATE TABLE OPTIONEN (NAME VARCHAR(30) PRIMARY KEY, WERT VARCHAR(100));\n"
                 "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
                 "CREATE TABLE BENUTZER (ID INT PRIMARY KEY, LOGINKEY VARCHAR(20),\n"
                 "  `Q``X' INTO OUTFILE'P'#` INT);\n");
  std::vector<std::string> args = harness::DbArgs(source, target);
  // With -fixmissingcolumns, the odd names and NOTIZ's default go through ALTER TABLE statements.
  args.push_back("-fixmissingcolumns");
  const RunResult run = RunDatenumzug(args);
  ASSERT_EQ(run.exitCode, 0) << run.Log();

  const std::string row =
      "SELECT CONCAT_WS('|', ID, LOGINKEY, `MY COL`, `Q``X' INTO OUTFILE'P'#`, `GRÖSSE:A`, "
      "NOTIZ = 'n') FROM BENUTZER ORDER BY ID";
  // CONCAT_WS skips NULLs, so row 2 shows only ID, LOGINKEY and its NOTIZ test: 0, because it
  // holds the source default and not 'n'.
  EXPECT_EQ(target.Rows(row), (std::vector<std::string>{"1|geheim|mein Wert|7|42|1", "2|k2|0"}));
  // The default arrived as the same text, not as a statement part: row 2 has it from the
  // source, row 3 from the target's new column. (Compared by the server, since the client's
  // tab-separated output escapes the backslash.)
  target.Exec("INSERT INTO BENUTZER (ID) VALUES (3)");
  EXPECT_EQ(target.Value("SELECT GROUP_CONCAT(ID) FROM BENUTZER WHERE NOTIZ = "
                         "CONCAT(CHAR(92), ''' , DROP COLUMN LOGINKEY #')"),
            "2,3");
  target.Exec("DELETE FROM BENUTZER WHERE ID = 3");

  // The source-only table's name reaches the report with its line break and ESC written as
  // escapes.
  EXPECT_EQ(run.File("Datenumzug_Tabellen.log"),
            "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
            "MariaDB:\r\n- NEU\\n[OK]  X\\x1b[2J\r\n\r\n");
  EXPECT_NE(run.Log().find("NEU\\n[OK]  X\\x1b[2J"), std::string::npos) << run.Log();
  // The raw escape sequence never reaches the program's output.
  EXPECT_EQ(run.output.find("\x1b[2J"), std::string::npos);
  // The run log and the table report are owner-only, as TReportFile creates them.
  for (const char* file : {"Datenumzug.log", "Datenumzug_Tabellen.log"}) {
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(run.dir) / file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
  }

  // Checking and verifying the copy must also succeed with these names and values; on failure the
  // proof report is printed as well.
  for (const char* mode : {"-check", "-verify"}) {
    std::vector<std::string> again = harness::DbArgs(source, target);
    again.push_back(mode);
    const RunResult second = RunDatenumzug(again);
    EXPECT_EQ(second.exitCode, 0) << mode << "\n"
                                  << second.Log() << second.File("Datenumzug_Nachweis.log");
  }
}
