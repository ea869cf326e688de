/*
 * Covers helpers that compare and convert field types and names between the two databases. It
 * checks size rules that differ for source and target, one-way type compatibility, ASCII-only case
 * changes with case-insensitive lookup, comma text quoting, blank padding for progress output,
 * reversible text for binary values, and the MariaDB clause and name quoting functions. Tests in
 * the anonymous namespace use C to pass FieldType values as the byte the helpers take.
 */
#include <gtest/gtest.h>

#include "mdlConsole.h"
#include "mdlDBaux.h"

namespace {

using vyndb::FieldType;
using FT = FieldType;

// Casts the enum to the byte kept in TFieldTypeSize::DataType and taken by FieldTypesCompatible,
// so cases can be written with enum names.
std::uint8_t C(FT t) { return static_cast<std::uint8_t>(t); }

// ToText prints the type name, a blank and the size in parentheses without checking the size, so 0
// and -1 print as given.
TEST(FieldTypeSize, ToText) {
  struct Case {
    TFieldTypeSize value;
    const char* text;
  } cases[] = {
      {{C(FT::ftString), 40}, "ftString (40)"},   {{C(FT::ftInteger), 4}, "ftInteger (4)"},
      {{C(FT::ftUnknown), 0}, "ftUnknown (0)"},   {{C(FT::ftSingle), -1}, "ftSingle (-1)"},
      {{C(FT::ftWideMemo), 0}, "ftWideMemo (0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToText(), c.text);
}

// Source sizes drop one from string data sizes and keep fixed and numeric sizes. Target string
// sizes, wide or not, are halved with half rounded to even and then drop one, so 12 gives 6 minus
// 1, 5. Sized types keep their size, and a blob keeps 0. The data type must come back unchanged on
// both sides.
TEST(FieldTypeSize, SizeRulesOfBothSides) {
  struct Case {
    bool source;
    FT type;
    int dataSize;
    int size;
  } cases[] = {
      {true, FT::ftString, 151, 150},      // VARCHAR(150) single-byte
      {true, FT::ftWideString, 302, 301},  // wide text in the source: 2 x length + 1
      {true, FT::ftInteger, 4, 4},         {true, FT::ftFixedChar, 11, 11},
      {false, FT::ftWideString, 302, 150},  // VARCHAR(150) utf8mb4
      {false, FT::ftString, 61, 29},        // 30.5 rounds to the even 30, minus 1
      {false, FT::ftString, 63, 31},        // 31.5 rounds to the even 32, minus 1
      {false, FT::ftWideString, 12, 5},    {false, FT::ftLargeint, 8, 8},
      {false, FT::ftBlob, 0, 0},
  };
  // SCOPED_TRACE labels every failure with the type name, the side and the data size.
  for (const Case& c : cases) {
    SCOPED_TRACE(vyndb::FieldTypeName(c.type) + std::string(c.source ? " FDB " : " MDB ") +
                 std::to_string(c.dataSize));
    const TFieldTypeSize d = c.source ? SourceFieldTypeSize(c.type, c.dataSize)
                                      : TargetFieldTypeSize(c.type, c.dataSize);
    EXPECT_EQ(d.DataType, C(c.type));
    EXPECT_EQ(d.Size, c.size);
  }
}

TEST(FieldTypesCompatible, EqualCategoriesAndTheOneWayPairs) {
  const std::pair<FT, FT> compatible[] = {
      {FT::ftInteger, FT::ftAutoInc},
      {FT::ftTimeStamp, FT::ftDateTime},
      {FT::ftString, FT::ftWideString},
      {FT::ftMemo, FT::ftWideMemo},
      {FT::ftBlob, FT::ftWideMemo},
      {FT::ftString, FT::ftWideMemo},
      {FT::ftMemo, FT::ftBlob},
      {FT::ftLargeint, FT::ftWideString},
      {FT::ftFixedChar, FT::ftFixedWideChar},
      {FT::ftFixedChar, FT::ftWideString},
  };
  // Each pair is checked in both directions, so the rule cannot turn symmetric unnoticed.
  for (auto [s, t] : compatible) {
    EXPECT_TRUE(FieldTypesCompatible(C(s), C(t))) << vyndb::FieldTypeName(s);
    EXPECT_FALSE(FieldTypesCompatible(C(t), C(s))) << "reverse of " << vyndb::FieldTypeName(s);
  }
  // Every index below kFieldTypeCount is compatible with itself.
  for (int i = 0; i < vyndb::kFieldTypeCount; ++i) {
    EXPECT_TRUE(FieldTypesCompatible(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)));
  }
  // Everything else is a mismatch: exactly 52 equal pairs plus the 10 listed ones pass.
  int passing = 0;
  // Counts all ordered pairs, with each bool adding 0 or 1, so any extra passing pair changes the
  // total.
  for (int s = 0; s < vyndb::kFieldTypeCount; ++s) {
    for (int t = 0; t < vyndb::kFieldTypeCount; ++t) {
      passing += FieldTypesCompatible(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t));
    }
  }
  EXPECT_EQ(passing, vyndb::kFieldTypeCount + 10);
  // These reverse directions of related types stay mismatches: a DateTime source does not fit a
  // TimeStamp target, and an Integer source does not fit a Largeint target.
  EXPECT_FALSE(FieldTypesCompatible(C(FT::ftDateTime), C(FT::ftTimeStamp)));
  EXPECT_FALSE(FieldTypesCompatible(C(FT::ftInteger), C(FT::ftLargeint)));
}

// Case changes touch only ASCII letters, so ä and Ä pass unchanged. TrimControl strips blanks,
// tabs and line ends on both sides.
TEST(Names, CaseRulesAndLookup) {
  EXPECT_EQ(UpperCaseAscii("einsatz_äb1"), "EINSATZ_äB1");
  EXPECT_EQ(LowerCaseAscii("NAME_Ä"), "name_Ä");
  EXPECT_EQ(TrimControl(" \t ABC \r\n"), "ABC");
  const TStringList list = {"EINSATZ", "OPTIONEN", "Optionen", "ÄNDERUNG"};
  // Lookup ignores case, also for Ä, and returns the first match, 1 rather than 2. It matches
  // whole names only, so EINSAT is not found, and -1 means missing.
  EXPECT_EQ(IndexOfName(list, "optionen"), 1);
  EXPECT_EQ(IndexOfName(list, "änderung"), 3);
  EXPECT_EQ(IndexOfName(list, "EINSATZ2"), -1);
  EXPECT_FALSE(ContainsName(list, "EINSAT"));
}

// An item is quoted when it holds a blank, comma or double quote, with inner quotes doubled. Other
// items go out bare, and an empty list gives an empty string.
TEST(Names, CommaTextQuotesWhereNeeded) {
  EXPECT_EQ(CommaText({"A", "B_C"}), "A,B_C");
  EXPECT_EQ(CommaText({"A B", "X,Y", "Q\"Z", "N"}), "\"A B\",\"X,Y\",\"Q\"\"Z\",N");
  EXPECT_EQ(CommaText({}), "");
}

// Numbers are right aligned with leading blanks to the given width. The minus sign counts toward
// the width, and a wider number is kept whole rather than cut.
TEST(Progress, NumbersArePaddedWithBlanks) {
  EXPECT_EQ(PadNumber(7, 3), "  7");
  EXPECT_EQ(PadNumber(146, 3), "146");
  EXPECT_EQ(PadNumber(1234, 3), "1234");
  EXPECT_EQ(PadNumber(0, 5), "    0");
  EXPECT_EQ(PadNumber(42, 5), "   42");
  EXPECT_EQ(PadNumber(-1, 5), "   -1");
}

}  // namespace

