// Writes the target's own identification back after the copy replaced OPTIONEN.
#include "mdlDatenumzug.h"
#include "toolkit/QueryFields.h"

using TL = TMessageLevel;

namespace {

// True when OPTIONEN holds the row Name and every row of that name has the value Wert.
bool OptionHolds(vyndb::Connection& target, const std::string& name, const std::string& wert) {
  auto query = target.createQuery("SELECT WERT FROM OPTIONEN WHERE NAME = :name;");
  query->param("name").setText(name);
  bool found = false;
  for (query->open(); !query->eof(); query->next()) {
    if (toolkit::FieldAsTrimDef(*query, "WERT", "") != wert) return false;
    found = true;
  }
  return found;
}

// Sets the option Name to Wert. A copy that left the row out (quick mode, a refused row) gets it
// inserted; the result is read back, so that a failed update is never reported as done.
bool WriteOption(vyndb::Connection& target, const std::string& name, const std::string& wert) {
  // The table name is written as the schema declares it, so that servers with case-sensitive
  // table names find it as well.
  auto update = target.createQuery("UPDATE OPTIONEN SET wert = :wert WHERE name = :name;");
  update->param("name").setText(name);
  update->param("wert").setText(wert);
  update->execute();
  if (OptionHolds(target, name, wert)) return true;
  auto insert = target.createQuery("INSERT INTO OPTIONEN (NAME, WERT) VALUES (:name, :wert);");
  insert->param("name").setText(name);
  insert->param("wert").setText(wert);
  insert->execute();
  return OptionHolds(target, name, wert);
}

}  // namespace

void TDatenumzug::UpdateDatabaseVersion() {
  Message(TL::lvlText, "Aktualisieren der Datenbankversion ...");
  for (const auto& [name, wert] :
       {std::pair<std::string, std::string>{kIdentityNameOption, kTargetIdentity.Name},
        std::pair<std::string, std::string>{kIdentityVersionOption, kTargetIdentity.Version}}) {
    if (!WriteOption(*conMDB, name, wert)) {
      Message(TL::lvlCritical, "Aktualisieren der Datenbankversion fehlgeschlagen: " + name +
                                   " ist in OPTIONEN nicht " + wert);
    }
  }
  Message(TL::lvlOK, "Aktualisieren der Datenbankversion abgeschlossen");
  Message(TL::lvlText, "");
}
