#include "ToolProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace {
// How often the output file and the end of the run are looked at.
constexpr int kPollMs = 100;
}  // namespace

ToolProcess::ToolProcess(const QString& program, QObject* parent)
    : QObject(parent), program_(program), files_(RunFiles::Beside(program)) {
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

QByteArray ToolProcess::recordedOutput() const {
  QFile file(files_.output);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ToolProcess::forget() {
  if (!running()) RemoveRun(files_);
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
