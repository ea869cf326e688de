#pragma once

#include <optional>
#include <ostream>
#include <string_view>

// The answers a program gives about itself: its usage text and its version.
namespace toolkit {

struct ProgramDoc {
  std::string_view name;   // "Datenumzug"
  std::string_view usage;  // the text that -h / --help prints
};

// Each program's own documentation, generated at build time from the source that also yields
// its manual page, so that the usage text and the manual page say the same.
extern const ProgramDoc kProgramDoc;

// Checked first thing in main(): when one argument asks for the usage text (-h, --help, -?,
// /?; switch characters and letter case as for every switch) or for the version (--version),
// the answer goes to out and the exit code 0 is returned. Otherwise nothing is printed and
// the program runs as usual. The usage text wins when both are asked for.
std::optional<int> AnswerInfoRequest(const ProgramDoc& doc, std::ostream& out);

}  // namespace toolkit
