// The row copy: value rules, quick mode, refused rows and what a failure leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

// 150 rows 1..150 in table Q.
const std::string kSourceQ =
    "CREATE TABLE Q (ID INTEGER);\n"
    "SET TERM ^;\n"
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 150) DO BEGIN "
    "INSERT INTO Q VALUES (:I); I = I + 1; END END^\n"
    "SET TERM ;^\n";

const std::string kSourceValues =
    "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(20), FIX CHAR(10),\n"
    "  MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0, D DATE, TS TIMESTAMP,\n"
    "  DBL DOUBLE PRECISION, N SMALLINT, SRCONLY VARCHAR(5));\n"
    "INSERT INTO T VALUES (10, 'äöüß', 'AB', 'langer Text äö', x'00FF10', '2023-01-02',\n"
    "  '2023-01-02 03:04:05', 1.5, 7, 'x');\n"
    "INSERT INTO T VALUES (20, '   ', NULL, ' \t ', NULL, NULL, NULL, NULL, NULL, NULL);\n"
    "INSERT INTO T VALUES (30, ' x ', ' y', ' m ', NULL, NULL, NULL, 0, 0, NULL);\n"
    "INSERT INTO T VALUES (40, '', NULL, '', NULL, NULL, NULL, NULL, NULL, NULL);\n"
    // Binary content of low byte values only is content, not blanks.
    "INSERT INTO T VALUES (50, 'z', NULL, NULL, x'000A20', NULL, NULL, NULL, NULL, NULL);\n"
    "CREATE TABLE LEER (ID INTEGER);\n";

const std::string kTargetValues =
    "CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, TXT VARCHAR(20), FIX VARCHAR(10),\n"
    "  MEMO LONGTEXT, BIN MEDIUMBLOB, D DATE, TS DATETIME, DBL DOUBLE, N SMALLINT);\n"
    "INSERT INTO T (TXT) VALUES ('Vorgabe');\n"
    "CREATE TABLE LEER (ID INT);\n"
    "INSERT INTO LEER VALUES (1);\n"
    "CREATE TABLE Q (ID INT);\n";

class Transfer : public ::testing::TestWithParam<int> {};

RunResult RunIgnoringErrors(const FirebirdDb& source, const MariaDb& target) {
  std::vector<std::string> args = harness::DbArgs(source, target);
  args.push_back("-ignoreerrors");
  return RunDatenumzug(args);
}

TEST_P(Transfer, BindsValuesByTheirCategory) {
  FirebirdDb source(UniqueName("dz_copy"), kSourceOptionen + kSourceValues + kSourceQ);
  MariaDb target(GetParam(), UniqueName("dz_copy"), kTargetOptionen + kTargetValues);
  // The CHAR column meets a VARCHAR column (a category mismatch that -ignoreerrors lets pass).
  const RunResult run = RunIgnoringErrors(source, target);
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_EQ(target.Rows("SELECT ID, TXT, FIX, MEMO, HEX(BIN), D, TS, DBL, N FROM T ORDER BY ID"),
            (std::vector<std::string>{
                "10\täöüß\tAB\tlanger Text äö\t00FF10\t2023-01-02\t2023-01-02 03:04:05\t1.5\t7",
                "20\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                "30\t x \t y\t m \tNULL\tNULL\tNULL\t0\t0",
                "40\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                "50\tz\tNULL\tNULL\t000A20\tNULL\tNULL\tNULL\tNULL",
            }));
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM LEER"), "0");
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM Q"), "150");
  EXPECT_EQ(target.Rows("SELECT WERT FROM OPTIONEN ORDER BY NAME"),
            (std::vector<std::string>{"VYN4MDB", "2022.00.00"}));
  // Empty source table: only its first progress text.
  EXPECT_NE(run.output.find("[     /     ] Bearbeite Tabelle LEER ..."), std::string::npos);
  EXPECT_EQ(run.output.find("Bearbeite Tabelle LEER ...\r["), std::string::npos);
}

