// The check run before a copy and the proof after it, against the real servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

// The proof's difference lines of a report.
std::vector<std::string> DifferenceLines(const std::string& report) {
  std::vector<std::string> differences;
  for (const char* kind : {"Wert abweichend: ", "Fehlt im Ziel: ", "Nur im Ziel: ", "Verwaist: ",
                           "Nummerierung: ", "Nicht vergleichbar: "}) {
    for (const std::string& line : LinesStartingWith(report, kind)) differences.push_back(line);
  }
  return differences;
}

std::string LastLine(const std::string& report) {
  const std::string body = report.substr(0, report.size() - 2);
  return body.substr(body.rfind("\r\n") + 2);
}

// "Abgewiesen: K; ID=4; ..." -> 4
std::multiset<std::string> RefusedKeys(const std::string& report, const std::string& table) {
  std::multiset<std::string> keys;
  for (const std::string& line : LinesStartingWith(report, "Abgewiesen: " + table + "; ID=")) {
    const std::size_t begin = line.find("ID=") + 3;
    keys.insert(line.substr(begin, line.find(';', begin) - begin));
  }
  return keys;
}

const std::string kSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    "CREATE TABLE K (ID INTEGER, TXT VARCHAR(30), NN VARCHAR(10), NUM NUMERIC(9,3),\n"
    "  SI INTEGER, U VARCHAR(10), TS TIMESTAMP);\n"
    "INSERT INTO K VALUES (1, 'gut', 'x', 1.5, 1, 'a', '2020-01-01 10:00:00');\n"
    // Six characters into VARCHAR(5).
    "INSERT INTO K VALUES (2, 'zulang', 'x', 1, 1, NULL, NULL);\n"
    // Blanks only into a NOT NULL column: taken as they stand, not as NULL.
    "INSERT INTO K VALUES (3, 'gut', '   ', 1, 1, NULL, NULL);\n"
    "INSERT INTO K VALUES (4, 'gut', 'x', 1234.5, 1, NULL, NULL);\n"
    "INSERT INTO K VALUES (5, 'gut', 'x', 1, 300, NULL, NULL);\n"
    "INSERT INTO K VALUES (6, 'gut', 'x', 1, 1, NULL, NULL);\n"
    "INSERT INTO K VALUES (6, 'auch', 'x', 1, 1, NULL, NULL);\n"
    // The same value of the unique key under a case-insensitive collation.
    "INSERT INTO K VALUES (7, 'gut', 'x', 1, 1, 'abc', NULL);\n"
    "INSERT INTO K VALUES (8, 'gut', 'x', 1, 1, 'ABC', NULL);\n"
    // Taken with changes: trailing blanks cut to the width, the number rounded.
    "INSERT INTO K VALUES (9, 'abcde   ', 'x', 1.234, 127, 'd', NULL);\n"
    "INSERT INTO K VALUES (10, 'gut', 'x', 1, 1, NULL, '1960-01-01 00:00:00');\n"
    "CREATE TABLE C (ID INTEGER, K_ID INTEGER);\n"
    "INSERT INTO C VALUES (1, 1);\n"
    "INSERT INTO C VALUES (2, 99);\n"
    "INSERT INTO C VALUES (3, NULL);\n";

const std::string kTarget =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
    "CREATE TABLE K (ID INT PRIMARY KEY, TXT VARCHAR(5), NN VARCHAR(10) NOT NULL,\n"
    "  NUM DECIMAL(5,2), SI TINYINT, U VARCHAR(10) UNIQUE, TS TIMESTAMP NULL);\n"
    "INSERT INTO K (ID, NN) VALUES (100, 'Vorgabe');\n"
    "CREATE TABLE C (ID INT PRIMARY KEY, K_ID INT,\n"
    "  CONSTRAINT FK_C_K FOREIGN KEY (K_ID) REFERENCES K (ID));\n";

class Check : public ::testing::TestWithParam<int> {};

