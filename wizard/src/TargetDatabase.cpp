#include "TargetDatabase.h"

#include "contract/TargetFacts.h"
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
  auto update = con.createQuery("UPDATE OPTIONEN SET WERT=:wert WHERE NAME=:name");
  update->param("wert").setText(kTargetIdentity.Version);
  update->param("name").setText(kIdentityVersionOption);
  update->execute();
}

void StoreStandardRibbon(vyndb::Connection& con, const QString& xml) {
  const std::string table = kWizardTemplateTable, name = kWizardTemplateNameColumn;
  auto remove = con.createQuery("DELETE FROM " + table + " WHERE " + name + " = :name");
  remove->param("name").setText(kWizardTemplateName);
  remove->execute();
  auto insert = con.createQuery("INSERT INTO " + table + " (" + name + "," +
                                kWizardTemplateContentColumn + ") VALUES (:name,:xml)");
  insert->param("name").setText(kWizardTemplateName);
  insert->param("xml").setText(xml.toStdString());
  insert->execute();
}