TEST_P(Transfer, QuickModeCopiesHundredRowsAndShowsTheFullCount) {
  FirebirdDb source(UniqueName("dz_quick"), kSourceOptionen + kSourceQ);
  MariaDb target(GetParam(), UniqueName("dz_quick"),
                 kTargetOptionen + "CREATE TABLE Q (ID INT);\n");
  std::vector<std::string> args = harness::DbArgs(source, target);
  args.push_back("-quick");
  const RunResult run = RunDatenumzug(args);
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM Q"), "100");
  EXPECT_NE(run.output.find("[  2/  2][  100/  150] Bearbeite Tabelle Q ..."), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("[  101/  150]"), std::string::npos);
  EXPECT_TRUE(run.LogHas("[OK]  Aktualisieren der Datenbankversion abgeschlossen"));
}

const std::string kSourceDuplicates = kSourceOptionen +
                                      "CREATE TABLE U (CODE INTEGER);\n"
                                      "INSERT INTO U VALUES (1);\n"
                                      "INSERT INTO U VALUES (2);\n"
                                      "INSERT INTO U VALUES (2);\n"
                                      "INSERT INTO U VALUES (3);\n";
const std::string kTargetDuplicates = kTargetOptionen + "CREATE TABLE U (CODE INT UNIQUE);\n";

TEST_P(Transfer, RefusedRowIsSkippedCountedAndNamedWithIgnoreErrors) {
  FirebirdDb source(UniqueName("dz_dup"), kSourceDuplicates);
  MariaDb target(GetParam(), UniqueName("dz_dup"), kTargetDuplicates);
  const RunResult run = RunIgnoringErrors(source, target);
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_EQ(target.Rows("SELECT CODE FROM U ORDER BY CODE"),
            (std::vector<std::string>{"1", "2", "3"}));

  // U has no primary key: its first column names the row.
  const std::string rejects = run.File("Datenumzug_Abgewiesen.log");
  EXPECT_EQ(rejects.rfind("Tabelle U; Zeile 3; CODE=2; Duplicate entry '2'", 0), 0u) << rejects;
  const std::string summary =
      "Abgewiesene Datensätze: 1 in 1 Tabellen; Tabellen mit abweichender Zeilenzahl: 0" +
      kNothingChanged;
  EXPECT_TRUE(rejects.ends_with("\r\n" + summary + "\r\n")) << rejects;
  EXPECT_EQ(std::count(rejects.begin(), rejects.end(), '\n'), 2) << rejects;
  // The wizard reads the same counts from the run's summary.
  const std::string counts = run.File("Datenumzug_Ergebnis.json");
  for (const char* member : {"\"run\": \"copy\",", "\"refusedRows\": 1,",
                             "\"tablesWithRefusedRows\": 1,", "\"tablesWithDifferentCount\": 0,",
                             "\"exitCode\": 0,", "\"report\": \"Datenumzug_Abgewiesen.log\""})
    EXPECT_NE(counts.find(member), std::string::npos) << member << "\n" << counts;

  // The run log names table and row before the server's text; the run ends on the summary.
  const std::vector<std::string> lines = run.LogLines();
  const auto named =
      std::find(lines.begin(), lines.end(), "Tabelle U, Zeile 3 (CODE=2) abgewiesen:");
  ASSERT_NE(named, lines.end()) << run.Log();
  EXPECT_EQ((named + 1)->rfind("[ERR]  Duplicate entry '2'", 0), 0u);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "[ERR]  " + summary);
  EXPECT_EQ(lines.back(),
            "[ERR]  Die Einzelheiten stehen in der Datei \"Datenumzug_Abgewiesen.log\" neben "
            "dem Programm.");
  EXPECT_TRUE(run.LogHas("[OK]  Aktualisieren der Datenbankversion abgeschlossen"));
}

