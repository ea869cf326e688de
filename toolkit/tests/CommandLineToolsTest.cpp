/*
 * Tests the toolkit command-line parser against a fixed switch table. Each test first installs
 * arguments with SetCommandLine, which replaces the parser's shared state. It then queries that
 * state through CmdLineSwitchInt, CmdLineSwitchValue, CmdLineSwitchPresent, CmdLineSwitchPort or
 * CheckCommandLine, or masks secret values with HideSwitchValues. Parameterised suites list
 * argument vectors with the expected value, presence or German error message, and the PrintTo
 * overloads make gtest show a failing case as its bracketed arguments.
 */
#include <gtest/gtest.h>

#include <optional>

#include "toolkit/CommandLineTools.h"

namespace {

using Args = std::vector<std::string>;
using toolkit::SwitchKind;

// Value switches take an argument, Flag switches take none, and Secret switches take one that
// HideSwitchValues masks. "fbpass" and "fbpassfile" share a prefix so that longest-name matching
// gets tested.
const toolkit::SwitchTable kTable = {
    {"mdbport", SwitchKind::Value},    {"fbport", SwitchKind::Value},
    {"mdbdb", SwitchKind::Value},      {"mdbserver", SwitchKind::Value},
    {"mdbuser", SwitchKind::Value},    {"fbdb", SwitchKind::Value},
    {"mdbpass", SwitchKind::Secret},   {"fbpass", SwitchKind::Secret},
    {"fbpassfile", SwitchKind::Value}, {"quick", SwitchKind::Flag},
    {"debug", SwitchKind::Flag},
};

void SetArgs(Args args) { toolkit::SetCommandLine(std::move(args), kTable); }

struct IntCase {
  Args args;
  std::optional<std::int32_t> expected;  // nullopt: conversion error
};

void PrintArgs(const Args& args, std::ostream* os) {
  for (const auto& a : args) *os << "[" << a << "]";
}
void PrintTo(const IntCase& c, std::ostream* os) { PrintArgs(c.args, os); }

class SwitchIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(SwitchIntTest, ConvertsOrRaises) {
  const IntCase& c = GetParam();
  SetArgs(c.args);
  // A sentinel: on a conversion error the test expects it untouched, so the function must not
  // write a partial result.
  std::int32_t value = -7;
  if (c.expected) {
    EXPECT_TRUE(toolkit::CmdLineSwitchInt("mdbport", value));
    EXPECT_EQ(value, *c.expected);
  } else {
    try {
      toolkit::CmdLineSwitchInt("mdbport", value);
      ADD_FAILURE() << "no conversion error";
    } catch (const toolkit::EConvertError& e) {
      // The message names the switch with a leading dash, not the offending text.
      EXPECT_STREQ(e.what(), "Wert für Parameter -mdbport ist kein Integer-Wert");
    }
    EXPECT_EQ(value, -7);
  }
}

// A switch starts with "-" or "/" in any case, and its value comes after a space, after a colon or
// directly appended; "=" is no separator. Hex is written with "$", "x", "X", "0x" or "0X", so
// "$0CEB" is 12*256 + 14*16 + 11 = 3307. Leading spaces pass, but a tab or a trailing space does
// not. The range is exactly int32: "$80000000" is refused rather than wrapping to a negative
// value, and "-$10" gives -16.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchIntTest,
    ::testing::Values(
        IntCase{{"-mdbport", "3307"}, 3307}, IntCase{{"/MDBPORT", "3307"}, 3307},
        IntCase{{"-mdbport:3307"}, 3307}, IntCase{{"-mdbport3307"}, 3307},
        IntCase{{"-mdbport=3307"}, std::nullopt}, IntCase{{"-mdbport", "$0CEB"}, 3307},
        IntCase{{"-mdbport", "x0ceb"}, 3307}, IntCase{{"-mdbport", "X0CEB"}, 3307},
        IntCase{{"-mdbport", "0x0ceb"}, 3307}, IntCase{{"-mdbport", "0XCEB"}, 3307},
        IntCase{{"-mdbport", "3307 "}, std::nullopt}, IntCase{{"-mdbport", "   3307"}, 3307},
        IntCase{{"-mdbport", "\t3307"}, std::nullopt}, IntCase{{"-mdbport", "+12"}, 12},
        IntCase{{"-mdbport:-12"}, -12}, IntCase{{"-mdbport:-$10"}, -16},
        IntCase{{"-mdbport", "007"}, 7}, IntCase{{"-mdbport", "2147483647"}, 2147483647},
        IntCase{{"-mdbport:-2147483648"}, INT32_MIN},
        IntCase{{"-mdbport", "2147483648"}, std::nullopt},
        IntCase{{"-mdbport:-2147483649"}, std::nullopt},
        IntCase{{"-mdbport", "$7FFFFFFF"}, 2147483647},
        IntCase{{"-mdbport", "$80000000"}, std::nullopt},
        IntCase{{"-mdbport", "99999999999999999999"}, std::nullopt},
        IntCase{{"-mdbport", "x"}, std::nullopt}, IntCase{{"-mdbport", "$"}, std::nullopt},
        IntCase{{"-mdbport", "0x"}, std::nullopt}, IntCase{{"-mdbport", "-"}, std::nullopt},
        IntCase{{"-mdbport", "12a"}, std::nullopt}, IntCase{{"-mdbport", "$12g"}, std::nullopt},
        IntCase{{"-mdbport", "1 2"}, std::nullopt}, IntCase{{"-mdbport", "--5"}, std::nullopt},
        // Without a value the empty text is converted, which is no integer.
        IntCase{{"-mdbport"}, std::nullopt}, IntCase{{"-mdbport", "-debug"}, std::nullopt},
        IntCase{{"-mdbport", ""}, std::nullopt}));

