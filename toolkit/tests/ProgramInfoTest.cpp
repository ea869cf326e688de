/*
 * Checks AnswerInfoRequest against argument lists. The usage text must come for a help request,
 * the version line for --version, and for anything else neither output nor an exit code. Each case
 * first registers its switches through SetCommandLine, so a value that follows a switch can be
 * told apart from a request.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "toolkit/CommandLineTools.h"
#include "toolkit/ProgramInfo.h"

namespace {

using Args = std::vector<std::string>;

// None means no exit code and no output. Usage and Version both mean exit code 0.
enum class Answer { None, Usage, Version };

struct RequestCase {
  Args args;
  Answer expected;
};

// Brackets keep empty or spaced arguments visible in failure messages, for example
// [-mdbpass][--help].
void PrintTo(const RequestCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << "[" << a << "]";
}

class InfoRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(InfoRequestTest, AnswersOnlyTheRequests) {
  const RequestCase& c = GetParam();
  toolkit::SetCommandLine(c.args, {{"fbdb", toolkit::SwitchKind::Value},
                                   {"mdbport", toolkit::SwitchKind::Value},
                                   {"mdbpass", toolkit::SwitchKind::Secret},
                                   {"fbpass", toolkit::SwitchKind::Secret}});
  // The usage text must be printed exactly as given.
  const toolkit::ProgramDoc doc{"Probe", "Aufruf: Probe [Schalter]\n"};
  std::ostringstream out;
  const std::optional<int> exitCode = toolkit::AnswerInfoRequest(doc, out);
  switch (c.expected) {
    case Answer::None:
      EXPECT_FALSE(exitCode.has_value());
      EXPECT_EQ(out.str(), "");
      break;
    case Answer::Usage:
      EXPECT_EQ(exitCode, 0);
      EXPECT_EQ(out.str(), "Aufruf: Probe [Schalter]\n");
      break;
    case Answer::Version:
      EXPECT_EQ(exitCode, 0);
      EXPECT_EQ(out.str(), "Probe 2023.1.0.55\n");  // this test program's own version note
      break;
  }
}

// The "-H" and "--HELP" cases expect requests to match without case. The "-version" case expects a
// single-dash version not to count. The "--version", "-h" case expects a help request to win over
// an earlier --version.
INSTANTIATE_TEST_SUITE_P(
    Switches, InfoRequestTest,
    ::testing::Values(RequestCase{{"-h"}, Answer::Usage}, RequestCase{{"--help"}, Answer::Usage},
                      RequestCase{{"/?"}, Answer::Usage}, RequestCase{{"-?"}, Answer::Usage},
                      RequestCase{{"-H"}, Answer::Usage}, RequestCase{{"--HELP"}, Answer::Usage},
                      RequestCase{{"--version"}, Answer::Version},
                      // Among other switches, and before the version.
                      RequestCase{{"-fbdb", "/x.fdb", "-mdbport", "3307", "/?"}, Answer::Usage},
                      RequestCase{{"--version", "-h"}, Answer::Usage},
                      // Right after a password switch, a request's text is the password.
                      RequestCase{{"-mdbpass", "--help"}, Answer::None},
                      // Not requests: values, longer names, no switch character, an empty list.
                      RequestCase{{"-mdbpass:-h"}, Answer::None},
                      RequestCase{{"-fbpass-?"}, Answer::None}, RequestCase{{"-hx"}, Answer::None},
                      RequestCase{{"--helpme"}, Answer::None},
                      RequestCase{{"-version"}, Answer::None},
                      RequestCase{{"help", "h", "?"}, Answer::None},
                      RequestCase{{"/var/h"}, Answer::None}, RequestCase{{}, Answer::None}));

}  // namespace
