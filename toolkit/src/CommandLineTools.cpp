#include "toolkit/CommandLineTools.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include "vyndb/Text.h"

namespace toolkit {
namespace {

std::vector<std::string> g_args;
bool g_argsSet = false;

// Without SetCommandLine the arguments come from the kernel's view of this process.
std::vector<std::string> ReadProcessArguments() {
  std::vector<std::string> args;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string::size_type start = 0;
  while (start < all.size()) {
    auto end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.emplace_back(all.substr(start, end - start));
    start = end + 1;
  }
  if (!args.empty()) args.erase(args.begin());
  return args;
}

const std::vector<std::string>& Arguments() {
  if (!g_argsSet) SetCommandLine(ReadProcessArguments());
  return g_args;
}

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

// Where the value of switch `name` stands when args[index] opens it: in args[valueIndex] from
// valueOffset on; valueIndex is args.size() when the switch has no value.
struct SwitchValueSpot {
  std::size_t valueIndex;
  std::size_t valueOffset;
};

std::optional<SwitchValueSpot> ValueOfSwitchAt(const std::vector<std::string>& args,
                                               std::size_t index, std::string_view name) {
  const std::string& arg = args[index];
  if (!OpensSwitch(arg) || arg.size() < 1 + name.size() ||
      !vyndb::EqualsNoCase(std::string_view(arg).substr(1, name.size()), name)) {
    return std::nullopt;
  }
  if (arg.size() > 1 + name.size()) {
    const std::size_t offset = 1 + name.size() + (arg[1 + name.size()] == ':' ? 1 : 0);
    return SwitchValueSpot{index, offset};
  }
  if (index + 1 < args.size() && !OpensSwitch(args[index + 1])) {
    return SwitchValueSpot{index + 1, 0};
  }
  return SwitchValueSpot{args.size(), 0};
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  SetCommandLine(std::move(args));
}

void SetCommandLine(std::vector<std::string> args) {
  g_args = std::move(args);
  g_argsSet = true;
}

bool CmdLineSwitchValue(std::string_view name, std::string& value) {
  value.clear();
  const auto& args = Arguments();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto spot = ValueOfSwitchAt(args, i, name);
    if (!spot) continue;
    if (spot->valueIndex < args.size()) value = args[spot->valueIndex].substr(spot->valueOffset);
    return true;
  }
  return false;
}

void HideSwitchValues(int argc, char** argv, std::initializer_list<std::string_view> names) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const std::string_view name : names) {
      const auto spot = ValueOfSwitchAt(args, i, name);
      if (!spot || spot->valueIndex >= args.size()) continue;
      char* value = argv[spot->valueIndex + 1];
      for (std::size_t k = spot->valueOffset; value[k] != '\0'; ++k) value[k] = '*';
    }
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

bool CmdLineSwitchPresent(std::string_view name) {
  for (const std::string& arg : Arguments()) {
    if (!OpensSwitch(arg)) continue;
    if (vyndb::EqualsNoCase(std::string_view(arg).substr(1), name)) return true;
  }
  return false;
}

}  // namespace toolkit
