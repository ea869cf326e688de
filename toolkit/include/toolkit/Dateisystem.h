#pragma once

#include <string>

// Where the program lives, which version it has, and joining paths ("/" is the delimiter).
namespace toolkit {

// Directory of the running executable, with a trailing "/".
std::string AppPath();
// The file Name in the program directory.
std::string AppFile(const std::string& name);
// FileVersion of the running executable.
std::string AppVersion();
// The four-part version stored in the file ("2023.1.0.55"), or the empty text.
std::string FileVersion(const std::string& fileName);
// PathNormalize(dir + "/" + name).
std::string PathCombine(const std::string& dir, const std::string& name);
// Doubled "/" collapsed in one left-to-right pass; a leading "//" is kept.
std::string PathNormalize(const std::string& path);

}  // namespace toolkit