TEST_P(Check, PredictsTheRefusedRowsOfTheCopyAndWritesNothing) {
  FirebirdDb source(UniqueName("dz_check"), kSource);
  MariaDb target(GetParam(), UniqueName("dz_check"), kTarget);
  std::vector<std::string> args = DbArgs(source, target);
  args.push_back("-ignoreerrors");

  const std::string state = "CHECKSUM TABLE K, C, OPTIONEN EXTENDED";
  const auto before = target.Rows(state);
  std::vector<std::string> checkArgs = args;
  checkArgs.push_back("-check");
  const RunResult check = RunDatenumzug(checkArgs);
  EXPECT_EQ(check.exitCode, 1) << check.Log();
  EXPECT_EQ(target.Rows(state), before);
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM K"), "1");

  const std::string report = check.File("Datenumzug_Pruefung.log");
  const std::multiset<std::string> predicted = RefusedKeys(report, "K");
  EXPECT_EQ(predicted, (std::multiset<std::string>{"2", "4", "5", "6", "8", "10"})) << report;
  EXPECT_EQ(LinesStartingWith(report, "Verwaist: "),
            (std::vector<std::string>{"Verwaist: C; ID=2; FK_C_K: K_ID=99 ohne Datensatz in K"}));
  EXPECT_EQ(
      LinesStartingWith(report, "Tabelle K; Spalte TXT; vom Zieltyp geändert: 1 Werte").size(), 1u)
      << report;
  EXPECT_EQ(LastLine(report),
            "Abgewiesene Datensätze: 6 in 1 Tabellen; nicht übernehmbare Tabellen: 0; "
            "Verweise ohne Elterndatensatz: 1; geänderte Werte: 2; nicht übernommene Spalten: 0; "
            "vom Trigger neu vergebene Schlüssel: 0");

  // The copy itself: the source rows that did not arrive are the predicted ones.
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  std::multiset<std::string> refused = {"1", "2", "3", "4", "5", "6", "6", "7", "8", "9", "10"};
  for (const std::string& id : target.Rows("SELECT ID FROM K")) refused.erase(refused.find(id));
  EXPECT_EQ(refused, predicted);
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM C"), "3");
  EXPECT_EQ(target.Value("SELECT CONCAT('[', NN, ']') FROM K WHERE ID = 3"), "[   ]");
}

INSTANTIATE_TEST_SUITE_P(BothServers, Check, ::testing::ValuesIn(testservers::MariaDbPorts()));

// Awkward rows, in source order: the check names exactly the rows that the copy then refuses,
// also where the target's collation, its character set or a widened column decides.
const std::string kAwkwardSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    // X: a column that only the source has; -fixmissingcolumns adds it in the table's character
    // set, which has no emoji.
    "CREATE TABLE P (ID INTEGER, NAME VARCHAR(30) CHARACTER SET UTF8,\n"
    "  M VARCHAR(10) CHARACTER SET UTF8, NN VARCHAR(10), L VARCHAR(20),\n"
    "  X VARCHAR(10) CHARACTER SET UTF8);\n"
    "INSERT INTO P VALUES (1, 'Muller', NULL, 'x', NULL, 'ä');\n"
    // The same name under the target's collation: the later row is refused.
    "INSERT INTO P VALUES (2, 'MÜLLER', NULL, 'x', NULL, NULL);\n"
    "INSERT INTO P VALUES (3, 'Straße', NULL, 'x', NULL, '🚑');\n"
    "INSERT INTO P VALUES (4, 'Strasse', NULL, 'x', NULL, NULL);\n"
    "INSERT INTO P VALUES (10, 'Zeta', NULL, 'x', NULL, NULL);\n"
    "INSERT INTO P VALUES (5, 'ZETA', NULL, 'x', NULL, NULL);\n"
    "INSERT INTO P VALUES (6, 'sechs', 'Feuer 🔥', 'x', NULL, NULL);\n"
    "INSERT INTO P VALUES (7, 'sieben', NULL, NULL, NULL, NULL);\n"
    // Too long for VARCHAR(5), but not for the VARCHAR(20) that -fixstructure makes of it.
    "INSERT INTO P VALUES (8, 'acht', NULL, 'x', 'abcdefgh', NULL);\n"
    "INSERT INTO P VALUES (9, 'neun', 'ä', 'x', 'abc', NULL);\n"
    // Number 0 and NULL ask the target's trigger for a new number: no duplicates among them.
    // 0.4 is 0 in the target's INT column, and so asks for one too.
    "CREATE TABLE EINSAETZE (EINSATZNUMMER NUMERIC(9,2), STICHWORT VARCHAR(10));\n"
    "INSERT INTO EINSAETZE VALUES (0, 'null eins');\n"
    "INSERT INTO EINSAETZE VALUES (5, 'fünf');\n"
    "INSERT INTO EINSAETZE VALUES (0.4, 'null zwei');\n"
    "INSERT INTO EINSAETZE VALUES (NULL, 'ohne');\n"
    "INSERT INTO EINSAETZE VALUES (5, 'doppelt');\n"
    "INSERT INTO EINSAETZE VALUES (0, NULL);\n";

const std::string kAwkwardTarget =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
    "CREATE TABLE P (ID INT PRIMARY KEY,\n"
    "  NAME VARCHAR(30) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci UNIQUE,\n"
    "  M VARCHAR(10) CHARACTER SET utf8mb3, NN VARCHAR(10) NOT NULL, L VARCHAR(5))\n"
    "  CHARACTER SET utf8mb3;\n"
    "CREATE TABLE EINSAETZE (EINSATZNUMMER INT NOT NULL PRIMARY KEY,\n"
    "  STICHWORT VARCHAR(10) NOT NULL);\n" +
    kIncidentNumberTrigger;

