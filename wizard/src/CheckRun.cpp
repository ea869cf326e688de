/*
 * Runs the two steps of a check in sequence. start makes a scratch database name, prepares the
 * Datenumzug call and starts Erstanlage. Erstanlage's terminated signal reaches creationEnded,
 * which starts Datenumzug only after a completed creation. checkEnded, a failed creation or a
 * failed second start all lead to finish, which drops the scratch database and emits finished.
 * Both tools' output is passed on unchanged while the last bytes are kept for the last line.
 */
#include "CheckRun.h"

#include "ConsoleView.h"
#include "RunNames.h"
#include "ScratchDatabase.h"
#include "vyndb/Connection.h"

namespace {
// Far more than the last line of a tool's output.
constexpr qsizetype kTailBytes = 4096;
}  // namespace

CheckRun::CheckRun(const QString& directory, std::function<vyndb::Connection&()> session,
                   QObject* parent)
    : QObject(parent),
      session_(std::move(session)),
      creation_(new ToolProcess(directory + QStringLiteral("Erstanlage"),
                                QLatin1String(runnames::kCheckCreation), this)),
      check_(new ToolProcess(directory + QStringLiteral("Datenumzug"),
                             QLatin1String(runnames::kCheck), this)) {
  for (ToolProcess* tool : {creation_, check_}) {
    connect(tool, &ToolProcess::output, this, [this](const QByteArray& bytes) {
      // right keeps the last 4096 bytes of the joined output, so a line longer than that loses its
      // start.
      tail_ = (tail_ + bytes).right(kTailBytes);
      emit output(bytes);
    });
  }
  connect(creation_, &ToolProcess::terminated, this, &CheckRun::creationEnded);
  connect(check_, &ToolProcess::terminated, this, &CheckRun::checkEnded);
}

void CheckRun::start(const QString& rootPassword, const FirebirdSource& source) {
  if (running()) throw ToolProcessError("Der Prozess läuft bereits.");
  database_ = NewScratchDatabaseName();
  // The check call is built now, with the same database name, so creationEnded can start the
  // second step without further input.
  checkCall_ = DatenumzugCall(rootPassword, source, DatenumzugRun::Check, database_);
  startStep(creation_, ErstanlageCall(rootPassword, database_));
}

void CheckRun::startStep(ToolProcess* tool, const ToolCall& call) {
  // Clearing the tail makes the last line come from this step's output only.
  tail_.clear();
  try {
    tool->start(call.arguments, call.environment);
  } catch (const ToolProcessError&) {
    // Erstanlage may have run already: nothing of the check may stay behind.
    DropScratchDatabase(session_(), database_);
    throw;
  }
}

void CheckRun::creationEnded(int exitCode) {
  const QString last = lastLine();
  creation_->forget();
  if (!ErstanlageCompleted(exitCode)) {
    // Not created: the reported exit code is Erstanlage's.
    finish({false, exitCode, last, {}, {}});
    return;
  }
  try {
    startStep(check_, checkCall_);
  } catch (const std::exception& e) {
    // Erstanlage did finish, so created is true, and the failed start is reported as a lost run
    // with the error text.
    finish({true, ToolProcess::kLostRun, QString::fromUtf8(e.what()), {}, {}});
  }
}

void CheckRun::checkEnded(int exitCode) {
  const QString last = lastLine();
  check_->forget();
  finish({true, exitCode, last, {}, {}});
}

void CheckRun::finish(CheckEnd end) {
  end.database = database_;
  // A failed drop does not hold back finished(); its reason travels in dropError.
  try {
    DropScratchDatabase(session_(), database_);
  } catch (const std::exception& e) {
    end.dropError = QString::fromUtf8(e.what());
  }
  emit finished(end);
}

void CheckRun::cancel() {
  creation_->stop();
  check_->stop();
  // Skipped before the first start, while no scratch name has been made.
  if (!database_.isEmpty()) DropScratchDatabase(session_(), database_);
}

void CheckRun::cleanUpEarlier() {
  creation_->stop();
  check_->stop();
  DropLeftoverScratchDatabases(session_());
}

QString CheckRun::lastLine() const { return LastLine(QString::fromUtf8(tail_)); }
