#include "toolkit/ProgramInfo.h"

#include "toolkit/CommandLineTools.h"
#include "toolkit/Dateisystem.h"

namespace toolkit {
namespace {

// Names as CmdLineSwitchPresent sees them, after the switch character: "--help" is the switch
// character "-" and the name "-help".
bool UsageRequested() {
  return CmdLineSwitchPresent("h") || CmdLineSwitchPresent("?") || CmdLineSwitchPresent("-help");
}

bool VersionRequested() { return CmdLineSwitchPresent("-version"); }

}  // namespace

std::optional<int> AnswerInfoRequest(const ProgramDoc& doc, std::ostream& out) {
  if (UsageRequested()) {
    out << doc.usage << std::flush;
  } else if (VersionRequested()) {
    const std::string version = AppVersion();
    out << doc.name << (version.empty() ? "" : " " + version) << std::endl;
  } else {
    return std::nullopt;
  }
  return 0;
}

}  // namespace toolkit
