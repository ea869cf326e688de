#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "ToolArguments.h"
#include "ToolProcess.h"

namespace vyndb {
class Connection;
}

// How a check run ended.
struct CheckEnd {
  bool created = false;  // Erstanlage created the scratch database, and the check ran
  int exitCode = 0;      // of Erstanlage when it failed, else of Datenumzug -check
  QString lastLine;      // the last line that the tool wrote
  QString database;      // the scratch database
  QString dropError;     // why the scratch database could not be dropped; empty when it was
};

// The check run of the data page: Erstanlage creates a scratch database with the target's tables
// (see ScratchDatabase.h), `Datenumzug -check` checks the source against it with the copy's
// switches, and the scratch database is dropped again, whatever the outcome. Both tools run
// detached like the copy, under run files of their own ("Erstanlage_Pruefung",
// "Datenumzug_Pruefung"), so that a check never passes for a creation or a copy.
class CheckRun : public QObject {
  Q_OBJECT
 public:
  // The tools lie in `directory` (with a trailing "/"); `session` gives root's connection, on
  // which scratch databases are dropped.
  CheckRun(const QString& directory, std::function<vyndb::Connection&()> session,
           QObject* parent = nullptr);

  bool running() const { return creation_->running() || check_->running(); }
  // Starts a check of `source` as root with `rootPassword`; raises ToolProcessError while a
  // check runs or when a tool cannot be started (the scratch database is then dropped).
  void start(const QString& rootPassword, const FirebirdSource& source);
  // Ends the running tool and drops the scratch database; no finished() follows. Raises
  // vyndb::DatabaseError when the server refuses the drop.
  void cancel();
  // At the wizard's start: ends a check that an earlier wizard left running and drops the
  // scratch databases of wizards that no longer run.
  void cleanUpEarlier();

 signals:
  void output(const QByteArray& bytes);
  void finished(const CheckEnd& end);

 private:
  void creationEnded(int exitCode);
  void checkEnded(int exitCode);
  void startStep(ToolProcess* tool, const ToolCall& call);
  void finish(CheckEnd end);
  QString lastLine() const;

  std::function<vyndb::Connection&()> session_;
  ToolProcess* creation_;
  ToolProcess* check_;
  QString database_;
  ToolCall checkCall_;
  QByteArray tail_;  // the end of the running tool's output
};