// Without "-" or "/" the word "mdbport" is no switch, so its "6" is never converted and the value
// stays 42.
TEST(CmdLineSwitchInt, AbsentSwitchLeavesValueAndReturnsFalse) {
  SetArgs(Args{"-other", "5", "mdbport", "6"});
  std::int32_t value = 42;
  EXPECT_FALSE(toolkit::CmdLineSwitchInt("mdbport", value));
  EXPECT_EQ(value, 42);
}

// The message uses the name as the caller passed it, lowercase with "-", not the typed "-FBPORT".
TEST(CmdLineSwitchInt, MessageNamesTheSwitchAsTheCallerWroteIt) {
  SetArgs(Args{"-FBPORT", "abc"});
  std::int32_t value = 0;
  try {
    toolkit::CmdLineSwitchInt("fbport", value);
    ADD_FAILURE() << "no conversion error";
  } catch (const toolkit::EConvertError& e) {
    EXPECT_STREQ(e.what(), "Wert für Parameter -fbport ist kein Integer-Wert");
  }
}

struct ValueCase {
  Args args;
  std::string name;
  bool found;
  std::string value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { PrintArgs(c.args, os); }

class SwitchValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SwitchValueTest, FindsValue) {
  const ValueCase& c = GetParam();
  SetArgs(c.args);
  // Cases that find nothing expect the empty text here, so CmdLineSwitchValue clears its output
  // when the switch is absent, unlike CmdLineSwitchInt.
  std::string value = "stale";
  EXPECT_EQ(toolkit::CmdLineSwitchValue(c.name, value), c.found);
  EXPECT_EQ(value, c.value);
}

