/*
 * Tests the toolkit field accessors against an in-memory RowQuery. Its seven columns cover null,
 * padded text, a negative and an oversized integer, numeric and non-numeric text, and non-ASCII
 * letters. Columns are found by name without regard to case, and a missing column raises
 * vyndb::DatabaseError. The Def accessors return their default for a null field, and text
 * accessors convert integers.
 */
#include <gtest/gtest.h>

#include "RowQuery.h"
#include "toolkit/QueryFields.h"

namespace {

using testsupport::RowQuery;

class QueryFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    q.Add("LEER", std::monostate{});
    // Tabs and spaces on both sides, so the trimmed forms can be told apart from the raw one.
    q.Add("NAME", std::string(" \tdbName\t  "));
    q.Add("ZAHL", std::int64_t{-42});
    q.Add("TEXTZAHL", std::string("17"));
    // 3000000000 is above the largest 32-bit int (2147483647); IntegerAccessor expects an error
    // for it.
    q.Add("GROSS", std::int64_t{3000000000});
    q.Add("WORT", std::string("abc"));
    q.Add("UMLAUT", std::string("\tgröße straße "));
  }
  RowQuery q;
};

TEST_F(QueryFieldsTest, NullTestAndNamesWithoutCase) {
  EXPECT_TRUE(toolkit::FieldIsNull(q, "LEER"));
  EXPECT_TRUE(toolkit::FieldIsNull(q, "leer"));
  EXPECT_FALSE(toolkit::FieldIsNull(q, "NAME"));
}

TEST_F(QueryFieldsTest, TextAccessors) {
  EXPECT_EQ(toolkit::FieldAsStringDef(q, "LEER", "def"), "def");
  EXPECT_EQ(toolkit::FieldAsStringDef(q, "NAME", "def"), " \tdbName\t  ");
  EXPECT_EQ(toolkit::FieldAsStringDef(q, "ZAHL", ""), "-42");
  EXPECT_EQ(toolkit::FieldAsTrimDef(q, "LEER", ""), "");
  EXPECT_EQ(toolkit::FieldAsTrimDef(q, "NAME", ""), "dbName");
  EXPECT_EQ(toolkit::FieldAsUpperDef(q, "NAME", ""), "DBNAME");
  // Only a to z change case; the default is trimmed and upper-cased as well.
  EXPECT_EQ(toolkit::FieldAsUpperDef(q, "UMLAUT", ""), "GRößE STRAßE");
  // A default "  x\r\n" comes back as "x", so CR and LF count as whitespace when trimming.
  EXPECT_EQ(toolkit::FieldAsTrimDef(q, "LEER", "  x\r\n"), "x");
  EXPECT_EQ(toolkit::FieldAsUpperDef(q, "LEER", " def "), "DEF");
}

TEST_F(QueryFieldsTest, IntegerAccessor) {
  EXPECT_EQ(toolkit::FieldAsIntegerDef(q, "LEER", -1), -1);
  EXPECT_EQ(toolkit::FieldAsIntegerDef(q, "ZAHL", 0), -42);
  EXPECT_EQ(toolkit::FieldAsIntegerDef(q, "TEXTZAHL", 0), 17);
  EXPECT_THROW(toolkit::FieldAsIntegerDef(q, "WORT", 0), vyndb::DatabaseError);
  EXPECT_THROW(toolkit::FieldAsIntegerDef(q, "GROSS", 0), vyndb::DatabaseError);
}

TEST_F(QueryFieldsTest, ColumnIndexByNameWithoutCaseFirstOfTwins) {
  // A second column named "zahl" at index 7 also matches "ZAHL". The lookup still answers 2, the
  // first match.
  q.Add("zahl", std::int64_t{7});
  EXPECT_EQ(q.fieldIndex("ZAHL"), 2);
  // UMLAUT is the seventh column added in SetUp, hence index 6.
  EXPECT_EQ(q.fieldIndex("umlaut"), 6);
  EXPECT_EQ(&q.fieldByName("Zahl"), &q.field(2));
  EXPECT_THROW(q.fieldIndex("FEHLT"), vyndb::DatabaseError);
}

TEST_F(QueryFieldsTest, MissingColumnRaisesDatabaseError) {
  EXPECT_THROW(toolkit::FieldIsNull(q, "FEHLT"), vyndb::DatabaseError);
  EXPECT_THROW(toolkit::FieldAsStringDef(q, "FEHLT", ""), vyndb::DatabaseError);
  EXPECT_THROW(toolkit::FieldAsIntegerDef(q, "FEHLT", 0), vyndb::DatabaseError);
}

}  // namespace
