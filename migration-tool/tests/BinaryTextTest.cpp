#include <gtest/gtest.h>

#include "mdlBinaryText.h"

TEST(BinaryAsText, KeepsTextAndMarksEverythingElseReversibly) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"RTF {\\rtf1} äö €", "RTF {\\rtf1} äö €"},
      {std::string("\x00\x01", 2), std::string("\x00\x01", 2)},  // valid UTF-8, kept
      {"\xff", "base64:/w=="},
      {"\xe4\xf6\xfc", "base64:5Pb8"},            // Latin-1 bytes: no UTF-8
      {"\xc0\xaf", "base64:wK8="},                // overlong form
      {"\xed\xa0\x80", "base64:7aCA"},            // surrogate
      {"ab\xe2\x82", "base64:YWLigg=="},          // cut sequence at the end
      {"base64:abc", "base64:YmFzZTY0OmFiYw=="},  // the marker itself is marked
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(BinaryAsText(bytes), text) << text;
}
