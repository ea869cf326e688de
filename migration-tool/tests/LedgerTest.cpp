// How the reject file shows a refused row's key values.
#include <gtest/gtest.h>

#include "mdlTransferLedger.h"

namespace {

struct KeyCase {
  vyndb::Value value;
  std::string expected;
};

TEST(KeyValueText, ShowsEachValueSoThatTheRowCanBeFound) {
  const std::vector<KeyCase> cases = {
      {std::int64_t{42}, "ID=42"},
      {std::monostate{}, "ID=NULL"},
      {std::string("O'Neil"), "ID='O''Neil'"},
      // Kept as they are: the report file writes control characters as escapes.
      {std::string("a\r\nb\tc"), "ID='a\r\nb\tc'"},
      {vyndb::Binary{std::string("\x00\xff\x10", 3)}, "ID=x'00FF10'"},
      {vyndb::Date{2023, 1, 2}, "ID=2023-01-02"},
      {std::string(120, 'x'), "ID='" + std::string(100, 'x') + "...'"},
      // A cut never splits a character: the 2-byte "ä" at bytes 99-100 stays whole or goes.
      {std::string(99, 'x') + "\xc3\xa4" + "yy", "ID='" + std::string(99, 'x') + "...'"},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(KeyValueText("ID", c.value), c.expected);
}

}  // namespace
