// The row plan: what becomes of a source row in a target table, and how every run names it.
#include <gtest/gtest.h>

#include "mdlRowPlan.h"

namespace {

using vyndb::Binary;
using vyndb::DateTime;
using vyndb::FieldType;
using vyndb::Value;

// One source row, as the source reader gives it.
class SourceRow {
 public:
  // Tests TRowPlan, which decides per column of a source row whether the target stores the value
  // exactly, changed, as NULL or refuses it, with the stored form, the row's refusal text and its
  // name; TChangeTally, which counts changed values per column; TRowNamer; and KeyValueText, which
  // formats one key value. SourceRow collects values with their field types and converts into the
  // TSourceRow that Plan takes. Table builds the keyed target table that every test plans against.
  SourceRow() = default;
  // Copying is deleted because a copy's row_ would still point at the original's types_.
  SourceRow(const SourceRow&) = delete;
  SourceRow& operator=(const SourceRow&) = delete;
  void Add(Value value, FieldType type = FieldType::ftString) {
    types_.push_back(type);
    row_.Values.push_back(std::move(value));
  }
  // The returned row refers to this object's types_, so it is valid only while this SourceRow
  // exists.
  operator const TSourceRow&() {
    row_.Types = &types_;
    return row_;
  }

 private:
  std::vector<FieldType> types_;
  TSourceRow row_;
};

// Sizes a column lacks are passed as -1; the remaining description arguments are fixed to an empty
// string, 0 and "utf8mb4".
TZielspalte Column(const std::string& name, const std::string& dataType,
                   const std::string& columnType, bool nullable = true, std::int64_t chars = -1,
                   std::int64_t octets = -1, int precision = -1, int scale = -1) {
  return DescribeTargetColumn(name, dataType, columnType, nullable, "", chars, octets, precision,
                              scale, 0, "utf8mb4");
}

// ID INT key, NAME VARCHAR(5) NOT NULL, N DECIMAL(5,2), D DOUBLE, TS DATETIME, B BLOB.
TZieltabelle Table() {
  TZieltabelle table;
  table.Name = "T";
  // NAME allows 5 characters in 20 octets, 4 octets per character as utf8mb4 needs at most.
  table.Columns = {Column("ID", "int", "int(11)", false),
                   Column("NAME", "varchar", "varchar(5)", false, 5, 20),
                   Column("N", "decimal", "decimal(5,2)", true, -1, -1, 5, 2),
                   Column("D", "double", "double"),
                   Column("TS", "datetime", "datetime"),
                   Column("B", "blob", "blob", true, -1, 65535)};
  table.PrimaryKey = {"ID"};
  return table;
}

struct PlanCase {
  const char* what;
  std::vector<std::pair<FieldType, Value>> row;  // ID, NAME, N, D, TS, B
  // Per column: the outcome and the stored form (nothing for NULL).
  std::vector<std::pair<TWertAusgang, std::optional<std::string>>> planned;
  // Compared as a prefix of the plan's refusal, so more text may follow.
  const char* refusal;  // the start of the row's refusal, or nothing
  const char* name;
};

// One-letter names for the four outcomes keep the case table readable.
constexpr auto E = TWertAusgang::Exakt;
constexpr auto G = TWertAusgang::Geaendert;
constexpr auto A = TWertAusgang::Abgewiesen;
constexpr auto N = TWertAusgang::Null;

TEST(RowPlan, SaysForEveryColumnWhatTheTargetStoresOrRefuses) {
  // The key arrives as a float and N as BCD, so the cases test conversion into the target's INT
  // and DECIMAL.
  const auto row = [](Value id, Value name, Value n, Value d, Value ts, Value b) {
    return std::vector<std::pair<FieldType, Value>>{
        {FieldType::ftFloat, std::move(id)},    {FieldType::ftString, std::move(name)},
        {FieldType::ftBCD, std::move(n)},       {FieldType::ftFloat, std::move(d)},
        {FieldType::ftDateTime, std::move(ts)}, {FieldType::ftBlob, std::move(b)}};
  };
  const Value null = std::monostate{};
  // Second case: '2.5000' into INT becomes 3 (changed) and the row is named by that. The 999900
  // microseconds are dropped, not rounded up to 03:04:06. -0.0 is stored as 0.00 and 0. Fourth
  // case: 'sechs!' has 6 characters against 5, and 1234.5 needs 1234.50, six digits against the
  // five of DECIMAL(5,2). Fifth: a NULL key into NOT NULL ID is refused and named ID=NULL.
  const std::vector<PlanCase> cases = {
      {"as it is",
       row(std::int64_t{1}, std::string("abc"), std::string("1.50"), 0.5,
           DateTime{{2020, 1, 2}, {3, 4, 5, 0}}, Binary{"\x01\x02"}),
       {{E, "1"},
        {E, "abc"},
        {E, "1.50"},
        {E, "0.5"},
        {E, "2020-01-02 03:04:05"},
        {E, std::string("\x01\x02")}},
       nullptr,
       "ID=1"},
      // A decimal key into an integer key is stored rounded, and named as stored.
      {"decimal key, negative zeros, fractions",
       row(std::string("2.5000"), std::string("ab  "), -0.0, -0.0,
           DateTime{{2020, 1, 2}, {3, 4, 5, 999900}}, null),
       {{G, "3"},
        {E, "ab  "},
        {E, "0.00"},
        {E, "0"},
        {G, "2020-01-02 03:04:05"},
        {E, std::nullopt}},
       nullptr,
       "ID=3"},
      {"blank text into NOT NULL stays; empty content becomes NULL",
       row(std::int64_t{4}, std::string("   "), null, null, null, Binary{}),
       {{E, "4"},
        {E, "   "},
        {E, std::nullopt},
        {E, std::nullopt},
        {E, std::nullopt},
        {N, std::nullopt}},
       nullptr,
       "ID=4"},
      {"refused values are named, each with its column",
       row(std::int64_t{5}, std::string("sechs!"), std::string("1234.5"), 1.0, null, null),
       {{E, "5"}, {A, "sechs!"}, {A, "1234.50"}, {E, "1"}, {E, std::nullopt}, {E, std::nullopt}},
       "Spalte NAME: Text zu lang (6 Zeichen, erlaubt 5); Spalte N: Zahl 1234.5 zu groß",
       "ID=5"},
      {"NULL into NOT NULL",
       row(null, null, null, null, null, null),
       {{A, std::nullopt},
        {A, std::nullopt},
        {E, std::nullopt},
        {E, std::nullopt},
        {E, std::nullopt},
        {E, std::nullopt}},
       "Spalte ID: NULL in einer Spalte",
       "ID=NULL"},
  };
  const TZieltabelle table = Table();
  // 1 << 20 is 1048576 as the packet limit. With true, the plan itself refuses what the target
  // cannot hold, which the next test contrasts with false.
  TRowPlan plan(table, 1 << 20, true);
  for (const PlanCase& c : cases) {
    SourceRow source;
    for (const auto& [type, value] : c.row) source.Add(value, type);
    // One plan serves every case, so each Plan call must replace all results of the previous row.
    plan.Plan(source);
    ASSERT_EQ(plan.Size(), c.planned.size()) << c.what;
    for (std::size_t i = 0; i < plan.Size(); ++i) {
      EXPECT_EQ(plan[i].Ausgang, c.planned[i].first) << c.what << ", column " << i;
      EXPECT_EQ(plan.StoredForm(i), c.planned[i].second) << c.what << ", column " << i;
    }
    if (c.refusal == nullptr) {
      EXPECT_EQ(plan.Refusal(), "") << c.what;
    } else {
      // rfind with position 0 returns 0 only when the refusal starts with the expected text.
      EXPECT_EQ(plan.Refusal().rfind(c.refusal, 0), 0u) << c.what << ": " << plan.Refusal();
    }
    // With a primary key, the name comes from the key's stored form, so the position 7 does not
    // appear.
    EXPECT_EQ(plan.Name(7), c.name) << c.what;
  }
}

TEST(RowPlan, TheCopyLeavesRefusalsToTheServerButNotThePacketLimit) {
  const TZieltabelle table = Table();
  // 16 << 10 is 16384 bytes. The 12000 characters of text and the 5000 bytes of blob already come
  // to 17000, so the row alone is over the limit.
  TRowPlan plan(table, 16 << 10, false);
  SourceRow source;
  for (const Value& value :
       {Value(std::int64_t{1}), Value(std::string(12000, 'x')), Value(std::monostate{}),
        Value(std::monostate{}), Value(std::monostate{}), Value(Binary{std::string(5000, 'y')})}) {
    source.Add(value);
  }
  plan.Plan(source);
  EXPECT_NE(plan[1].Ausgang, TWertAusgang::Abgewiesen)
      << "too long for VARCHAR(5): the server says so";
  EXPECT_EQ(plan.Refusal().rfind("Datensatz mit 17", 0), 0u) << plan.Refusal();
}

TEST(RowPlan, CountsChangesOncePerColumnWithTheFirstExample) {
  const TZieltabelle table = Table();
  // -1 is passed as the packet limit.
  TRowPlan plan(table, -1, false);
  TChangeTally tally;
  // '1.5' and '2.4' both round to '2' and count as changed, while '3' fits as it is. That makes 2
  // changed values in column ID, with '1.5' kept as the first example.
  for (const char* id : {"1.5", "2.4", "3"}) {
    SourceRow source;
    source.Add(std::string(id), FieldType::ftBCD);
    source.Add(std::string("x"));
    for (int i = 0; i < 4; ++i) source.Add(std::monostate{});
    plan.Plan(source);
    // Count reads the plan just made for this source, so it must follow Plan and precede the next
    // row's Plan.
    tally.Count(plan, source);
  }
  ASSERT_EQ(tally.Columns().size(), 1u);
  const TColumnChanges changes = tally.Columns()[0];
  EXPECT_EQ(ChangedValuesLine("T", changes),
            "Tabelle T; Spalte ID; vom Zieltyp geändert: 2 Werte (Nachkommastellen werden auf 0 "
            "gerundet), z. B. '1.5' → '2'");
  EXPECT_EQ(tally.Values(), 2);
}

TEST(RowNamer, NamesByKeyOrByPositionAndFirstColumns) {
  const TZieltabelle keyed = Table();
  TZieltabelle keyless = Table();
  keyless.PrimaryKey.clear();
  // byKey names a row by its primary key. byPosition, without a key, uses the row number and the
  // first three columns, as the expected texts show.
  const TRowNamer byKey(keyed), byPosition(keyless);
  const auto forms = [](std::size_t i) -> std::optional<std::string> {
    return std::vector<std::optional<std::string>>{"7", "O'Neil", std::nullopt}[i];
  };
  EXPECT_EQ(byKey.Name(3, forms), "ID=7");
  // The quote in O'Neil is doubled inside the single quotes; the NULL column is written NULL,
  // unquoted.
  EXPECT_EQ(byPosition.Name(3, forms), "Zeile 3, ID=7, NAME='O''Neil', N=NULL");
  EXPECT_EQ(byPosition.Key(forms), "ID=7, NAME='O''Neil', N=NULL");
}

TEST(KeyValueText, ShowsEachValueSoThatTheRowCanBeFound) {
  // Text values are quoted, numbers and dates are not, and binary values are written as x'' with
  // upper-case hex digits.
  const TZielspalte kText = Column("ID", "varchar", "varchar(200)", true, 200, 800);
  const TZielspalte kInt = Column("ID", "int", "int(11)");
  const TZielspalte kBinary = Column("ID", "varbinary", "varbinary(10)", true, -1, 10);
  const TZielspalte kDate = Column("ID", "date", "date");
  struct Case {
    const TZielspalte& column;
    std::optional<std::string> form;
    std::string expected;
  } cases[] = {
      {kInt, "42", "ID=42"},
      {kInt, std::nullopt, "ID=NULL"},
      {kText, "O'Neil", "ID='O''Neil'"},
      // Kept as they are: reports and logs write control characters as escapes.
      {kText, "a\r\nb\tc", "ID='a\r\nb\tc'"},
      {kBinary, std::string("\x00\xff\x10", 3), "ID=x'00FF10'"},
      {kDate, "2023-01-02", "ID=2023-01-02"},
      {kText, std::string(120, 'x'), "ID='" + std::string(100, 'x') + "...'"},
      // A cut never splits a character: the 2-byte "ä" at bytes 99-100 stays whole or goes.
      {kText, std::string(99, 'x') + "\xc3\xa4" + "yy", "ID='" + std::string(99, 'x') + "...'"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyValueText(c.column, c.form), c.expected);
}

}  // namespace
