// A source that an installation grew over the years: its own tables and columns in mixed case,
// a column that differs from the product's only in case, scaled numbers at their limits, and
// repairs that the server refuses. The check, the copy and the proof name the same things.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

const std::string kGrownSource =
    kSourceOptionen +
    "CREATE TABLE G (ID INTEGER NOT NULL PRIMARY KEY, ORT VARCHAR(20), \"Ort\" VARCHAR(20),\n"
    "  \"ort_eigen\" VARCHAR(10), \"Betrag\" NUMERIC(18,4));\n"
    "INSERT INTO G VALUES (1, 'Berlin', 'Bonn', 'a', 922337203685477.5807);\n"
    "INSERT INTO G VALUES (2, 'Hamm', NULL, NULL, -922337203685477.5808);\n"
    "INSERT INTO G VALUES (3, 'Köln', 'Kiel', 'c', NULL);\n"
    // A table of the installation's own, and one that differs from G only in case.
    "CREATE TABLE \"g_eigen\" (ID INTEGER);\n"
    "INSERT INTO \"g_eigen\" VALUES (1);\n"
    "CREATE TABLE \"g\" (ID INTEGER);\n"
    "INSERT INTO \"g\" VALUES (1);\n";

const std::string kGrownTarget =
    kTargetOptionen + "CREATE TABLE G (ID INT NOT NULL PRIMARY KEY, ORT VARCHAR(20));\n";

const std::string kTwinLine =
    "Nicht übernommen: G; Spalte Ort unterscheidet sich von ORT nur in Groß-/Kleinschreibung, "
    "übernommen wird ORT; 2 Werte";

// The table report of every run: the twin of G with the table copied instead and its rows.
const std::string kSourceOnlyTables =
    "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der MariaDB:\r\n"
    "- g (unterscheidet sich von G nur in Groß-/Kleinschreibung, übernommen wird G; 1 "
    "Datensätze)\r\n- g_eigen\r\n\r\n";

class GrownSource : public ::testing::TestWithParam<int> {};

TEST_P(GrownSource, OwnNamesArriveAndCaseTwinsAreNamedByCheckCopyAndProof) {
  FirebirdDb source(UniqueName("dz_grown"), kGrownSource);
  MariaDb target(GetParam(), UniqueName("dz_grown"), kGrownTarget);
  std::vector<std::string> args = DbArgs(source, target);
  args.push_back("-fixmissingcolumns");
  args.push_back("-ignoreerrors");

  std::vector<std::string> checkArgs = args;
  checkArgs.push_back("-check");
  const RunResult check = RunDatenumzug(checkArgs);
  EXPECT_EQ(check.exitCode, 1) << check.Log();
  const std::string predictions = check.File("Datenumzug_Pruefung.log");
  EXPECT_EQ(LinesStartingWith(predictions, "Nicht übernommen: "),
            std::vector<std::string>{kTwinLine})
      << predictions;
  EXPECT_EQ(LinesStartingWith(predictions, "Abgewiesen: "), std::vector<std::string>{})
      << predictions;
  EXPECT_TRUE(check.LogHas("Tabelle G Spalte ort_eigen würde in der MDB ergänzt.")) << check.Log();
  EXPECT_EQ(check.File("Datenumzug_Pruefung_Tabellen.log"), kSourceOnlyTables);

  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  // The own columns under their own spelling, the scaled number with every digit.
  EXPECT_EQ(target.Rows("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE "
                        "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'G' ORDER BY "
                        "ORDINAL_POSITION"),
            (std::vector<std::string>{"ID\tint(11)", "ORT\tvarchar(20)", "ort_eigen\tvarchar(10)",
                                      "Betrag\tdecimal(19,4)"}));
  EXPECT_EQ(target.Rows("SELECT ID, ORT, ort_eigen, Betrag FROM G ORDER BY ID"),
            (std::vector<std::string>{"1\tBerlin\ta\t922337203685477.5807",
                                      "2\tHamm\tNULL\t-922337203685477.5808", "3\tKöln\tc\tNULL"}));
  const std::string rejects = copy.File("Datenumzug_Abgewiesen.log");
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle G; Spalte "),
            std::vector<std::string>{
                "Tabelle G; Spalte Ort; nicht übernommen: 2 Werte (unterscheidet sich von ORT "
                "nur in Groß-/Kleinschreibung, übernommen wird ORT)"})
      << rejects;
  // Source-only tables under their own spelling; the twin of G says which one was copied.
  EXPECT_EQ(copy.File("Datenumzug_Tabellen.log"), kSourceOnlyTables);

  std::vector<std::string> proofArgs = args;
  proofArgs.push_back("-verify");
  const RunResult proof = RunDatenumzug(proofArgs);
  EXPECT_EQ(proof.exitCode, 1) << proof.Log();
  const std::string proven = proof.File("Datenumzug_Nachweis.log");
  EXPECT_EQ(LinesStartingWith(proven, "Nicht übernommen: "), std::vector<std::string>{kTwinLine})
      << proven;
  EXPECT_EQ(proof.File("Datenumzug_Nachweis_Tabellen.log"), kSourceOnlyTables);
  EXPECT_TRUE(proof.LogHas("g,g_eigen")) << proof.Log();
  for (const char* difference : {"Wert abweichend: ", "Fehlt im Ziel: ", "Nur im Ziel: "}) {
    EXPECT_EQ(LinesStartingWith(proven, difference), std::vector<std::string>{}) << proven;
  }
}

