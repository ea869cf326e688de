#include "ToolProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <csignal>

namespace {
// How often the output file and the end of the run are looked at.
constexpr int kPollMs = 100;
// How long a stopped tool may take to end on SIGTERM, and then on SIGKILL.
constexpr int kGraceMs = 3000;

// Waits up to `ms` until no process of the group `group` is left; reaps `child` (the group's
// shell, when it is this process's child) meanwhile. True when the group is gone.
bool WaitForGroupEnd(pid_t group, pid_t child, int ms) {
  for (int waited = 0;; waited += 20) {
    if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) child = 0;
    if (::kill(-group, 0) != 0 && errno == ESRCH) return true;
    if (waited >= ms) return false;
    QThread::msleep(20);
  }
}

}  // namespace

ToolProcess::ToolProcess(const QString& program, QObject* parent)
    : ToolProcess(program, QFileInfo(program).fileName(), parent) {}

ToolProcess::ToolProcess(const QString& program, const QString& runName, QObject* parent)
    : QObject(parent),
      program_(program),
      files_(RunFiles::Beside(QFileInfo(program).path() + u'/' + runName)) {
  timer_.setInterval(kPollMs);
  connect(&timer_, &QTimer::timeout, this, &ToolProcess::poll);
}

ToolProcess::~ToolProcess() {
  if (outputFd_ >= 0) ::close(outputFd_);
}

void ToolProcess::start(const QStringList& arguments, const QStringList& environment) {
  if (running()) throw ToolProcessError("Der Prozess läuft bereits.");
  follow(StartDetached(program_, arguments, environment, files_), true);
}

bool ToolProcess::attach() {
  if (running()) return true;
  const std::optional<RunRecord> run = ReadRunRecord(files_);
  if (!run) return false;
  follow(*run, false);
  return true;
}

std::optional<int> ToolProcess::recordedExitCode() const {
  if (!ReadRunRecord(files_)) return std::nullopt;
  return ReadExitCode(files_);
}

std::optional<ToolCall> ToolProcess::recordedCall() const {
  if (!ReadRunRecord(files_)) return std::nullopt;
  return ReadRunCall(files_);
}

QByteArray ToolProcess::recordedOutput() const {
  QFile file(files_.output);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ToolProcess::forget() {
  if (!running()) RemoveRun(files_);
}

void ToolProcess::stop() {
  const std::optional<RunRecord> run = run_ ? run_ : ReadRunRecord(files_);
  if (run && RunAlive(*run)) {
    // The run's shell leads a process group of its own, which the tool belongs to.
    const auto group = static_cast<pid_t>(run->pid);
    const pid_t child = run_ && ownChild_ ? group : 0;
    ::kill(-group, SIGTERM);
    if (!WaitForGroupEnd(group, child, kGraceMs)) {
      ::kill(-group, SIGKILL);
      WaitForGroupEnd(group, child, kGraceMs);
    }
  } else if (run_ && ownChild_) {
    waitpid(static_cast<pid_t>(run_->pid), nullptr, WNOHANG);
  }
  timer_.stop();
  if (outputFd_ >= 0) ::close(outputFd_);
  outputFd_ = -1;
  run_.reset();
  RemoveRun(files_);
}

void ToolProcess::follow(const RunRecord& run, bool ownChild) {
  run_ = run;
  ownChild_ = ownChild;
  outputFd_ =
      ::open(QFile::encodeName(files_.output).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  timer_.start();
}

void ToolProcess::readOutput() {
  if (outputFd_ < 0) return;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(outputFd_, buf, sizeof buf)) > 0) emit output(QByteArray(buf, n));
}

void ToolProcess::poll() {
  readOutput();
  // The exit code is looked for before and after the liveness check: the shell writes it just
  // before it ends.
  std::optional<int> code = ReadExitCode(files_);
  if (!code && !RunAlive(*run_)) code = ReadExitCode(files_).value_or(kLostRun);
  if (!code) return;
  readOutput();  // what the tool wrote before its end
  finish(*code);
}

void ToolProcess::finish(int exitCode) {
  timer_.stop();
  if (ownChild_) {
    while (waitpid(static_cast<pid_t>(run_->pid), nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  if (outputFd_ >= 0) ::close(outputFd_);
  outputFd_ = -1;
  run_.reset();
  emit terminated(exitCode);
}
