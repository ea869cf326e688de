#pragma once

#include <string>
#include <string_view>

// Passwords that never stand on the command line: besides its switch, a password can come from
// a file that only the user running the tool can read, or from the environment (which only that
// user can read in /proc/PID/environ).
namespace toolkit {

struct PasswordSource {
  std::string_view switchName;      // "mdbpass": the password itself
  std::string_view fileSwitchName;  // "mdbpassfile": a file whose first line is the password
  const char* environmentName;      // "VYN_MDBPASS"
};

// Reads the password from the switch, else from the file that the file switch names, else from
// the environment variable; returns false and leaves `password` alone when none of them is
// given. The password is the first line of the file, without its line end. Raises ESwitchError when
// both switches are given, and when the file is a symbolic link, no plain file, not owned by the
// user running the tool, or open to group or others.
bool ReadPassword(const PasswordSource& source, std::string& password);

}  // namespace toolkit
