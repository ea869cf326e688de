#pragma once

#include <cstdint>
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

}  // namespace toolkit