INSTANTIATE_TEST_SUITE_P(BothServers, GrownSource,
                         ::testing::ValuesIn(testservers::MariaDbPorts()));

// A source whose tables and columns were created with quoted lower-case names: every run reads
// them under their own spelling, the orphan queries too.
TEST(LowerCaseSource, IsCheckedCopiedAndProvedUnderItsOwnNames) {
  FirebirdDb source(
      UniqueName("dz_lower"),
      kSourceOptionen +
          "CREATE TABLE \"p\" (\"id\" INTEGER NOT NULL PRIMARY KEY);\n"
          "INSERT INTO \"p\" VALUES (1);\n"
          "CREATE TABLE \"c\" (\"id\" INTEGER NOT NULL PRIMARY KEY, \"p_id\" INTEGER);\n"
          "INSERT INTO \"c\" VALUES (1, 1);\n"
          "INSERT INTO \"c\" VALUES (2, 99);\n");
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_lower"),
                 kTargetOptionen +
                     "CREATE TABLE P (ID INT NOT NULL PRIMARY KEY);\n"
                     "CREATE TABLE C (ID INT NOT NULL PRIMARY KEY, P_ID INT,\n"
                     "  CONSTRAINT FK_C_P FOREIGN KEY (P_ID) REFERENCES P (ID));\n");
  const std::vector<std::string> args = DbArgs(source, target);
  const std::string orphan = "C; ID=2; FK_C_P: P_ID=99 ohne Datensatz in P";

  std::vector<std::string> checkArgs = args;
  checkArgs.push_back("-check");
  const RunResult check = RunDatenumzug(checkArgs);
  EXPECT_EQ(check.exitCode, 0) << check.Log();
  EXPECT_EQ(LinesStartingWith(check.File("Datenumzug_Pruefung.log"), "Verwaist: "),
            std::vector<std::string>{"Verwaist: " + orphan})
      << check.File("Datenumzug_Pruefung.log");

  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  EXPECT_EQ(target.Rows("SELECT ID, P_ID FROM C ORDER BY ID"),
            (std::vector<std::string>{"1\t1", "2\t99"}));

  std::vector<std::string> proofArgs = args;
  proofArgs.push_back("-verify");
  const RunResult proof = RunDatenumzug(proofArgs);
  EXPECT_EQ(proof.exitCode, 0) << proof.Log() << proof.File("Datenumzug_Nachweis.log");
  EXPECT_EQ(
      LinesStartingWith(proof.File("Datenumzug_Nachweis.log"), "Verwaist wie in der Quelle: "),
      std::vector<std::string>{"Verwaist wie in der Quelle: " + orphan});
}

