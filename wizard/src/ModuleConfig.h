#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// A server module whose configuration file is pointed at the new database after the migration.
struct ModuleConfig {
  QString name;                         // as the administrator knows the module
  QString service;                      // its systemd unit
  QString file;                         // the configuration file in the module's directory
  QString section;                      // the section that takes the keys
  QList<QPair<QString, QString>> keys;  // keys and values, in the order they are written
  QString message;                      // the confirmation once the file is written
};

// The modules in the order they are treated, with root's `password` among the values.
QList<ModuleConfig> ModuleConfigs(const QString& password);

// What the update tells the administrator, each at the moment it happens.
struct ModuleConfigReports {
  std::function<void(const QString&)> written;           // a module's confirmation
  std::function<void(const QString&)> unknownDirectory;  // why a module's file was left alone
};

// Writes the keys into the file of every installed module, in the table's order. A module whose
// directory cannot be found is reported and left alone; an IniFileError from a file that cannot
// be written stops the update at that module.
void UpdateModuleConfigs(const QString& password, const ModuleConfigReports& reports);
