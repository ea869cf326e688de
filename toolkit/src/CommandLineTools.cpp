#include "toolkit/CommandLineTools.h"

#include <cstdint>

#include "vyndb/Text.h"

namespace toolkit {
namespace {

std::vector<std::string> g_args;
SwitchTable g_table;

const std::vector<std::string>& Arguments() { return g_args; }

bool IsSwitchChar(char c) { return c == '-' || c == '/'; }

// An argument that opens a switch: "-name" or "/name". Switch names are plain words, so an
// argument such as "/var/lib/x.fdb" with a further "/" is an absolute path, a value.
bool OpensSwitch(std::string_view arg) {
  if (arg.empty() || !IsSwitchChar(arg[0])) return false;
  return arg[0] == '-' || arg.find('/', 1) == std::string_view::npos;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leading blanks, optional sign, then decimal digits or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". Nothing may follow; the value has to fit into 32 bits with sign.
bool ParseInt32(std::string_view s, std::int32_t& out) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    int digit = base == 16 ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return false;
  }
  out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// How one argument was read: as a switch of the table (with the place of its value, if it takes
// one) or, with no switch, as a stray argument.
struct Reading {
  const SwitchDef* def;  // nullptr: a stray argument
  std::size_t argIndex;
  std::size_t valueIndex;  // args.size() when the switch has no value
  std::size_t valueOffset;
};

// The switch of the table that `arg` opens: a flag named exactly, or the value switch with the
// longest name that the argument begins with.
const SwitchDef* SwitchOpenedBy(std::string_view arg) {
  if (!OpensSwitch(arg)) return nullptr;
  const std::string_view body = arg.substr(1);
  const SwitchDef* best = nullptr;
  for (const SwitchDef& def : g_table) {
    const bool matches = def.kind == SwitchKind::Flag
                             ? vyndb::EqualsNoCase(body, def.name)
                             : body.size() >= def.name.size() &&
                                   vyndb::EqualsNoCase(body.substr(0, def.name.size()), def.name);
    if (matches && (best == nullptr || def.name.size() > best->name.size())) best = &def;
  }
  return best;
}

std::vector<Reading> ReadArguments(const std::vector<std::string>& args) {
  std::vector<Reading> readings;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const SwitchDef* def = SwitchOpenedBy(args[i]);
    Reading reading{def, i, args.size(), 0};
    if (def != nullptr && def->kind != SwitchKind::Flag) {
      const std::size_t end = 1 + def->name.size();
      if (args[i].size() > end) {
        reading.valueIndex = i;
        reading.valueOffset = end + (args[i][end] == ':' ? 1 : 0);
      } else if (i + 1 < args.size()) {
        reading.valueIndex = ++i;
      }
    }
    readings.push_back(reading);
  }
  return readings;
}

const Reading* FirstReadingOf(const std::vector<Reading>& readings, std::string_view name,
                              bool flag) {
  for (const Reading& r : readings) {
    if (r.def != nullptr && (r.def->kind == SwitchKind::Flag) == flag &&
        vyndb::EqualsNoCase(r.def->name, name)) {
      return &r;
    }
  }
  return nullptr;
}

// The requests that every program answers (toolkit::AnswerInfoRequest).
const SwitchTable kInfoFlags = {{"h", SwitchKind::Flag},
                                {"?", SwitchKind::Flag},
                                {"-help", SwitchKind::Flag},
                                {"-version", SwitchKind::Flag}};

}  // namespace

void SetCommandLine(int argc, const char* const* argv, SwitchTable table) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  SetCommandLine(std::move(args), std::move(table));
}

void SetCommandLine(std::vector<std::string> args, SwitchTable table) {
  g_args = std::move(args);
  g_table = std::move(table);
  g_table.insert(g_table.end(), kInfoFlags.begin(), kInfoFlags.end());
}

void CheckCommandLine() {
  const auto& args = Arguments();
  const auto readings = ReadArguments(args);
  for (std::size_t k = 0; k < readings.size(); ++k) {
    if (readings[k].def != nullptr) {
      // Shells and most tools let the last of two occurrences win, this table the first: a
      // repeated switch is refused rather than one of its values silently taken.
      for (std::size_t j = 0; j < k; ++j) {
        if (readings[j].def == readings[k].def) {
          throw ESwitchError("Schalter -" + std::string(readings[k].def->name) +
                             " mehrfach angegeben: bitte nur einmal angeben");
        }
      }
      continue;
    }
    const std::string& arg = args[readings[k].argIndex];
    const Reading* before = k > 0 ? &readings[k - 1] : nullptr;
    if (before != nullptr && before->def != nullptr && before->def->kind == SwitchKind::Secret &&
        before->valueIndex == before->argIndex) {
      throw ESwitchError("Unbekanntes Argument nach " + args[before->argIndex].substr(0, 1) +
                         std::string(before->def->name) +
                         " mit angehängtem Wert: weder ein Schalter noch der Wert eines "
                         "Schalters (nicht angezeigt, da es ein Passwort sein könnte)");
    }
    throw ESwitchError("Unbekanntes Argument \"" + arg +
                       "\": weder ein Schalter noch der Wert eines Schalters");
  }
}

bool CmdLineSwitchValue(std::string_view name, std::string& value) {
  value.clear();
  const auto& args = Arguments();
  const auto readings = ReadArguments(args);
  const Reading* r = FirstReadingOf(readings, name, false);
  if (r == nullptr) return false;
  if (r->valueIndex < args.size()) value = args[r->valueIndex].substr(r->valueOffset);
  return true;
}

void HideSwitchValues(int argc, char** argv) {
  for (const Reading& r : ReadArguments(Arguments())) {
    if (r.def == nullptr || r.def->kind != SwitchKind::Secret) continue;
    if (r.valueIndex + 1 >= static_cast<std::size_t>(argc)) continue;
    char* value = argv[r.valueIndex + 1];
    for (std::size_t k = r.valueOffset; value[k] != '\0'; ++k) value[k] = '*';
  }
}

bool CmdLineSwitchInt(std::string_view name, std::int32_t& value) {
  std::string text;
  if (!CmdLineSwitchValue(name, text)) return false;
  std::int32_t number = 0;
  if (!ParseInt32(text, number)) {
    throw EConvertError("Wert für Parameter -" + std::string(name) + " ist kein Integer-Wert");
  }
  value = number;
  return true;
}

bool CmdLineSwitchPort(std::string_view name, std::int32_t& value) {
  std::int32_t port = value;
  if (!CmdLineSwitchInt(name, port)) return false;
  if (port < 1 || port > 65535) {
    throw ESwitchError("Wert für Parameter -" + std::string(name) + " ist kein gültiger Port (" +
                       std::to_string(port) + "; erlaubt sind 1 bis 65535)");
  }
  value = port;
  return true;
}

bool CmdLineSwitchPresent(std::string_view name) {
  return FirstReadingOf(ReadArguments(Arguments()), name, true) != nullptr;
}

}  // namespace toolkit
