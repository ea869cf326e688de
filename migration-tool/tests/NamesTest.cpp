/*
 * Checks the name helpers. Case changes touch ASCII letters only, while lookup ignores case for
 * letters such as Ä too and returns the first match's index, or -1.
 */
#include <gtest/gtest.h>

#include "mdlNames.h"

namespace {

TEST(Names, CaseRulesAndLookup) {
  EXPECT_EQ(UpperCaseAscii("einsatz_äb1"), "EINSATZ_äB1");
  EXPECT_EQ(LowerCaseAscii("NAME_Ä"), "name_Ä");
  EXPECT_EQ(TrimControl(" \t ABC \r\n"), "ABC");
  const TStringList list = {"EINSATZ", "OPTIONEN", "Optionen", "ÄNDERUNG"};
  EXPECT_EQ(IndexOfName(list, "optionen"), 1);
  EXPECT_EQ(IndexOfName(list, "änderung"), 3);
  EXPECT_EQ(IndexOfName(list, "EINSATZ2"), -1);
  EXPECT_FALSE(ContainsName(list, "EINSAT"));
}

TEST(Names, CommaTextQuotesWhereNeeded) {
  EXPECT_EQ(CommaText({"A", "B_C"}), "A,B_C");
  // Quotes only items with blanks, commas or quotes, and doubles an inner quote. An empty list
  // gives an empty string.
  EXPECT_EQ(CommaText({"A B", "X,Y", "Q\"Z", "N"}), "\"A B\",\"X,Y\",\"Q\"\"Z\",N");
  EXPECT_EQ(CommaText({}), "");
}

TEST(QuotedNames, DoubleTheirOwnQuoteOnly) {
  EXPECT_EQ(QuotedMariaDBName("a`b"), "`a``b`");
  // The backtick is doubled, so the rest stays part of the one name.
  EXPECT_EQ(QuotedMariaDBName("x` INTO OUTFILE'P'#"), "`x`` INTO OUTFILE'P'#`");
  EXPECT_EQ(QuotedMariaDBName("MY \"COL\" Ä"), "`MY \"COL\" Ä`");
  EXPECT_EQ(QuotedFirebirdName("a \"b\" `c`"), "\"a \"\"b\"\" `c`\"");
}

}  // namespace
