/*
 * Starts a console tool so that it outlives the wizard, and lets a later wizard find it again
 * through files beside the program. StartDetached removes an earlier run's files, then writes the
 * call file. It spawns /bin/sh, which runs the tool with output to a file and writes the exit code
 * when the tool ends. Finally it records the shell's process id and start time. ReadRunRecord,
 * RunAlive, ReadRunCall and ReadExitCode read those files back. They return nothing where a file
 * is missing or malformed. RemoveRun deletes them all.
 */
#include "DetachedRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <vector>

#include "RunNames.h"

// Walked by ChildEnvironment to copy this process's variables.
extern char** environ;

namespace {

// The shell that runs the tool: $1 is the exit-code file, the rest the tool's command. The exit
// code goes through a temporary file and a rename, so a reader never sees half of it. An ignored
// SIGHUP stays ignored in the tool.
constexpr char kSupervisor[] =
    "umask 077; trap '' HUP; f=$1; shift; \"$@\"; c=$?; "
    "printf '%s\\n' \"$c\" > \"$f.tmp\" && mv -f \"$f.tmp\" \"$f\"";

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void CannotStart(const QString& program, const QString& reason) {
  throw ToolProcessError(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden: %2")
                             .arg(program, reason)
                             .toStdString());
}

// Field 22 (start time in clock ticks since boot) and field 3 (state) of /proc/<pid>/stat.
struct ProcStat {
  char state = 0;
  quint64 startTime = 0;
};

// Returns nothing when the process has no entry any more or its line does not parse.
std::optional<ProcStat> ReadProcStat(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray stat = file.readAll();
  // The command name in parentheses may hold blanks; the fields after it do not.
  const qsizetype close = stat.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  // Skipping ") " leaves fields counted from the state. For example, "12 (my tool) S 1 …" gives
  // fields[0] "S", and field 22 lands at index 22 − 3 = 19.
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  constexpr int kState = 0, kStartTime = 19;  // fields 3 and 22, counted after the name
  if (fields.size() <= kStartTime || fields[kState].isEmpty()) return std::nullopt;
  bool ok = false;
  const quint64 start = fields[kStartTime].toULongLong(&ok);
  if (!ok) return std::nullopt;
  return ProcStat{fields[kState][0], start};
}

// This process's environment with `changes` ("NAME=value") replacing or adding variables.
std::vector<QByteArray> ChildEnvironment(const QStringList& changes) {
  std::vector<QByteArray> env;
  for (const QString& change : changes) env.push_back(change.toLocal8Bit());
  // The compared length includes the "=", so "HOME=/x" replaces "HOME=/root" but not "HOMEDIR=…".
  auto changed = [&env](const char* entry) {
    for (const QByteArray& e : env) {
      const qsizetype name = e.indexOf('=') + 1;
      if (std::strncmp(entry, e.constData(), static_cast<std::size_t>(name)) == 0) return true;
    }
    return false;
  };
  // The changes come first, and inherited entries follow only where no change names them.
  for (char** e = environ; *e != nullptr; ++e) {
    if (!changed(*e)) env.emplace_back(*e);
  }
  return env;
}

// Pointers into `storage`, ended by a null pointer, as exec expects them.
std::vector<char*> PointerList(std::vector<QByteArray>& storage) {
  std::vector<char*> pointers;
  // The pointers stay valid only while storage lives and is not resized.
  for (QByteArray& s : storage) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

QByteArray ReadSmallFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Record and exit code are a few digits each, so 64 bytes is enough.
  return file.read(64);
}

void WriteRecord(const RunFiles& files, const RunRecord& run) {
  QSaveFile file(files.record);
  // Written as "pid starttime", the two fields ReadRunRecord splits on a blank.
  const QByteArray text = QByteArray::number(run.pid) + ' ' + QByteArray::number(run.startTime);
  if (!file.open(QIODevice::WriteOnly) || file.write(text + '\n') < 0 || !file.commit())
    throw ToolProcessError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                               .arg(files.record, file.errorString())
                               .toStdString());
  // QSaveFile commits by renaming a temporary file, so the rights are set on the final file
  // afterwards.
  QFile::setPermissions(files.record, QFile::ReadOwner | QFile::WriteOwner);
}

void WriteCall(const RunFiles& files, const QStringList& arguments,
               const QStringList& environment) {
  const QJsonObject call{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                         {QStringLiteral("environment"), QJsonArray::fromStringList(environment)}};
  const QByteArray text = QJsonDocument(call).toJson(QJsonDocument::Compact);
  QFile file(files.call);
  // A new file (the run's files were removed before), for root alone from the first byte.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(text) != text.size() || !file.flush())
    throw ToolProcessError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                               .arg(files.call, file.errorString())
                               .toStdString());
}

