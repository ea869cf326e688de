#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A server module whose configuration file is pointed at the new database after the migration.
struct ModuleConfig {
  QString name;                         // as the administrator knows the module
  QString service;                      // its systemd unit
  QString file;                         // the configuration file in the module's directory
  QString section;                      // the section that takes the keys
  QList<QPair<QString, QString>> keys;  // keys and values, in the order they are written
  QString message;                      // the confirmation once the file is written
};

// The modules in the order they are treated, with root's `password` and the server's `port`
// among the values.
QList<ModuleConfig> ModuleConfigs(const QString& password, const QString& port);

// What the update did, in the table's order.
struct ModuleConfigOutcome {
  QStringList written;  // a module's confirmation, a line break, the file's full path and mode
  QStringList failed;   // why a module's file was not (or not fully) written, naming its unit
};

// Closes the message that names the files written.
inline const QString kConfigFilesNote = QStringLiteral(
    "\n\nDie Dateien enthalten das Passwort von \"root\" und sind daher nur für ihren "
    "Eigentümer und ihre Gruppe lesbar.");

// Writes the keys into the file of every installed module. A module whose directory cannot be
// found, or whose file cannot be written, is reported and the others are treated all the same.
ModuleConfigOutcome UpdateModuleConfigs(const QString& password, const QString& port);
