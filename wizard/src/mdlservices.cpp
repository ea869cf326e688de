#include "mdlservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace mdlservices {
namespace {

QStringList gUnitDirectories;  // set by tests

const QStringList& StandardUnitDirectories() {
  static const QStringList dirs = {
      QStringLiteral("/etc/systemd/system"), QStringLiteral("/run/systemd/system"),
      QStringLiteral("/lib/systemd/system"), QStringLiteral("/usr/lib/systemd/system")};
  return dirs;
}

bool UseSystemd() {
  return gUnitDirectories.isEmpty() && QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
}

// Runs systemctl with the arguments; empty output on any failure.
QString Systemctl(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("systemctl"), args);
  if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The unit file "<service>.service" in the unit directories, found without regard to case;
// the first directory in the list wins.
QString FindUnitFile(const QString& service) {
  const QString wanted = service + QStringLiteral(".service");
  const QStringList& dirs =
      gUnitDirectories.isEmpty() ? StandardUnitDirectories() : gUnitDirectories;
  for (const QString& dir : dirs) {
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& f : files)
      if (f.compare(wanted, Qt::CaseInsensitive) == 0) return QDir(dir).filePath(f);
  }
  return {};
}

// The unit's real name as systemd knows it (letter case ignored), or empty.
QString SystemdUnitName(const QString& service) {
  const QString wanted = service + QStringLiteral(".service");
  QString listing = Systemctl({QStringLiteral("list-unit-files"), QStringLiteral("--type=service"),
                               QStringLiteral("--no-legend"), QStringLiteral("--plain"),
                               QStringLiteral("--no-pager")});
  listing += Systemctl({QStringLiteral("list-units"), QStringLiteral("--all"),
                        QStringLiteral("--type=service"), QStringLiteral("--no-legend"),
                        QStringLiteral("--plain"), QStringLiteral("--no-pager")});
  const QStringList lines = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
  }
  return {};
}

// "Key=Value" lines of `systemctl show` for the unit.
QString ShowProperty(const QString& unit, const QString& property) {
  const QString out = Systemctl({QStringLiteral("show"), QStringLiteral("--property=") + property,
                                 QStringLiteral("--"), unit});
  const QString prefix = property + QLatin1Char('=');
  for (const QString& line : out.split(QLatin1Char('\n')))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed();
  return {};
}

int StateCode(const QString& activeState) {
  if (activeState == QLatin1String("active") || activeState == QLatin1String("reloading"))
    return SERVICE_RUNNING;
  if (activeState == QLatin1String("activating")) return SERVICE_START_PENDING;
  if (activeState == QLatin1String("deactivating")) return SERVICE_STOP_PENDING;
  if (activeState.isEmpty()) return SERVICE_UNKNOWN;
  return SERVICE_STOPPED;  // inactive, failed, maintenance
}

// The value of the last non-empty ExecStart= of the [Service] section of a unit file.
QString ReadExecStart(const QString& unitFile) {
  QFile f(unitFile);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString section, value;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      section = line;
      continue;
    }
    if (section.compare(QLatin1String("[Service]"), Qt::CaseSensitive) != 0) continue;
    if (line.startsWith(QLatin1String("ExecStart="))) {
      const QString v = line.mid(10).trimmed();
      if (!v.isEmpty()) value = v;
    }
  }
  return value;
}

}  // namespace

void SetUnitDirectories(const QStringList& dirs) { gUnitDirectories = dirs; }

QString ExecStartProgram(const QString& execStartValue) {
  QString v = execStartValue.trimmed();
  qsizetype i = 0;
  while (i < v.size() && QStringLiteral("@-:+!").contains(v[i])) ++i;
  v = v.mid(i);
  if (v.isEmpty()) return {};
  if (v[0] == QLatin1Char('"') || v[0] == QLatin1Char('\'')) {
    const qsizetype close = v.indexOf(v[0], 1);
    return close < 0 ? v.mid(1) : v.mid(1, close - 1);
  }
  qsizetype end = 0;
  while (end < v.size() && !v[end].isSpace()) ++end;
  return v.left(end);
}

int GetServiceStatus(const QString& machine, const QString& service) {
  if (!machine.isEmpty() || service.isEmpty()) return SERVICE_UNKNOWN;
  if (UseSystemd()) {
    const QString unit = SystemdUnitName(service);
    if (unit.isEmpty()) return SERVICE_UNKNOWN;
    const QString load = ShowProperty(unit, QStringLiteral("LoadState"));
    if (load == QLatin1String("not-found") || load.isEmpty()) return SERVICE_UNKNOWN;
    return StateCode(ShowProperty(unit, QStringLiteral("ActiveState")));
  }
  // Without a running systemd nothing runs: a unit file present means a stopped service.
  return FindUnitFile(service).isEmpty() ? SERVICE_UNKNOWN : SERVICE_STOPPED;
}

bool ServiceInstalled(const QString& machine, const QString& service) {
  return GetServiceStatus(machine, service) != SERVICE_UNKNOWN;
}

QString GetServiceExePath(const QString& machine, const QString& service) {
  if (!machine.isEmpty() || service.isEmpty()) return {};
  QString unitFile;
  if (UseSystemd()) {
    const QString unit = SystemdUnitName(service);
    if (!unit.isEmpty()) unitFile = ShowProperty(unit, QStringLiteral("FragmentPath"));
  }
  if (unitFile.isEmpty()) unitFile = FindUnitFile(service);
  if (unitFile.isEmpty()) return {};
  return ExecStartProgram(ReadExecStart(unitFile));
}

QString ExeDirectory(const QString& exePath) {
  const qsizetype slash = exePath.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : exePath.left(slash + 1);
}

}  // namespace mdlservices
