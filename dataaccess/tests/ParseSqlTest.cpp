/*
 * Table-driven checks of ParseSql for both dialects. Each case gives the input SQL, the text
 * expected once every named marker has become ?, the distinct names in first-seen order and, for
 * each ?, the index of its name. The cases pin down where a colon is no marker: inside
 * single-quoted literals (with doubled quotes, and with backslash escapes on MariaDB only), in
 * double-quoted and backquoted identifiers, in line, hash and block comments, and in :: and :=.
 * Names match without regard to case, so :A reuses the slot of :a. An unterminated literal takes
 * the rest of the text, which is left unchanged and yields no parameters.
 */
#include <gtest/gtest.h>

#include "Internal.h"

namespace vyndb::detail {
namespace {

// placeholders holds one entry per ? in order, each an index into names: "SELECT :a, :b, :A"
// yields names {"a", "b"} and placeholders {0, 1, 0}.
struct ParseCase {
  const char* label;
  SqlDialect dialect;
  const char* sql;
  const char* rewritten;
  std::vector<std::string> names;
  std::vector<int> placeholders;
};

// Value-parameterized, so each ParseCase runs as its own test, named after its label.
class ParseSqlTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSqlTest, RewritesMarkersOnly) {
  const ParseCase& c = GetParam();
  // All three outputs are compared, so a case fails alike on a wrong rewrite, a wrong name list or
  // a wrong mapping.
  const ParsedSql parsed = ParseSql(c.sql, c.dialect);
  EXPECT_EQ(parsed.sql, c.rewritten);
  EXPECT_EQ(parsed.names, c.names);
  EXPECT_EQ(parsed.placeholders, c.placeholders);
}

constexpr auto FB = SqlDialect::Firebird;
constexpr auto MY = SqlDialect::MariaDB;

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSqlTest,
    testing::Values(
        ParseCase{"plain", MY, "SELECT 1", "SELECT 1", {}, {}},
        ParseCase{"insert",
                  MY,
                  "INSERT INTO T (`ID`,`NAME`) VALUES (:id,:name);",
                  "INSERT INTO T (`ID`,`NAME`) VALUES (?,?);",
                  {"id", "name"},
                  {0, 1}},
        ParseCase{"same name twice, other case",
                  FB,
                  "SELECT :a, :b, :A FROM X",
                  "SELECT ?, ?, ? FROM X",
                  {"a", "b"},
                  {0, 1, 0}},
        ParseCase{"colon in single-quoted literal",
                  FB,
                  "SELECT ':x' || :y FROM X",
                  "SELECT ':x' || ? FROM X",
                  {"y"},
                  {0}},
        ParseCase{"doubled quote inside literal",
                  FB,
                  "SELECT 'it''s :x', :y FROM X",
                  "SELECT 'it''s :x', ? FROM X",
                  {"y"},
                  {0}},
        ParseCase{"backslash escape on MariaDB",
                  MY,
                  R"(SELECT 'a\' :x', :y)",
                  R"(SELECT 'a\' :x', ?)",
                  {"y"},
                  {0}},
        ParseCase{"backslash is a plain character on Firebird",
                  FB,
                  R"(SELECT 'a\', :y FROM X)",
                  R"(SELECT 'a\', ? FROM X)",
                  {"y"},
                  {0}},
        ParseCase{"double-quoted identifier",
                  FB,
                  R"(SELECT "A:B" FROM T WHERE X = :x)",
                  R"(SELECT "A:B" FROM T WHERE X = ?)",
                  {"x"},
                  {0}},
        ParseCase{"backquoted identifier",
                  MY,
                  "SELECT `a:b` FROM t WHERE x = :x",
                  "SELECT `a:b` FROM t WHERE x = ?",
                  {"x"},
                  {0}},
        ParseCase{
            "line comment", MY, "SELECT 1 -- :no\n, :yes", "SELECT 1 -- :no\n, ?", {"yes"}, {0}},
        ParseCase{"hash comment on MariaDB",
                  MY,
                  "SELECT 1 # :no\n, :yes",
                  "SELECT 1 # :no\n, ?",
                  {"yes"},
                  {0}},
        ParseCase{"block comment",
                  FB,
                  "SELECT /* :no\n :also */ :yes FROM X",
                  "SELECT /* :no\n :also */ ? FROM X",
                  {"yes"},
                  {0}},
        ParseCase{"double colon is no parameter",
                  FB,
                  "SELECT a::int, :b",
                  "SELECT a::int, ?",
                  {"b"},
                  {0}},
        ParseCase{"assignment is no parameter", MY, "SET @x := :v", "SET @x := ?", {"v"}, {0}},
        ParseCase{
            "unterminated literal swallows the rest", MY, "SELECT ':x", "SELECT ':x", {}, {}}),
    [](const testing::TestParamInfo<ParseCase>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // _: "same name twice, other case" gives same_name_twice__other_case.
      for (const char* p = info.param.label; *p; ++p) name += std::isalnum(*p) ? *p : '_';
      return name;
    });

}  // namespace
}  // namespace vyndb::detail
