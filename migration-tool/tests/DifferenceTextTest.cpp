// How the proof shows a value that differs between source and target.
#include <gtest/gtest.h>

#include "mdlDifferenceText.h"

namespace {

TZielspalte Column(TZielArt art) {
  TZielspalte column;
  column.Name = "C";
  column.Art = art;
  return column;
}

struct Case {
  const char* name;
  TZielArt art;
  std::optional<std::string> expected, actual;
  std::string shown;
};

const std::string a100(100, 'a');
const std::string ae50 = [] {
  std::string s;
  for (int i = 0; i < 50; ++i) s += "ä";
  return s;
}();

TEST(DifferenceText, ShowsShortValuesWholeAndLongOnesFromTheirFirstDifference) {
  const Case cases[] = {
      {"short text", TZielArt::Text, "abc", "abd", "Quelle 'abc', Ziel 'abd'"},
      {"NULL", TZielArt::Text, std::nullopt, "x", "Quelle NULL, Ziel 'x'"},
      // A tab or line feed stays what it is (the report shows it as an escape), never a blank
      // that would look like the other side.
      {"tab against blank", TZielArt::Text, "a\tb", "a b", "Quelle 'a\tb', Ziel 'a b'"},
      {"line feed in a long text", TZielArt::Text, a100 + "\n", a100 + " ",
       "erste Abweichung bei Byte 101 (Länge Quelle 101, Ziel 101 Bytes): Quelle …'" +
           std::string(20, 'a') + "\n', Ziel …'" + std::string(20, 'a') + " '"},
      // Equal prefixes longer than a line: the report shows where they part.
      {"long text", TZielArt::Text, a100 + "XYZ" + std::string(50, 'b'),
       a100 + "xYZ" + std::string(50, 'b'),
       "erste Abweichung bei Byte 101 (Länge Quelle 153, Ziel 153 Bytes): Quelle …'" +
           std::string(20, 'a') + "XYZ" + std::string(37, 'b') + "'…, Ziel …'" +
           std::string(20, 'a') + "xYZ" + std::string(37, 'b') + "'…"},
      {"cut text", TZielArt::Text, a100 + "b", a100,
       "erste Abweichung bei Byte 101 (Länge Quelle 101, Ziel 100 Bytes): Quelle …'" +
           std::string(20, 'a') + "b', Ziel …'" + std::string(20, 'a') + "'"},
      // The window starts at a whole character.
      {"UTF-8", TZielArt::Text, "a" + ae50 + "xx", "a" + ae50 + "xy",
       "erste Abweichung bei Byte 103 (Länge Quelle 103, Ziel 103 Bytes): Quelle "
       "…'ääääääääääxx', Ziel …'ääääääääääxy'"},
      {"binary", TZielArt::Binary, std::string("\x01\x02", 2), std::string("\x01\xff", 2),
       "erste Abweichung bei Byte 2 (Länge Quelle 2, Ziel 2 Bytes): Quelle x'0102', Ziel "
       "x'01FF'"},
      {"binary NULL", TZielArt::Binary, std::string("\x00\x10", 2), std::nullopt,
       "Quelle x'0010', Ziel NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DifferenceText(Column(c.art), c.expected, c.actual), c.shown);
  }
}

}  // namespace
