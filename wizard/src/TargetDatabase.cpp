/*
 * Runs the wizard's statements against the fixed target database. They drop it, count its rows,
 * reopen the session inside it, and write the migrated version and the standard ribbon.
 * RecordMigratedVersion and StoreStandardRibbon name their tables without a database, so they rely
 * on UseTargetDatabase having made it the default.
 */
#include "TargetDatabase.h"

#include <string>
#include <vector>

#include "contract/TargetFacts.h"
#include "vyndb/Connection.h"

void DropTargetDatabase(vyndb::Connection& con) {
  con.execSQL("DROP DATABASE IF EXISTS " + kTargetDatabase.toStdString());
}

qint64 TargetRowCount(vyndb::Connection& con) {
  auto tables =
      con.createQuery("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                      kTargetDatabase.toStdString() + "' AND TABLE_TYPE = 'BASE TABLE'");
  tables->open();
  std::vector<std::string> names;
  for (; !tables->eof(); tables->next()) names.push_back(tables->field(0).asString());
  qint64 rows = 0;
  for (std::string name : names) {
    // A name as the server stores it, quoted so that none can end the statement.
    for (std::size_t at = 0; (at = name.find('`', at)) != std::string::npos; at += 2)
      name.insert(at, 1, '`');
    auto count = con.createQuery("SELECT COUNT(*) FROM `" + kTargetDatabase.toStdString() + "`.`" +
                                 name + "`");
    count->open();
    // COUNT(*) arrives as text. std::stoll throws if it is not a number.
    rows += std::stoll(count->field(0).asString());
  }
  return rows;
}

void UseTargetDatabase(vyndb::Connection& con) {
  con.close();
  // Each call appends another Database= entry to the connection's parameters before reopening.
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
  // The delete runs before the insert, so repeated calls still leave a single row under the
  // template name.
  auto remove = con.createQuery("DELETE FROM " + table + " WHERE " + name + " = :name");
  remove->param("name").setText(kWizardTemplateName);
  remove->execute();
  auto insert = con.createQuery("INSERT INTO " + table + " (" + name + "," +
                                kWizardTemplateContentColumn + ") VALUES (:name,:xml)");
  insert->param("name").setText(kWizardTemplateName);
  insert->param("xml").setText(xml.toStdString());
  insert->execute();
}
