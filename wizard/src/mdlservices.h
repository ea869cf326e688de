#pragma once

#include <QString>
#include <QStringList>

// Queries of the product's server modules, which run as systemd services. Nothing here starts,
// stops or changes a unit, and no function raises an error or shows a message.
namespace mdlservices {

// Service state codes.
enum : int {
  SERVICE_UNKNOWN = -1,
  SERVICE_STOPPED = 1,
  SERVICE_START_PENDING = 2,
  SERVICE_STOP_PENDING = 3,
  SERVICE_RUNNING = 4,
  SERVICE_CONTINUE_PENDING = 5,
  SERVICE_PAUSE_PENDING = 6,
  SERVICE_PAUSED = 7,
};

// The state of the unit named like `service` (letter case ignored), or -1 when it is unknown.
// `machine` must be empty (the local machine); any other machine gives -1.
int GetServiceStatus(const QString& machine, const QString& service);
// True exactly when GetServiceStatus is not -1.
bool ServiceInstalled(const QString& machine, const QString& service);
// The executable of the unit's ExecStart= line: its first word without quotes and without
// systemd's prefix characters; empty when it cannot be found.
QString GetServiceExePath(const QString& machine, const QString& service);

// The directory part of an executable path, trailing "/" included; empty without any "/".
QString ExeDirectory(const QString& exePath);

// Makes the queries read unit files from these directories only and report every unit found
// there as stopped, without asking systemd (used by tests). An empty list restores the default:
// systemd when it runs, otherwise the standard unit directories.
void SetUnitDirectories(const QStringList& dirs);

// Parses the executable out of the value of an ExecStart= line.
QString ExecStartProgram(const QString& execStartValue);

}  // namespace mdlservices
