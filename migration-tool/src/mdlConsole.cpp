#include "mdlConsole.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

namespace {

struct ConsoleState {
  std::FILE* out = nullptr;
  bool isTerminal = false;
  bool configured = false;
  bool pending = false;  // a progress text stands on the current line
  std::string heldBack;  // progress text not yet drawn (thinned-out output only)
  bool hasHeldBack = false;
  std::chrono::steady_clock::time_point lastProgress{};
};

ConsoleState& Console() {
  static ConsoleState state;
  if (!state.configured) {
    state.out = stdout;
    state.isTerminal = isatty(STDOUT_FILENO) == 1;
    state.configured = true;
  }
  return state;
}

// Redirected output gets at most this many progress texts per second.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// ANSI colour sequence for a console attribute word (low nibble text, high nibble background;
// bits blue 1, green 2, red 4, intensity 8).
std::string AnsiForAttribute(int attribute) {
  auto colour = [](int nibble) {
    return ((nibble & 4) ? 1 : 0) | (nibble & 2) | ((nibble & 1) ? 4 : 0);
  };
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x0F;
  const int fgCode = ((fg & 8) ? 90 : 30) + colour(fg);
  const int bgCode = ((bg & 8) ? 100 : 40) + colour(bg);
  return "\x1b[0;" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

void WriteRaw(const std::string& data) {
  ConsoleState& c = Console();
  if (std::fwrite(data.data(), 1, data.size(), c.out) != data.size() || std::fflush(c.out) != 0) {
    throw std::runtime_error(std::string("Fehler beim Schreiben auf die Konsole: ") +
                             std::strerror(errno));
  }
}

void DrawProgress(const std::string& text) {
  ConsoleState& c = Console();
  WriteRaw("\r" + PadToConsoleWidth(text));
  c.pending = true;
  c.hasHeldBack = false;
  c.lastProgress = std::chrono::steady_clock::now();
}

// The run log's form of a line: one message is one line ended by CR LF, so a line break inside
// it (CR LF, LF or CR, as multi-line driver texts bring them) becomes a blank.
std::string RunLogLine(const std::string& line) {
  std::string out;
  out.reserve(line.size() + 2);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (ch == '\r' || ch == '\n') {
      out += ' ';
      if (ch == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
    } else {
      out += ch;
    }
  }
  return out + "\r\n";
}

}  // namespace

std::string PadToConsoleWidth(const std::string& text) {
  std::string line = text;
  if (line.size() < static_cast<std::size_t>(ConsoleWidth))
    line.append(ConsoleWidth - line.size(), ' ');
  return line;
}

std::string PadNumber(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

void WriteText(const std::string& text) {
  WriteRaw(PadToConsoleWidth(text) + "\n");
  Console().pending = false;
}

void WriteColored(const std::string& text, int attribute) {
  ConsoleState& c = Console();
  if (c.isTerminal) {
    WriteRaw(AnsiForAttribute(attribute) + PadToConsoleWidth(text) + "\x1b[0m\n");
  } else {
    WriteRaw(PadToConsoleWidth(text) + "\n");
  }
  c.pending = false;
}

void WriteDebug(const std::string& text) { WriteColored(text, attrDebug); }
void WriteOK(const std::string& text) { WriteColored(text, attrOK); }
void WriteHint(const std::string& text) { WriteColored(text, attrHint); }
void WriteError(const std::string& text) { WriteColored(text, attrError); }

void ShowProgress(const std::string& text) {
  ConsoleState& c = Console();
  if (c.isTerminal || std::chrono::steady_clock::now() - c.lastProgress >= kProgressInterval) {
    DrawProgress(text);
  } else {
    c.heldBack = text;
    c.hasHeldBack = true;
  }
}

void FlushProgress() {
  ConsoleState& c = Console();
  if (c.hasHeldBack) DrawProgress(c.heldBack);
}

void SetConsoleOutput(std::FILE* out, bool isTerminal) {
  ConsoleState& c = Console();
  c.out = out;
  c.isTerminal = isTerminal;
  c.pending = false;
  c.hasHeldBack = false;
  c.lastProgress = {};
}

bool ProgressPending() { return Console().pending; }

THaldenConsoleMessenger::THaldenConsoleMessenger(const std::string& FileName) {
  fDebugOutput = std::fopen(FileName.c_str(), "wb");
  if (fDebugOutput == nullptr) {
    throw std::runtime_error("E/A-Fehler: Datei \"" + FileName +
                             "\" kann nicht erstellt werden: " + std::strerror(errno));
  }
}

THaldenConsoleMessenger::~THaldenConsoleMessenger() {
  if (fDebugOutput != nullptr) std::fclose(fDebugOutput);
}

void THaldenConsoleMessenger::HandleMessages(TMessageLevel Level, const std::string& sMessage) {
  // A pending progress line stays visible: its last text is drawn and the line ended.
  try {
    FlushProgress();
    if (Console().pending) WriteRaw("\n");
    Console().pending = false;
  } catch (const std::exception&) {
  }

  std::string line;
  void (*show)(const std::string&) = WriteText;
  switch (Level) {
    case TMessageLevel::lvlDebug:
      line = sMessage;
      show = WriteDebug;
      break;
    case TMessageLevel::lvlText:
      line = sMessage;
      break;
    case TMessageLevel::lvlOK:
      line = "[OK]  " + sMessage;
      show = WriteOK;
      break;
    case TMessageLevel::lvlHint:
      line = sMessage;
      show = WriteHint;
      break;
    case TMessageLevel::lvlError:
    case TMessageLevel::lvlCritical:
      line = "[ERR]  " + sMessage;
      show = WriteError;
      break;
  }

  // A console that cannot be written to ends the run, but the line still reaches the run log
  // first, so that the log tells what happened up to the abort.
  std::exception_ptr consoleError;
  try {
    show(line);
  } catch (const std::exception&) {
    consoleError = std::current_exception();
  }

  AppendToLog(line);
  if (consoleError) std::rethrow_exception(consoleError);

  if ((Level == TMessageLevel::lvlError && !bIgnoreErrors) || Level == TMessageLevel::lvlCritical) {
    throw EMessengerError(line);
  }
}

void THaldenConsoleMessenger::LogOnly(const std::string& Line) { AppendToLog(Line); }

void THaldenConsoleMessenger::AppendToLog(const std::string& line) {
  // The run log must not stop the run: write failures are ignored.
  const std::string logLine = RunLogLine(line);
  std::fwrite(logLine.data(), 1, logLine.size(), fDebugOutput);
  std::fflush(fDebugOutput);
}
