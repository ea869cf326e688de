#include "mdlservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

namespace mdlservices {
namespace {

QStringList gUnitDirectories;  // set by tests

const QStringList& StandardUnitDirectories() {
  static const QStringList dirs = {
      QStringLiteral("/etc/systemd/system"), QStringLiteral("/run/systemd/system"),
      QStringLiteral("/lib/systemd/system"), QStringLiteral("/usr/lib/systemd/system")};
  return dirs;
}

const QStringList& UnitDirectories() {
  return gUnitDirectories.isEmpty() ? StandardUnitDirectories() : gUnitDirectories;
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
  for (const QString& dir : UnitDirectories()) {
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& f : files)
      if (f.compare(wanted, Qt::CaseInsensitive) == 0) return QDir(dir).filePath(f);
  }
  return {};
}

// The drop-ins of a unit ("<unit>.d/*.conf"), in the order systemd applies them: by file name,
// a name in an earlier directory hiding the same name in a later one.
QStringList DropIns(const QString& unitName) {
  std::map<QString, QString> byName;
  for (const QString& dir : UnitDirectories()) {
    const QDir d(dir + QLatin1Char('/') + unitName + QStringLiteral(".d"));
    for (const QString& f : d.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name))
      byName.emplace(f, d.filePath(f));
  }
  QStringList files;
  for (const auto& [name, path] : byName) files << path;
  return files;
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

// The value of one property in `systemctl show` for the unit.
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

// Words of a command line, split at blanks; double or single quotes group, a backslash takes
// the next character as it stands.
QStringList SplitWords(const QString& text) {
  QStringList words;
  QString word;
  bool inWord = false;
  QChar quote;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\\') && i + 1 < text.size()) {
      word += text[++i];
      inWord = true;
    } else if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        word += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      inWord = true;
    } else if (c.isSpace()) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

// Reads ExecStart= and WorkingDirectory= of the [Service] section of one unit file or drop-in
// into `start`: a later setting replaces an earlier one, an empty one resets it.
void ApplyUnitFile(const QString& path, ServiceStart& start) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  QString section;
  QString pending;  // a line continued with a trailing backslash
  for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    QString line = raw.trimmed();
    if (line.endsWith(QLatin1Char('\\'))) {
      pending += line.chopped(1) + QLatin1Char(' ');
      continue;
    }
    line = (pending + line).trimmed();
    pending.clear();
    if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      section = line;
      continue;
    }
    if (section != QLatin1String("[Service]")) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = line.left(eq).trimmed(), value = line.mid(eq + 1).trimmed();
    if (key == QLatin1String("ExecStart"))
      start.command = ExecStartCommand(value);
    else if (key == QLatin1String("WorkingDirectory"))
      start.workingDirectory = value.startsWith(QLatin1Char('-')) ? value.mid(1) : value;
  }
}

// The last command of `systemctl show`'s ExecStart=, e.g.
// "{ path=/usr/bin/python3 ; argv[]=/usr/bin/python3 /opt/x/srv.py ; ignore_errors=no ; ... }".
QStringList ShownCommand(const QString& shown) {
  const qsizetype open = shown.lastIndexOf(QLatin1String("{ path="));
  if (open < 0) return {};
  const QString entry = shown.mid(open + 7);
  const QString path = entry.section(QLatin1String(" ; "), 0, 0);
  const qsizetype argvAt = entry.indexOf(QLatin1String("argv[]="));
  if (path.isEmpty() || argvAt < 0) return {};
  const QString argv = entry.mid(argvAt + 7).section(QLatin1String(" ; "), 0, 0);
  QStringList command = SplitWords(argv);
  if (command.isEmpty()) return {path};
  command[0] = path;  // argv[0] may differ from the program ("@" in the unit)
  return command;
}

// Programs that start the module named among their arguments.
bool IsWrapper(const QString& program) {
  static const QStringList kWrappers = {
      "env",  "sh",   "bash",    "dash",    "python", "perl",  "java",     "node",  "nodejs",
      "mono", "wine", "dotnet",  "ruby",    "php",    "nice",  "ionice",   "chrt",  "taskset",
      "sudo", "su",   "runuser", "setpriv", "stdbuf", "nohup", "xvfb-run", "daemon"};
  QString name = QFileInfo(program).fileName();
  // python3, python3.11, php8.2 and the like
  while (!name.isEmpty() && (name.back().isDigit() || name.back() == QLatin1Char('.')))
    name.chop(1);
  return kWrappers.contains(name);
}

