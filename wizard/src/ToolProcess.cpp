#include "ToolProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMetaObject>
#include <QPointer>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

// State shared with the thread that waits for the child.
struct ToolProcess::Shared {
  std::mutex mutex;
  ToolProcess* owner = nullptr;  // cleared when the component goes away
};

ToolProcess::ToolProcess(QObject* parent) : QObject(parent) {}

ToolProcess::~ToolProcess() {
  if (shared_) {
    std::lock_guard lock(shared_->mutex);
    shared_->owner = nullptr;
  }
  if (readFd_ >= 0) handOver();
}

namespace {

// This process's environment with `changes` ("NAME=value") replacing or adding variables.
std::vector<QByteArray> ChildEnvironment(const QStringList& changes) {
  std::vector<QByteArray> env;
  for (const QString& change : changes) env.push_back(change.toLocal8Bit());
  auto changed = [&env](const char* entry) {
    for (const QByteArray& e : env) {
      const qsizetype name = e.indexOf('=') + 1;
      if (std::strncmp(entry, e.constData(), static_cast<std::size_t>(name)) == 0) return true;
    }
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e) {
    if (!changed(*e)) env.emplace_back(*e);
  }
  return env;
}

// Pointers into `storage`, ended by a null pointer, as exec expects them.
std::vector<char*> PointerList(std::vector<QByteArray>& storage) {
  std::vector<char*> pointers;
  for (QByteArray& s : storage) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

void ToolProcess::start(const QString& program, const QStringList& arguments,
                        const QStringList& environment) {
  if (running()) throw ToolProcessError("Der Prozess läuft bereits.");

  // Everything the child needs is prepared before the spawn.
  std::vector<QByteArray> storage;
  storage.push_back(program.toLocal8Bit());
  for (const QString& a : arguments) storage.push_back(a.toLocal8Bit());
  std::vector<char*> argv = PointerList(storage);
  std::vector<QByteArray> envStorage = ChildEnvironment(environment);
  std::vector<char*> envp = PointerList(envStorage);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw ToolProcessError(std::string("Das Programm konnte nicht gestartet werden: ") +
                           std::strerror(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Own session, default signal handling and no blocked signals in the child.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int rc = posix_spawn(&child, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    throw ToolProcessError(QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden: %2")
                               .arg(program, QString::fromLocal8Bit(std::strerror(rc)))
                               .toStdString());
  }

  pid_ = child;
  readFd_ = fds[0];
  notifier_ = std::make_unique<QSocketNotifier>(readFd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &ToolProcess::readOutput);

  // Waiting happens on a thread of its own; the end is posted to this object's thread.
  shared_ = std::make_shared<Shared>();
  shared_->owner = this;
  std::thread([shared = shared_, child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFEXITED(status)     ? WEXITSTATUS(status)
                     : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                           : 255;
    std::lock_guard lock(shared->mutex);
    if (shared->owner)
      QMetaObject::invokeMethod(
          shared->owner, [owner = shared->owner, code] { owner->childEnded(code); },
          Qt::QueuedConnection);
  }).detach();
}

void ToolProcess::readOutput() {
  char buf[4096];
  const ssize_t n = ::read(readFd_, buf, sizeof buf);
  if (n > 0) {
    emit output(QByteArray(buf, n));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of output: every writer has closed the pipe.
  notifier_.reset();
  ::close(readFd_);
  readFd_ = -1;
}

void ToolProcess::childEnded(int exitCode) {
  // Deliver what the child wrote before its end first.
  if (readFd_ >= 0) {
    notifier_->setEnabled(false);
    int flags = fcntl(readFd_, F_GETFL);
    fcntl(readFd_, F_SETFL, flags | O_NONBLOCK);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(readFd_, buf, sizeof buf)) > 0) emit output(QByteArray(buf, n));
    // A grandchild may still hold the pipe; stop reading it and let it drain elsewhere.
    if (n != 0) handOver();
    if (readFd_ >= 0) {
      notifier_.reset();
      ::close(readFd_);
      readFd_ = -1;
    }
  }
  shared_.reset();
  pid_ = 0;
  emit terminated(exitCode);
}

void ToolProcess::handOver() {
  notifier_.reset();
  const int fd = readFd_;
  readFd_ = -1;
  // Double fork: the reader is adopted by init and needs no reaping. Between fork and _exit only
  // async-signal-safe calls are made.
  const pid_t first = fork();
  if (first == 0) {
    if (fork() == 0) {
      signal(SIGPIPE, SIG_IGN);
      for (int i = 3; i < 1024; ++i)
        if (i != fd) ::close(i);
      char buf[4096];
      ssize_t n;
      while ((n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
          if (errno == EINTR) continue;
          break;
        }
        // Forward to the wizard's own standard output while it can take it.
        [[maybe_unused]] ssize_t w = ::write(1, buf, static_cast<size_t>(n));
      }
      _exit(0);
    }
    _exit(0);
  }
  if (first > 0) {
    int status;
    while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(fd);
}