TEST_P(Transfer, CleanRunWritesAnEmptySummary) {
  FirebirdDb source(UniqueName("dz_clean"), kSourceOptionen + kSourceQ);
  MariaDb target(GetParam(), UniqueName("dz_clean"),
                 kTargetOptionen + "CREATE TABLE Q (ID INT);\n");
  const RunResult run = RunDatenumzug(harness::DbArgs(source, target));
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_EQ(run.File("Datenumzug_Abgewiesen.log"),
            "Abgewiesene Datensätze: 0 in 0 Tabellen; Tabellen mit abweichender Zeilenzahl: 0" +
                kNothingChanged + "\r\n");
  EXPECT_EQ(run.LastLogLine(), "");
  EXPECT_FALSE(run.Log().find("Abgewiesene") != std::string::npos) << run.Log();
}

// A: copied first, then filled further by B's trigger, so it holds more rows than it should.
// EINSATZVERLAUF receives a journal row for every RUECKMELDUNGEN row while RUMINETB holds "1":
// those rows are expected and no difference. The option counts as the source gives it, copied
// before RUECKMELDUNGEN; what the target held before the copy does not count.
const std::string kSourceCounts = kSourceOptionen +
                                  "INSERT INTO OPTIONEN VALUES ('RUMINETB', '1');\n"
                                  "CREATE TABLE A (ID INTEGER);\n"
                                  "INSERT INTO A VALUES (1);\n"
                                  "CREATE TABLE B (ID INTEGER);\n"
                                  "INSERT INTO B VALUES (7);\n"
                                  "INSERT INTO B VALUES (8);\n"
                                  "CREATE TABLE EINSATZVERLAUF (ID INTEGER, EINTRAG VARCHAR(20));\n"
                                  "INSERT INTO EINSATZVERLAUF VALUES (1, 'alt');\n"
                                  "CREATE TABLE MASSNAHMEN (EINTRAG VARCHAR(20));\n"
                                  "INSERT INTO MASSNAHMEN VALUES ('m1');\n"
                                  "CREATE TABLE RUECKMELDUNGEN (EINTRAG VARCHAR(20));\n"
                                  "INSERT INTO RUECKMELDUNGEN VALUES ('r1');\n"
                                  "INSERT INTO RUECKMELDUNGEN VALUES ('r2');\n";
const std::string kTargetCounts =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00'),\n"
    "  ('RUMINETB', '1');\n"
    "CREATE TABLE A (ID INT);\n"
    "CREATE TABLE B (ID INT);\n"
    "CREATE TRIGGER B_A AFTER INSERT ON B FOR EACH ROW INSERT INTO A VALUES (NEW.ID);\n"
    "CREATE TABLE EINSATZVERLAUF (ID INT AUTO_INCREMENT PRIMARY KEY, EINTRAG VARCHAR(20));\n"
    // Empty, but its key counter has moved on: the copy starts it again all the same.
    "INSERT INTO EINSATZVERLAUF VALUES (40, 'weg');\n"
    "DELETE FROM EINSATZVERLAUF;\n"
    "CREATE TABLE MASSNAHMEN (EINTRAG VARCHAR(20));\n"
    "CREATE TABLE RUECKMELDUNGEN (EINTRAG VARCHAR(20));\n"
    "CREATE TRIGGER MASSNAHMEN_ETB AFTER INSERT ON MASSNAHMEN FOR EACH ROW\n"
    "  INSERT INTO EINSATZVERLAUF (EINTRAG) SELECT NEW.EINTRAG FROM OPTIONEN\n"
    "  WHERE NAME = 'RUMINETB' AND WERT = '1';\n"
    "CREATE TRIGGER RUECKMELDUNGEN_ETB AFTER INSERT ON RUECKMELDUNGEN FOR EACH ROW\n"
    "  INSERT INTO EINSATZVERLAUF (EINTRAG) SELECT NEW.EINTRAG FROM OPTIONEN\n"
    "  WHERE NAME = 'RUMINETB' AND WERT = '1';\n";