// Target tables in mixed case on a server that keeps the case of table names: every run reads
// and writes them and names them in its reports as the target's catalogue holds them.
TEST(MixedCaseTarget, IsNamedAsTheCatalogueHoldsIt) {
  FirebirdDb source(UniqueName("dz_mixed"),
                    kSourceOptionen +
                        "CREATE TABLE \"Eltern\" (ID INTEGER NOT NULL PRIMARY KEY);\n"
                        "INSERT INTO \"Eltern\" VALUES (1);\n"
                        "CREATE TABLE \"Eigen\" (ID INTEGER NOT NULL PRIMARY KEY, "
                        "\"Eltern_ID\" INTEGER, TXT VARCHAR(20), N NUMERIC(9,2));\n"
                        "INSERT INTO \"Eigen\" VALUES (1, 1, 'gut', 1.50);\n"
                        "INSERT INTO \"Eigen\" VALUES (2, 99, 'gut', 1);\n"
                        "INSERT INTO \"Eigen\" VALUES (3, 1, 'viel zu lang', 1);\n");
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_mixed"),
                 kTargetOptionen +
                     "CREATE TABLE Eltern (ID INT NOT NULL PRIMARY KEY);\n"
                     "CREATE TABLE Eigen (ID INT NOT NULL PRIMARY KEY, Eltern_ID INT,\n"
                     "  TXT VARCHAR(5), N DECIMAL(9,0),\n"
                     "  CONSTRAINT FK_EIGEN FOREIGN KEY (Eltern_ID) REFERENCES Eltern (ID));\n");
  std::vector<std::string> args = DbArgs(source, target);
  args.push_back("-ignoreerrors");
  const std::string changed =
      "Tabelle Eigen; Spalte N; vom Zieltyp geändert: 1 Werte (Nachkommastellen werden auf 0 "
      "gerundet), z. B. '1.50' → '2'";
  const std::string orphan = "Eigen; ID=2; FK_EIGEN: Eltern_ID=99 ohne Datensatz in Eltern";

  std::vector<std::string> checkArgs = args;
  checkArgs.push_back("-check");
  const RunResult check = RunDatenumzug(checkArgs);
  const RunResult copy = RunDatenumzug(args);
  ASSERT_EQ(copy.exitCode, 0) << copy.Log();
  EXPECT_EQ(target.Rows("SELECT ID, N FROM Eigen ORDER BY ID"),
            (std::vector<std::string>{"1\t2", "2\t1"}));
  std::vector<std::string> proofArgs = args;
  proofArgs.push_back("-verify");
  const RunResult proof = RunDatenumzug(proofArgs);

  const struct {
    const RunResult& run;
    const char* file;
    std::vector<std::string> lines;  // every line naming the table, in either spelling
  } reports[] = {
      {check,
       "Datenumzug_Pruefung.log",
       {"Abgewiesen: Eigen; ID=3; Spalte TXT: Text zu lang (12 Zeichen, erlaubt 5)", changed,
        "Verwaist: " + orphan}},
      {copy,
       "Datenumzug_Abgewiesen.log",
       {"Tabelle Eigen; Zeile 3; ID=3; Data too long for column 'TXT' at row 1", changed}},
      {proof,
       "Datenumzug_Nachweis.log",
       {"Fehlt im Ziel: Eigen; ID=3", changed, "Verwaist wie in der Quelle: " + orphan}},
  };
  for (const auto& report : reports) {
    const std::string text = report.run.File(report.file);
    std::vector<std::string> named;
    for (const std::string& line : LinesStartingWith(text, "")) {
      if (line.find("Eigen") != std::string::npos || line.find("EIGEN") != std::string::npos) {
        named.push_back(line);
      }
    }
    EXPECT_EQ(named, report.lines) << report.file << "\n" << text << report.run.Log();
  }
}

