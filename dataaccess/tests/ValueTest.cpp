/*
 * Unit tests of the library's value and metadata helpers that need no server. They cover the text
 * form of each Value kind, Field's integer conversion, FieldType names and storage sizes,
 * conversion between UTF-8 and the single-byte charsets, and lookup in a connection's parameter
 * list.
 */
#include <gtest/gtest.h>

#include "Internal.h"
#include "vyndb/Connection.h"

namespace vyndb {
namespace {

// Expected forms: a double in its shortest form (0.1) or with an exponent (1e+300). Time's fourth
// member appears as six fraction digits only when nonzero (120 gives .000120, 0 gives none).
// Binary with an embedded NUL passes through byte for byte, which is why both sides are built with
// an explicit length of 3.
TEST(ValueToText, RendersEachKind) {
  const std::vector<std::pair<Value, std::string>> cases = {
      {std::monostate{}, ""},
      {std::int64_t{-42}, "-42"},
      {0.1, "0.1"},
      {1e300, "1e+300"},
      {std::string("Grüße"), "Grüße"},
      {Binary{std::string("a\0b", 3)}, std::string("a\0b", 3)},
      {Date{2023, 1, 5}, "2023-01-05"},
      {Time{7, 8, 9, 0}, "07:08:09"},
      {Time{7, 8, 9, 120}, "07:08:09.000120"},
      {DateTime{{1999, 12, 31}, {23, 59, 58, 500000}}, "1999-12-31 23:59:58.500000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ValueToText(value), text);
}

// A field declared as a string still holds an int64. Text is accepted with surrounding spaces ("
// -12 "). Trailing characters, empty text, a fraction, null and 20 digits beyond the int64 range
// each throw DatabaseError.
TEST(FieldAsInt64, ConvertsIntegersAndIntegerText) {
  Field f("F", FieldType::ftString, 11);
  f.setValue(std::int64_t{7});
  EXPECT_EQ(f.asInt64(), 7);
  f.setValue(std::string(" -12 "));
  EXPECT_EQ(f.asInt64(), -12);
  for (Value bad : {Value{std::string("12a")}, Value{std::string("")}, Value{2.5},
                    Value{std::monostate{}}, Value{std::string("99999999999999999999")}}) {
    f.setValue(bad);
    EXPECT_THROW(f.asInt64(), DatabaseError) << ValueToText(bad);
  }
}

// Checks names by enum number: 14, 24, 36, 39 and 51 name these members, and 52, one past
// ftSingle, is expected to give "ftUnknown".
TEST(FieldType, NamesFollowTheNumbering) {
  EXPECT_STREQ(FieldTypeName(FieldType::ftUnknown), "ftUnknown");
  EXPECT_STREQ(FieldTypeName(static_cast<FieldType>(14)), "ftAutoInc");
  EXPECT_STREQ(FieldTypeName(static_cast<FieldType>(24)), "ftWideString");
  EXPECT_STREQ(FieldTypeName(static_cast<FieldType>(36)), "ftTimeStamp");
  EXPECT_STREQ(FieldTypeName(static_cast<FieldType>(39)), "ftWideMemo");
  EXPECT_STREQ(FieldTypeName(static_cast<FieldType>(51)), "ftSingle");
  EXPECT_STREQ(FieldTypeName(static_cast<FieldType>(52)), "ftUnknown");
}

// String types take length plus one byte (150 to 151), wide ones two bytes per character plus two
// (10 to 22), ftBytes exactly its length and ftVarBytes its length plus two. Fixed types ignore
// the length, and memo, graphic and cursor have size 0.
TEST(FieldType, DataSizesByCategory) {
  using enum FieldType;
  const std::vector<std::tuple<FieldType, int, int>> cases = {{ftString, 150, 151},
                                                              {ftWideString, 150, 302},
                                                              {ftFixedChar, 10, 11},
                                                              {ftFixedWideChar, 10, 22},
                                                              {ftGuid, 38, 39},
                                                              {ftShortint, 0, 1},
                                                              {ftWord, 0, 2},
                                                              {ftBoolean, 0, 2},
                                                              {ftAutoInc, 0, 4},
                                                              {ftSingle, 0, 4},
                                                              {ftDate, 0, 4},
                                                              {ftCurrency, 0, 8},
                                                              {ftDateTime, 0, 8},
                                                              {ftTimeStamp, 0, 16},
                                                              {ftTimeStampOffset, 0, 20},
                                                              {ftFMTBcd, 0, 34},
                                                              {ftBytes, 16, 16},
                                                              {ftVarBytes, 16, 18},
                                                              {ftWideMemo, 0, 0},
                                                              {ftGraphic, 0, 0},
                                                              {ftCursor, 0, 0}};
  for (const auto& [type, length, size] : cases)
    EXPECT_EQ(FieldTypeDataSize(type, length), size) << FieldTypeName(type);
}

// The euro sign has no Latin-1 byte, and a lone UTF-8 lead byte is an incomplete sequence;
// FromUtf8 is expected to throw DatabaseError for both instead of writing a substitute.
TEST(Charsets, Latin1AndCp1252RoundTrip) {
  const std::string text = "äöüß ÄÖÜ é";
  std::string latin1;
  detail::FromUtf8(text, detail::ByteCharset::Latin1, latin1);
  EXPECT_EQ(latin1, "\xE4\xF6\xFC\xDF \xC4\xD6\xDC \xE9");
  EXPECT_EQ(detail::ToUtf8(latin1, detail::ByteCharset::Latin1), text);

  std::string cp1252;
  detail::FromUtf8("€ „x“", detail::ByteCharset::Cp1252, cp1252);
  EXPECT_EQ(cp1252, "\x80 \x84x\x93");
  EXPECT_EQ(detail::ToUtf8(cp1252, detail::ByteCharset::Cp1252), "€ „x“");

  std::string out;
  EXPECT_THROW(detail::FromUtf8("€", detail::ByteCharset::Latin1, out), DatabaseError);
  EXPECT_THROW(detail::FromUtf8("\xC3", detail::ByteCharset::Latin1, out), DatabaseError);
}

// Keys match regardless of case, and a key that is absent gives "". params() returns a list that
// can be changed, and an appended Server=b overrides Server=a. Create does not connect.
TEST(ConnectionParams, LookUpIgnoresCaseAndTheLastEntryWins) {
  auto c = Connection::Create({"DriverID=MySQL", "Server=a", "user_name=x"});
  EXPECT_EQ(c->param("User_Name"), "x");
  EXPECT_EQ(c->param("Password"), "");
  c->params().push_back("Server=b");
  EXPECT_EQ(c->param("server"), "b");
  EXPECT_FALSE(c->connected());
}

TEST(ConnectionParams, UnknownDriverIsRefused) {
  // Create itself refuses a DriverID it does not know, before any open.
  EXPECT_THROW(Connection::Create({"DriverID=ODBC"}), DatabaseError);
}

}  // namespace
}  // namespace vyndb
