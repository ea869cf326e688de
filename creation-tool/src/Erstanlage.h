#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/CommandLineTools.h"
#include "vyndb/Connection.h"

namespace erstanlage {

// Connection settings of this tool (Port last).
struct TDatabaseKonfig {
  std::string Server;
  std::string Database;
  std::string UserName;
  std::string Password;
  std::int32_t Port = 0;
};

// Every switch that Erstanlage takes; any other argument ends the run before a connection.
extern const toolkit::SwitchTable kErstanlageSwitches;

// The settings of the current run, filled from the defaults and the switches.
extern TDatabaseKonfig DatabaseKonfig;

using ConnectionFactory =
    std::function<std::unique_ptr<vyndb::Connection>(std::vector<std::string> params)>;
using Pause = std::function<void(int milliseconds)>;

// The whole run: reads the switches (toolkit::SetCommandLine), creates the database and runs
// the built-in scripts "DDL", "Trigger" and "default". Progress and the error line go to `out`;
// after an error `pause` is called with 3000. Returns the exit code: 0 when the database was
// created and the scripts ran (a statement the server refuses is skipped), 1 after an error.
int RunErstanlage(std::ostream& out, const Pause& pause, const ConnectionFactory& createConnection);

}  // namespace erstanlage