// The values of Column that report lines name: "Tabelle P; Zeile 2; ID=2, NAME=...; ..." and
// "Abgewiesen: P; ID=2; ..." give "ID=2".
std::multiset<std::string> NamedKeys(const std::vector<std::string>& lines,
                                     const std::string& column) {
  std::multiset<std::string> keys;
  for (const std::string& line : lines) {
    const std::size_t begin = line.find(column + "=");
    keys.insert(line.substr(begin, line.find_first_of(",;", begin) - begin));
  }
  return keys;
}

// Lines of a report that start with Prefix and hold Part (or do not hold it).
std::vector<std::string> LinesWith(const std::string& report, const std::string& prefix,
                                   const std::string& part, bool holding) {
  std::vector<std::string> lines = LinesStartingWith(report, prefix);
  std::erase_if(lines, [&](const std::string& line) {
    return (line.find(part) != std::string::npos) != holding;
  });
  return lines;
}

class Awkward : public ::testing::TestWithParam<int> {};

TEST_P(Awkward, CheckNamesExactlyTheRowsThatTheCopyRefuses) {
  FirebirdDb source(UniqueName("dz_awkward"), kAwkwardSource);
  // Named alike by the check and the copy: by the key the target stores (0.40 as 0).
  const std::multiset<std::string> refusedIncidents = {"EINSATZNUMMER=5", "EINSATZNUMMER=0"};
  const std::multiset<std::string> renumbered = {"EINSATZNUMMER=0", "EINSATZNUMMER=0",
                                                 "EINSATZNUMMER=NULL"};
  struct Case {
    std::vector<std::string> switches;
    std::multiset<std::string> refused;
    bool leftBehind;  // X stays behind with its two values
  };
  const Case cases[] = {
      {{}, {"ID=2", "ID=4", "ID=5", "ID=6", "ID=7", "ID=8"}, true},
      {{"-fixstructure"}, {"ID=2", "ID=4", "ID=5", "ID=6", "ID=7"}, true},
      // Row 3's emoji does not fit the added column; without row 3, row 4 repeats no name.
      {{"-fixstructure", "-fixmissingcolumns"}, {"ID=2", "ID=3", "ID=5", "ID=6", "ID=7"}, false},
  };
  for (const auto& [switches, refused, leftBehind] : cases) {
    std::string trace = "with";
    for (const std::string& s : switches) trace += " " + s;
    SCOPED_TRACE(trace);
    MariaDb target(GetParam(), UniqueName("dz_awkward"), kAwkwardTarget);
    std::vector<std::string> args = DbArgs(source, target);
    args.push_back("-ignoreerrors");
    args.insert(args.end(), switches.begin(), switches.end());
    std::vector<std::string> checkArgs = args;
    checkArgs.push_back("-check");
    const RunResult check = RunDatenumzug(checkArgs);
    EXPECT_EQ(check.exitCode, 1) << check.Log();
    const std::string predictions = check.File("Datenumzug_Pruefung.log");
    EXPECT_EQ(target.Value("SELECT COUNT(*) FROM P"), "0");
    EXPECT_EQ(target.Rows("SHOW COLUMNS FROM P LIKE 'X'").size(), 0u);

    const RunResult copy = RunDatenumzug(args);
    ASSERT_EQ(copy.exitCode, 0) << copy.Log();
    const std::string rejects = copy.File("Datenumzug_Abgewiesen.log");
    EXPECT_EQ(NamedKeys(LinesStartingWith(rejects, "Tabelle P; Zeile "), "ID"), refused) << rejects;
    EXPECT_EQ(NamedKeys(LinesStartingWith(predictions, "Abgewiesen: P; "), "ID"), refused)
        << predictions;
    EXPECT_EQ(LinesStartingWith(rejects, "Tabelle P; Spalte X; nicht übernommen: 2 Werte").size(),
              leftBehind ? 1u : 0u)
        << rejects;
    EXPECT_EQ(LinesStartingWith(predictions, "Nicht übernommen: P; Spalte X fehlt").size(),
              leftBehind ? 1u : 0u)
        << predictions;

    const std::string newKey = "Schlüssel vom Trigger neu vergeben";
    const std::string incidents = "Tabelle EINSAETZE; Zeile ";
    EXPECT_EQ(NamedKeys(LinesWith(rejects, incidents, newKey, false), "EINSATZNUMMER"),
              refusedIncidents)
        << rejects;
    EXPECT_EQ(NamedKeys(LinesStartingWith(predictions, "Abgewiesen: EINSAETZE; "), "EINSATZNUMMER"),
              refusedIncidents)
        << predictions;
    EXPECT_EQ(NamedKeys(LinesWith(rejects, incidents, newKey, true), "EINSATZNUMMER"), renumbered)
        << rejects;
    EXPECT_EQ(
        NamedKeys(LinesStartingWith(predictions, "Neuer Schlüssel: EINSAETZE; "), "EINSATZNUMMER"),
        renumbered)
        << predictions;
    EXPECT_EQ(target.Rows("SELECT EINSATZNUMMER FROM EINSAETZE ORDER BY 1"),
              (std::vector<std::string>{"5", "2099000001", "2099000003", "2099000004"}));
    // Row 6 waits for a statement of its own (the trigger gives it a key) while the batch
    // before it, refused for row 5's duplicate, goes row by row: row 6 is sent with its own
    // values (refused for its NULL), not with row 5's (refused as a duplicate).
    const std::vector<std::string> row6 =
        LinesStartingWith(rejects, "Tabelle EINSAETZE; Zeile 6; EINSATZNUMMER=0; ");
    ASSERT_EQ(row6.size(), 1u) << rejects;
    EXPECT_EQ(row6[0].find("Duplicate"), std::string::npos) << row6[0];
    EXPECT_NE(row6[0].find("cannot be null"), std::string::npos) << row6[0];
  }
}

