/*
 * Checks the console messenger. Each message goes to the console stream chosen with
 * SetConsoleOutput, padded to 80 columns and coloured only when that stream is marked as a
 * terminal. It also goes to a run log with CRLF lines that never carries colours, padding or
 * progress text. Error and critical levels raise EMessengerError, and SetIgnoreErrors softens only
 * the error level. The fixture swaps the process-wide console stream for a temporary file and
 * restores stdout afterwards, so ShowProgress, FlushProgress and ProgressPending, which draw on
 * the same stream, are tested through it too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mdlConsole.h"

namespace {

using TL = TMessageLevel;

// Binary mode keeps the CRLF line ends that the run log is compared with. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Pads to 80 columns with blanks but never cuts: an 85-character text stays 85 characters.
std::string Pad(const std::string& text) {
  return text.size() >= 80 ? text : text + std::string(80 - text.size(), ' ');
}

// Messenger writing its console output into a temporary file instead of standard output.
class MessengerTest : public ::testing::Test {
 protected:
  // One directory per process id; the run log of every test lies in it.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("datenumzug-messenger-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    logPath_ = (dir_ / "Datenumzug.log").string();
    console_ = std::tmpfile();
    ASSERT_NE(console_, nullptr);
    // false marks the stream as no terminal, so no escape sequences are expected unless a test
    // sets true itself.
    SetConsoleOutput(console_, false);
  }
  void TearDown() override {
    // Restores standard output before the temporary file is closed, so no later message reaches a
    // closed stream.
    SetConsoleOutput(stdout, isatty(STDOUT_FILENO) == 1);
    std::fclose(console_);
    std::filesystem::remove_all(dir_);
  }
  // Flushes and rewinds, then reads everything. Reading leaves the position at the end, so later
  // writes append and a second call returns the whole text again.
  std::string Console() {
    std::fflush(console_);
    std::rewind(console_);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, console_)) > 0) text.append(buffer, n);
    return text;
  }
  std::string Log() { return ReadFile(logPath_); }

  std::filesystem::path dir_;
  std::string logPath_;
  std::FILE* console_ = nullptr;
};

// One message at one level, with its expected console line (padding added by Pad) and run-log
// line.
struct LevelCase {
  TL level;
  std::string message;
  std::string consoleLine;  // without the blanks and line end
  std::string logLine;
  // True when the level throws EMessengerError; its what() must equal the log line.
  bool raises;
};

TEST_F(MessengerTest, LevelsFormPrefixFillLogAndRaise) {
  const std::string longText(85, 'x');
  const LevelCase cases[] = {
      {TL::lvlDebug, "Tabelle T Spalte C", "Tabelle T Spalte C", "Tabelle T Spalte C", false},
      {TL::lvlText, "Konfiguration laden ...", "Konfiguration laden ...", "Konfiguration laden ...",
       false},
      {TL::lvlText, "", "", "", false},
      {TL::lvlText, longText, longText, longText, false},
      {TL::lvlOK, "Konfiguration geladen", "[OK]  Konfiguration geladen",
       "[OK]  Konfiguration geladen", false},
      {TL::lvlHint, "!!! ACHTUNG !!!", "!!! ACHTUNG !!!", "!!! ACHTUNG !!!", false},
      {TL::lvlError, "Umlaute äöüß", "[ERR]  Umlaute äöüß", "[ERR]  Umlaute äöüß", true},
      {TL::lvlCritical, "kritisch", "[ERR]  kritisch", "[ERR]  kritisch", true},
  };
  // One messenger for all cases, so the log grows line by line and each check sees the whole file
  // so far.
  THaldenConsoleMessenger messenger(logPath_);
  std::string expectedConsole, expectedLog;
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.consoleLine);
    if (c.raises) {
      try {
        messenger.HandleMessages(c.level, c.message);
        FAIL() << "no error raised";
      } catch (const EMessengerError& e) {
        // The exception's text is the prefixed line, the same as the one written to the log.
        EXPECT_EQ(std::string(e.what()), c.logLine);
      }
    } else {
      messenger.HandleMessages(c.level, c.message);
    }
    // Even raising levels reach both outputs first: the console gets LF, the log gets CRLF.
    expectedConsole += Pad(c.consoleLine) + "\n";
    expectedLog += c.logLine + "\r\n";
    // Every line is in the file at once (flushed per message).
    EXPECT_EQ(Log(), expectedLog);
  }
  const std::string console = Console();
  EXPECT_EQ(console, expectedConsole);
  // Without a terminal, the colour sequences are left out entirely.
  EXPECT_EQ(console.find('\x1b'), std::string::npos) << "escape sequence without a terminal";
  EXPECT_EQ(Pad("").size(), 80u);
}

// Every coloured line starts with its colour sequence and ends with a reset before the newline.
// Text level gets neither, which is why "t" is followed by a bare newline.
TEST_F(MessengerTest, ColoursOnATerminalAreResetAfterEachLine) {
  SetConsoleOutput(console_, true);
  THaldenConsoleMessenger messenger(logPath_);
  // Lets the error-level message at the end come back without an exception.
  messenger.SetIgnoreErrors(true);
  messenger.HandleMessages(TL::lvlDebug, "d");
  messenger.HandleMessages(TL::lvlText, "t");
  messenger.HandleMessages(TL::lvlOK, "Konfiguration geladen");
  messenger.HandleMessages(TL::lvlHint, "h");
  messenger.HandleMessages(TL::lvlError, "e");
  const std::string reset = "\x1b[0m\n";
  EXPECT_EQ(Console(), "\x1b[0;90;40m" + Pad("d") + reset + Pad("t") + "\n" + "\x1b[0;92;40m" +
                           Pad("[OK]  Konfiguration geladen") + reset + "\x1b[0;93;40m" + Pad("h") +
                           reset + "\x1b[0;91;40m" + Pad("[ERR]  e") + reset);
  // The run log never carries colours.
  EXPECT_EQ(Log(), "d\r\nt\r\n[OK]  Konfiguration geladen\r\nh\r\n[ERR]  e\r\n");
}

// Critical stays fatal under ignore-errors, and both lines are logged either way.
TEST_F(MessengerTest, IgnoreErrorsSoftensLevelFourOnly) {
  THaldenConsoleMessenger messenger(logPath_);
  EXPECT_FALSE(messenger.IgnoreErrors());
  messenger.SetIgnoreErrors(true);
  EXPECT_NO_THROW(messenger.HandleMessages(TL::lvlError, "weiter"));
  EXPECT_THROW(messenger.HandleMessages(TL::lvlCritical, "Ende"), EMessengerError);
  EXPECT_EQ(Log(), "[ERR]  weiter\r\n[ERR]  Ende\r\n");
}

// On a terminal, each progress text is drawn at once, starting with a carriage return and without
// a newline. The next message first ends that line with "\n".
TEST_F(MessengerTest, ProgressOnATerminalIsDrawnEveryTimeAndEndedByTheNextMessage) {
  SetConsoleOutput(console_, true);
  THaldenConsoleMessenger messenger(logPath_);
  ShowProgress("[  1/  2] Bearbeite Tabelle A ...");
  EXPECT_TRUE(ProgressPending());
  ShowProgress("[  2/  2] Bearbeite Tabelle B ...");
  messenger.HandleMessages(TL::lvlText, "fertig");
  EXPECT_FALSE(ProgressPending());
  EXPECT_EQ(Console(), "\r" + Pad("[  1/  2] Bearbeite Tabelle A ...") + "\r" +
                           Pad("[  2/  2] Bearbeite Tabelle B ...") + "\n" + Pad("fertig") + "\n");
  EXPECT_EQ(Log(), "fertig\r\n");
}

// Into a file, 5000 updates are thinned to fewer than 100 draws. The first text and, after
// FlushProgress, the last one are still drawn.
TEST_F(MessengerTest, RedirectedProgressIsThinnedButKeepsTheLastText) {
  THaldenConsoleMessenger messenger(logPath_);
  for (int i = 1; i <= 5000; ++i) ShowProgress("Zeile " + std::to_string(i));
  FlushProgress();
  std::string console = Console();
  std::size_t draws = 0;
  for (char ch : console) draws += ch == '\r';
  EXPECT_GE(draws, 2u);
  EXPECT_LT(draws, 100u);
  EXPECT_EQ(console.substr(console.size() - 80), Pad("Zeile 5000"));
  // The blank after "Zeile 1" tells it apart from "Zeile 10" and the like.
  EXPECT_NE(console.find("\rZeile 1 "), std::string::npos);

  // A held-back text is drawn before the next message ends the line.
  ShowProgress("noch eine");
  // "noch eine" may be dropped, but "letzte" must be drawn before the OK line ends the progress
  // line.
  ShowProgress("letzte");
  messenger.HandleMessages(TL::lvlOK, "ok");
  console = Console();
  EXPECT_NE(console.find("\r" + Pad("letzte") + "\n" + Pad("[OK]  ok") + "\n"), std::string::npos);
  EXPECT_EQ(Log(), "[OK]  ok\r\n");
}

// Text from a database neither breaks a line nor reaches the terminal as a control sequence,
// on the console and in the run log alike; valid UTF-8 stays as it is.
TEST_F(MessengerTest, ControlCharactersAndInvalidUtf8AreWrittenAsEscapes) {
  // Control characters turn into \n, \r, \t or \xHH. So do the 8-bit CSI, bytes that are no UTF-8,
  // overlong, surrogate and out-of-range sequences, and a character cut short, each escaped byte
  // by byte. A backslash that is already in the text is not doubled.
  const std::pair<std::string, std::string> cases[] = {
      {"Zeile 1\n-Zeile 2", "Zeile 1\\n-Zeile 2"},
      {"T\r\n[OK]  gefälscht", "T\\r\\n[OK]  gefälscht"},
      {"a\tb\x1b[2J\x07\x7f", "a\\tb\\x1b[2J\\x07\\x7f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},                 // U+009B, the 8-bit CSI
      {"\xff\xfe ok", "\\xff\\xfe ok"},  // no UTF-8 at all
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80"},
      {"kurz \xe2\x82", "kurz \\xe2\\x82"},  // cut inside a character
      {"Größe € 𝄞 \\r", "Größe € 𝄞 \\r"},    // valid text stays
  };
  for (const auto& [message, shown] : cases) {
    // A new messenger for each case replaces the log, so Log() holds just this case's line.
    THaldenConsoleMessenger messenger(logPath_);
    messenger.HandleMessages(TL::lvlHint, message);
    EXPECT_EQ(Log(), shown + "\r\n") << shown;
    // VisibleText gives the same escaped form on its own.
    EXPECT_EQ(VisibleText(message), shown);
  }
  // Across all cases together, the console got no escape byte and no carriage return.
  EXPECT_EQ(Console().find('\x1b'), std::string::npos);
  EXPECT_EQ(Console().find('\r'), std::string::npos);
}

// Every write to /dev/full fails, so the console write raises. The log line must already be
// written anyway.
TEST_F(MessengerTest, AFailingConsoleRaisesButTheLineStillReachesTheRunLog) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  SetConsoleOutput(full, false);
  THaldenConsoleMessenger messenger(logPath_);
  EXPECT_THROW(messenger.HandleMessages(TL::lvlOK, "fertig"), std::runtime_error);
  EXPECT_EQ(Log(), "[OK]  fertig\r\n");
  // Restores the fixture's stream before closing /dev/full, so TearDown never sees a closed
  // stream.
  SetConsoleOutput(console_, false);
  std::fclose(full);
}

// An old run log is emptied as soon as the messenger is made, before any message.
TEST_F(MessengerTest, RunLogIsReplacedOnCreation) {
  { std::ofstream(logPath_) << "alter Inhalt\r\n"; }
  THaldenConsoleMessenger messenger(logPath_);
  EXPECT_EQ(Log(), "");
  messenger.HandleMessages(TL::lvlText, "neu");
  EXPECT_EQ(Log(), "neu\r\n");
}

// The directory "fehlt" is never created, so the log cannot be opened and the constructor throws.
TEST_F(MessengerTest, UnwritableRunLogRaises) {
  EXPECT_THROW(THaldenConsoleMessenger((dir_ / "fehlt" / "Datenumzug.log").string()),
               std::runtime_error);
}

// Left-pads with blanks to the width but never cuts: 1234 keeps four digits. The minus sign counts
// toward the width.
TEST(Progress, NumbersArePaddedWithBlanks) {
  EXPECT_EQ(PadNumber(7, 3), "  7");
  EXPECT_EQ(PadNumber(146, 3), "146");
  EXPECT_EQ(PadNumber(1234, 3), "1234");
  EXPECT_EQ(PadNumber(0, 5), "    0");
  EXPECT_EQ(PadNumber(42, 5), "   42");
  EXPECT_EQ(PadNumber(-1, 5), "   -1");
}

}  // namespace