TEST_P(Transfer, TargetCountsAreComparedWithWhatTheyShouldHold) {
  FirebirdDb source(UniqueName("dz_count"), kSourceCounts);
  MariaDb target(GetParam(), UniqueName("dz_count"), kTargetCounts);
  const RunResult run = RunIgnoringErrors(source, target);
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  const std::vector<std::string> journal = {"1\talt", "2\tr1", "3\tr2"};
  EXPECT_EQ(target.Rows("SELECT ID, EINTRAG FROM EINSATZVERLAUF ORDER BY ID"), journal);
  EXPECT_TRUE(
      run.LogHas("[ERR]  Tabelle A enthält 3 Zeilen, erwartet: 1 (gelesen: 1, "
                 "abgewiesen: 0)"))
      << run.Log();
  EXPECT_EQ(run.File("Datenumzug_Abgewiesen.log"),
            "Tabelle A; Zeilen in der MariaDB: 3; erwartet: 1\r\n"
            "Abgewiesene Datensätze: 0 in 0 Tabellen; Tabellen mit abweichender Zeilenzahl: 1" +
                kNothingChanged + "\r\n");

  // Without -ignoreerrors a difference ends the run, after the copy. This second run over the
  // copy leaves the same journal: the option now stands in the target before MASSNAHMEN is
  // copied, and the journal's key counter has moved on.
  const RunResult strict = RunDatenumzug(harness::DbArgs(source, target));
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_EQ(target.Rows("SELECT ID, EINTRAG FROM EINSATZVERLAUF ORDER BY ID"), journal);
}

TEST_P(Transfer, RefusedRowEndsTheRunAndLeavesTheSourceMarks) {
  FirebirdDb source(UniqueName("dz_dup"), kSourceDuplicates);
  MariaDb target(GetParam(), UniqueName("dz_dup"), kTargetDuplicates);
  const RunResult run = RunDatenumzug(harness::DbArgs(source, target));
  EXPECT_EQ(run.exitCode, 1);
  std::string refused;
  for (const std::string& line : run.LogLines()) {
    if (line.rfind("[ERR]  Duplicate entry '2'", 0) == 0) refused = line;
  }
  ASSERT_FALSE(refused.empty()) << run.Log();
  EXPECT_EQ(run.LastLogLine(), "[ERR]  Abbruch: " + refused);
  EXPECT_NE(run.output.find("Fehler: [ERR]  Abbruch: " + refused), std::string::npos);
  EXPECT_FALSE(run.LogHas("Aktualisieren der Datenbankversion ..."));
  // OPTIONEN was copied before U failed, and its marks were not written back...
  EXPECT_EQ(target.Rows("SELECT WERT FROM OPTIONEN ORDER BY NAME"),
            (std::vector<std::string>{"VAZIZO", "4.9.14"}));
  EXPECT_EQ(target.Rows("SELECT CODE FROM U ORDER BY CODE"), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(run.File("Datenumzug_Abgewiesen.log")
                  .ends_with("\r\nAbgewiesene Datensätze: 1 in 1 Tabellen; Tabellen mit "
                             "abweichender Zeilenzahl: 0" +
                             kNothingChanged + "\r\n"));
  // ...so a second run ends at the target validation.
  const RunResult second = RunDatenumzug(harness::DbArgs(source, target));
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.LastLogLine(), "[ERR]  Abbruch: Datenbank fehlerhaft (DBNAME ungültig)");
}