INSTANTIATE_TEST_SUITE_P(BothServers, Awkward, ::testing::ValuesIn(testservers::MariaDbPorts()));

// Values that the target stores a little differently: a decimal key into an integer key and
// negative zero. The check, the copy and the proof count the same changed values, name the same
// row by the key the target stores, and the proof pairs the rows by that key.
const std::string kStoredFormsSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    "CREATE TABLE Z (K NUMERIC(9,2) NOT NULL PRIMARY KEY, D DOUBLE PRECISION,\n"
    "  V VARCHAR(20), N DOUBLE PRECISION, I DOUBLE PRECISION);\n"
    "INSERT INTO Z VALUES (1.00, 0, 'eins', 0, 0);\n"
    "INSERT INTO Z VALUES (2.40, -CAST(0 AS DOUBLE PRECISION), 'zwei',\n"
    "  -CAST(0 AS DOUBLE PRECISION), -CAST(0 AS DOUBLE PRECISION));\n"
    "INSERT INTO Z VALUES (3.50, -1.5, 'drei', -0.001, -0.4);\n"
    "INSERT INTO Z VALUES (5.00, 1, 'viel zu lang fuer V', 1, 1);\n"
    "INSERT INTO Z VALUES (10.00, 2, 'zehn', 2, 2);\n";

const std::string kStoredFormsTarget =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
    "CREATE TABLE Z (K INT NOT NULL PRIMARY KEY, D DOUBLE, V VARCHAR(10), N DECIMAL(5,2),\n"
    "  I INT);\n";

class StoredForms : public ::testing::TestWithParam<int> {};

TEST_P(StoredForms, CheckCopyAndProofAgreeOnWhatTheTargetStores) {
  FirebirdDb source(UniqueName("dz_forms"), kStoredFormsSource);
  MariaDb target(GetParam(), UniqueName("dz_forms"), kStoredFormsTarget);
  std::vector<std::string> args = DbArgs(source, target);
  args.push_back("-ignoreerrors");

  std::vector<std::string> checkArgs = args;
  checkArgs.push_back("-check");
  const RunResult check = RunDatenumzug(checkArgs);
  const std::string predictions = check.File("Datenumzug_Pruefung.log");
  EXPECT_EQ(LinesStartingWith(predictions, "Abgewiesen: "),
            (std::vector<std::string>{"Abgewiesen: Z; K=5; Spalte V: Text zu lang (19 Zeichen, "
                                      "erlaubt 10)"}))
      << predictions;
  // K 2.40 and 3.50, N -0.001 and I -0.4 are rounded; negative zero is no change.
  EXPECT_EQ(LinesStartingWith(predictions, "Tabelle Z; Spalte "),
            (std::vector<std::string>{
                "Tabelle Z; Spalte K; vom Zieltyp geändert: 2 Werte (Nachkommastellen werden auf "
                "0 gerundet), z. B. '2.40' → '2'",
                "Tabelle Z; Spalte N; vom Zieltyp geändert: 1 Werte (Nachkommastellen werden auf "
                "2 gerundet), z. B. '-0.001' → '0.00'",
                "Tabelle Z; Spalte I; vom Zieltyp geändert: 1 Werte (Nachkommastellen werden auf "
                "0 gerundet), z. B. '-0.4' → '0'"}))
      << predictions;

  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  const std::string rejects = copy.File("Datenumzug_Abgewiesen.log");
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle Z; Zeile ").size(), 1u) << rejects;
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle Z; Zeile 4; K=5; ").size(), 1u) << rejects;
  EXPECT_NE(rejects.find("vom Zieltyp geänderte Werte: 4 in 3 Spalten"), std::string::npos)
      << rejects;
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle Z; Spalte "),
            LinesStartingWith(predictions, "Tabelle Z; Spalte "))
      << rejects;
  EXPECT_EQ(target.Rows("SELECT K, D, N, I FROM Z ORDER BY K"),
            (std::vector<std::string>{"1\t0\t0.00\t0", "2\t0\t0.00\t0", "4\t-1.5\t0.00\t0",
                                      "10\t2\t2.00\t2"}));

  std::vector<std::string> proofArgs = args;
  proofArgs.push_back("-verify");
  const RunResult proof = RunDatenumzug(proofArgs);
  const std::string proved = proof.File("Datenumzug_Nachweis.log");
  EXPECT_EQ(DifferenceLines(proved), (std::vector<std::string>{"Fehlt im Ziel: Z; K=5"})) << proved;
  EXPECT_EQ(LinesStartingWith(proved, "Tabelle Z; Spalte "),
            LinesStartingWith(predictions, "Tabelle Z; Spalte "))
      << proved;
  EXPECT_EQ(LastLine(proved),
            "Nachweis mit Abweichungen: 6 Zeilen und 24 Werte verglichen, 1 Abweichungen");
}

