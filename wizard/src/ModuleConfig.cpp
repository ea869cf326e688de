/*
 * Builds the table of server modules whose configuration files get the new database and root's
 * credentials, then writes those values into each installed module's file. The module's directory
 * is found from how its systemd service starts. Each module ends up either as a confirmation in
 * `written` or as an explanation in `failed`, so one module's problem never stops the rest.
 * Modules that are not installed are passed over without any message.
 */
#include "ModuleConfig.h"

#include <sys/stat.h>

#include <QFile>

#include "IniFile.h"
#include "TargetDatabase.h"
#include "mdlservices.h"

QList<ModuleConfig> ModuleConfigs(const QString& password, const QString& port) {
  // All three entries log in as root on 127.0.0.1. Only the VYN-Server entry takes the port, and
  // its section and key names differ from the others ("Datenbank", "Username", "Password",
  // "DBName").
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
        {QStringLiteral("Port"), port}},
       QStringLiteral("Die Konfigurationsdatei des VYN-Servers wurde auf die neue Datenbank "
                      "angepasst!")},
  };
}

namespace {

// The permission bits of a file, -1 when it cannot be read.
int FileMode(const QString& path) {
  struct stat st {};
  // Masking with 07777 drops the file-type bits but keeps the permission, setuid, setgid and
  // sticky bits, so a regular file with st_mode 0100640 yields 0640.
  return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace

ModuleConfigOutcome UpdateModuleConfigs(const QString& password, const QString& port) {
  ModuleConfigOutcome outcome;
  for (const ModuleConfig& m : ModuleConfigs(password, port)) {
    // A service that is not installed appears in neither list of the outcome.
    if (!mdlservices::ServiceInstalled(QString(), m.service)) continue;
    const mdlservices::ServiceStart start = mdlservices::GetServiceStart(QString(), m.service);
    // The unit name falls back to the table's service name when the start gives none; it is used
    // only in messages.
    const QString unit = start.unit.isEmpty() ? m.service : start.unit;
    const QString dir = mdlservices::ModuleDirectory(start);
    if (dir.isEmpty()) {
      // Guessing would put the password into a place the module never reads (or into a system
      // directory); the administrator is told and the other modules are treated all the same.
      outcome.failed << QStringLiteral(
                            "Das Programmverzeichnis von %1 (Dienst %2) konnte nicht ermittelt "
                            "werden. Die Konfigurationsdatei \"%3\" wurde daher nicht angepasst; "
                            "bitte tragen Sie die neue Datenbank \"%4\" dort von Hand ein.")
                            .arg(m.name, unit, m.file, kTargetDatabase);
      continue;
    }
    // The directory and the file name are joined as they stand; no separator is added here.
    const QString path = dir + m.file;
    try {
      // The keys are written one by one in table order, so an error part way through leaves the
      // earlier keys already in the file.
      for (const auto& [key, value] : m.keys) WriteIniString(path, m.section, key, value);
    } catch (const IniFileError& e) {
      outcome.failed << QStringLiteral(
                            "Die Konfigurationsdatei von %1 (Dienst %2) konnte nicht "
                            "angepasst werden: %3")
                            .arg(m.name, unit, QString::fromUtf8(e.what()));
      continue;
    }
    // With a field width of 4, base 8 and '0' padding, mode 0600 shows as " (Modus 0600)" after
    // the path.
    outcome.written
        << m.message + QLatin1Char('\n') + path +
               QStringLiteral(" (Modus %1)").arg(FileMode(path), 4, 8, QLatin1Char('0'));
  }
  // Both lists follow the table's module order because modules are handled in that order.
  return outcome;
}