// The directory of an absolute path with trailing "/", when it is no system directory.
QString UsableDirectoryOf(const QString& path) {
  if (!QDir::isAbsolutePath(path)) return {};
  const QString dir = QFileInfo(QDir::cleanPath(path)).path();
  return IsSystemDirectory(dir) ? QString() : dir + QLatin1Char('/');
}

}  // namespace

void SetUnitDirectories(const QStringList& dirs) { gUnitDirectories = dirs; }

QStringList ExecStartCommand(const QString& execStartValue) {
  QString v = execStartValue.trimmed();
  bool ownArgv0 = false;
  qsizetype i = 0;
  for (; i < v.size() && QStringLiteral("@-:+!|").contains(v[i]); ++i)
    if (v[i] == QLatin1Char('@')) ownArgv0 = true;
  QStringList words = SplitWords(v.mid(i));
  if (ownArgv0 && words.size() > 1) words.removeAt(1);
  return words;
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

ServiceStart GetServiceStart(const QString& machine, const QString& service) {
  ServiceStart start;
  if (!machine.isEmpty() || service.isEmpty()) return start;
  if (UseSystemd()) {
    const QString unit = SystemdUnitName(service);
    if (unit.isEmpty()) return start;
    start.unit = unit;
    start.command = ShownCommand(ShowProperty(unit, QStringLiteral("ExecStart")));
    QString dir = ShowProperty(unit, QStringLiteral("WorkingDirectory"));
    start.workingDirectory = dir.startsWith(QLatin1Char('!')) ? dir.mid(1) : dir;
    return start;
  }
  const QString unitFile = FindUnitFile(service);
  if (unitFile.isEmpty()) return start;
  start.unit = QFileInfo(unitFile).fileName();
  ApplyUnitFile(unitFile, start);
  for (const QString& dropIn : DropIns(QFileInfo(unitFile).fileName()))
    ApplyUnitFile(dropIn, start);
  return start;
}

QString GetServiceExePath(const QString& machine, const QString& service) {
  return GetServiceStart(machine, service).command.value(0);
}

QString ModuleDirectory(const ServiceStart& start) {
  if (start.command.isEmpty()) return {};
  const QString& program = start.command.front();
  if (const QString own = UsableDirectoryOf(program); !own.isEmpty() && !IsWrapper(program))
    return own;
  if (QDir::isAbsolutePath(start.workingDirectory) && !IsSystemDirectory(start.workingDirectory))
    return QDir::cleanPath(start.workingDirectory) + QLatin1Char('/');
  if (!IsWrapper(program)) return {};
  // The words of each argument count, so that a command given to a shell is looked into. The
  // first absolute path that is no wrapper itself is the module the wrappers start.
  for (qsizetype i = 1; i < start.command.size(); ++i) {
    for (const QString& word : SplitWords(start.command[i])) {
      if (!QDir::isAbsolutePath(word) || IsWrapper(word)) continue;
      return UsableDirectoryOf(word);
    }
  }
  return {};
}

bool IsSystemDirectory(const QString& dir) {
  static const QStringList kSystemTrees = {"/etc", "/var",   "/usr",   "/bin",    "/sbin",
                                           "/lib", "/lib32", "/lib64", "/libx32", "/boot",
                                           "/run", "/proc",  "/sys",   "/dev"};
  const QString clean = QDir::cleanPath(dir);
  // /bin is a link to /usr/bin on a merged system, /opt/x may link into /etc: the real place
  // counts as well.
  const QString real = QFileInfo(clean).canonicalFilePath();
  for (const QString& path : {clean, real}) {
    if (path.isEmpty()) continue;
    if (path == QLatin1String("/")) return true;
    for (const QString& tree : kSystemTrees)
      if (path == tree || path.startsWith(tree + QLatin1Char('/'))) return true;
  }
  return false;
}

}  // namespace mdlservices
