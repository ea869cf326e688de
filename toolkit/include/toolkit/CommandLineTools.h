#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Command-line switches: "-name value", "-name:value", "-namevalue", "/name value", any case.
// Every argument is read against the program's table of switches: a value switch without an
// appended value takes the next argument as its value, whatever that begins with, and an
// argument that matches several names belongs to the longest one ("-fbpassfile" is not
// "-fbpass" with the value "file"). The arguments are looked at on every call.
namespace toolkit {

// The conversion error of CmdLineSwitchInt ("Wert für Parameter -<name> ist kein Integer-Wert").
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument that is no switch of the table and no value of the switch before it, or a port
// outside 1 to 65535.
class ESwitchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SwitchKind {
  Flag,    // "-name" exactly, nothing appended
  Value,   // takes a value
  Secret,  // takes a value that is never shown: a password
};

struct SwitchDef {
  std::string_view name;
  SwitchKind kind;
};

// The switches of one program. The requests for the usage text and the version (-h, -?,
// --help, --version) are flags of every table.
using SwitchTable = std::vector<SwitchDef>;

// The program's arguments after the program name and its table of switches; set once by main().
void SetCommandLine(int argc, const char* const* argv, SwitchTable table);
void SetCommandLine(std::vector<std::string> args, SwitchTable table);

// Raises ESwitchError naming the first argument that is neither a switch of the table nor the
// value of the value switch before it, or the first switch given a second time (in any spelling).
// An argument right after a password switch with an appended value is not named, since it may
// be the password.
void CheckCommandLine();

bool CmdLineSwitchValue(std::string_view name, std::string& value);
bool CmdLineSwitchInt(std::string_view name, std::int32_t& value);
bool CmdLineSwitchPresent(std::string_view name);
// CmdLineSwitchInt for a TCP port: a value outside 1 to 65535 raises ESwitchError.
bool CmdLineSwitchPort(std::string_view name, std::int32_t& value);

// Overwrites the values of the table's password switches (every occurrence, appended or in the
// next argument) with '*' in argv itself, the memory that the process list shows to every
// local user. Call it right after SetCommandLine(argc, argv, ...), which keeps a copy for the
// switch functions.
void HideSwitchValues(int argc, char** argv);

}  // namespace toolkit
