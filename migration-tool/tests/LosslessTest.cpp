// Values that are easily lost on the way: every one arrives as the source holds it, and every
// row the target refuses is counted and named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"

namespace {

using namespace harness;

// V: one row per awkward value, plus an ordinary row (ID 1).
// X: columns only the source has; -fixmissingcolumns adds them.
// D: a duplicate key and a value too long for the target; both rows are refused.
// "klein name": a source-only table whose name needs quoting.
const std::string kSource =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n"
    "CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, NN VARCHAR(20) NOT NULL,\n"
    "  BIN BLOB SUB_TYPE 0, BINB BLOB SUB_TYPE 0, F FLOAT, FD FLOAT,\n"
    "  W VARCHAR(20) CHARACTER SET WIN1252, U VARCHAR(20) CHARACTER SET UTF8,\n"
    "  N VARCHAR(20) CHARACTER SET NONE, WM BLOB SUB_TYPE TEXT CHARACTER SET WIN1252,\n"
    "  BI BIGINT, C CHAR(10));\n"
    "INSERT INTO V VALUES (1, 'abc', x'414243', x'414243', 1.5, 1.5, 'a', 'b', 'c', 'd', 7, "
    "'e');\n"
    "INSERT INTO V (ID, NN) VALUES (2, '');\n"
    "INSERT INTO V (ID, NN) VALUES (3, '   ');\n"
    "INSERT INTO V (ID, NN, BIN, BINB) VALUES (4, 'x', x'FF00E4', x'FF00E4');\n"
    "INSERT INTO V (ID, NN, F, FD) VALUES (5, 'x', 3.4028234e38, 1.1);\n"
    "INSERT INTO V (ID, NN, W, U, N, WM) VALUES (6, 'x', '€ „x“', '€ „x“', '€ „x“', "
    "'€ „x“');\n"
    "INSERT INTO V (ID, NN, N) VALUES (7, 'x', x'80');\n"
    "INSERT INTO V (ID, NN, BI, C) VALUES (8, 'x', -9223372036854775808, 'AB');\n"
    "CREATE TABLE X (ID INTEGER NOT NULL PRIMARY KEY, N92 NUMERIC(9,2), N41 NUMERIC(4,1),\n"
    "  BIGV BIGINT, DBL DOUBLE PRECISION, FLT FLOAT, BOOL BOOLEAN, DECI DECIMAL(18,4),\n"
    "  TS TIMESTAMP DEFAULT 'NOW', \"ORDER\" INTEGER, LONGC CHAR(300), BLOBB BLOB SUB_TYPE 0);\n"
    // Scaled numbers at the limits of their integer types, beyond their declared precision.
    "INSERT INTO X VALUES (1, -21474836.48, 3276.7, 9223372036854775807, 0.1, 1.1, TRUE,\n"
    "  922337203685477.5807, '2023-01-02 03:04:05.1234', 5, 'lang', x'00FF');\n"
    "INSERT INTO X (ID, N92, N41, DECI) VALUES (2, 21474836.47, -3276.8, "
    "-922337203685477.5808);\n"
    "CREATE TABLE D (ID INTEGER NOT NULL PRIMARY KEY, CODE INTEGER, TXT VARCHAR(300));\n"
    "INSERT INTO D VALUES (1, 1, 'gut');\n"
    "INSERT INTO D VALUES (2, 1, 'doppelt');\n"
    "INSERT INTO D VALUES (3, 3, '" +
    std::string(300, 'z') +
    "');\n"
    "INSERT INTO D VALUES (4, 4, 'gut');\n"
    "CREATE TABLE \"klein name\" (ID INTEGER);\n"
    "INSERT INTO \"klein name\" VALUES (1);\n";

// Target schema that differs from the source on purpose. In V, BIN is LONGTEXT while BINB is
// LONGBLOB, FD is DOUBLE for a source FLOAT, and BI is VARCHAR(5) for a BIGINT. X has only its
// key, so the run must add every other X column. In D, CODE is UNIQUE and TXT is TINYTEXT, which
// together refuse D's rows 2 and 3.
const std::string kTarget =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n"
    "CREATE TABLE V (ID INT NOT NULL PRIMARY KEY, NN VARCHAR(20) NOT NULL, BIN LONGTEXT,\n"
    "  BINB LONGBLOB, F FLOAT, FD DOUBLE, W VARCHAR(20), U VARCHAR(20), N VARCHAR(20),\n"
    "  WM LONGTEXT, BI VARCHAR(5), C CHAR(10));\n"
    "CREATE TABLE X (ID INT NOT NULL PRIMARY KEY);\n"
    "CREATE TABLE D (ID INT NOT NULL PRIMARY KEY, CODE INT UNIQUE, TXT TINYTEXT);\n";

// The parameter is a MariaDB server port; the suite runs once for each port that
// testservers::MariaDbPorts() returns.
class Lossless : public ::testing::TestWithParam<int> {};

TEST_P(Lossless, EveryValueArrivesAndEveryRefusedRowIsNamed) {
  // Both databases get names from UniqueName, so each instantiation works on its own pair.
  FirebirdDb source(UniqueName("dz_lossless"), kSource);
  MariaDb target(GetParam(), UniqueName("dz_lossless"), kTarget);
  std::vector<std::string> args = harness::DbArgs(source, target);
  // With -ignoreerrors, the refused D rows are written to the reject file instead of ending the
  // run, so the exit code must still be 0. The other two switches let the run add X's missing
  // columns.
  for (const char* s : {"-fixstructure", "-ignoreerrors", "-fixmissingcolumns"}) args.push_back(s);
  // All later checks read either the target or the files and log of this single run.
  const RunResult run = RunDatenumzug(args);
  // ASSERT rather than EXPECT: after a failed run, none of the target contents below would mean
  // anything.
  ASSERT_EQ(run.exitCode, 0) << run.Log();

  // NN is wrapped in brackets so that rows 2 and 3 show an empty value and three blanks arriving
  // as they are. Columns a row did not set stay NULL. The three character sets of row 6 arrive as
  // the same text. BI keeps all 20 characters of the BIGINT minimum.
  EXPECT_EQ(target.Rows("SELECT ID, CONCAT('[', NN, ']'), BIN, HEX(BINB), W, U, N, WM, BI, C "
                        "FROM V ORDER BY ID"),
            (std::vector<std::string>{
                "1\t[abc]\tABC\t414243\ta\tb\tc\td\t7\te",
                "2\t[]\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                "3\t[   ]\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                "4\t[x]\tbase64:/wDk\tFF00E4\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                "5\t[x]\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL",
                "6\t[x]\tNULL\tNULL\t€ „x“\t€ „x“\t€ „x“\t€ „x“\tNULL\tNULL",
                "7\t[x]\tNULL\tNULL\tNULL\tNULL\t€\tNULL\tNULL\tNULL",
                "8\t[x]\tNULL\tNULL\tNULL\tNULL\tNULL\tNULL\t-9223372036854775808\tAB",
            }));
  // The exact float: the largest one in a FLOAT column, 1.1f (not 1.1) in a DOUBLE column.
  EXPECT_EQ(target.Value("SELECT F = 3.4028234663852886e38 AND FD = 1.100000023841858e0 "
                         "AND FD <> 1.1e0 FROM V WHERE ID = 5"),
            "1");

  // Column types the run created in X. Each NUMERIC/DECIMAL gains one digit of precision: (9,2)
  // becomes (10,2), because -21474836.48 has ten digits. DEFAULT 'NOW' becomes
  // current_timestamp(4) on a datetime(4). The quoted name ORDER arrives as it is, and CHAR(300)
  // becomes varchar(300).
  EXPECT_EQ(target.Rows("SELECT COLUMN_NAME, COLUMN_TYPE, IFNULL(COLUMN_DEFAULT, '-') FROM "
                        "information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                        target.name() + "' AND TABLE_NAME = 'X' ORDER BY ORDINAL_POSITION"),
            (std::vector<std::string>{
                "ID\tint(11)\t-", "N92\tdecimal(10,2)\tNULL", "N41\tdecimal(5,1)\tNULL",
                "BIGV\tbigint(20)\tNULL", "DBL\tdouble\tNULL", "FLT\tfloat\tNULL",
                "BOOL\ttinyint(1)\tNULL", "DECI\tdecimal(19,4)\tNULL",
                "TS\tdatetime(4)\tcurrent_timestamp(4)", "ORDER\tint(11)\tNULL",
                "LONGC\tvarchar(300)\tNULL", "BLOBB\tlongblob\tNULL"}));
  // The floating columns are compared, not printed: DBL must equal the double 0.1, and FLT the
  // single-precision value of 1.1. TS keeps all four fractional digits.
  EXPECT_EQ(target.Value("SELECT CONCAT_WS('|', N92, N41, BIGV, DBL = 0.1e0, "
                         "FLT = 1.100000023841858e0, BOOL, DECI, TS, `ORDER`, LONGC, HEX(BLOBB)) "
                         "FROM X WHERE ID = 1"),
            "-21474836.48|3276.7|9223372036854775807|1|1|1|922337203685477.5807|2023-01-02 "
            "03:04:05.1234|5|lang|00FF");
  // Row 2 holds the other ends of the ranges. -922337203685477.5808 is the 64-bit minimum
  // -9223372036854775808 scaled by 10^4, one step below what row 1 can mirror.
  EXPECT_EQ(target.Value("SELECT CONCAT_WS('|', N92, N41, DECI) FROM X WHERE ID = 2"),
            "21474836.47|-3276.8|-922337203685477.5808");

  // Only rows 1 and 4 land. Row 2 repeats CODE 1 in the UNIQUE column, and row 3's 300 characters
  // exceed TINYTEXT.
  EXPECT_EQ(target.Rows("SELECT ID FROM D ORDER BY ID"), (std::vector<std::string>{"1", "4"}));
  // The reject file of this run, read whole with its CRLF line ends.
  const std::string rejects = run.File("Datenumzug_Abgewiesen.log");
  // Each entry is only the start of a line; the rest of the server's text may follow it. The last
  // entry is the summary and its line end.
  const std::vector<std::string> expectedStarts = {
      "Tabelle D; Zeile 2; ID=2; Duplicate entry '1'",
      "Tabelle D; Zeile 3; ID=3; Data too long for column 'TXT'",
      "Abgewiesene Datensätze: 2 in 1 Tabellen; Tabellen mit abweichender Zeilenzahl: 0" +
          kNothingChanged + "\r\n"};
  // at is the offset of the current line. Each step checks the expected start there, then moves
  // past the next CRLF.
  std::size_t at = 0;
  for (const std::string& start : expectedStarts) {
    EXPECT_EQ(rejects.compare(at, start.size(), start), 0) << rejects;
    at = rejects.find("\r\n", at) + 2;
  }
  // After the summary line, at must sit exactly at the end, so no further reject lines follow.
  EXPECT_EQ(at, rejects.size()) << rejects;
  // The same summary reaches the run log as an error-level line.
  EXPECT_TRUE(
      run.LogHas("[ERR]  Abgewiesene Datensätze: 2 in 1 Tabellen; Tabellen mit "
                 "abweichender Zeilenzahl: 0" +
                 kNothingChanged));

  // CHAR against CHAR is no mismatch; the source-only table is counted and reported.
  EXPECT_EQ(run.Log().find("Spalte C Datentypen"), std::string::npos) << run.Log();
  // The report names the source-only table by its plain name, not quoted, with CRLF line ends and
  // a closing empty line.
  EXPECT_EQ(run.File("Datenumzug_Tabellen.log"),
            "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
            "MariaDB:\r\n- klein name\r\n\r\n");
}

// Names each instance after its port, so a failure shows which server it came from.
INSTANTIATE_TEST_SUITE_P(BothServers, Lossless, ::testing::ValuesIn(testservers::MariaDbPorts()),
                         [](const auto& info) { return "Port" + std::to_string(info.param); });

}  // namespace