// 2500 rows, so that several batches and a last short one are sent. Four of them are refused
// by the target, two inside one batch and one next to a batch's end: row 7 (text too long),
// row 1000 (code 999 again), row 1001 (NULL text) and row 2345 (code 1 again).
const std::string kSourceBatches =
    kSourceOptionen +
    "CREATE TABLE V (ID INTEGER, CODE INTEGER, TXT VARCHAR(20));\n"
    "SET TERM ^;\n"
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2500) DO BEGIN "
    "INSERT INTO V VALUES (:I, IIF(:I = 1000, 999, IIF(:I = 2345, 1, :I)), "
    "IIF(:I = 7, 'zu lang', IIF(:I = 1001, NULL, 'ok'))); I = I + 1; END END^\n"
    "SET TERM ;^\n";
const std::string kTargetBatches =
    kTargetOptionen + "CREATE TABLE V (ID INT, CODE INT UNIQUE, TXT VARCHAR(5) NOT NULL);\n";

class RefusedRows : public ::testing::TestWithParam<const char*> {};

// In batches as one by one: exactly the refused rows are left out and reported, in source order,
// with the server's text for that row; every other row is stored.
TEST_P(RefusedRows, ExactlyTheRefusedRowsAreLeftOut) {
  FirebirdDb source(UniqueName("dz_batch"), kSourceBatches);
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_batch"), kTargetBatches);
  std::vector<std::string> args = harness::DbArgs(source, target);
  args.push_back("-ignoreerrors");
  if (*GetParam()) args.push_back(GetParam());
  const RunResult run = RunDatenumzug(args);
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM V"), "2496");
  EXPECT_EQ(target.Value("SELECT GROUP_CONCAT(n ORDER BY n) FROM (SELECT seq AS n FROM "
                         "seq_1_to_2500) s WHERE n NOT IN (SELECT ID FROM V)"),
            "7,1000,1001,2345");
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM V WHERE CODE = ID AND TXT = 'ok'"), "2496");
  // The copy's error lines (the structure comparison reports the narrower TXT before).
  const std::vector<std::string> lines = run.LogLines();
  auto line = std::find(lines.begin(), lines.end(), "Migrieren der Daten ...");
  std::vector<std::string> errors;
  for (; line != lines.end() && *line != "[OK]  Migrieren der Daten abgeschlossen"; ++line) {
    if (line->rfind("[ERR]  ", 0) == 0) errors.push_back(*line);
  }
  const std::vector<std::string> expected = {"Data too long for column 'TXT'",
                                             "Duplicate entry '999'", "Column 'TXT' cannot be null",
                                             "Duplicate entry '1'"};
  ASSERT_EQ(errors.size(), expected.size()) << run.Log();
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
  // The end of the run counts them, and the reject file names each by its row. The CHAR
  // result of IIF pads 'ok' with blanks, which the narrower target column cuts: named as well.
  EXPECT_NE(std::find(line, lines.end(),
                      "[ERR]  Abgewiesene Datensätze: 4 in 1 Tabellen; Tabellen mit abweichender "
                      "Zeilenzahl: 0; nicht übernommene Spalten: 0; vom Zieltyp "
                      "geänderte Werte: 2496 in 1 Spalten; vom Trigger neu vergebene "
                      "Schlüssel: 0"),
            lines.end())
      << run.Log();
  const std::string rejects = run.File("Datenumzug_Abgewiesen.log");
  for (const char* row : {"; Zeile 7;", "; Zeile 1000;", "; Zeile 1001;", "; Zeile 2345;"})
    EXPECT_NE(rejects.find(row), std::string::npos) << row << "\n" << rejects;
}

INSTANTIATE_TEST_SUITE_P(BatchesAndRowByRow, RefusedRows, ::testing::Values("", "-zeilenweise"),
                         [](const auto& info) {
                           return std::string(*info.param ? "RowByRow" : "Batches");
                         });

// The identification rows lie beyond the first hundred rows of the source's OPTIONEN, so a
// quick run leaves the target without them.
const std::string kSourceLongOptionen =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "SET TERM ^;\n"
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 120) DO BEGIN "
    "INSERT INTO OPTIONEN VALUES ('OPT' || :I, 'x'); I = I + 1; END END^\n"
    "SET TERM ;^\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n";