// A value switch takes the next argument whatever it looks like, even "-debug" or its own name.
// Only the first colon separates, so "::x" gives ":x", and "=" stays part of the value. With a
// repeated switch the first occurrence wins, and "-fbpassword" is fbpass with the appended value
// "word".
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchValueTest,
    ::testing::Values(ValueCase{{"-mdbpass", "-debug"}, "mdbpass", true, "-debug"},
                      ValueCase{{"-mdbpass", "/debug"}, "mdbpass", true, "/debug"},
                      ValueCase{{"-mdbpass", "-mdbpass", "x"}, "mdbpass", true, "-mdbpass"},
                      ValueCase{{"-mdbpass"}, "mdbpass", true, ""},
                      ValueCase{{"-mdbpass", ""}, "mdbpass", true, ""},
                      ValueCase{{"-mdbpass", "geheim"}, "mdbpass", true, "geheim"},
                      ValueCase{{"-mdbpass:-abc"}, "mdbpass", true, "-abc"},
                      ValueCase{{"-mdbpass:/abc"}, "mdbpass", true, "/abc"},
                      ValueCase{{"-mdbpass::x"}, "mdbpass", true, ":x"},
                      ValueCase{{"-mdbpass=x"}, "mdbpass", true, "=x"},
                      ValueCase{{"-fbpassword"}, "fbpass", true, "word"},
                      // The longest name wins: this is the file switch, not a password.
                      ValueCase{{"-fbpassfile", "/root/pw"}, "fbpass", false, ""},
                      ValueCase{{"-FBPASSFILE:/root/pw"}, "fbpassfile", true, "/root/pw"},
                      // A switch that the table does not know takes no value.
                      ValueCase{{"-nope", "-mdbdb", "x"}, "mdbdb", true, "x"},
                      ValueCase{{"-mdbdb", "first", "-mdbdb", "second"}, "mdbdb", true, "first"},
                      ValueCase{{"-mdbdb:first", "-mdbdb", "second"}, "mdbdb", true, "first"},
                      ValueCase{{"-", "x", "/", "y"}, "mdbdb", false, ""},
                      ValueCase{{"", "mdbdb", "x"}, "mdbdb", false, ""},
                      ValueCase{{"-mdb", "x"}, "mdbdb", false, ""},
                      ValueCase{{"-MdbServer", "host"}, "mdbserver", true, "host"},
                      ValueCase{{"stray", "-mdbuser"}, "mdbuser", true, ""},
                      ValueCase{{}, "mdbuser", false, ""},
                      // Absolute paths are values, not switches.
                      ValueCase{{"-fbdb", "/var/lib/vyn.fdb"}, "fbdb", true, "/var/lib/vyn.fdb"},
                      ValueCase{{"/fbdb", "/opt/VYN/x.fdb"}, "fbdb", true, "/opt/VYN/x.fdb"},
                      ValueCase{{"/fbdb/x.fdb", "-fbdb", "y"}, "fbdb", true, "y"}));

struct PresentCase {
  Args args;
  bool present;
};

void PrintTo(const PresentCase& c, std::ostream* os) { PrintArgs(c.args, os); }

class SwitchPresentTest : public ::testing::TestWithParam<PresentCase> {};

TEST_P(SwitchPresentTest, ExactMatchOnly) {
  SetArgs(GetParam().args);
  EXPECT_EQ(toolkit::CmdLineSwitchPresent("quick"), GetParam().present);
}

// Flags match exactly, so "-quick:1" and "-quickly" are not the flag. Nor is "/quick/data", whose
// further slash makes it a path.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchPresentTest,
    ::testing::Values(PresentCase{{"-quick:1"}, false}, PresentCase{{"quick"}, false},
                      PresentCase{{"-QUICK"}, true}, PresentCase{{"/quick"}, true},
                      PresentCase{{"-quickly"}, false}, PresentCase{{"-", "/"}, false},
                      PresentCase{{"", "-x", "-Quick"}, true},
                      PresentCase{{"/quick/data"}, false}));

TEST(CmdLineSwitchPresent, AFlagNameAfterAValueSwitchIsItsValue) {
  SetArgs(Args{"-mdbpass", "-debug"});
  std::string pass = "x";
  EXPECT_TRUE(toolkit::CmdLineSwitchValue("mdbpass", pass));
  EXPECT_EQ(pass, "-debug");
  EXPECT_FALSE(toolkit::CmdLineSwitchPresent("debug"));
}