QStringList StringList(const QJsonValue& value) {
  QStringList list;
  for (const QJsonValue& item : value.toArray()) list << item.toString();
  return list;
}

}  // namespace

RunFiles RunFiles::Beside(const QString& program) {
  const auto named = [&program](const char* suffix) { return program + QLatin1String(suffix); };
  // The order matches the fields: record, output, exitCode, call.
  return {named(runnames::kRecord), named(runnames::kOutput), named(runnames::kExitCode),
          named(runnames::kCall)};
}

QStringList RunFiles::all() const {
  // The program path is recovered by chopping the record suffix, so the record must have been
  // named by Beside.
  const QString program = record.chopped(qsizetype(std::strlen(runnames::kRecord)));
  QStringList files;
  for (const char* suffix : runnames::kFileSuffixes) files << program + QLatin1String(suffix);
  return files;
}

RunRecord StartDetached(const QString& program, const QStringList& arguments,
                        const QStringList& environment, const RunFiles& files) {
  const QByteArray programPath = QFile::encodeName(program);
  // Checked before anything is removed, so an unrunnable program leaves an earlier run's files in
  // place.
  if (::access(programPath.constData(), X_OK) != 0) CannotStart(program, ErrorText(errno));
  // This must come before WriteCall, which opens with NewOnly and would fail on a leftover call
  // file.
  RemoveRun(files);
  WriteCall(files, arguments, environment);

  // After "-c" the script comes first. The next "sh" becomes $0, the exit-code path $1, and the
  // program plus arguments "$@". For example, tool with arguments a and b runs as "tool" "a" "b".
  std::vector<QByteArray> storage = {
      "sh", "-c", kSupervisor, "sh", QFile::encodeName(files.exitCode), programPath};
  for (const QString& a : arguments) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv = PointerList(storage);
  std::vector<QByteArray> envStorage = ChildEnvironment(environment);
  std::vector<char*> envp = PointerList(envStorage);
  const QByteArray outputPath = QFile::encodeName(files.output);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The tool reads no terminal. Its stdout goes to the output file, created 0600, and O_NOFOLLOW
  // refuses a symbolic link there.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  // stderr is joined to stdout in the same file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Own session and process group, default signal handling and no blocked signals.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  // posix_spawn returns the error number itself instead of setting errno, so rc feeds ErrorText.
  const int rc = posix_spawn(&child, "/bin/sh", &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) CannotStart(program, ErrorText(rc));

  // The shell is this process's child, so its entry stays readable until it is reaped.
  const std::optional<ProcStat> stat = ReadProcStat(child);
  // When /proc cannot be read, the start time is recorded as 0.
  const RunRecord run{child, stat ? stat->startTime : 0};
  WriteRecord(files, run);
  return run;
}

std::optional<RunRecord> ReadRunRecord(const RunFiles& files) {
  // For example, "4711 98765\n" trims and splits into exactly two fields.
  const QList<QByteArray> fields = ReadSmallFile(files.record).trimmed().split(' ');
  if (fields.size() != 2) return std::nullopt;
  bool pidOk = false, startOk = false;
  const RunRecord run{fields[0].toLongLong(&pidOk), fields[1].toULongLong(&startOk)};
  if (!pidOk || !startOk || run.pid <= 0) return std::nullopt;
  return run;
}

bool RunAlive(const RunRecord& run) {
  const std::optional<ProcStat> stat = ReadProcStat(run.pid);
  // A changed start time means the id now belongs to another process. The states Z and X are an
  // ended shell not yet gone.
  return stat && stat->startTime == run.startTime && stat->state != 'Z' && stat->state != 'X';
}

std::optional<ToolCall> ReadRunCall(const RunFiles& files) {
  QFile file(files.call);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonObject call = QJsonDocument::fromJson(file.readAll()).object();
  // Only the arguments are required; a missing environment yields an empty list.
  if (!call.value(QStringLiteral("arguments")).isArray()) return std::nullopt;
  return ToolCall{StringList(call.value(QStringLiteral("arguments"))),
                  StringList(call.value(QStringLiteral("environment")))};
}

std::optional<int> ReadExitCode(const RunFiles& files) {
  bool ok = false;
  const int code = ReadSmallFile(files.exitCode).trimmed().toInt(&ok);
  // A missing file reads as empty and fails toInt. The rename means no half-written code is seen,
  // and only shell exit statuses 0–255 are accepted.
  if (!ok || code < 0 || code > 255) return std::nullopt;
  return code;
}

void RemoveRun(const RunFiles& files) {
  // Failures are ignored, so files that never existed are no obstacle.
  for (const QString& path : files.all()) QFile::remove(path);
}
