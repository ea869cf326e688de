#include "ModuleConfig.h"

#include "IniFile.h"
#include "TargetDatabase.h"
#include "mdlservices.h"

QList<ModuleConfig> ModuleConfigs(const QString& password) {
  const QString host = QStringLiteral("127.0.0.1"), user = QStringLiteral("root");
  return {
      {QStringLiteral("DIZoru"),
       QStringLiteral("vynwebservice"),
       QStringLiteral("dizoru.ini"),
       QStringLiteral("Database"),
       {{QStringLiteral("Hostname"), host},
        {QStringLiteral("User"), user},
        {QStringLiteral("Passwort"), password},
        {QStringLiteral("Database"), kTargetDatabase}},
       QStringLiteral(
           "Die Konfigurationsdatei von DIZoru wurde auf die neue Datenbank angepasst!")},
      {QStringLiteral("Einsatzserver"),
       QStringLiteral("VYNeinsatzservice"),
       QStringLiteral("einsatzserver.ini"),
       QStringLiteral("Database"),
       {{QStringLiteral("Hostname"), host},
        {QStringLiteral("User"), user},
        {QStringLiteral("Passwort"), password},
        {QStringLiteral("Database"), kTargetDatabase}},
       QStringLiteral("Die Konfigurationsdatei des Einsatzservers wurde auf die neue Datenbank "
                      "angepasst!")},
      {QStringLiteral("VYN-Server"),
       QStringLiteral("VYNSrv"),
       QStringLiteral("VYNServer.ini"),
       QStringLiteral("Datenbank"),
       {{QStringLiteral("Hostname"), host},
        {QStringLiteral("Username"), user},
        {QStringLiteral("Password"), password},
        {QStringLiteral("DBName"), kTargetDatabase},
        {QStringLiteral("Port"), QStringLiteral("3306")}},
       QStringLiteral("Die Konfigurationsdatei des VYN-Servers wurde auf die neue Datenbank "
                      "angepasst!")},
  };
}

void UpdateModuleConfigs(const QString& password, const ModuleConfigReports& reports) {
  for (const ModuleConfig& m : ModuleConfigs(password)) {
    if (!mdlservices::ServiceInstalled(QString(), m.service)) continue;
    const QString dir =
        mdlservices::ModuleDirectory(mdlservices::GetServiceStart(QString(), m.service));
    if (dir.isEmpty()) {
      // Guessing would put the password into a place the module never reads (or into a system
      // directory); the administrator is told and the other modules are treated all the same.
      reports.unknownDirectory(
          QStringLiteral("Das Programmverzeichnis von %1 (Dienst \"%2\") konnte nicht "
                         "ermittelt werden. Die Konfigurationsdatei \"%3\" wurde daher "
                         "nicht angepasst; bitte tragen Sie die neue Datenbank \"%4\" "
                         "dort von Hand ein.")
              .arg(m.name, m.service, m.file, kTargetDatabase));
      continue;
    }
    const QString path = dir + m.file;
    for (const auto& [key, value] : m.keys) WriteIniString(path, m.section, key, value);
    reports.written(m.message);
  }
}
