// A source whose values, columns and keys do not all arrive as they are: the copy, the check run
// and the proof name every one of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

// Source rows chosen so each column has a known count of values that cannot arrive unchanged.
// EXTRA holds 'a' and 'b' in two rows and NULL in the third, so 2 values are left behind. TS and T
// carry fractions only in row 1. N has decimals in 2.5 and -0.4999 but not in 3. NN has 18 digits
// only in row 1, while 0.5 fits a DOUBLE. LEER holds only NULL, so nothing is lost there.
const std::string kSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    // EXTRA is the installation's own column; number 0 asks the target for a new number.
    "CREATE TABLE EINSAETZE (EINSATZNUMMER INTEGER NOT NULL PRIMARY KEY, STICHWORT VARCHAR(20),\n"
    "  EXTRA VARCHAR(10), LEER VARCHAR(10));\n"
    "INSERT INTO EINSAETZE VALUES (0, 'ohne Nummer', 'a', NULL);\n"
    "INSERT INTO EINSAETZE VALUES (5, 'fünf', 'b', NULL);\n"
    "INSERT INTO EINSAETZE VALUES (7, 'sieben', NULL, NULL);\n"
    "CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, TS TIMESTAMP, T TIME, N NUMERIC(18,4),\n"
    "  NN NUMERIC(18,18));\n"
    "INSERT INTO W VALUES (1, '2023-01-02 03:04:05.9999', '12:00:00.5', 2.5,\n"
    "  0.999999999999999999);\n"
    "INSERT INTO W VALUES (2, '2023-01-02 03:04:05', '12:00:00', -0.4999, 0.5);\n"
    "INSERT INTO W VALUES (3, NULL, NULL, 3, NULL);\n"
    "CREATE TABLE S (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30) CHARACTER SET UTF8);\n"
    "INSERT INTO S VALUES (1, 'Straße mit Rettungswagen 🚑');\n"
    "INSERT INTO S VALUES (2, 'Strase');\n"
    // Without a primary key.
    "CREATE TABLE NK (TS TIMESTAMP, NAME VARCHAR(10));\n"
    "INSERT INTO NK VALUES ('2023-01-02 03:04:05.5', 'a');\n"
    "INSERT INTO NK VALUES (NULL, 'b');\n";

// Target narrower than the source: EINSAETZE lacks EXTRA and LEER, W uses DATETIME, INT and
// DOUBLE, and S.NAME is only 10 wide. Its character set, collation, NOT NULL and default must
// survive when -fixstructure widens it.
const std::string kTarget =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
    "CREATE TABLE EINSAETZE (EINSATZNUMMER INT NOT NULL PRIMARY KEY, STICHWORT VARCHAR(20));\n" +
    kIncidentNumberTrigger +
    "CREATE TABLE W (ID INT NOT NULL PRIMARY KEY, TS DATETIME, T TIME, N INT, NN DOUBLE);\n"
    "CREATE TABLE S (ID INT NOT NULL PRIMARY KEY, NAME VARCHAR(10) CHARACTER SET utf8mb4\n"
    "  COLLATE utf8mb4_unicode_ci NOT NULL DEFAULT 'x');\n"
    "CREATE TABLE NK (TS DATETIME, NAME VARCHAR(10));\n";