INSTANTIATE_TEST_SUITE_P(BothServers, StoredForms,
                         ::testing::ValuesIn(testservers::MariaDbPorts()));

// A check or proof that ends early removes its report and summary of an earlier run, so that
// nothing of another run speaks for it; the copy's files beside it stay as they are.
TEST(Reports, AnAbortedRunLeavesNoEarlierReportAndTheCopysFilesAlone) {
  FirebirdDb source(UniqueName("dz_reports"), kSource);
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_reports"), kTarget);
  std::vector<std::string> args = DbArgs(source, target);
  args.push_back("-ignoreerrors");
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  const std::string copyLog = copy.Log();
  const std::string rejects = copy.File("Datenumzug_Abgewiesen.log");
  ASSERT_NE(rejects.find("Abgewiesene Datensätze: "), std::string::npos);
  const std::string copySummary = copy.File("Datenumzug_Ergebnis.json");
  ASSERT_NE(copySummary.find("\"run\": \"copy\""), std::string::npos) << copySummary;

  for (const auto& [mode, report, summary] :
       {std::tuple<std::string, std::string, std::string>{"-check", "Datenumzug_Pruefung.log",
                                                          "Datenumzug_Pruefung_Ergebnis.json"},
        {"-verify", "Datenumzug_Nachweis.log", "Datenumzug_Nachweis_Ergebnis.json"}}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> runArgs = args;
    runArgs.push_back(mode);
    const RunResult run = RunDatenumzugBeside(copy, runArgs);
    EXPECT_NE(run.File(report), "");
    EXPECT_NE(run.Log(), "");
    EXPECT_NE(run.File(summary).find("\"exitCode\": " + std::to_string(run.exitCode)),
              std::string::npos)
        << run.File(summary);

    std::vector<std::string> wrongSource = runArgs;
    wrongSource[0] = "-fbdb:" + source.path() + ".fehlt";
    const RunResult aborted = RunDatenumzugBeside(copy, wrongSource);
    EXPECT_EQ(aborted.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy.dir) / report));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy.dir) / summary));
    EXPECT_EQ(aborted.LastLogLine().rfind("[ERR]  Abbruch: ", 0), 0u) << aborted.Log();

    EXPECT_EQ(aborted.File("Datenumzug.log"), copyLog);
    EXPECT_EQ(aborted.File("Datenumzug_Abgewiesen.log"), rejects);
    EXPECT_EQ(aborted.File("Datenumzug_Ergebnis.json"), copySummary);
  }
}

