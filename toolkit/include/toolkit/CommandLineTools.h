#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Command-line switches: "-name value", "-name:value", "-namevalue", "/name value".
// The arguments are looked at on every call; nothing is parsed in advance.
namespace toolkit {

// The conversion error of CmdLineSwitchInt ("Wert für Parameter -<name> ist kein Integer-Wert").
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program's arguments after the program name; set once by main().
void SetCommandLine(int argc, const char* const* argv);
void SetCommandLine(std::vector<std::string> args);

bool CmdLineSwitchValue(std::string_view name, std::string& value);
bool CmdLineSwitchInt(std::string_view name, std::int32_t& value);
bool CmdLineSwitchPresent(std::string_view name);

// Overwrites the values of the named switches (every occurrence, appended or in the next
// argument) with '*' in argv itself, the memory that the process list shows to every local user.
// Call it right after SetCommandLine(argc, argv), which keeps a copy for the switch functions.
void HideSwitchValues(int argc, char** argv, std::initializer_list<std::string_view> names);

}  // namespace toolkit
