#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// Raised when a tool cannot be started or is already running.
class ToolProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one console tool as a child process with an argument list (no shell). The child's
// standard output and error come back through output(); its end is delivered once through
// terminated(exitCode) on the thread that owns this object. The child runs in a session of its
// own, so it does not depend on the wizard's terminal.
//
// When the component is destroyed while the child runs, the child is not stopped: a small
// forked reader takes over its output pipe and keeps draining it until the child ends, so the
// child neither gets killed nor dies from writing into a closed pipe.
class ToolProcess : public QObject {
  Q_OBJECT
 public:
  explicit ToolProcess(QObject* parent = nullptr);
  ~ToolProcess() override;

  bool running() const { return pid_ > 0; }
  qint64 pid() const { return pid_; }

  // Starts `program` with `arguments` and this process's environment, in which the "NAME=value"
  // entries of `environment` replace or add variables; raises ToolProcessError when a child of
  // this component still runs or when the program cannot be started.
  void start(const QString& program, const QStringList& arguments,
             const QStringList& environment = {});

 signals:
  void output(const QByteArray& bytes);
  // Exit code of the child; a child ended by a signal reports 128 + the signal's number.
  void terminated(int exitCode);

 private:
  struct Shared;
  void readOutput();
  void childEnded(int exitCode);
  void handOver();

  qint64 pid_ = 0;
  int readFd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::shared_ptr<Shared> shared_;
};
