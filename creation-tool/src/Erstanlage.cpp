#include "Erstanlage.h"

#include <stdexcept>

#include "EmbeddedScripts.h"
#include "ScriptRunner.h"
#include "toolkit/CommandLineTools.h"

namespace erstanlage {

TDatabaseKonfig DatabaseKonfig;

namespace {

constexpr int kErrorPauseMs = 3000;

std::string_view Script(std::string_view name) {
  auto script = FindScript(name);
  if (!script) throw std::runtime_error("Skript " + std::string(name) + " nicht gefunden");
  return *script;
}

void WriteLine(std::ostream& out, const std::string& line) { out << line << std::endl; }

void Run(std::ostream& out, const ConnectionFactory& createConnection) {
  // The driver is fixed now; the settings follow once the switches are read.
  std::unique_ptr<vyndb::Connection> connection = createConnection({"DriverID=MySQL"});
  TScriptRunner runner(connection.get());

  DatabaseKonfig = TDatabaseKonfig{"127.0.0.1", "VOVud", "root", "", 3306};
  // A switch that is present overwrites its field, also with an empty value.
  std::string value;
  if (toolkit::CmdLineSwitchValue("mdbserver", value)) DatabaseKonfig.Server = value;
  if (toolkit::CmdLineSwitchValue("mdbdb", value)) DatabaseKonfig.Database = value;
  if (toolkit::CmdLineSwitchValue("mdbuser", value)) DatabaseKonfig.UserName = value;
  if (toolkit::CmdLineSwitchValue("mdbpass", value)) DatabaseKonfig.Password = value;
  toolkit::CmdLineSwitchInt("mdbport", DatabaseKonfig.Port);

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
  } catch (const toolkit::EConvertError& e) {
    fail("EConvertError", e.what());
  } catch (const vyndb::DatabaseError& e) {
    fail(e.className(), e.what());
  } catch (const std::exception& e) {
    fail("Exception", e.what());
  }
  return 0;
}

}  // namespace erstanlage
