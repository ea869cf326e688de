// How the proof pairs the rows that one side lacks with the rows that only the other side has.
#include <gtest/gtest.h>

#include <algorithm>

#include "mdlRowPairing.h"

namespace {

using Values = std::vector<std::optional<std::string>>;
using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// Tests PairRows, which matches rows of an expected set with rows of an actual set and returns the
// pairs plus the rows left unmatched on each side. Rows wraps each value list in a TRowForms with
// an empty first member, and Equal compares two values by plain equality whatever the column
// index. The pairing's pairs are sorted before comparison, so the cases list them by expected row.
std::vector<TRowForms> Rows(const std::vector<Values>& values) {
  std::vector<TRowForms> rows;
  for (const Values& v : values) rows.push_back({"", v});
  return rows;
}

bool Equal(std::size_t, const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return a == b;
}

struct Case {
  const char* name;
  std::vector<Values> expected, actual;
  Pairs pairs;  // sorted by expected row
};

TEST(RowPairing, PairsEqualRowsAndRowsThatDifferInFewValuesOnly) {
  // In the third case, the rows share only the first value and three NULLs out of six, and stay
  // unpaired. In the second, one changed value out of four still pairs.
  const Case cases[] = {
      {"equal rows, wherever they are",
       {{"1", "a"}, {"2", "b"}},
       {{"2", "b"}, {"1", "a"}},
       {{0, 1}, {1, 0}}},
      {"one value of four changed", {{"1", "a", "x", "y"}}, {{"1", "a", "x", "z"}}, {{0, 0}}},
      {"alike in NULLs and one value only",
       {{"1", "a", "x", std::nullopt, std::nullopt, std::nullopt}},
       {{"1", "b", "y", std::nullopt, std::nullopt, std::nullopt}},
       {}},
      {"the more alike row wins, not the first",
       {{"1", "a", "x", "y", "p"}, {"1", "a", "x", "w", "q"}},
       {{"1", "a", "x", "w", "z"}, {"1", "a", "x", "y", "z"}},
       {{0, 1}, {1, 0}}},
      {"a deleted row beside a changed one",
       {{"1", "a", "x", "y"}, {"7", "q", "r", "s"}},
       {{"7", "q", "r", "t"}},
       {{1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRowPairing pairing = PairRows(Rows(c.expected), Rows(c.actual), Equal);
    Pairs pairs = pairing.Pairs;
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, c.pairs);
    // Every row is counted exactly once on its side: either in a pair or among the rows left over.
    EXPECT_EQ(pairing.ExpectedLeft.size() + pairs.size(), c.expected.size());
    EXPECT_EQ(pairing.ActualLeft.size() + pairs.size(), c.actual.size());
  }
}

}  // namespace
