/*
 * Table-driven tests of erstanlage::SplitScript: each SplitCase holds a script and the statements
 * it must yield. A delimiter ends a statement and is not part of it, and text at both ends of a
 * statement is trimmed. Delimiters inside literals, backquoted names and comments do not end a
 * statement. Statements made only of comments and blanks are dropped. DELIMITER directive lines
 * change the delimiter. A separate test shows that a changed delimiter lasts only for one call.
 */
#include <gtest/gtest.h>

#include "ScriptRunner.h"

namespace {

using Statements = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string script;
  Statements expected;
};

// Makes gtest print the case's name for a failing parameter, instead of the raw script bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitScriptTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitScriptTest, YieldsStatements) {
  // The whole statement vector is compared, so order, count and exact text, including inner CRLFs,
  // all matter.
  EXPECT_EQ(erstanlage::SplitScript(GetParam().script), GetParam().expected);
}

// The body ends in "END;" and keeps that semicolon, because under $$ only the following "DELIMITER
// ;" line closes the statement.
const std::string kTriggerBody =
    "CREATE TRIGGER T_BI BEFORE INSERT ON T\r\nFOR EACH ROW\r\nBEGIN\r\n"
    "  DECLARE n INT;\r\n  SET n = 1;\r\n  SET NEW.A = n;\r\nEND;";

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitScriptTest,
    ::testing::Values(
        SplitCase{"plain", "SELECT 1;\r\nSELECT 2;\r\n", {"SELECT 1", "SELECT 2"}},
        SplitCase{"unterminated statement at the end",
                  "SELECT 1;\r\nINSERT INTO T VALUES (1)\r\n",
                  {"SELECT 1", "INSERT INTO T VALUES (1)"}},
        SplitCase{"semicolon in double-quoted column comment",
                  "CREATE TABLE T (\r\n\tA INT COMMENT \"eins; zwei\",\r\n\tB INT COMMENT "
                  "\"\"\r\n) COMMENT=\"x;y\";\r\nSELECT 2;",
                  {"CREATE TABLE T (\r\n\tA INT COMMENT \"eins; zwei\",\r\n\tB INT COMMENT "
                   "\"\"\r\n) COMMENT=\"x;y\"",
                   "SELECT 2"}},
        SplitCase{"multi-line literal with semicolons and runs of minus signs",
                  "INSERT INTO P (X) VALUES ('<style>\r\np { margin: 0; }\r\n-----------\r\n"
                  "/* kein Kommentar */ -- auch keiner\r\n</style>');\r\nSELECT 3;",
                  {"INSERT INTO P (X) VALUES ('<style>\r\np { margin: 0; }\r\n-----------\r\n"
                   "/* kein Kommentar */ -- auch keiner\r\n</style>')",
                   "SELECT 3"}},
        SplitCase{"doubled quotes and backslash escapes do not end literals",
                  "SELECT 'it''s; ok', \"a\"\"b;\", 'c:\\\\dir\\'; x', \"q\\\";\";SELECT 4",
                  {"SELECT 'it''s; ok', \"a\"\"b;\", 'c:\\\\dir\\'; x', \"q\\\";\"", "SELECT 4"}},
        SplitCase{"backquoted names",
                  "INSERT INTO `optionen` (`NAME;`) VALUES ('A');SELECT 5",
                  {"INSERT INTO `optionen` (`NAME;`) VALUES ('A')", "SELECT 5"}},
        SplitCase{"comments keep their quotes and delimiters to themselves",
                  "SELECT 1 -- it's; here\r\n, 2; /* don't; */ SELECT 3;",
                  {"SELECT 1 -- it's; here\r\n, 2", "/* don't; */ SELECT 3"}},
        SplitCase{"statements of only comments and blanks are not sent",
                  "-- Kopf\r\n\r\n;  ;\r\n/* nur */ ;\r\n-- Ende",
                  {}},
        SplitCase{"trigger block ended by the directive line",
                  "DELIMITER $$\r\n" + kTriggerBody + "\r\nDELIMITER ;\r\nSELECT 6;",
                  {kTriggerBody, "SELECT 6"}},
        SplitCase{"comment line before CREATE TRIGGER stays with it",
                  "DELIMITER $$\r\n-- Kommentar zum Trigger; mit Semikolon\r\n" + kTriggerBody +
                      "\r\nDELIMITER ;\r\n",
                  {"-- Kommentar zum Trigger; mit Semikolon\r\n" + kTriggerBody}},
        SplitCase{
            "new delimiter ends statements",
            "delimiter //\r\nSELECT 1; SELECT 2//SELECT 3 //\r\n  Delimiter   ;  \r\nSELECT 4;",
            {"SELECT 1; SELECT 2", "SELECT 3", "SELECT 4"}},
        SplitCase{"DELIMITER inside a literal or not as first word is no directive",
                  "INSERT INTO T VALUES ('a\r\nDELIMITER $$\r\n');\r\nSELECT 'x' DELIMITER;\r\n"
                  "DELIMITERS;",
                  {"INSERT INTO T VALUES ('a\r\nDELIMITER $$\r\n')", "SELECT 'x' DELIMITER",
                   "DELIMITERS"}},
        SplitCase{"directive without a value keeps the delimiter",
                  "DELIMITER\r\nSELECT 1;SELECT 2;",
                  {"SELECT 1", "SELECT 2"}},
        SplitCase{"directive on the last line without a line end",
                  "SELECT 1\r\nDELIMITER $$",
                  {"SELECT 1"}},
        SplitCase{"byte-order mark is skipped",
                  "\xEF\xBB\xBF-- Kommentar\r\nINSERT INTO T VALUES ('Füße');",
                  {"-- Kommentar\r\nINSERT INTO T VALUES ('Füße')"}},
        SplitCase{"byte-order mark before a directive",
                  "\xEF\xBB\xBF"
                  "DELIMITER $$\r\nSELECT 1; SELECT 2$$",
                  {"SELECT 1; SELECT 2"}},
        SplitCase{"unterminated literal runs to the end",
                  "SELECT 1; SELECT 'abc;",
                  {"SELECT 1", "SELECT 'abc;"}},
        SplitCase{"unterminated block comment runs to the end", "SELECT 1; /* x;", {"SELECT 1"}},
        SplitCase{"backslash at the very end of a literal", "SELECT '\\", {"SELECT '\\"}},
        SplitCase{"empty script", "", {}}));

TEST(SplitScript, DelimiterDoesNotCarryOverBetweenScripts) {
  // $$ is still the delimiter when the input ends, so the semicolon stays in "SELECT 1;". The next
  // call starts again with ";".
  EXPECT_EQ(erstanlage::SplitScript("DELIMITER $$\r\nSELECT 1;"), Statements{"SELECT 1;"});
  EXPECT_EQ(erstanlage::SplitScript("SELECT 1;SELECT 2"), (Statements{"SELECT 1", "SELECT 2"}));
}

}  // namespace
