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

// How a unit starts its module, as the effective unit says (drop-ins included).
struct ServiceStart {
  QString unit;              // the unit's name as systemd spells it, e.g. "vynsrv.service"
  QStringList command;       // program and arguments of ExecStart=; empty when unknown
  QString workingDirectory;  // WorkingDirectory= without systemd's "-" prefix; empty when unset
};

// The state of the unit named like `service` (letter case ignored), or -1 when it is unknown.
// `machine` must be empty (the local machine); any other machine gives -1.
int GetServiceStatus(const QString& machine, const QString& service);
// True exactly when GetServiceStatus is not -1.
bool ServiceInstalled(const QString& machine, const QString& service);
// ExecStart= and WorkingDirectory= of the unit: from `systemctl show` where systemd runs,
// otherwise from the unit file and its drop-ins ("<unit>.d/*.conf") in the unit directories.
ServiceStart GetServiceStart(const QString& machine, const QString& service);
// The program of the unit's ExecStart=; empty when it cannot be found.
QString GetServiceExePath(const QString& machine, const QString& service);

// The directory of the module's files, trailing "/" included. It is the program's directory,
// unless the program lies in a system directory: then WorkingDirectory=, and for a known
// wrapper (an interpreter, env, a shell) failing that the first absolute path among the words
// of its arguments, which name the module it starts. The arguments of any other program are
// its own (a configuration or log file, say) and say nothing about the module's directory.
// Empty when none of them gives a directory outside the system directories.
QString ModuleDirectory(const ServiceStart& start);
// "/" and everything under /etc, /var, /usr, /bin, /sbin, /lib, /boot, /run and the kernel's
// trees, where no module's configuration file belongs.
bool IsSystemDirectory(const QString& dir);

// Makes the queries read unit files from these directories only (earlier ones win) and report
// every unit found there as stopped, without asking systemd (used by tests). An empty list
// restores the default: systemd when it runs, otherwise the standard unit directories.
void SetUnitDirectories(const QStringList& dirs);

// Splits the value of an ExecStart= line into program and arguments: systemd's prefix
// characters dropped, quotes removed, and with "@" the argument that names argv[0] left out.
QStringList ExecStartCommand(const QString& execStartValue);

}  // namespace mdlservices