struct VersionCase {
  const char* name;
  std::string targetExtra;  // added to the target's script
  int exitCode;
  std::vector<std::string> identification;  // DBNAME and DBVERSION rows afterwards
};

class VersionUpdate : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionUpdate, MissingIdentificationRowsAreInsertedOrTheRunFails) {
  const VersionCase& c = GetParam();
  FirebirdDb source(UniqueName("dz_ver"), kSourceLongOptionen);
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_ver"), kTargetOptionen + c.targetExtra);
  std::vector<std::string> args = harness::DbArgs(source, target);
  args.push_back("-quick");
  const RunResult run = RunDatenumzug(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.Log();
  EXPECT_EQ(target.Rows("SELECT NAME, WERT FROM OPTIONEN WHERE NAME IN ('DBNAME', 'DBVERSION') "
                        "ORDER BY NAME"),
            c.identification);
  EXPECT_EQ(run.LogHas("[OK]  Aktualisieren der Datenbankversion abgeschlossen"), c.exitCode == 0)
      << run.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionUpdate,
    ::testing::Values(VersionCase{"Inserted", "", 0, {"DBNAME\tVYN4MDB", "DBVERSION\t2022.00.00"}},
                      // A target that refuses the DBVERSION row: the failure ends the run.
                      VersionCase{"Refused",
                                  "DELIMITER //\nCREATE TRIGGER OPTIONEN_BI BEFORE INSERT ON "
                                  "OPTIONEN FOR EACH ROW IF NEW.NAME = 'DBVERSION' THEN SIGNAL "
                                  "SQLSTATE '45000' SET MESSAGE_TEXT = 'keine Version'; END IF//\n"
                                  "DELIMITER ;\n",
                                  1,
                                  {"DBNAME\tVYN4MDB"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A server that cannot take any more rows is no fault of the rows: the first refusal ends the
// run with one abort line, also under ignoreerrors, instead of a reject line per row.
TEST(ServerFault, AFullTableEndsTheRunWithOneAbortLine) {
  FirebirdDb source(UniqueName("dz_full"),
                    kSourceOptionen + kSourceQ + "ALTER TABLE Q ADD TXT VARCHAR(200);\n");
  for (const bool rowByRow : {false, true}) {
    SCOPED_TRACE(rowByRow ? "row by row" : "in batches");
    // A MEMORY table with MAX_ROWS takes a few dozen rows, also after TRUNCATE.
    MariaDb target(
        testservers::kMariaDbPort, UniqueName("dz_full"),
        kTargetOptionen + "CREATE TABLE Q (ID INT, TXT VARCHAR(200)) ENGINE=MEMORY MAX_ROWS=20;\n");
    std::vector<std::string> args = harness::DbArgs(source, target);
    args.push_back("-ignoreerrors");
    if (rowByRow) args.push_back("-zeilenweise");
    const RunResult run = RunDatenumzug(args);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = run.LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                              return line.find("is full") != std::string::npos;
                            }),
              1)
        << run.Log();
    EXPECT_EQ(run.LastLogLine().rfind("[ERR]  Abbruch: ", 0), 0u) << run.LastLogLine();
    EXPECT_NE(run.LastLogLine().find("The table 'Q' is full"), std::string::npos);
    EXPECT_EQ(run.File("Datenumzug_Abgewiesen.log").find("; Zeile "), std::string::npos);
    EXPECT_FALSE(run.LogHas("Aktualisieren der Datenbankversion ..."));
  }
}

INSTANTIATE_TEST_SUITE_P(BothServers, Transfer,
                         ::testing::Values(testservers::kMariaDbPort,
                                           testservers::kMariaDbLowerCasePort),
                         [](const auto& info) { return "Port" + std::to_string(info.param); });

}  // namespace
