#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Console output and run log of the migration tool.
//
// Every console line is filled with blanks to ConsoleWidth so that it fully overwrites a pending
// progress line. Colours are ANSI escape sequences and are only written when standard output is
// a terminal; redirected output carries plain text only.

enum class TMessageLevel { lvlDebug, lvlText, lvlOK, lvlHint, lvlError, lvlCritical };
// Hands a message to the run's messenger (the copy, the check run and the proof use it).
using TMessageFunction = std::function<void(TMessageLevel, const std::string&)>;

inline constexpr int ConsoleWidth = 80;

// Console attributes as the tool uses them: dark grey, light green, light red, yellow on black.
inline constexpr int attrDebug = 8;
inline constexpr int attrOK = 10;
inline constexpr int attrError = 12;
inline constexpr int attrHint = 14;

// The error that ends a run for messages of level 4 and 5; its message is the formed line.
class EMessengerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text as the console and the run's files show it: every control character and every byte
// that is no part of valid UTF-8 is written as an escape (\r, \n, \t, \x1b, \xff), so that
// text from a database can neither break a line nor steer the terminal.
std::string VisibleText(std::string_view text);

// The line Text filled with blanks to ConsoleWidth (none when Text is as long or longer).
std::string PadToConsoleWidth(const std::string& text);

// A number right-aligned in Width characters, padded with blanks, never cut ("  7" for 7, 3).
std::string PadNumber(long long value, int width);

void WriteText(const std::string& text);
void WriteColored(const std::string& text, int attribute);
void WriteDebug(const std::string& text);
void WriteOK(const std::string& text);
void WriteHint(const std::string& text);
void WriteError(const std::string& text);

// Rewrites the current console line in place: carriage return, Text, blanks, no line end.
// When standard output is no terminal the texts are thinned out to about ten a second; the
// last one held back is written by FlushProgress or before the next console line.
void ShowProgress(const std::string& text);
void FlushProgress();

// Where console output goes. By default standard output, a terminal when isatty says so.
// Tests point it to a file and choose whether it behaves like a terminal.
void SetConsoleOutput(std::FILE* out, bool isTerminal);
// True while a progress text is on the current line without a line end after it.
bool ProgressPending();

class THaldenConsoleMessenger {
 public:
  // Creates the run log FileName anew (CreateRunFile); raises when that fails.
  explicit THaldenConsoleMessenger(const std::string& FileName);
  ~THaldenConsoleMessenger();
  THaldenConsoleMessenger(const THaldenConsoleMessenger&) = delete;
  THaldenConsoleMessenger& operator=(const THaldenConsoleMessenger&) = delete;

  // Appends sMessage to the run log, then shows it on the console (ShowMessage). The log comes
  // first, so that a console that fails cannot keep a line out of it.
  void HandleMessages(TMessageLevel Level, const std::string& sMessage);
  // Shows sMessage on the console only; raises the console's failure, then EMessengerError for
  // lvlCritical, and for lvlError unless IgnoreErrors is on.
  void ShowMessage(TMessageLevel Level, const std::string& sMessage);

  // Appends Line to the run log only; the console does not show it.
  void LogOnly(const std::string& Line);

  // The line of a message: the level's prefix and sMessage as VisibleText.
  static std::string FormedLine(TMessageLevel Level, const std::string& sMessage);

  bool IgnoreErrors() const { return bIgnoreErrors; }
  void SetIgnoreErrors(bool value) { bIgnoreErrors = value; }

 private:
  void AppendToLog(const std::string& line);

  std::FILE* fDebugOutput = nullptr;
  bool bIgnoreErrors = false;
};
