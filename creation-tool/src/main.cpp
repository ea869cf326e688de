// Erstanlage: creates the MariaDB database and fills it from the built-in scripts.
#include <chrono>
#include <iostream>
#include <thread>

#include "Erstanlage.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/ProgramInfo.h"
#include "toolkit/StandardStreams.h"

int main(int argc, char** argv) {
  toolkit::ProtectStandardStreams();
  // The switch table must be filled before HideSwitchValues, the info request and RunErstanlage,
  // which reads the switches from it.
  toolkit::SetCommandLine(argc, argv, erstanlage::kErstanlageSwitches);
  toolkit::HideSwitchValues(argc, argv);
  // When an info request yields an exit code, the program ends with it and never connects.
  if (auto exitCode = toolkit::AnswerInfoRequest(toolkit::kProgramDoc, std::cout)) return *exitCode;
  // Here the pause really sleeps; the tests pass a recorder instead.
  return erstanlage::RunErstanlage(
      std::cout, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
      [](std::vector<std::string> params) { return vyndb::Connection::Create(std::move(params)); });
}