// Valid UTF-8, control bytes included, is returned as is. Any other byte string becomes "base64:"
// plus its Base64 encoding, so the byte FF gives base64:/w==. Text that already starts with the
// marker is encoded too, so a reader can always tell marked values from plain text.
TEST(BinaryAsText, KeepsTextAndMarksEverythingElseReversibly) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"RTF {\\rtf1} äö €", "RTF {\\rtf1} äö €"},
      {std::string("\x00\x01", 2), std::string("\x00\x01", 2)},  // valid UTF-8, kept
      {"\xff", "base64:/w=="},
      {"\xe4\xf6\xfc", "base64:5Pb8"},            // Latin-1 bytes: no UTF-8
      {"\xc0\xaf", "base64:wK8="},                // overlong form
      {"\xed\xa0\x80", "base64:7aCA"},            // surrogate
      {"ab\xe2\x82", "base64:YWLigg=="},          // cut sequence at the end
      {"base64:abc", "base64:YmFzZTY0OmFiYw=="},  // the marker itself is marked
  };
  // The expected text is streamed so a failing row can be identified.
  for (const auto& [bytes, text] : cases) EXPECT_EQ(BinaryAsText(bytes), text) << text;
}

// Here scaled numbers take the declared precision, so precision 4 with scale -1 gives
// DECIMAL(4,1). When the precision is 0, the clause falls back to the widest value. Text types
// follow length and character set, as in CHAR, VARCHAR, BINARY, VARBINARY and MEDIUMTEXT for 8000
// UTF8 characters.
TEST(MariaDBTypeClause, HoldsEveryValueOfTheFirebirdColumn) {
  struct Case {
    TFirebirdColumn column;
    std::string clause;
  };
  // type, sub type, length (bytes), scale, precision, character length, character set
  const Case cases[] = {
      {{7, 0, 2, 0, 0, -1, -1}, " SMALLINT"},
      {{7, 1, 2, -1, 4, -1, -1}, " DECIMAL(4,1)"},
      {{8, 1, 4, -2, 9, -1, -1}, " DECIMAL(9,2)"},
      {{8, 0, 4, -2, 0, -1, -1}, " DECIMAL(9,2)"},  // precision unknown: the widest
      {{16, 0, 8, 0, 0, -1, -1}, " BIGINT"},
      {{16, 2, 8, -4, 18, -1, -1}, " DECIMAL(18,4)"},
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

// 'NOW', 'TODAY', 'YESTERDAY', CURRENT_TIMESTAMP and USER map to MariaDB expressions according to
// the column type. Other literals pass through, and comments are dropped.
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
  // Backslashes are doubled and NUL becomes \0, so the whole Firebird literal stays one MariaDB
  // literal. Doubled quotes, backticks and double quotes are kept.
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

// Anything other than DEFAULT followed by a single literal or known keyword yields std::nullopt.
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

// Each quoting doubles only its own quote character: backticks inside a MariaDB name and double
// quotes inside a Firebird name. The other quote, blanks, # and non-ASCII letters stay as they
// are.
TEST(QuotedNames, DoubleTheirOwnQuoteOnly) {
  EXPECT_EQ(QuotedMariaDBName("a`b"), "`a``b`");
  EXPECT_EQ(QuotedMariaDBName("x` INTO OUTFILE'P'#"), "`x`` INTO OUTFILE'P'#`");
  EXPECT_EQ(QuotedMariaDBName("MY \"COL\" Ä"), "`MY \"COL\" Ä`");
  EXPECT_EQ(QuotedFirebirdName("a \"b\" `c`"), "\"a \"\"b\"\" `c`\"");
}

// A 64-bit integer needs 20 characters, 19 digits plus a minus sign. A string keeps its size, and
// a fixed char of data size 301 gives 300.
TEST(RequiredTextWidth, BigintNeedsTwentyCharacters) {
  EXPECT_EQ(RequiredTextWidth({C(FT::ftLargeint), 8}), 20);
  EXPECT_EQ(RequiredTextWidth({C(FT::ftString), 60}), 60);
  EXPECT_EQ(RequiredTextWidth({C(FT::ftFixedChar), 301}), 300);
}
