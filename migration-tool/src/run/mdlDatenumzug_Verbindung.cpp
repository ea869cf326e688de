// Source and target connections and the identification checks of both databases.
#include <stdexcept>

#include "mdlDatenumzug.h"
#include "toolkit/QueryFields.h"

using TL = TMessageLevel;

namespace {

// Runs Sql and returns whether it delivered a row; with Wert set, the trimmed WERT of the first.
bool QueryOptionen(vyndb::Connection& connection, const std::string& sql, std::string* wert) {
  auto query = connection.createQuery(sql);
  query->open();
  const bool found = !query->eof();
  if (found && wert != nullptr) *wert = toolkit::FieldAsTrimDef(*query, "WERT", "");
  query->close();
  return found;
}

// The row DBNAME of a database with the identity, and the row DBVERSION.
std::string IdentityQuery(const TDatabaseIdentity& identity) {
  return std::string("SELECT * FROM OPTIONEN WHERE NAME='") + kIdentityNameOption + "' AND WERT='" +
         identity.Name + "';";
}
std::string VersionQuery() {
  return std::string("SELECT * FROM OPTIONEN WHERE NAME='") + kIdentityVersionOption + "';";
}

}  // namespace

void TDatenumzug::ConnectFDB() {
  Message(TL::lvlText, "Firebird-Datenbank verbinden...");

  conFDB = vyndb::Connection::Create({
      "DriverID=FB",
      "Protocol=TCPIP",
      "Database=" + Firebird.Database,
      "Server=" + Firebird.Server,
      "Port=" + std::to_string(Firebird.Port),
      "User_Name=" + Firebird.UserName,
      "Password=" + Firebird.Password,
      "CharacterSet=ISO8859_1",
  });
  conFDB->open();
  if (!conFDB->connected()) {
    Message(TL::lvlCritical, "Verbindung zur Firebird-Datenbank konnte nicht hergstellt werden");
  }
  Message(TL::lvlOK, "Firebird-Datenbank verbunden");

  if (!QueryOptionen(*conFDB, IdentityQuery(kSourceIdentity), nullptr)) {
    Message(TL::lvlCritical, "Datenbank fehlerhaft (DBNAME ungültig)");
  }
  Message(TL::lvlOK, "Datenbankname geprüft...");

  if (!QueryOptionen(*conFDB, VersionQuery(), &sVersionFDB)) {
    throw std::runtime_error("Datenbank fehlerhaft (DBVERSION nicht gefunden).");
  }
  Message(TL::lvlText, "Version Firebird-Datenbank : " + sVersionFDB);
  if (sVersionFDB != kSourceIdentity.Version) {
    Message(TL::lvlCritical, "Die Firebird-Datenbank hat die falsche Version : " + sVersionFDB);
  }
  Message(TL::lvlOK, "Firebird-Datenbank validiert");
  Message(TL::lvlText, "");
}

void TDatenumzug::ConnectMDB() {
  Message(TL::lvlText, "MariaDB-Datenbank verbinden...");

  conMDB = vyndb::Connection::Create({
      "DriverID=MySQL",
      "Database=" + MariaDB.Database,
      "Server=" + MariaDB.Server,
      "Port=" + std::to_string(MariaDB.Port),
      "User_Name=" + MariaDB.UserName,
      "Password=" + MariaDB.Password,
      "CharacterSet=utf8",
      // The rows travel encrypted as Erstanlage's statements do; without TLS only to a server
      // on this machine (the driver's rule for both tools).
      "UseSSL=True",
  });
  conMDB->open();
  if (!conMDB->connected()) {
    throw std::runtime_error("Verbindung zur MariaDB-Datenbank konnte nicht hergstellt werden");
  }
  Message(TL::lvlOK, "MariaDB-Datenbank verbunden");

  if (!QueryOptionen(*conMDB, IdentityQuery(kTargetIdentity), nullptr)) {
    throw std::runtime_error("Datenbank fehlerhaft (DBNAME ungültig)");
  }
  if (!QueryOptionen(*conMDB, VersionQuery(), &sVersionMDB)) {
    throw std::runtime_error("Datenbank fehlerhaft (DBVERSION nicht gefunden).");
  }
  Message(TL::lvlText, "Version MariaDB-Datenbank : " + sVersionMDB);
  if (sVersionMDB != kTargetIdentity.Version) {
    throw std::runtime_error("Die MariaDB-Datenbank hat die falsche Version : " + sVersionMDB);
  }
  Message(TL::lvlOK, "MariaDB-Datenbank validiert");
  Message(TL::lvlText, "");
}

void TDatenumzug::ReadSourceInUtf8() {
  // The structure comparison reads the source in ISO8859_1, whose single-byte text the type
  // categories describe. The copy reads it in UTF-8: the server would otherwise have to convert
  // every column's text into ISO8859_1, and a character that it lacks (the euro sign of a
  // WIN1252 or UTF8 column) would end the fetch. Columns without a character set come as their
  // bytes either way.
  conFDB->close();
  for (std::string& param : conFDB->params()) {
    if (param.starts_with("CharacterSet=")) param = "CharacterSet=UTF8";
  }
  conFDB->open();
}
