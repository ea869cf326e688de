// Datenumzug: migrates one installation's data from its Firebird database into MariaDB.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "mdlDatenumzug.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/ProgramInfo.h"
#include "toolkit/StandardStreams.h"

namespace {

std::unique_ptr<TDatenumzug> Datenumzug;

// The pause that keeps an abort readable in the tool's own console window. The test suite
// shortens it through DATENUMZUG_ABORT_PAUSE_MS.
void AbortPause() {
  long ms = 5000;
  if (const char* env = std::getenv("DATENUMZUG_ABORT_PAUSE_MS"))
    ms = std::strtol(env, nullptr, 10);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void PlainLine(const std::string& text) {
  std::fputs((text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  toolkit::ProtectStandardStreams();
  toolkit::SetCommandLine(argc, argv, kDatenumzugSwitches);
  toolkit::HideSwitchValues(argc, argv);
  if (auto exitCode = toolkit::AnswerInfoRequest(toolkit::kProgramDoc, std::cout)) return *exitCode;
  try {
    Datenumzug = std::make_unique<TDatenumzug>();
    return Datenumzug->Execute();
  } catch (const std::exception& error) {
    const std::string message = error.what();
    THaldenConsoleMessenger* console = Datenumzug != nullptr ? Datenumzug->oConsole.get() : nullptr;
    const std::string abort = "Abbruch: " + message;
    // The run log gets the abort line before the console is tried: a console that fails, or an
    // end during the pause, cannot keep it out of the log.
    if (console != nullptr) console->LogOnly(console->FormedLine(TMessageLevel::lvlError, abort));
    try {
      WriteError("\n\r" + VisibleText(message));
    } catch (const std::exception&) {
    }
    AbortPause();
    try {
      if (console == nullptr) {
        throw std::runtime_error("Der Abbruch konnte nicht protokolliert werden.");
      }
      console->ShowMessage(TMessageLevel::lvlError, abort);
    } catch (const std::exception& second) {
      PlainLine("Fehler: " + VisibleText(second.what()));
      AbortPause();
    }
    return 1;
  }
}