// The wizard replaces the source's ribbon template rows by its own, once: the proof excuses
// that and nothing else.
TEST(Proof, ExcusesOnlyTheWizardsOwnTemplateRow) {
  FirebirdDb source(UniqueName("dz_template"),
                    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
                    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
                    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
                    "CREATE TABLE XMLCORE (ID INTEGER NOT NULL PRIMARY KEY, BEZEICHNUNG "
                    "VARCHAR(30), XML VARCHAR(100));\n"
                    "INSERT INTO XMLCORE VALUES (1, 'STANDARD', 'alt');\n"
                    "INSERT INTO XMLCORE VALUES (2, 'EIGEN', 'eigen');\n");
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_template"),
                 "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
                 "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
                 "CREATE TABLE XMLCORE (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, BEZEICHNUNG "
                 "VARCHAR(30), XML MEDIUMTEXT);\n");
  std::vector<std::string> args = DbArgs(source, target);
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  args.push_back("-verify");

  const std::string copied =
      "DELETE FROM XMLCORE; INSERT INTO XMLCORE VALUES (1, 'STANDARD', 'alt'), (2, 'EIGEN', "
      "'eigen');\n";
  const std::string wizard =
      "DELETE FROM XMLCORE WHERE BEZEICHNUNG = 'STANDARD';\n"
      "INSERT INTO XMLCORE (BEZEICHNUNG, XML) VALUES ('STANDARD', '<ribbon/>');\n";
  const std::string anotherTemplate =
      "INSERT INTO XMLCORE (BEZEICHNUNG, XML) VALUES ('STANDARD', '<ribbon/>');\n";
  struct Case {
    const char* name;
    std::string sql;
    std::vector<std::string> differences;  // their beginnings
    bool wizardRow;
  };
  const Case cases[] = {
      {"copied as it is", "", {}, false},
      {"replaced by the wizard", wizard, {}, true},
      {"template deleted",
       "DELETE FROM XMLCORE WHERE ID = 1;",
       {"Fehlt im Ziel: XMLCORE; ID=1"},
       false},
      {"a second template beside the copied one",
       anotherTemplate,
       {"Nur im Ziel: XMLCORE; ID="},
       false},
      {"the wizard's row twice",
       wizard + anotherTemplate,
       {"Fehlt im Ziel: XMLCORE; ID=1", "Nur im Ziel: XMLCORE; ID=", "Nur im Ziel: XMLCORE; ID="},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target.Exec(copied + c.sql);
    const RunResult proof = RunDatenumzugBeside(copy, args);
    const std::string report = proof.File("Datenumzug_Nachweis.log");
    EXPECT_EQ(proof.exitCode, c.differences.empty() ? 0 : 1) << report;
    std::vector<std::string> found = DifferenceLines(report);
    ASSERT_EQ(found.size(), c.differences.size()) << report;
    std::sort(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_TRUE(found[i].starts_with(c.differences[i])) << found[i];
    }
    EXPECT_EQ(LinesStartingWith(report, "Vom Umzugsassistenten gespeicherte Vorlage: ").size(),
              c.wizardRow ? 1u : 0u)
        << report;
  }
}

// A generated source with an incident that asks the target's trigger for a number, and the
// ribbon template that the wizard would replace.
void MakeProofSource(const std::string& path) {
  int code = 0;
  const std::string out =
      Shell(std::string(SOURCEGEN_EXE) + " --database " + path + " --port " +
                std::to_string(testservers::kFirebirdPort) + " --rows 300 --ddl " + VYN_SOURCE_DIR +
                "/creation-tool/sql/DDL.sql 2>&1",
            &code);
  ASSERT_EQ(code, 0) << out;
  ExecFirebird(path,
               "INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG, SONDERSIGNAL) VALUES (0, "
               "'ohne Nummer', 0);\n"
               "INSERT INTO XMLCORE (ID, BEZEICHNUNG, XML) SELECT COALESCE(MAX(ID), 0) + 1, "
               "'STANDARD', '<ribbon>alt</ribbon>' FROM XMLCORE;");
}

// Run by CTest's fixture only (see CMakeLists.txt): the source that the proof's tests share.
TEST(SharedSource, Make) { MakeProofSource(harness::SharedSource::FixturePath()); }
TEST(SharedSource, Drop) { DropFirebirdDb(harness::SharedSource::FixturePath()); }

// The proof on a copy of a generated source into a target made by Erstanlage.
class Proof : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    sourcePath_ = harness::SharedSource::Use("dz_proof", MakeProofSource);
  }
  static void TearDownTestSuite() { harness::SharedSource::Release(); }
  static std::string sourcePath_;
};
std::string Proof::sourcePath_;

