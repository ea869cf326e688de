// Value rules shared by the copy, the check run and the proof.
#include <gtest/gtest.h>

#include <limits>

#include "mdlPacket.h"
#include "mdlStoredForm.h"
#include "mdlValueRules.h"

namespace {

using vyndb::Binary;
using vyndb::Date;
using vyndb::DateTime;
using vyndb::FieldType;
using vyndb::Time;
using vyndb::Value;

// Builds a target column named "C" through DescribeTargetColumn, taking the arguments in another
// order, so that a test can give the type and nullability and leave sizes, character set and extra
// flags at their defaults.
TZielspalte Column(const std::string& dataType, const std::string& columnType, bool nullable = true,
                   std::int64_t chars = -1, std::int64_t octets = -1, int precision = -1,
                   int scale = -1, int fraction = -1, const std::string& charSet = "utf8mb4",
                   const std::string& extra = "") {
  // The extra text goes fifth here, ahead of the counts, as DescribeTargetColumn expects.
  return DescribeTargetColumn("C", dataType, columnType, nullable, extra, chars, octets, precision,
                              scale, fraction, charSet);
}

// VARCHAR(5) in utf8mb4 takes 5 characters and 20 bytes, four bytes for each character; the NOT
// NULL twin below differs only in refusing NULL.
const TZielspalte kVarchar5 = Column("varchar", "varchar(5)", true, 5, 20);
const TZielspalte kVarchar5NotNull = Column("varchar", "varchar(5)", false, 5, 20);
const TZielspalte kChar3 = Column("char", "char(3)", true, 3, 12);
// TEXT is bounded at 65535 bytes, so the tests below count its length in bytes, not characters.
const TZielspalte kText = Column("text", "text", true, 65535, 65535);
// The same ten characters take 10 bytes in latin1 and 30 in utf8mb3, one and three bytes for each
// character.
const TZielspalte kLatin1 = Column("varchar", "varchar(10)", true, 10, 10, -1, -1, -1, "latin1");
const TZielspalte kUtf8mb3 = Column("varchar", "varchar(10)", true, 10, 30, -1, -1, -1, "utf8mb3");
const TZielspalte kTinyint = Column("tinyint", "tinyint(4)");
const TZielspalte kUnsignedSmall = Column("smallint", "smallint(5) unsigned");
const TZielspalte kBigint = Column("bigint", "bigint(20)");
// DECIMAL(5,2) holds 5 digits with 2 after the point, so its largest value is 999.99.
const TZielspalte kDecimal52 = Column("decimal", "decimal(5,2)", true, -1, -1, 5, 2);
const TZielspalte kFloat = Column("float", "float");
const TZielspalte kDouble = Column("double", "double");
// Fraction 0 keeps no fractional seconds; the tests below show the microseconds dropped from
// DATETIME values.
const TZielspalte kDatetime = Column("datetime", "datetime", true, -1, -1, -1, -1, 0);
const TZielspalte kTimestamp = Column("timestamp", "timestamp", true, -1, -1, -1, -1, 0);
// An auto-increment column that refuses NULL, yet RefusalReason takes a NULL for it, since the
// server fills in the number.
const TZielspalte kAutoId =
    Column("int", "int(11)", false, -1, -1, -1, -1, -1, "", "auto_increment");

// CopiedValue turns blank text and empty binary objects into NULL only where the target allows
// NULL; other values pass unchanged, except binary data bound for a text column, which becomes
// text and keeps its bytes as they are only when they are valid UTF-8. A single blank from a
// fixed-length source still stays as it is.
TEST(CopiedValue, BlankTextBecomesNullOtherValuesStay) {
  // 4294967295 bytes is 2^32 − 1, the largest LONGBLOB.
  const TZielspalte kBlob = Column("longblob", "longblob", true, -1, 4294967295);
  const TZielspalte kBlobNotNull = Column("longblob", "longblob", false, -1, 4294967295);
  struct Case {
    FieldType type;
    Value source;
    // Held by reference; the column constants outlive the case array.
    const TZielspalte& target;
    Value copied;
  } cases[] = {
      {FieldType::ftString, std::string(" \t "), kVarchar5, std::monostate{}},
      {FieldType::ftString, std::string(""), kVarchar5, std::monostate{}},
      {FieldType::ftString, std::string(" x "), kVarchar5, std::string(" x ")},
      {FieldType::ftMemo, std::string("\n"), kText, std::monostate{}},
      {FieldType::ftBlob, Binary{std::string("\0\n ", 3)}, kBlob, Binary{std::string("\0\n ", 3)}},
      {FieldType::ftBlob, Binary{}, kBlob, std::monostate{}},
      {FieldType::ftInteger, std::int64_t{0}, kTinyint, std::int64_t{0}},
      {FieldType::ftFixedChar, std::string(" "), kChar3, std::string(" ")},
      {FieldType::ftString, std::monostate{}, kVarchar5NotNull, std::monostate{}},
      // NULL would cost the row in a column that refuses it: blank text stays as it is.
      {FieldType::ftString, std::string(""), kVarchar5NotNull, std::string("")},
      {FieldType::ftString, std::string("   "), kVarchar5NotNull, std::string("   ")},
      {FieldType::ftBlob, Binary{}, kBlobNotNull, Binary{}},
      // Binary content into a text column: text that is UTF-8 stays, other bytes are marked.
      {FieldType::ftBlob, Binary{"abc"}, kText, std::string("abc")},
      {FieldType::ftBlob, Binary{"\xff"}, kText, std::string("base64:/w==")},
  };
  // On a failure the message shows the source value as text.
  for (const Case& c : cases) {
    EXPECT_EQ(CopiedValue(c.type, c.source, c.target), c.copied) << vyndb::ValueToText(c.source);
  }
}

TEST(RefusalReason, NamesWhatTheTargetRefuses) {
  struct Case {
    const char* what;
    TZielspalte column;
    Value value;
    const char* reason;  // the start of the reason; nullptr when the value is taken
  } cases[] = {
      {"NULL into NOT NULL", kVarchar5NotNull, std::monostate{}, "NULL in einer Spalte"},
      {"NULL into auto-increment", kAutoId, std::monostate{}, nullptr},
      {"NULL into nullable", kVarchar5, std::monostate{}, nullptr},
      {"5 characters, umlauts", kVarchar5, std::string("äöüßé"), nullptr},
      {"6 characters", kVarchar5, std::string("abcdef"), "Text zu lang (6 Zeichen, erlaubt 5)"},
      {"trailing blanks are cut, not refused", kVarchar5, std::string("abcde   "), nullptr},
      {"TEXT counts bytes", kText, std::string(40000, 'a') + std::string(20000, 'a'), nullptr},
      {"TEXT over 65535 bytes", kText,
       std::string(32768, 'a') + std::string(16384, 'a') + std::string(16384, 'a'),
       "Text zu lang (65536 Bytes"},
      {"euro sign in latin1", kLatin1, std::string("5 €"), nullptr},
      {"A with macron in latin1", kLatin1, std::string("Ā"), "Zeichen U+0100 passt nicht"},
      {"emoji in utf8mb3", kUtf8mb3, std::string("\xF0\x9F\x98\x80"), "Zeichen U+1F600"},
      {"invalid UTF-8 bytes into text", kText, Binary{"\xFF\xFE"}, "Bytes ohne gültige"},
      {"127 in TINYINT", kTinyint, std::int64_t{127}, nullptr},
      {"128 in TINYINT", kTinyint, std::int64_t{128}, "Zahl 128 außerhalb"},
      {"-129 in TINYINT", kTinyint, std::int64_t{-129}, "Zahl -129 außerhalb"},
      {"127.4 rounds into TINYINT", kTinyint, std::string("127.4"), nullptr},
      {"127.5 rounds out of TINYINT", kTinyint, std::string("127.5"), "Zahl 127.5 außerhalb"},
      {"-1 in unsigned", kUnsignedSmall, std::int64_t{-1}, "Zahl -1 außerhalb"},
      {"65535 in unsigned", kUnsignedSmall, std::int64_t{65535}, nullptr},
      {"BIGINT minimum", kBigint, std::numeric_limits<std::int64_t>::min(), nullptr},
      {"text into number", kTinyint, std::string("12x"), "kein Zahlenwert"},
      {"999.99 in DECIMAL(5,2)", kDecimal52, std::string("999.99"), nullptr},
      {"999.995 rounds over", kDecimal52, std::string("999.995"), "Zahl 999.995 zu groß"},
      {"1000 in DECIMAL(5,2)", kDecimal52, std::int64_t{1000}, "Zahl 1000 zu groß"},
      {"-12.345 in DECIMAL(5,2)", kDecimal52, -12.345, nullptr},
      {"largest FLOAT", kFloat, static_cast<double>(std::numeric_limits<float>::max()), nullptr},
      {"beyond FLOAT", kFloat, 3.5e38, "Zahl"},
      {"any DOUBLE", kDouble, 1.7e308, nullptr},
      {"year 1 in DATETIME", kDatetime, DateTime{{1, 1, 1}, {}}, nullptr},
      {"1960 in TIMESTAMP", kTimestamp, DateTime{{1960, 1, 1}, {}}, "Zeitpunkt 1960-01-01"},
      {"2030 in TIMESTAMP", kTimestamp, DateTime{{2030, 1, 1}, {}}, nullptr},
      {"text into DATETIME", kDatetime, std::string("gestern"), "kein Datumswert"},
  };
  for (const Case& c : cases) {
    const auto reason = RefusalReason(c.column, c.value);
    if (c.reason == nullptr) {
      EXPECT_FALSE(reason) << c.what << ": " << reason.value_or("");
    } else {
      // ASSERT ends the whole test at the first missing reason, so *reason below is never read
      // from an empty optional.
      ASSERT_TRUE(reason) << c.what;
      // rfind from position 0 can only match at the front, so a result of 0 means the reason
      // begins with the expected text.
      EXPECT_EQ(reason->rfind(c.reason, 0), 0u) << c.what << ": " << *reason;
    }
  }
}

// ChangeNote has a value when the target would store the value in another form than it arrived.
// 1.234 loses a digit in DECIMAL(5,2) while 1.230 does not. 2.5 rounds in TINYINT. CHAR(3) drops
// the trailing blank of "ab ". VARCHAR(5) cuts "abcde  " to five characters but keeps "ab  "
// whole. FLOAT cannot hold 0.1 but holds 0.5 exactly. DATETIME without fraction drops 700
// microseconds.
TEST(ChangeNote, NamesWhatTheTargetChanges) {
  struct Case {
    TZielspalte column;
    Value value;
    bool changed;
  } cases[] = {
      {kDecimal52, std::string("1.234"), true},
      {kDecimal52, std::string("1.230"), false},
      {kTinyint, 2.5, true},
      {kTinyint, std::int64_t{2}, false},
      {kChar3, std::string("ab "), true},
      {kVarchar5, std::string("abcde  "), true},
      {kVarchar5, std::string("ab  "), false},
      {kFloat, 0.1, true},
      {kFloat, 0.5, false},
      {kDatetime, DateTime{{2020, 1, 1}, {1, 2, 3, 700}}, true},
      {kDatetime, DateTime{{2020, 1, 1}, {1, 2, 3, 0}}, false},
  };
  for (const Case& c : cases) {
    // Name is "C" for every column built by Column, so the value text is what tells failing cases
    // apart.
    EXPECT_EQ(ChangeNote(c.column, c.value).has_value(), c.changed)
        << c.column.Name << " " << vyndb::ValueToText(c.value);
  }
}

// Every class of outcome over the pairs of source and target types that the copy meets.
TEST(JudgeValue, DecidesExactChangedNullOrRefused) {
  const TZielspalte kInt = Column("int", "int(11)");
  const TZielspalte kTime = Column("time", "time", true, -1, -1, -1, -1, 0);
  const TZielspalte kNotNullText = Column("varchar", "varchar(5)", false, 5, 20);
  // A TEXT in utf8mb3, which cannot take four-byte UTF-8 sequences such as the one starting with
  // F0 below.
  const TZielspalte kUtf8mb3Text =
      Column("text", "text", true, 65535, 65535, -1, -1, -1, "utf8mb3");
  using A = TWertAusgang;
  struct Case {
    const char* what;
    FieldType type;
    Value source;
    TZielspalte target;
    A outcome;
    const char* stored;  // the stored form of what arrives, or nullptr
  } cases[] = {
      {"integer", FieldType::ftInteger, std::int64_t{42}, kInt, A::Exakt, "42"},
      {"decimal fits", FieldType::ftBCD, std::string("1.25"), kDecimal52, A::Exakt, "1.25"},
      {"timestamp fraction", FieldType::ftTimeStamp, DateTime{{2024, 2, 29}, {23, 59, 59, 999900}},
       kDatetime, A::Geaendert, "2024-02-29 23:59:59"},
      {"time fraction", FieldType::ftTime, Time{12, 0, 0, 500000}, kTime, A::Geaendert, "12:00:00"},
      {"half into integer", FieldType::ftFMTBcd, std::string("2.5000"), kInt, A::Geaendert, "3"},
      {"negative fraction into integer", FieldType::ftFMTBcd, std::string("-0.4999"), kInt,
       A::Geaendert, "0"},
      {"digits beyond a double", FieldType::ftFMTBcd, std::string("0.999999999999999999"), kDouble,
       A::Geaendert, "1"},
      {"decimal a double holds", FieldType::ftFMTBcd, std::string("0.5000"), kDouble, A::Exakt,
       "0.5"},
      {"bigint beyond a double", FieldType::ftLargeint, std::int64_t{9007199254740993}, kDouble,
       A::Geaendert, "9007199254740992"},
      {"double into float", FieldType::ftFloat, 0.1, kFloat, A::Geaendert, "0.1"},
      {"blank text", FieldType::ftString, std::string(" \r\n\t"), kVarchar5, A::Null, nullptr},
      {"empty binary object", FieldType::ftBlob, Binary{}, kVarchar5, A::Null, nullptr},
      {"blank text kept where NULL is refused", FieldType::ftString, std::string("  "),
       kNotNullText, A::Exakt, "  "},
      {"NULL where NULL is refused", FieldType::ftString, std::monostate{}, kNotNullText,
       A::Abgewiesen, nullptr},
      {"text too long", FieldType::ftString, std::string("abcdef"), kVarchar5, A::Abgewiesen,
       nullptr},
      {"emoji into utf8mb3", FieldType::ftMemo, std::string("\xF0\x9F\x9A\x91"), kUtf8mb3Text,
       A::Abgewiesen, nullptr},
      {"300 into TINYINT", FieldType::ftInteger, std::int64_t{300}, kTinyint, A::Abgewiesen,
       nullptr},
      {"large numeric into INT", FieldType::ftFMTBcd, std::string("99999999999.0000"), kInt,
       A::Abgewiesen, nullptr},
  };
  // Worked cases: "2.5000" into INT stores 3 and "-0.4999" stores 0. 9007199254740993 is 2^53 + 1,
  // which a double cannot hold, so 9007199254740992 arrives. 0.1 into FLOAT counts as changed
  // although its stored text still reads 0.1. 23:59:59 with 999900 microseconds stays on the same
  // day instead of rolling over.
  for (const Case& c : cases) {
    TWertBefund befund;
    // Every case is judged in the Refusals mode; JudgeValue writes the outcome, the reason and the
    // value that arrives into befund.
    JudgeValue(c.type, c.source, c.target, TJudging::Refusals, befund);
    EXPECT_EQ(befund.Ausgang, c.outcome) << c.what << ": " << befund.Grund;
    // A reason is given exactly for changed and refused values; exact values and values turned
    // into NULL carry none.
    EXPECT_EQ(befund.Grund.empty(), c.outcome == A::Exakt || c.outcome == A::Null) << c.what;
    if (c.stored != nullptr) {
      // Compared through the target's StoredForm, so "0.5000" into DOUBLE is expected as "0.5".
      EXPECT_EQ(StoredForm(c.target, befund.Wert), c.stored) << c.what;
    }
  }
}

// ChangeExample quotes the source value and, after the arrow, the value in the target's stored
// form. "2.5000" into TINYINT reads '3'. 999900 microseconds into a DATETIME without fraction are
// cut, leaving 01:02:03 rather than rounding up to 01:02:04.
TEST(ChangeExample, ShowsSourceAndStoredValue) {
  EXPECT_EQ(ChangeExample(std::string("2.5000"), kTinyint, std::string("2.5000")),
            "'2.5000' → '3'");
  EXPECT_EQ(ChangeExample(DateTime{{2020, 1, 1}, {1, 2, 3, 999900}}, kDatetime,
                          DateTime{{2020, 1, 1}, {1, 2, 3, 999900}}),
            "'2020-01-01 01:02:03.999900' → '2020-01-01 01:02:03'");
}

// A value over the limit is refused on its own, while smaller values are weighed together with the
// statement; with the limit -1 even a 100 MiB value passes.
TEST(PacketRefusal, BoundsEachPiecedValueAndTheStatementApart) {
  // 1 << 20 is 1048576 bytes, so one byte more gives the 1048577 in the expected reasons.
  constexpr std::int64_t kLimit = 1 << 20;
  const auto text = [](std::size_t bytes) { return Value(std::string(bytes, 'x')); };
  struct Case {
    std::vector<Value> row;
    std::int64_t limit;
    const char* refused;  // the start of the reason, or nothing when the row fits
  } cases[] = {
      {{std::int64_t{1}, text(1000)}, kLimit, nullptr},
      {{text(100 << 20)}, -1, nullptr},
      // Values sent in pieces are bounded one by one, up to the limit itself.
      {{text(kLimit)}, kLimit, nullptr},
      {{text(kLimit), text(kLimit), std::int64_t{7}}, kLimit, nullptr},
      {{text(kLimit + 1)}, kLimit, "Wert mit 1048577 Bytes"},
      {{Value(vyndb::Binary{std::string(kLimit + 1, '\0')})}, kLimit, "Wert mit 1048577 Bytes"},
      // Smaller values travel inside the statement and are bounded together.
      {std::vector<Value>(18, text(60000)), kLimit, "Datensatz mit 1080288 Bytes"},
      // The room kept for the statement is what it takes, also under a small limit.
      {{std::int64_t{1}, text(16000)}, 16 << 10, nullptr},
      {{std::int64_t{1}, text(16300)}, 16 << 10, "Datensatz mit 16340 Bytes"},
      {{std::int64_t{1}, text(65000)}, 64 << 10, nullptr},
  };
  // Eighteen values of 60000 bytes make 1080000 bytes, and the reason counts 1080288, so more than
  // the values' bytes is weighed. Under the limit 16384 a count of 16340 is refused although it is
  // below the limit, while 16000 bytes of text pass.
  for (const Case& c : cases) {
    TRowPacket packet;
    for (const Value& value : c.row) packet.Add(value);
    const auto reason = PacketRefusal(packet, c.limit);
    if (!c.refused) {
      // The message reads *reason, but it is only built when the expectation fails, that is when
      // reason holds a value.
      EXPECT_FALSE(reason) << *reason;
      continue;
    }
    ASSERT_TRUE(reason) << c.refused;
    EXPECT_EQ(reason->rfind(c.refused, 0), 0u) << *reason;
    // Every refusal must name the limit in force and point to raising max_allowed_packet in the
    // server configuration.
    EXPECT_NE(reason->find("(max_allowed_packet = " + std::to_string(c.limit) +
                           " Bytes); max_allowed_packet in der Serverkonfiguration erhöhen"),
              std::string::npos)
        << *reason;
  }
}

// StoredForm maps the value copied from the source and the value read back from the target to one
// text, so the two can be compared. "-0.001" becomes "0.00" with no minus sign, and 5 becomes
// "5.00". TINYINT rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. 104.6874 meets
// its FLOAT read-back 104.6874008178711.
TEST(StoredForm, SourceAndTargetValuesMeetInOneForm) {
  struct Case {
    TZielspalte column;
    Value copied, readBack;
  } cases[] = {
      {kDecimal52, std::string("1.234"), std::string("1.23")},
      {kDecimal52, std::string("-0.001"), std::string("0.00")},
      {kDecimal52, std::int64_t{5}, std::string("5.00")},
      {kTinyint, std::string("2.5"), std::int64_t{3}},
      {kTinyint, std::string("-2.5"), std::int64_t{-3}},
      {kFloat, 104.6874, 104.6874008178711},
      {kChar3, std::string("ab "), std::string("ab")},
      {kVarchar5, std::string("abcde  "), std::string("abcde")},
      {kDatetime, DateTime{{2020, 1, 1}, {1, 2, 3, 700}}, DateTime{{2020, 1, 1}, {1, 2, 3, 0}}},
      {kDatetime, Date{2020, 1, 2}, DateTime{{2020, 1, 2}, {}}},
      {kText, Binary{"abc"}, std::string("abc")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredForm(c.column, c.copied), StoredForm(c.column, c.readBack))
        << vyndb::ValueToText(c.copied);
  }
  // A DOUBLE keeps its full precision, so 0.1 and 0.1 narrowed to float stay apart.
  EXPECT_NE(StoredForm(kDouble, 0.1), StoredForm(kDouble, static_cast<double>(0.1f)));
  // VARCHAR keeps trailing blanks that fit, unlike CHAR above.
  EXPECT_NE(StoredForm(kVarchar5, std::string("ab ")), StoredForm(kVarchar5, std::string("ab")));
  // NULL has no stored form at all, which keeps it apart from the empty string.
  EXPECT_FALSE(StoredForm(kVarchar5, std::monostate{}));
  EXPECT_NE(StoredForm(kVarchar5, std::string("")), StoredForm(kVarchar5, std::monostate{}));
}

// CompareStoredForms orders two stored forms of one column as -1, 0 or 1, with NULL before any
// value. Numbers compare by value: "9" comes before "10", "2.50" equals "2.5", "-0.00" equals "0",
// and "1e+20" is above "99". Text compares so that "Z" comes before "a" and "z" before "ä".
TEST(CompareStoredForms, OrdersAsBothDatabasesSort) {
  const TZielspalte kInt = Column("int", "int(11)");
  const TZielspalte kVarchar = Column("varchar", "varchar(5)", true, 5, 20);
  const TZielspalte kDate = Column("date", "date");
  struct Case {
    const TZielspalte& column;
    // nullopt stands for NULL.
    std::optional<std::string> a, b;
    int order;
  } cases[] = {
      {kInt, "9", "10", -1},
      {kInt, "-1", std::nullopt, 1},
      {kInt, std::nullopt, std::nullopt, 0},
      {kInt, "-10", "-9", -1},
      {kDecimal52, "2.50", "2.5", 0},
      {kDecimal52, "-0.00", "0", 0},
      {kDecimal52, "-0.01", "0", -1},
      {kDouble, "-0", "0", 0},
      {kDouble, "1e+20", "99", 1},
      {kVarchar, "Z", "a", -1},
      {kVarchar, "z", "ä", -1},
      {kDate, "2020-01-02", "2020-01-10", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareStoredForms(c.column, c.a, c.b), c.order)
        << c.a.value_or("NULL") << " " << c.b.value_or("NULL");
    // Swapping the arguments must negate the result, which checks the equal cases both ways too.
    EXPECT_EQ(CompareStoredForms(c.column, c.b, c.a), -c.order);
  }
}

}  // namespace
