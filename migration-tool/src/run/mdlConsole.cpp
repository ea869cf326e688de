/*
 * Console output for the run: progress lines that overwrite themselves, coloured message lines,
 * and escaping that turns control characters and invalid UTF-8 into readable escapes. All output
 * functions share one ConsoleState, set up on first use and replaceable through SetConsoleOutput.
 * On a terminal every progress text is drawn; redirected output gets at most one per 100 ms, and
 * the latest text held back is drawn by FlushProgress. THaldenConsoleMessenger writes each message
 * to a run file and then to the console, ending a pending progress line first, and throws after
 * showing an error or critical message.
 */
#include "mdlConsole.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

#include "mdlReportFile.h"

namespace {

// pending records that the cursor stands on a progress line, so the next message must first end
// that line with a newline.
struct ConsoleState {
  std::FILE* out = nullptr;
  bool isTerminal = false;
  bool configured = false;
  bool pending = false;  // a progress text stands on the current line
  std::string heldBack;  // progress text not yet drawn (thinned-out output only)
  bool hasHeldBack = false;
  std::chrono::steady_clock::time_point lastProgress{};
};

// Set up on the first call only: stdout, counted as a terminal when isatty says so.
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
  // Console bits put blue at 1 and red at 4, while ANSI puts red at 1 and blue at 4; green stays
  // 2. Example: nibble 0x0C (red, intensity) gives colour 1 and code 90 + 1 = 91.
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
  // Both a short write and a failed flush throw, and the flush after each piece makes progress
  // appear at once.
  if (std::fwrite(data.data(), 1, data.size(), c.out) != data.size() || std::fflush(c.out) != 0) {
    throw std::runtime_error(std::string("Fehler beim Schreiben auf die Konsole: ") +
                             std::strerror(errno));
  }
}

void DrawProgress(const std::string& text) {
  ConsoleState& c = Console();
  // The carriage return goes back to the start of the line, and padding to the console width
  // blanks out the rest of a longer earlier text.
  WriteRaw("\r" + PadToConsoleWidth(text));
  c.pending = true;
  // Drawing shows the newest text, so nothing is held back any more; the time restarts the 100 ms
  // interval.
  c.hasHeldBack = false;
  c.lastProgress = std::chrono::steady_clock::now();
}

// Length of the valid UTF-8 sequence at the start of text (shortest form, no surrogate, at most
// U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The narrower second-byte bounds refuse overlong forms (E0, F0), surrogates (ED) and code
  // points above U+10FFFF (F4). Example: ED A0 80 would be U+D800 and is refused because A0 > 9F.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text gives 0 and is escaped byte by byte.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string HexEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

std::string ControlEscape(unsigned char ch) {
  switch (ch) {
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    default:
      return HexEscape(ch);
  }
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // An invalid byte is escaped alone and the next byte is examined again as a possible start.
  // Example: FF 41 gives "\xff" then "A".
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    const auto lead = static_cast<unsigned char>(text[i]);
    const bool c0 = length == 1 && (lead < 0x20 || lead == 0x7F);
    // U+0080 to U+009F: the terminal's eight-bit control characters.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length == 0) {
      out += HexEscape(lead);
      ++i;
    } else if (c0) {
      out += ControlEscape(lead);
      ++i;
    } else if (c1) {
      out += HexEscape(lead) + HexEscape(static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

std::string PadToConsoleWidth(const std::string& text) {
  std::string line = text;
  if (line.size() < static_cast<std::size_t>(ConsoleWidth))
    line.append(ConsoleWidth - line.size(), ' ');
  return line;
}

std::string PadNumber(long long value, int width) {
  std::string digits = std::to_string(value);
  // Right-aligns in width; a wider number stays whole, so 1234 with width 3 stays "1234".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

void WriteText(const std::string& text) {
  WriteRaw(PadToConsoleWidth(text) + "\n");
  Console().pending = false;
}

void WriteColored(const std::string& text, int attribute) {
  ConsoleState& c = Console();
  // Colour sequences go only to a terminal; redirected output gets plain text.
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
  // The first text after lastProgress was reset is drawn at once, because the interval since the
  // epoch has passed.
  if (c.isTerminal || std::chrono::steady_clock::now() - c.lastProgress >= kProgressInterval) {
    DrawProgress(VisibleText(text));
  } else {
    // Made visible only when drawn: most texts held back are never written.
    c.heldBack = text;
    c.hasHeldBack = true;
  }
}

void FlushProgress() {
  ConsoleState& c = Console();
  if (c.hasHeldBack) DrawProgress(VisibleText(c.heldBack));
}

void SetConsoleOutput(std::FILE* out, bool isTerminal) {
  ConsoleState& c = Console();
  c.out = out;
  c.isTerminal = isTerminal;
  c.pending = false;
  c.hasHeldBack = false;
  // Resetting the time lets the first progress text on the new output be drawn at once.
  c.lastProgress = {};
}

bool ProgressPending() { return Console().pending; }

THaldenConsoleMessenger::THaldenConsoleMessenger(const std::string& FileName)
    : fDebugOutput(CreateRunFile(FileName)) {}

THaldenConsoleMessenger::~THaldenConsoleMessenger() { std::fclose(fDebugOutput); }

// Only OK, error and critical lines get a prefix; every line is made visible first.
std::string THaldenConsoleMessenger::FormedLine(TMessageLevel Level, const std::string& sMessage) {
  switch (Level) {
    case TMessageLevel::lvlOK:
      return "[OK]  " + VisibleText(sMessage);
    case TMessageLevel::lvlError:
    case TMessageLevel::lvlCritical:
      return "[ERR]  " + VisibleText(sMessage);
    default:
      return VisibleText(sMessage);
  }
}

void THaldenConsoleMessenger::HandleMessages(TMessageLevel Level, const std::string& sMessage) {
  // The log gets the line first, so a ShowMessage that throws still leaves it in the log.
  AppendToLog(FormedLine(Level, sMessage));
  ShowMessage(Level, sMessage);
}

void THaldenConsoleMessenger::ShowMessage(TMessageLevel Level, const std::string& sMessage) {
  // A pending progress line stays visible: its last text is drawn and the line ended.
  try {
    // Failures here are swallowed, so the message itself is still tried.
    FlushProgress();
    if (Console().pending) WriteRaw("\n");
    Console().pending = false;
  } catch (const std::exception&) {
  }

  void (*show)(const std::string&) = WriteText;
  switch (Level) {
    case TMessageLevel::lvlDebug:
      show = WriteDebug;
      break;
    case TMessageLevel::lvlText:
      break;
    case TMessageLevel::lvlOK:
      show = WriteOK;
      break;
    case TMessageLevel::lvlHint:
      show = WriteHint;
      break;
    case TMessageLevel::lvlError:
    case TMessageLevel::lvlCritical:
      show = WriteError;
      break;
  }
  const std::string line = FormedLine(Level, sMessage);
  show(line);

  // Errors throw unless bIgnoreErrors is set; critical messages always throw, and only after the
  // line is shown.
  if ((Level == TMessageLevel::lvlError && !bIgnoreErrors) || Level == TMessageLevel::lvlCritical) {
    throw EMessengerError(line);
  }
}

void THaldenConsoleMessenger::LogOnly(const std::string& Line) { AppendToLog(VisibleText(Line)); }

void THaldenConsoleMessenger::AppendToLog(const std::string& line) {
  // The run log must not stop the run: write failures are ignored.
  const std::string logLine = line + "\r\n";
  // Results are not checked.
  std::fwrite(logLine.data(), 1, logLine.size(), fDebugOutput);
  std::fflush(fDebugOutput);
}