// The count-and-array overload drops argv[0], so the program path is neither a switch nor a value.
TEST(SetCommandLine, SkipsProgramName) {
  const char* argv[] = {"/usr/bin/prog", "-mdbdb", "Test"};
  toolkit::SetCommandLine(3, argv, kTable);
  std::string db;
  EXPECT_TRUE(toolkit::CmdLineSwitchValue("mdbdb", db));
  EXPECT_EQ(db, "Test");
  EXPECT_FALSE(toolkit::CmdLineSwitchPresent("usr/bin/prog"));
}

struct CheckCase {
  Args args;
  std::string error;  // empty: every argument is a switch or its value
};

void PrintTo(const CheckCase& c, std::ostream* os) { PrintArgs(c.args, os); }

class CheckCommandLineTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckCommandLineTest, NamesTheFirstArgumentThatIsNeitherSwitchNorValue) {
  SetArgs(GetParam().args);
  if (GetParam().error.empty()) {
    EXPECT_NO_THROW(toolkit::CheckCommandLine());
    return;
  }
  try {
    toolkit::CheckCommandLine();
    ADD_FAILURE() << "accepted";
  } catch (const toolkit::ESwitchError& e) {
    // what() is compared as a std::string, so the whole message must match.
    EXPECT_EQ(e.what(), GetParam().error);
  }
}

std::string Repeated(const std::string& name) {
  return "Schalter -" + name + " mehrfach angegeben: bitte nur einmal angeben";
}

std::string Unknown(const std::string& arg) {
  return "Unbekanntes Argument \"" + arg + "\": weder ein Schalter noch der Wert eines Schalters";
}

// "--help", "/?", "-h", "--version" and an empty value after a value switch are accepted.
// "-mdbdbb" is mdbdb with the value "b", which leaves "VOVud_test" stray. A flag takes no appended
// text, so "-quick1" is unknown. A switch repeated in another spelling or case is reported by its
// table name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCommandLineTest,
    ::testing::Values(
        CheckCase{{}, ""},
        CheckCase{{"-mdbport", "3307", "/QUICK", "-mdbdb:x", "-fbdb/var/x", "-mdbuser"}, ""},
        CheckCase{{"-mdbpass", "-quick", "-fbdb", "", "--help", "/?", "-h", "--version"}, ""},
        CheckCase{{"-ignorerrors"}, Unknown("-ignorerrors")},
        CheckCase{{"-mdbdbb", "VOVud_test"}, Unknown("VOVud_test")},
        CheckCase{{"-quick1"}, Unknown("-quick1")},
        CheckCase{{"-debug", "stray", "-nope"}, Unknown("stray")}, CheckCase{{""}, Unknown("")},
        CheckCase{{"-"}, Unknown("-")},
        CheckCase{{"/var/lib/vyn.fdb"}, Unknown("/var/lib/vyn.fdb")},
        // A switch given twice, in any spelling, is refused: neither occurrence may win.
        CheckCase{{"-mdbdb", "VOVud", "-quick", "/MDBDB:VOVud_Test"}, Repeated("mdbdb")},
        CheckCase{{"-mdbdbVOVud", "-mdbdb", "VOVud"}, Repeated("mdbdb")},
        CheckCase{{"-debug", "-mdbport", "3307", "/DEBUG"}, Repeated("debug")},
        CheckCase{{"-fbpassword", "-fbpass:x"}, Repeated("fbpass")},
        // Switches whose names begin alike are different switches.
        CheckCase{{"-fbpass", "x", "-fbpassfile", "/root/pw"}, ""},
        CheckCase{{"-mdbport", "3307", "-fbport", "3050", "-quick", "-debug"}, ""},
        // What follows a password with an appended value may be the password: it is not shown.
        CheckCase{{"-fbpassword", "x"},
                  "Unbekanntes Argument nach -fbpass mit angehängtem Wert: weder ein Schalter "
                  "noch der Wert eines Schalters (nicht angezeigt, da es ein Passwort sein "
                  "könnte)"}));

