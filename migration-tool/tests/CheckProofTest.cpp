// The check run before a copy and the proof after it, against the real servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

// Lines of a report file (CR LF) that start with Prefix.
std::vector<std::string> LinesStartingWith(const std::string& report, const std::string& prefix) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    start = end + 2;
  }
  return lines;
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
  EXPECT_EQ(LinesStartingWith(report, "Geändert: K; Spalte TXT:").size(), 1u) << report;
  EXPECT_EQ(LastLine(report),
            "Abgewiesene Datensätze: 6 in 1 Tabellen; nicht übernehmbare Tabellen: 0; "
            "Verweise ohne Elterndatensatz: 1; geänderte Werte: 2");

  // The copy itself: the source rows that did not arrive are the predicted ones.
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  std::multiset<std::string> refused = {"1", "2", "3", "4", "5", "6", "6", "7", "8", "9", "10"};
  for (const std::string& id : target.Rows("SELECT ID FROM K")) refused.erase(refused.find(id));
  EXPECT_EQ(refused, predicted);
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM C"), "3");
  EXPECT_EQ(target.Value("SELECT CONCAT('[', NN, ']') FROM K WHERE ID = 3"), "[   ]");
}

INSTANTIATE_TEST_SUITE_P(BothServers, Check,
                         ::testing::Values(testservers::kMariaDbPort,
                                           testservers::kMariaDbLowerCasePort));

// The proof on a copy of a generated source into a target made by Erstanlage.
class Proof : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    sourcePath_ = testservers::FirebirdFile(UniqueName("dz_proof") + ".fdb");
    int code = 0;
    const std::string out =
        Shell(std::string(SOURCEGEN_EXE) + " --database " + sourcePath_ + " --port " +
                  std::to_string(testservers::kFirebirdPort) + " --rows 300 --ddl " +
                  VYN_SOURCE_DIR + "/creation-tool/sql/DDL.sql 2>&1",
              &code);
    ASSERT_EQ(code, 0) << out;
  }
  static void TearDownTestSuite() { DropFirebirdDb(sourcePath_); }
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
  std::vector<std::string> args = harness::DbArgs(sourcePath_, target);
  args.insert(args.end(), {"-fixstructure", "-ignoreerrors"});
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();

  args.push_back("-verify");
  const RunResult clean = RunDatenumzug(args);
  EXPECT_EQ(clean.exitCode, 0) << clean.File("Datenumzug_Nachweis.log");
  const std::string cleanLast = LastLine(clean.File("Datenumzug_Nachweis.log"));
  EXPECT_EQ(cleanLast.rfind("Nachweis bestanden: ", 0), 0u) << cleanLast;
  EXPECT_NE(cleanLast.find(" Zeilen und "), std::string::npos);
  EXPECT_TRUE(clean.LogHas("[OK]  " + cleanLast));

  const std::string table = "LF_NACHRICHTEN_EMPF";
  const std::string first = target.Value("SELECT MIN(ID) FROM " + table);
  const std::string last = target.Value("SELECT MAX(ID) FROM " + table);
  ASSERT_NE(first, last);
  target.Exec("UPDATE " + table + " SET EMPFAENGER = 'geändert' WHERE ID = " + first + ";\n" +
              "DELETE FROM " + table + " WHERE ID = " + last + ";\n" +
              "SET FOREIGN_KEY_CHECKS = 0;\n" + "INSERT INTO " + table +
              " (ID, NACHRICHT) VALUES (999999, 888888);\n");

  const RunResult proof = RunDatenumzug(args);
  EXPECT_EQ(proof.exitCode, 1);
  const std::string report = proof.File("Datenumzug_Nachweis.log");
  std::vector<std::string> differences;
  for (const char* kind : {"Wert abweichend: ", "Fehlt im Ziel: ", "Nur im Ziel: ", "Verwaist: ",
                           "Nummerierung: ", "Nicht vergleichbar: "}) {
    for (const std::string& line : LinesStartingWith(report, kind)) differences.push_back(line);
  }
  ASSERT_EQ(differences.size(), 4u) << report;
  const std::string changed =
      "Wert abweichend: " + table + "; ID=" + first + "; Spalte EMPFAENGER: Quelle ";
  EXPECT_EQ(differences[0].rfind(changed, 0), 0u) << differences[0];
  EXPECT_TRUE(differences[0].ends_with(", Ziel 'geändert'")) << differences[0];
  EXPECT_EQ(differences[1], "Fehlt im Ziel: " + table + "; ID=" + last);
  EXPECT_EQ(differences[2], "Nur im Ziel: " + table + "; ID=999999");
  EXPECT_EQ(differences[3], "Verwaist: " + table +
                                "; ID=999999; FK_LF_NACHRICHTEN_EMPF_1: "
                                "NACHRICHT=888888 ohne Datensatz in LF_NACHRICHTEN");
  EXPECT_EQ(LastLine(report).rfind("Nachweis mit Abweichungen: ", 0), 0u);
  EXPECT_NE(LastLine(report).find(", 4 Abweichungen"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothServers, Proof,
                         ::testing::Values(testservers::kMariaDbPort,
                                           testservers::kMariaDbLowerCasePort));

}  // namespace
