/*
 * Unit tests for the rules that compare source and target column types: the text form of a type
 * and size pair, how each side turns a byte size into a column size, which type pairs count as
 * compatible, and how wide a text column must be to hold a value. Source and target sizes follow
 * different rules, and compatibility is one-way, so each test checks both the listed cases and
 * their reverses or the full pair table.
 */
#include <gtest/gtest.h>

#include "mdlFieldTypes.h"

namespace {

using vyndb::FieldType;
using FT = FieldType;

// Converts the enum to the byte that TFieldTypeSize.DataType and FieldTypesCompatible take.
std::uint8_t C(FT t) { return static_cast<std::uint8_t>(t); }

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
  // Target sizes halve the byte size and subtract 1, e.g. 302 gives 151 - 1 = 150 and 12 gives 5.
  // Source sizes subtract 1 only for string types, so integer and fixed-char sizes stay as given.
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
  // Each listed pair must pass source to target and fail the other way round.
  for (auto [s, t] : compatible) {
    EXPECT_TRUE(FieldTypesCompatible(C(s), C(t))) << vyndb::FieldTypeName(s);
    EXPECT_FALSE(FieldTypesCompatible(C(t), C(s))) << "reverse of " << vyndb::FieldTypeName(s);
  }
  // Every type is compatible with itself.
  for (int i = 0; i < vyndb::kFieldTypeCount; ++i) {
    EXPECT_TRUE(FieldTypesCompatible(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)));
  }
  // Everything else is a mismatch: exactly 52 equal pairs plus the 10 listed ones pass.
  int passing = 0;
  // Full count over all pairs. Any pair gained or lost beyond the listed ones changes the total.
  for (int s = 0; s < vyndb::kFieldTypeCount; ++s) {
    for (int t = 0; t < vyndb::kFieldTypeCount; ++t) {
      passing += FieldTypesCompatible(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t));
    }
  }
  EXPECT_EQ(passing, vyndb::kFieldTypeCount + 10);
  // Widening is not enough: ftInteger to ftLargeint still fails.
  EXPECT_FALSE(FieldTypesCompatible(C(FT::ftDateTime), C(FT::ftTimeStamp)));
  EXPECT_FALSE(FieldTypesCompatible(C(FT::ftInteger), C(FT::ftLargeint)));
}

TEST(RequiredTextWidth, BigintNeedsTwentyCharacters) {
  // 20 characters hold the longest 64-bit value, -9223372036854775808.
  EXPECT_EQ(RequiredTextWidth({C(FT::ftLargeint), 8}), 20);
  EXPECT_EQ(RequiredTextWidth({C(FT::ftString), 60}), 60);
  // A fixed-char byte size of 301 needs 300 characters, one less than its size.
  EXPECT_EQ(RequiredTextWidth({C(FT::ftFixedChar), 301}), 300);
}

}  // namespace