// Every run gets the connection arguments plus -ignoreerrors and -fixstructure, then the mode
// switch. An empty mode adds nothing and so starts the real copy.
std::vector<std::string> Args(const FirebirdDb& source, const MariaDb& target,
                              const std::string& mode) {
  std::vector<std::string> args = DbArgs(source, target);
  for (const char* flag : {"-ignoreerrors", "-fixstructure"}) args.push_back(flag);
  if (!mode.empty()) args.push_back(mode);
  return args;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The bytes in upper-case hexadecimal digits, as the server's HEX() shows them (the test
// client's own character set may not hold every character).
std::string Hex(const std::string& bytes) {
  // Each byte becomes two digits, high nibble first; for example byte 0x9F gives "9F".
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // Iterating as unsigned char keeps bytes of 0x80 and above from sign-extending, so the shift and
  // mask both yield 0 to 15.
  for (unsigned char b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

// Parameter is the port of the MariaDB server under test.
class Differences : public ::testing::TestWithParam<int> {};

TEST_P(Differences, CheckCopyAndProofNameWhatDoesNotArriveAsItIs) {
  FirebirdDb source(UniqueName("dz_diff"), kSource);
  MariaDb target(GetParam(), UniqueName("dz_diff"), kTarget);

  // The check run predicts it all.
  const RunResult check = RunDatenumzug(Args(source, target, "-check"));
  // Each expected line below is a count worked out from kSource: TS and T have 1 changed value
  // each, N has 2 and NN has 1. There is 1 key of 0 for the trigger to replace.
  EXPECT_EQ(check.exitCode, 1) << check.Log();
  const std::string predicted = check.File("Datenumzug_Pruefung.log");
  for (const char* line :
       {"Nicht übernommen: EINSAETZE; Spalte EXTRA fehlt in der MariaDB; 2 Werte",
        "Neuer Schlüssel: EINSAETZE; EINSATZNUMMER=0; der Trigger der MariaDB vergibt",
        "Tabelle W; Spalte TS; vom Zieltyp geändert: 1 Werte (Sekundenbruchteile werden "
        "abgeschnitten)",
        "Tabelle W; Spalte T; vom Zieltyp geändert: 1 Werte (Sekundenbruchteile werden "
        "abgeschnitten)",
        "Tabelle W; Spalte N; vom Zieltyp geändert: 2 Werte (Nachkommastellen werden auf 0 "
        "gerundet)",
        "Tabelle W; Spalte NN; vom Zieltyp geändert: 1 Werte (Zahl wird auf DOUBLE-Genauigkeit "
        "gerundet)",
        "nicht übernommene Spalten: 1; vom Trigger neu vergebene Schlüssel: 1"}) {
    EXPECT_TRUE(Has(predicted, line)) << line << "\n" << predicted;
  }
  // LEER holds only NULLs, so the check must not report it.
  EXPECT_FALSE(Has(predicted, "LEER")) << "a column without values loses nothing";
  // With -fixstructure the check counts S.NAME as widened to 30, so the emoji row is not predicted
  // as refused.
  EXPECT_FALSE(Has(predicted, "Abgewiesen: S")) << "the widened column takes the emoji";

  // With -ignoreerrors the real copy must end with 0 despite the values it leaves behind or
  // changes.
  const RunResult run = RunDatenumzug(Args(source, target, ""));
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_TRUE(
      run.LogHas("Tabelle EINSAETZE Spalte EXTRA fehlt in der MariaDB: 2 Werte "
                 "werden nicht übernommen (-fixmissingcolumns ergänzt die Spalte)"))
      << run.Log();
  // Trigger replaces key 0 with 2099000001, and the log ties the new key to source row 1.
  EXPECT_TRUE(Has(run.Log(),
                  "Tabelle EINSAETZE, Zeile 1 (EINSATZNUMMER=0): Schlüssel vom "
                  "Trigger neu vergeben: EINSATZNUMMER=2099000001"))
      << run.Log();
  EXPECT_TRUE(
      run.LogHas("Tabelle W; Spalte TS; vom Zieltyp geändert: 1 Werte "
                 "(Sekundenbruchteile werden abgeschnitten), z. B. "
                 "'2023-01-02 03:04:05.999900' → '2023-01-02 03:04:05'"))
      << run.Log();
  // Rejects file ends its lines with CRLF. Its summary of 6 values in 5 columns is W.TS 1 + W.T 1
  // + W.N 2 + W.NN 1 + NK.TS 1.
  const std::string rejects = run.File("Datenumzug_Abgewiesen.log");
  for (const char* line :
       {"Tabelle EINSAETZE; Spalte EXTRA; nicht übernommen: 2 Werte\r\n",
        "Tabelle EINSAETZE; Zeile 1; EINSATZNUMMER=0; Schlüssel vom Trigger neu vergeben: "
        "EINSATZNUMMER=2099000001\r\n",
        "Tabelle W; Spalte N; vom Zieltyp geändert: 2 Werte (Nachkommastellen werden auf 0 "
        "gerundet), z. B. '2.5000' → '3'\r\n",
        "Tabelle W; Spalte NN; vom Zieltyp geändert: 1 Werte (Zahl wird auf DOUBLE-Genauigkeit "
        "gerundet), z. B. '0.999999999999999999' → '1'\r\n",
        "Abgewiesene Datensätze: 0 in 0 Tabellen; Tabellen mit abweichender Zeilenzahl: 0; "
        "nicht übernommene Spalten: 1; vom Zieltyp geänderte Werte: 6 in 5 Spalten; vom "
        "Trigger neu vergebene Schlüssel: 1\r\n"}) {
    EXPECT_TRUE(Has(rejects, line)) << line << "\n" << rejects;
  }
  // Keys 5 and 7 arrive unchanged. Key 0 does not arrive and is replaced by the trigger's number.
  EXPECT_EQ(target.Rows("SELECT EINSATZNUMMER FROM EINSAETZE ORDER BY 1"),
            (std::vector<std::string>{"5", "7", "2099000001"}));
  // Rounding to INT turns 2.5 into 3 and -0.4999 into 0. The DOUBLE turns 0.999999999999999999
  // into 1. Row 3's NULLs stay NULL.
  EXPECT_EQ(target.Rows("SELECT ID, TS, T, N, NN FROM W ORDER BY ID"),
            (std::vector<std::string>{"1\t2023-01-02 03:04:05\t12:00:00\t3\t1",
                                      "2\t2023-01-02 03:04:05\t12:00:00\t0\t0.5",
                                      "3\tNULL\tNULL\t3\tNULL"}));

  // The widened column keeps its character set, collation, NOT NULL and default, and takes
  // the emoji; the next comparison finds it wide enough.
  EXPECT_EQ(target.Rows("SELECT CHARACTER_MAXIMUM_LENGTH, CHARACTER_SET_NAME, COLLATION_NAME, "
                        "IS_NULLABLE, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE "
                        "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'S' AND COLUMN_NAME = 'NAME'"),
            (std::vector<std::string>{"30\tutf8mb4\tutf8mb4_unicode_ci\tNO\t'x'"}));
  // Compared as hex from the server, so the emoji's bytes are checked without passing through the
  // client's character set.
  EXPECT_EQ(target.Value("SELECT HEX(NAME) FROM S WHERE ID = 1"),
            Hex("Straße mit Rettungswagen 🚑"));
  EXPECT_EQ(target.Value("SELECT COUNT(*) FROM S"), "2");
  // After widening, a new check must no longer flag NAME's field size.
  const RunResult again = RunDatenumzug(Args(source, target, "-check"));
  EXPECT_FALSE(Has(again.Log(), "Spalte NAME Feldgröße")) << again.Log();

  // The proof lists the changed values and the trigger's key, and fails for the values left
  // behind only.
  const RunResult proof = RunDatenumzug(Args(source, target, "-verify"));
  // Proof compares 12 rows, the source's 2 + 3 + 3 + 2 + 2 over OPTIONEN, EINSAETZE, W, S and NK.
  EXPECT_EQ(proof.exitCode, 1) << proof.Log();
  const std::string proved = proof.File("Datenumzug_Nachweis.log");
  for (const char* line :
       {"Nicht übernommen: EINSAETZE; Spalte EXTRA fehlt in der MariaDB; 2 Werte",
        "Tabelle W; Spalte TS; vom Zieltyp geändert: 1 Werte (Sekundenbruchteile werden "
        "abgeschnitten)",
        "Tabelle W; Spalte N; vom Zieltyp geändert: 2 Werte",
        "Tabelle NK; Spalte TS; vom Zieltyp geändert: 1 Werte (Sekundenbruchteile werden "
        "abgeschnitten)",
        "Schlüssel vom Trigger neu vergeben: EINSAETZE; EINSATZNUMMER=0; im Ziel "
        "EINSATZNUMMER=2099000001",
        "Vom Trigger der MariaDB neu vergebene Schlüssel: 1",
        "Nachweis mit Abweichungen: 12 Zeilen und 32 Werte verglichen, 1 Abweichungen"}) {
    EXPECT_TRUE(Has(proved, line)) << line << "\n" << proved;
  }
}

// Suite runs once for each MariaDB port that testservers lists.
INSTANTIATE_TEST_SUITE_P(Servers, Differences, ::testing::ValuesIn(testservers::MariaDbPorts()));

}  // namespace
