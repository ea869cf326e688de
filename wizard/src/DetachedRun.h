#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Raised when a tool cannot be started or is already running.
class ToolProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A console tool run that does not depend on the wizard: the tool runs under a small shell in a
// session and process group of its own with hang-ups ignored, writes its output into a file and
// has its exit code written into a second file when it ends. A closed window, a lost display or a
// hang-up of the wizard's terminal leaves it running, and no pipe can break under it. The files
// lie beside the tool (the program's directory, which only root may write to), so that a later
// wizard finds the run by its record.
struct RunFiles {
  QString record;    // "<tool>.lauf": process id and start time of the run's shell
  QString output;    // "<tool>.ausgabe": standard output and error of the tool
  QString exitCode;  // "<tool>.exitcode": written once the tool has ended
  // "<tool>.aufruf": the tool's arguments and the variables added to its environment (the
  // passwords among them; readable by root only), so that a later wizard knows the run's call
  // also once it has ended
  QString call;

  static RunFiles Beside(const QString& program);
  // Every file of a run, the exit code's temporary one included.
  QStringList all() const;
};

// How a tool is started: its arguments and the variables added to its environment. The
// passwords travel in the environment (VYN_MDBPASS, VYN_FBPASS), which only root can read in
// /proc/PID/environ, never as arguments, which every local user can read in /proc/PID/cmdline.
struct ToolCall {
  QStringList arguments;
  QStringList environment;  // "NAME=value"
};

// The run's shell, identified by its process id and its start time, so that a process that later
// gets the same id is not taken for it.
struct RunRecord {
  qint64 pid = 0;
  quint64 startTime = 0;
};

// Starts `program` with `arguments` detached, after removing the files of an earlier run. The
// child gets the wizard's environment with the "NAME=value" entries of `environment` replacing
// or adding variables (the passwords travel there, never on a command line). Raises
// ToolProcessError when the program cannot be run or the files cannot be written.
RunRecord StartDetached(const QString& program, const QStringList& arguments,
                        const QStringList& environment, const RunFiles& files);

// The recorded run, or nothing when there is no record or it cannot be read as one.
std::optional<RunRecord> ReadRunRecord(const RunFiles& files);

// Is the run's shell still running (not ended, not a zombie)?
bool RunAlive(const RunRecord& run);

// The call with which the run's tool was started; none when it is not recorded.
std::optional<ToolCall> ReadRunCall(const RunFiles& files);

// The tool's exit code once the run has ended.
std::optional<int> ReadExitCode(const RunFiles& files);

// Removes every file of the run.
void RemoveRun(const RunFiles& files);
