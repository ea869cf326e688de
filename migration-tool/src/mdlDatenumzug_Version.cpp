// Writes the target's own identification back after the copy replaced OPTIONEN.
#include "mdlDatenumzug.h"

using TL = TMessageLevel;

void TDatenumzug::UpdateDatabaseVersion() {
  Message(TL::lvlText, "Aktualisieren der Datenbankversion ...");
  {
    // The table name is written as the schema declares it, so that servers with
    // case-sensitive table names find it as well.
    auto query = CreateQuery(*conMDB, "UPDATE OPTIONEN SET wert = :wert WHERE name = :name;");
    query->param("name").setText("DBNAME");
    query->param("wert").setText("VYN4MDB");
    query->execute();
    query->param("name").setText("DBVERSION");
    query->param("wert").setText("2022.00.00");
    query->execute();
  }
  Message(TL::lvlOK, "Aktualisieren der Datenbankversion abgeschlossen");
  Message(TL::lvlText, "");
}
