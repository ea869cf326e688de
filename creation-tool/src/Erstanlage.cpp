#include "Erstanlage.h"

#include <algorithm>
#include <stdexcept>

#include "EmbeddedScripts.h"
#include "ScriptRunner.h"
#include "toolkit/CommandLineTools.h"
#include "toolkit/PasswordSource.h"

namespace erstanlage {

using toolkit::SwitchKind;

const toolkit::SwitchTable kErstanlageSwitches = {
    {"mdbserver", SwitchKind::Value},   {"mdbdb", SwitchKind::Value},
    {"mdbuser", SwitchKind::Value},     {"mdbpass", SwitchKind::Secret},
    {"mdbpassfile", SwitchKind::Value}, {"mdbport", SwitchKind::Value},
};

TDatabaseKonfig DatabaseKonfig;

namespace {

constexpr int kErrorPauseMs = 3000;

std::string_view Script(std::string_view name) {
  auto script = FindScript(name);
  if (!script) throw std::runtime_error("Skript " + std::string(name) + " nicht gefunden");
  return *script;
}

void WriteLine(std::ostream& out, const std::string& line) { out << line << std::endl; }

// The database name goes into CREATE DATABASE as it stands, so only a plain name is taken:
// anything else could add clauses to the statement.
void CheckDatabaseName(const std::string& name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$';
  };
  if (name.empty() || name.size() > 64 || !std::all_of(name.begin(), name.end(), plain)) {
    throw toolkit::ESwitchError(
        "Wert für Parameter -mdbdb ist kein gültiger Datenbankname (erlaubt sind bis zu 64 "
        "Buchstaben a bis z, Ziffern, _ und $)");
  }
}

void Run(std::ostream& out, const ConnectionFactory& createConnection) {
  // The driver is fixed now; the settings follow once the switches are read.
  std::unique_ptr<vyndb::Connection> connection = createConnection({"DriverID=MySQL"});
  TScriptRunner runner(connection.get());

  DatabaseKonfig = TDatabaseKonfig{"127.0.0.1", "VOVud", "root", "", 3306};
  // A misspelt switch must not leave its default in force, so every argument has to be a
  // switch or its value. A switch that is present overwrites its field, also with an empty
  // value.
  toolkit::CheckCommandLine();
  std::string value;
  if (toolkit::CmdLineSwitchValue("mdbserver", value)) DatabaseKonfig.Server = value;
  if (toolkit::CmdLineSwitchValue("mdbdb", value)) DatabaseKonfig.Database = value;
  if (toolkit::CmdLineSwitchValue("mdbuser", value)) DatabaseKonfig.UserName = value;
  toolkit::ReadPassword({"mdbpass", "mdbpassfile", "VYN_MDBPASS"}, DatabaseKonfig.Password);
  toolkit::CmdLineSwitchPort("mdbport", DatabaseKonfig.Port);
  CheckDatabaseName(DatabaseKonfig.Database);

  connection->params() = {
      "Server=" + DatabaseKonfig.Server,
      "User_Name=" + DatabaseKonfig.UserName,
      "UseSSL=True",
      "Password=" + DatabaseKonfig.Password,
      "DriverID=MySQL",
      "Port=" + std::to_string(DatabaseKonfig.Port),
      "CharacterSet=utf8",
  };
  connection->open();

  WriteLine(out, "Erzeuge Datenbank...");
  connection->execSQL("CREATE DATABASE " + DatabaseKonfig.Database +
                      " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;");

  connection->close();
  connection->params().push_back("Database=" + DatabaseKonfig.Database);
  connection->open();

  WriteLine(out, "Erzeuge Tabellen...");
  runner.RunScript(Script("DDL"));
  WriteLine(out, "Erzeuge Trigger...");
  runner.RunScript(Script("Trigger"));
  WriteLine(out, "Füge Grunddaten ein");
  runner.RunScript(Script("default"));
}

}  // namespace

int RunErstanlage(std::ostream& out, const Pause& pause,
                  const ConnectionFactory& createConnection) {
  auto fail = [&](const char* className, const char* message) {
    WriteLine(out, std::string(className) + ": " + message);
    pause(kErrorPauseMs);
  };
  try {
    Run(out, createConnection);
    return 0;
  } catch (const toolkit::EConvertError& e) {
    fail("EConvertError", e.what());
  } catch (const toolkit::ESwitchError& e) {
    fail("ESwitchError", e.what());
  } catch (const vyndb::DatabaseError& e) {
    fail(e.className(), e.what());
  } catch (const std::exception& e) {
    fail("Exception", e.what());
  }
  return 1;
}

}  // namespace erstanlage