// Repairs that the server refuses: two own columns that together make the row too wide, and a
// widening that makes a primary key longer than the server's key limit. The check tries them as
// the copy does and names what the copy then leaves behind or refuses. A widened unique key
// (which the server keeps as a hash) is checked at its new width.
const std::string kRefusedRepairSource =
    kSourceOptionen +
    "CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, PAD VARCHAR(20), X1 VARCHAR(1500),\n"
    "  X2 VARCHAR(1500));\n"
    "INSERT INTO W VALUES (1, NULL, 'eins', 'zwei');\n"
    "CREATE TABLE K2 (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(800) NOT NULL);\n"
    "INSERT INTO K2 VALUES (1, 'kurz');\n"
    "INSERT INTO K2 VALUES (2, LPAD('', 750, 'x'));\n"
    "CREATE TABLE K3 (ID INTEGER NOT NULL PRIMARY KEY, CODE VARCHAR(800));\n"
    "INSERT INTO K3 VALUES (1, 'kurz');\n"
    "INSERT INTO K3 VALUES (2, LPAD('', 750, 'x'));\n";

const std::string kRefusedRepairTarget =
    kTargetOptionen +
    "CREATE TABLE W (ID INT NOT NULL PRIMARY KEY, PAD VARCHAR(13750)) CHARACTER SET utf8mb4;\n"
    "CREATE TABLE K2 (ID INT NOT NULL, CODE VARCHAR(700) NOT NULL PRIMARY KEY)\n"
    "  CHARACTER SET utf8mb4;\n"
    "CREATE TABLE K3 (ID INT NOT NULL PRIMARY KEY, CODE VARCHAR(700) UNIQUE)\n"
    "  CHARACTER SET utf8mb4;\n";

TEST(RefusedRepairs, AreForeseenByTheCheckAndNeverEndTheCopy) {
  FirebirdDb source(UniqueName("dz_repair"), kRefusedRepairSource);
  MariaDb target(testservers::kMariaDbPort, UniqueName("dz_repair"), kRefusedRepairTarget);
  std::vector<std::string> args = DbArgs(source, target);
  for (const char* s : {"-fixstructure", "-fixmissingcolumns", "-ignoreerrors"}) args.push_back(s);

  std::vector<std::string> checkArgs = args;
  checkArgs.push_back("-check");
  const RunResult check = RunDatenumzug(checkArgs);
  EXPECT_EQ(check.exitCode, 1) << check.Log();
  const RunResult copy = RunDatenumzug(args);
  EXPECT_EQ(copy.exitCode, 0) << copy.Log();

  for (const RunResult* run : {&check, &copy}) {
    const std::string log = run->Log();
    EXPECT_NE(log.find("CopyTable \"W.X2\": "), std::string::npos) << log;
    EXPECT_NE(log.find("Row size too large"), std::string::npos) << log;
    EXPECT_NE(log.find("Tabelle K2 Spalte CODE Feldgröße der MDB kann nicht angepasst werden: "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("max key length"), std::string::npos) << log;
  }
  const std::string predictions = check.File("Datenumzug_Pruefung.log");
  EXPECT_EQ(
      LinesStartingWith(predictions, "Nicht übernommen: "),
      std::vector<std::string>{"Nicht übernommen: W; Spalte X2 fehlt in der MariaDB; 1 Werte"})
      << predictions;
  // K2 is named by its primary key CODE: the long one is refused, K3's arrives.
  EXPECT_EQ(LinesStartingWith(predictions, "Abgewiesen: ").size(), 1u) << predictions;
  EXPECT_EQ(LinesStartingWith(predictions, "Abgewiesen: K2; CODE='xxx").size(), 1u) << predictions;

  EXPECT_EQ(target.Rows("SELECT ID, X1 FROM W"), std::vector<std::string>{"1\teins"});
  EXPECT_EQ(target.Rows("SELECT ID FROM K2"), std::vector<std::string>{"1"});
  EXPECT_EQ(target.Rows("SELECT ID, CHAR_LENGTH(CODE) FROM K3 ORDER BY ID"),
            (std::vector<std::string>{"1\t4", "2\t750"}));
  const std::string rejects = copy.File("Datenumzug_Abgewiesen.log");
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle W; Spalte "),
            std::vector<std::string>{"Tabelle W; Spalte X2; nicht übernommen: 1 Werte"})
      << rejects;
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle K2; Zeile 2; CODE='xxx").size(), 1u) << rejects;
  EXPECT_EQ(LinesStartingWith(rejects, "Tabelle K3; Zeile ").size(), 0u) << rejects;
}

}  // namespace