// "-1" converts as an integer but fails the range check, and every refusal leaves the port at
// 3306.
TEST(CmdLineSwitchPort, AcceptsOneTo65535Only) {
  for (const auto& [text, ok] : std::vector<std::pair<std::string, bool>>{{"1", true},
                                                                          {"65535", true},
                                                                          {"0", false},
                                                                          {"65536", false},
                                                                          {"99999", false},
                                                                          {"-1", false},
                                                                          {"93997", false}}) {
    SetArgs(Args{"-mdbport", text});
    std::int32_t port = 3306;
    if (ok) {
      EXPECT_TRUE(toolkit::CmdLineSwitchPort("mdbport", port));
      EXPECT_EQ(std::to_string(port), text);
    } else {
      try {
        toolkit::CmdLineSwitchPort("mdbport", port);
        ADD_FAILURE() << text << " accepted";
      } catch (const toolkit::ESwitchError& e) {
        EXPECT_EQ(std::string(e.what()), "Wert für Parameter -mdbport ist kein gültiger Port (" +
                                             text + "; erlaubt sind 1 bis 65535)");
      }
      EXPECT_EQ(port, 3306);
    }
  }
}

struct HideCase {
  Args args;
  Args shown;  // the arguments as the process list shows them afterwards
};

class HideSwitchValuesTest : public ::testing::TestWithParam<HideCase> {};

TEST_P(HideSwitchValuesTest, OverwritesOnlyThePasswordValuesAndKeepsTheirCopies) {
  const HideCase& c = GetParam();
  // argv points into these strings' buffers, so storage must not change after argv is built.
  // HideSwitchValues writes through argv into storage, which is then compared with the expected
  // process list.
  std::vector<std::string> storage{"prog"};
  storage.insert(storage.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  const int argc = static_cast<int>(argv.size());

  toolkit::SetCommandLine(argc, argv.data(), kTable);
  std::string fbBefore, mdbBefore;
  const bool fb = toolkit::CmdLineSwitchValue("fbpass", fbBefore);
  const bool mdb = toolkit::CmdLineSwitchValue("mdbpass", mdbBefore);
  // Called after SetCommandLine. The later lookups expect the same values as before, so the parser
  // holds its own copies rather than reading argv again.
  toolkit::HideSwitchValues(argc, argv.data());

  EXPECT_EQ(Args(storage.begin() + 1, storage.end()), c.shown);
  std::string fbAfter, mdbAfter;
  EXPECT_EQ(toolkit::CmdLineSwitchValue("fbpass", fbAfter), fb);
  EXPECT_EQ(toolkit::CmdLineSwitchValue("mdbpass", mdbAfter), mdb);
  EXPECT_EQ(fbAfter, fbBefore);
  EXPECT_EQ(mdbAfter, mdbBefore);
}

// Each secret value is overwritten in place with one '*' per character, spaces included, so "c d"
// becomes "***". This holds whether the value stands alone, follows a colon or is appended. Switch
// names, "-fbpassfile" values, a secret without a value and unprefixed words keep their text.
INSTANTIATE_TEST_SUITE_P(
    Cases, HideSwitchValuesTest,
    ::testing::Values(
        HideCase{{"-fbpass", "geheim", "-fbdb", "/x.fdb"},
                 {"-fbpass", "******", "-fbdb", "/x.fdb"}},
        HideCase{{"-FBPASS:ab", "/mdbpass", "c d"}, {"-FBPASS:**", "/mdbpass", "***"}},
        HideCase{{"-mdbpassXY", "-mdbpass", "zz"}, {"-mdbpass**", "-mdbpass", "**"}},
        HideCase{{"-fbpass", "-debug", "-mdbuser", "root"},
                 {"-fbpass", "******", "-mdbuser", "root"}},
        HideCase{{"-fbpassfile", "/root/pw", "-fbpass"}, {"-fbpassfile", "/root/pw", "-fbpass"}},
        HideCase{{"fbpass", "klar", "-fbpass"}, {"fbpass", "klar", "-fbpass"}}));

}  // namespace