TEST_P(Proof, IsCleanAfterTheCopyAndNamesExactlyWhatChangedLater) {
  const int port = GetParam();
  MariaDb target(port, UniqueName("dz_proof"), "SELECT 1;");
  target.Exec("DROP DATABASE " + target.name() + ";");
  const std::string created = Shell(std::string(ERSTANLAGE_EXE) + " -mdbpass QXW -mdbdb " +
                                    target.name() + " -mdbport " + std::to_string(port) + " 2>&1");
  ASSERT_EQ(target.Value("SELECT WERT FROM OPTIONEN WHERE NAME='DBNAME'"), "VYN4MDB") << created;
  // The installation's own columns travel too: values left behind fail the proof.
  std::vector<std::string> args = harness::DbArgs(sourcePath_, target);
  args.insert(args.end(), {"-fixstructure", "-fixmissingcolumns", "-ignoreerrors"});
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  const std::string rejects = copy.File("Datenumzug_Abgewiesen.log");

  args.push_back("-verify");
  const RunResult clean = RunDatenumzugBeside(copy, args);
  EXPECT_EQ(clean.File("Datenumzug_Abgewiesen.log"), rejects);
  EXPECT_EQ(clean.exitCode, 0) << clean.File("Datenumzug_Nachweis.log");
  const std::string cleanLast = LastLine(clean.File("Datenumzug_Nachweis.log"));
  EXPECT_EQ(cleanLast.rfind("Nachweis bestanden: ", 0), 0u) << cleanLast;
  EXPECT_NE(cleanLast.find(" Zeilen und "), std::string::npos);
  EXPECT_TRUE(clean.LogHas("[OK]  " + cleanLast));
  const std::string newKey =
      target.Value("SELECT EINSATZNUMMER FROM EINSAETZE WHERE MELDUNG = 'ohne Nummer'");
  const std::string replacedKey =
      "Schlüssel vom Trigger neu vergeben: EINSAETZE; EINSATZNUMMER=0; im Ziel EINSATZNUMMER=" +
      newKey + "\r\n";
  EXPECT_TRUE(clean.File("Datenumzug_Nachweis.log").find(replacedKey) != std::string::npos)
      << clean.File("Datenumzug_Nachweis.log");

  // Each tampering of the copy, and the one difference line (its beginning) that names it.
  const std::string table = "LF_NACHRICHTEN_EMPF";
  const std::vector<std::string> ids = target.Rows(
      "SELECT ID FROM " + table + " WHERE EMPFAENGER <> UPPER(EMPFAENGER) COLLATE utf8mb4_bin " +
      "ORDER BY ID LIMIT 4");
  ASSERT_EQ(ids.size(), 4u);
  const std::string last = target.Value("SELECT MAX(ID) FROM " + table);
  // The triggers' journal rows are the last ones numbered, one per copied RUECKMELDUNGEN row.
  const std::string journalLast = target.Value("SELECT MAX(ID) FROM EINSATZVERLAUF");
  const std::string journalFirst = target.Value(
      "SELECT MAX(ID) - (SELECT COUNT(*) FROM RUECKMELDUNGEN) + 1 FROM EINSATZVERLAUF");
  for (const std::string& id : {journalFirst, journalLast}) {
    ASSERT_EQ(target.Value("SELECT TYP FROM EINSATZVERLAUF WHERE ID = " + id), "Rückmeldung");
  }
  const std::string incident =
      target.Value("SELECT EINSATZNUMMER FROM EINSATZVERLAUF WHERE ID = " + journalFirst);
  // The copied RUECKMELDUNGEN row whose trigger wrote the journal row of that ID.
  const auto reportOf = [&](int journalId) {
    return target.Value(
        "SELECT r.ID FROM RUECKMELDUNGEN r JOIN EINSATZVERLAUF v ON v.ID = " +
        std::to_string(journalId) +
        " AND r.EINSATZNUMMER <=> v.EINSATZNUMMER AND r.CHECKSUM <=> v.CHECKSUM AND r.ADD_TIME "
        "<=> v.ADD_TIMESTAMP AND r.MELDUNG <=> v.EINTRAG ORDER BY r.ID LIMIT 1");
  };
  const int journalSecond = std::stoi(journalFirst) + 1, journalThird = journalSecond + 1;
  const std::string changedReport = reportOf(journalSecond), bothChanged = reportOf(journalThird);
  ASSERT_NE(changedReport, "");
  ASSERT_NE(bothChanged, "");
  const std::string standard =
      target.Value("SELECT ID FROM XMLCORE WHERE BEZEICHNUNG = 'STANDARD'");
  const std::string updateRow = "UPDATE " + table + " SET EMPFAENGER = ";
  const std::string key = table + "; ID=";
  const std::pair<std::string, std::string> tamperings[] = {
      {updateRow + "'geändert' WHERE ID = " + ids[0],
       "Wert abweichend: " + key + ids[0] + "; Spalte EMPFAENGER: "},
      {updateRow + "NULL WHERE ID = " + ids[1],
       "Wert abweichend: " + key + ids[1] + "; Spalte EMPFAENGER: "},
      {updateRow + "CONCAT(EMPFAENGER, ' ') WHERE ID = " + ids[2],
       "Wert abweichend: " + key + ids[2] + "; Spalte EMPFAENGER: "},
      {updateRow + "UPPER(EMPFAENGER) WHERE ID = " + ids[3],
       "Wert abweichend: " + key + ids[3] + "; Spalte EMPFAENGER: "},
      {"DELETE FROM " + table + " WHERE ID = " + last, "Fehlt im Ziel: " + key + last},
      {"INSERT INTO " + table + " (ID, EMPFAENGER) VALUES (999999, 'neu')",
       "Nur im Ziel: " + key + "999999"},
      // A table without primary key: one deleted row is one difference.
      {"DELETE FROM GPS_HISTORIE LIMIT 1", "Fehlt im Ziel: GPS_HISTORIE; Zeile "},
      // The triggers' journal rows: deleted (the last of its incident, so that the numbering
      // stays whole), changed and added.
      {"DELETE FROM EINSATZVERLAUF WHERE ID = " + journalLast,
       "Fehlt im Ziel: EINSATZVERLAUF; Tagebucheintrag zu RUECKMELDUNGEN ID="},
      {"UPDATE EINSATZVERLAUF SET EINTRAG = CONCAT(IFNULL(EINTRAG, ''), '!') WHERE ID = " +
           journalFirst,
       "Wert abweichend: EINSATZVERLAUF; ID=" + journalFirst +
           " (Tagebucheintrag zu RUECKMELDUNGEN ID="},
      {"INSERT INTO EINSATZVERLAUF (ID, EINSATZNUMMER, TYP, EINTRAG) VALUES (9999999, " + incident +
           ", 'Rückmeldung', 'erfunden')",
       "Nur im Ziel: EINSATZVERLAUF; ID=9999999, Tagebucheintrag ohne Datensatz"},
      // A copied row changed after its trigger wrote the journal: its journal row stays right.
      {"UPDATE RUECKMELDUNGEN SET MELDUNG = 'nachträglich' WHERE ID = " + changedReport,
       "Wert abweichend: RUECKMELDUNGEN; ID=" + changedReport + "; Spalte MELDUNG: "},
      // A copied row and its journal row changed alike: neither hides the other.
      {"UPDATE RUECKMELDUNGEN SET MELDUNG = 'beides' WHERE ID = " + bothChanged,
       "Wert abweichend: RUECKMELDUNGEN; ID=" + bothChanged + "; Spalte MELDUNG: "},
      {"UPDATE EINSATZVERLAUF SET EINTRAG = 'beides' WHERE ID = " + std::to_string(journalThird),
       "Wert abweichend: EINSATZVERLAUF; ID=" + std::to_string(journalThird) +
           " (Tagebucheintrag zu RUECKMELDUNGEN ID=" + bothChanged + "); Spalte EINTRAG: "},
      // The row whose key the trigger gave, changed in another column.
      {"UPDATE EINSAETZE SET ROZ = 'geändert' WHERE EINSATZNUMMER = " + newKey,
       "Wert abweichend: EINSAETZE; EINSATZNUMMER=0; Spalte ROZ: "},
      // An added incident alike to that row is no row of the trigger's.
      {"INSERT INTO EINSAETZE (EINSATZNUMMER, MELDUNG, SONDERSIGNAL) VALUES (999999999, 'ohne "
       "Nummer', 0)",
       "Nur im Ziel: EINSAETZE; EINSATZNUMMER=999999999"},
      // A changed row of a table without primary key is one changed row.
      {"UPDATE GPS_HISTORIE SET RUFNAME = 'geändert' WHERE RUFNAME IS NOT NULL ORDER BY KOORDY "
       "DESC "
       "LIMIT 1",
       "Wert abweichend: GPS_HISTORIE; Zeile "},
      // The ribbon template deleted after a copy without the wizard.
      {"DELETE FROM XMLCORE WHERE ID = " + standard, "Fehlt im Ziel: XMLCORE; ID=" + standard},
  };
  std::string script = "SET FOREIGN_KEY_CHECKS = 0;\n";
  for (const auto& [sql, difference] : tamperings) script += sql + ";\n";
  target.Exec(script);

  const RunResult proof = RunDatenumzugBeside(copy, args);
  EXPECT_EQ(proof.exitCode, 1);
  const std::string report = proof.File("Datenumzug_Nachweis.log");
  const std::vector<std::string> differences = DifferenceLines(report);
  for (const auto& [sql, difference] : tamperings) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(std::count_if(differences.begin(), differences.end(),
                            [&](const std::string& line) { return line.starts_with(difference); }),
              1)
        << report;
  }
  EXPECT_EQ(differences.size(), std::size(tamperings)) << report;
  EXPECT_TRUE(report.find(replacedKey) != std::string::npos) << report;
  EXPECT_EQ(LinesStartingWith(report, "Vom Umzugsassistenten gespeicherte Vorlage: ").size(), 0u);
  EXPECT_TRUE(LastLine(report).starts_with("Nachweis mit Abweichungen: ")) << LastLine(report);
  EXPECT_TRUE(
      LastLine(report).ends_with(", " + std::to_string(std::size(tamperings)) + " Abweichungen"));
  EXPECT_EQ(proof.File("Datenumzug_Abgewiesen.log"), rejects);
}

INSTANTIATE_TEST_SUITE_P(BothServers, Proof,
                         ::testing::Values(testservers::kMariaDbPort,
                                           testservers::kMariaDbLowerCasePort));

}  // namespace
