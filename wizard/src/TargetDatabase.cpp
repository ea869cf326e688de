#include "TargetDatabase.h"

#include "vyndb/Connection.h"

void DropTargetDatabase(vyndb::Connection& con) {
  con.execSQL("DROP DATABASE IF EXISTS " + kTargetDatabase.toStdString());
}

void UseTargetDatabase(vyndb::Connection& con) {
  con.close();
  con.params().push_back("Database=" + kTargetDatabase.toStdString());
  con.open();
}

void RecordMigratedVersion(vyndb::Connection& con) {
  con.execSQL("UPDATE OPTIONEN SET WERT='2022.00.00' WHERE NAME='DBVERSION'");
}

void StoreStandardRibbon(vyndb::Connection& con, const QString& xml) {
  con.execSQL("DELETE FROM XMLCORE WHERE BEZEICHNUNG = 'STANDARD'");
  auto insert = con.createQuery("INSERT INTO XMLCORE (BEZEICHNUNG,XML) VALUES ('STANDARD',:xml)");
  insert->param("xml").setText(xml.toStdString());
  insert->execute();
}
