/*
 * Checks two conversions of Firebird column metadata into MariaDB DDL text. MariaDBTypeClause
 * turns a TFirebirdColumn into a type clause with a leading blank, and MariaDBDefaultClause turns
 * a Firebird DEFAULT source into a MariaDB DEFAULT or std::nullopt. Each test walks a table of
 * cases with EXPECT_EQ and streams the expected text or the source, so a failing row names itself.
 */
#include <gtest/gtest.h>

#include "mdlColumnDefinition.h"

TEST(MariaDBTypeClause, HoldsEveryValueOfTheFirebirdColumn) {
  // Each row pairs one column description with the exact clause expected, leading blank included.
  // The scaled rows expect the full digit count of their integer: 2 bytes reach 32767 (5 digits),
  // 4 bytes 2147483647 (10) and 8 bytes 9223372036854775807 (19). Text rows expect CHAR, VARCHAR,
  // BINARY or VARBINARY by length and character set, and 8000 UTF8 characters, 32000 bytes, expect
  // MEDIUMTEXT. An empty clause marks a type with no mapping.
  struct Case {
    TFirebirdColumn column;
    std::string clause;
  };
  // type, sub type, length (bytes), scale, precision, character length, character set
  const Case cases[] = {
      {{7, 0, 2, 0, 0, -1, -1}, " SMALLINT"},
      // Scaled numbers take every digit of their integer type, whatever precision is declared:
      // Firebird checks only the type's range (NUMERIC(4,1) holds 3276.7).
      {{7, 1, 2, -1, 4, -1, -1}, " DECIMAL(5,1)"},
      {{8, 1, 4, -2, 9, -1, -1}, " DECIMAL(10,2)"},
      {{8, 0, 4, -2, 0, -1, -1}, " DECIMAL(10,2)"},
      {{16, 0, 8, 0, 0, -1, -1}, " BIGINT"},
      {{16, 2, 8, -4, 18, -1, -1}, " DECIMAL(19,4)"},  // 922337203685477.5807
      {{10, 0, 4, 0, 0, -1, -1}, " FLOAT"},
      {{27, 0, 8, 0, 0, -1, -1}, " DOUBLE"},
      {{23, 0, 1, 0, 0, -1, -1}, " BOOLEAN"},
      {{12, 0, 4, 0, 0, -1, -1}, " DATE"},
      {{13, 0, 4, 0, 0, -1, -1}, " TIME(4)"},
      {{35, 0, 8, 0, 0, -1, -1}, " DATETIME(4)"},
      {{14, 0, 8, 0, 0, 8, 21}, " CHAR (8)"},
      {{14, 0, 40, 0, 0, 10, 4}, " CHAR (10)"},  // UTF8: bytes are 4 x characters
      {{14, 0, 300, 0, 0, 300, 21}, " VARCHAR (300)"},
      {{14, 0, 16, 0, 0, 16, 1}, " BINARY (16)"},
      {{37, 0, 200, 0, 0, 200, 21}, " VARCHAR (200)"},
      {{37, 0, 200, 0, 0, -1, -1}, " VARCHAR (200)"},
      {{37, 0, 32000, 0, 0, 8000, 4}, " MEDIUMTEXT"},
      {{37, 0, 20, 0, 0, 20, 1}, " VARBINARY (20)"},
      {{261, 1, 8, 0, 0, -1, 21}, " LONGTEXT"},
      {{261, 0, 8, 0, 0, -1, -1}, " LONGBLOB"},
      {{9, 0, 8, 0, 0, -1, -1}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MariaDBTypeClause(c.column), c.clause) << c.clause;
}

// 'NOW' becomes a current date, time or timestamp expression only where the column type calls for
// one, and matching ignores case. Comments in the source are dropped, and plain numbers, strings,
// TRUE and NULL pass through unchanged.
TEST(MariaDBDefaultClause, TranslatesFirebirdKeywords) {
  struct Case {
    std::string firebird;
    int type;
    std::string mariadb;
  };
  const Case cases[] = {
      {"DEFAULT 'NOW'", 35, "DEFAULT CURRENT_TIMESTAMP(4)"},
      {"default 'now'", 12, "DEFAULT (CURRENT_DATE)"},
      {"DEFAULT 'NOW'", 13, "DEFAULT (CURRENT_TIME(4))"},
      {"DEFAULT 'NOW'", 37, "DEFAULT 'NOW'"},  // in a text column it is text
      {"DEFAULT 'TODAY'", 12, "DEFAULT (CURRENT_DATE)"},
      {"DEFAULT 'YESTERDAY'", 35, "DEFAULT (CURRENT_DATE - INTERVAL 1 DAY)"},
      {"DEFAULT CURRENT_TIMESTAMP", 35, "DEFAULT CURRENT_TIMESTAMP(4)"},
      {"DEFAULT USER", 37, "DEFAULT (CURRENT_USER())"},
      {"DEFAULT 0", 7, "DEFAULT 0"},
      {"DEFAULT 'x'", 37, "DEFAULT 'x'"},
      {"DEFAULT TRUE", 23, "DEFAULT TRUE"},
      {"DEFAULT NULL", 37, "DEFAULT NULL"},
      {"DEFAULT -12.50", 8, "DEFAULT -12.50"},
      {"DEFAULT 1.5E-3", 27, "DEFAULT 1.5E-3"},
      {"DEFAULT /* leer */ '' -- Kommentar", 37, "DEFAULT ''"},
  };
  for (const Case& c : cases) EXPECT_EQ(MariaDBDefaultClause(c.firebird, c.type), c.mariadb);
}

// Text of a default reaches MariaDB only as the content of one string literal.
TEST(MariaDBDefaultClause, QuotesStringContent) {
  // The first row is one Firebird literal whose content is a backslash, a quote and the rest of
  // the line. The backslash is doubled and the quote stays doubled, so MariaDB still reads one
  // literal. A NUL byte is written as \0, while backticks and double quotes stay as they are.
  struct Case {
    std::string firebird;
    std::string mariadb;
  };
  const Case cases[] = {
      {"DEFAULT '\\'' , DROP COLUMN LOGINKEY #'", "DEFAULT '\\\\'' , DROP COLUMN LOGINKEY #'"},
      {"DEFAULT 'O''Brien'", "DEFAULT 'O''Brien'"},
      {"DEFAULT 'a`b\"c'", "DEFAULT 'a`b\"c'"},
      {std::string("DEFAULT 'a\0b'", 13), "DEFAULT 'a\\0b'"},
  };
  for (const Case& c : cases) EXPECT_EQ(MariaDBDefaultClause(c.firebird, 37), c.mariadb);
}

// A source must be DEFAULT followed by exactly one literal or known keyword. Expressions, function
// calls, a timestamp with its own precision, character set introducers, unclosed comments or
// strings, a second token and incomplete numbers all return std::nullopt.
TEST(MariaDBDefaultClause, RefusesAnythingButOneLiteral) {
  for (const char* source : {
           "DEFAULT 'a' , DROP COLUMN X",  // a second statement part after the value
           "DEFAULT 'unclosed",
           "DEFAULT 1+1",
           "DEFAULT GEN_ID(G, 1)",
           "DEFAULT CURRENT_TIMESTAMP(3)",
           "DEFAULT _UTF8 'x'",
           "DEFAULT 1 /* unclosed",
           "DEFAULT",
           "'x'",
           "DEFAULT NOW",  // unknown word
           "DEFAULT 'NOW' 'NOW'",
           "DEFAULT 1e",
           "DEFAULT .",
       }) {
    EXPECT_EQ(MariaDBDefaultClause(source, 37), std::nullopt) << source;
  }
}
