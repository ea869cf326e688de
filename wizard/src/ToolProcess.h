#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "DetachedRun.h"

// Runs one console tool detached from the window (see DetachedRun.h) and follows it: the tool's
// output comes back through output() as the tool writes it, its end once through
// terminated(exitCode) on the thread that owns this object. A component can also follow a run
// that an earlier wizard started, from the first byte of its output.
//
// When the component is destroyed while the tool runs, the tool is not stopped: it writes into
// its file and records its end whether anybody follows it or not.
class ToolProcess : public QObject {
  Q_OBJECT
 public:
  // The exit code of a run whose shell vanished without recording the tool's end.
  static constexpr int kLostRun = 255;

  // `program`: the tool's full path; its run files lie beside it, named after the program or
  // after `runName` when one tool is run for several purposes.
  explicit ToolProcess(const QString& program, QObject* parent = nullptr);
  ToolProcess(const QString& program, const QString& runName, QObject* parent = nullptr);
  ~ToolProcess() override;

  bool running() const { return run_.has_value(); }
  qint64 pid() const { return run_ ? run_->pid : 0; }

  // Starts the tool with `arguments` and this process's environment, in which the "NAME=value"
  // entries of `environment` replace or add variables; raises ToolProcessError when a run of
  // this component is still followed or the tool cannot be started.
  void start(const QStringList& arguments, const QStringList& environment = {});
  // Follows the recorded run; false when there is none.
  bool attach();
  // The exit code of the recorded run once it has ended; nothing while it runs or without one.
  std::optional<int> recordedExitCode() const;
  // The call with which the recorded run's tool was started, running or ended; none without a
  // recorded run.
  std::optional<ToolCall> recordedCall() const;
  // The files of this component's runs.
  const RunFiles& files() const { return files_; }
  // What the recorded run has written so far.
  QByteArray recordedOutput() const;
  // Forgets the recorded run and removes its files.
  void forget();
  // Ends the tool of the followed or recorded run with its whole process group (SIGTERM, after
  // a grace period SIGKILL), waits until it is gone and forgets the run; no terminated() follows.
  void stop();

 signals:
  void output(const QByteArray& bytes);
  // Exit code of the tool; a tool ended by a signal reports 128 + the signal's number, a run
  // whose shell vanished without recording an end reports kLostRun.
  void terminated(int exitCode);

 private:
  void follow(const RunRecord& run, bool ownChild);
  void poll();
  void readOutput();
  void finish(int exitCode);

  QString program_;
  RunFiles files_;
  std::optional<RunRecord> run_;
  bool ownChild_ = false;  // the run's shell is this process's child and must be reaped
  int outputFd_ = -1;
  QTimer timer_;
};
