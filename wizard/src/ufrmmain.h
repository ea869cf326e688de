#pragma once

#include <QStackedWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "CheckRun.h"
#include "ProofOutcome.h"
#include "RunSummaryFile.h"
#include "ToolArguments.h"
#include "ToolProcess.h"
#include "contract/RunFiles.h"
#include "pages/CreationPage.h"
#include "pages/DataPage.h"
#include "pages/ErrorPage.h"
#include "pages/FinalPage.h"
#include "pages/StartPage.h"
#include "vyndb/Connection.h"

// The wizard window: leads from page to page, runs the tools and holds root's connection and
// password. Each page owns its controls.
class TfrmMigrate : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmMigrate(QWidget* parent = nullptr);
  ~TfrmMigrate() override;

  StartPage* startPage() const { return start_; }
  CreationPage* creationPage() const { return creation_; }
  DataPage* dataPage() const { return data_; }
  ErrorPage* errorPage() const { return error_; }
  FinalPage* finalPage() const { return final_; }
  QWidget* currentPage() const { return pc->currentWidget(); }
  void setCurrentPage(QWidget* page) { pc->setCurrentWidget(page); }

  // The process components: creation, copy, the check run and the proof.
  ToolProcess* JvCreateDB;
  ToolProcess* JvMigrateDB;
  CheckRun* JvCheckDB;
  ToolProcess* JvVerifyDB;

  // The probe of root's account when the window is first shown, and the start page's button.
  void FormShow();
  void btnnextClick();
  // The ends of the tool runs.
  void JvCreateDBTerminate(int exitCode);
  void JvMigrateDBTerminate(int exitCode);
  void JvCheckDBFinished(const CheckEnd& end);
  void JvVerifyDBTerminate(int exitCode);

  void SetRibbon(const QString& vorlage);
  void writeInis();

  // After the start page: follows a tool run that an earlier wizard started, or offers the choice
  // for an earlier move that ended well. False when there is none.
  bool ResumeEarlierRun();
  // The final page with the copy's `rejects` and the proof's outcome.
  void ShowFinalPage(const std::optional<RejectSummary>& rejects, const ProofOutcome& proof);

  // The MariaDB root password settled on the start page.
  const QString& password() const { return pw; }
  vyndb::Connection* connection() const { return con.get(); }
  // The directory of the running program with a trailing "/".
  static QString AppDirectory();
  // A file of Datenumzug's run of that kind in that directory.
  static QString RunFilePath(TRunKind kind, std::string TRunFiles::*file);
  // The calls of the two tools with the password and the data page's entries.
  ToolCall ErstanlageArguments() const;
  ToolCall DatenumzugArguments() const;

 protected:
  // Modal information box with an OK button.
  virtual void ShowMessage(const QString& text);
  // The general error report for errors that a handler does not catch.
  virtual void ShowError(const QString& text);
  // A question with Yes and No; true for Yes.
  virtual bool Confirm(const QString& text);
  // Whether the wizard runs with root rights.
  virtual bool Administrator() const;
  void showEvent(QShowEvent* event) override;
  // Closing while a tool runs asks first; the tool runs on either way.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildPages();
  void connectHandlers();
  // The creation page's, the data page's and the earlier move's buttons.
  void scButton1Click();
  void scButton2Click();
  void btncheckClick();
  void btncancelClick();
  void btnkeepmoveClick();
  void btnrestartClick();
  // Runs a handler; an error it raises goes to the general error report.
  void Guarded(const std::function<void()>& handler);
  void OpenConnection(const QString& password);
  // Opens `con` as root with `pw` on 127.0.0.1. True when that needed root's account for any
  // host, which it then created through the socket.
  bool OpenRootConnection();
  void ChooseRibbon(const QString& vorlage);
  void StartProof();
  // The final page with the copy's reject summary and `proof`, then the modules' files.
  void Finish(const ProofOutcome& proof);
  // Ends the running check and drops its scratch database; the window's close and end call it.
  void CancelCheck();
  bool Follow(ToolProcess* tool, ConsoleView* memo, QWidget* page);

  QStackedWidget* pc;
  StartPage* start_;
  CreationPage* creation_;
  DataPage* data_;
  ErrorPage* error_;
  FinalPage* final_;
  std::unique_ptr<vyndb::Connection> con;
  QString pw;
  bool shown_ = false;
  // The call of the copy started from this window, or recorded for the copy that it follows or
  // that ended before it: the proof gets its switches, entries and passwords, whatever the data
  // page holds since. None when no call is recorded.
  std::optional<ToolCall> copyCall_;
};
