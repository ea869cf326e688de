#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "CheckRun.h"
#include "ConsoleView.h"
#include "RootLogin.h"
#include "RunSummaryFile.h"
#include "ToolArguments.h"
#include "ToolProcess.h"
#include "contract/RunFiles.h"
#include "vyndb/Connection.h"

// How the proof after the copy ended, as the final page shows it.
struct ProofOutcome {
  enum Kind { Passed, Differences, Failed, Cancelled, NotRun };
  Kind kind = NotRun;
  ProofVerdict verdict;  // Passed, Differences
  int exitCode = 0;      // Failed
  QString lastLine;      // Failed: the last line that the proof wrote; NotRun: why it could not

  // The outcome of a proof run that ended with `exitCode`: passed only with exit code 0 and a
  // passing verdict in its report; differences whenever the verdict names any.
  static ProofOutcome Judge(int exitCode, const std::optional<ProofVerdict>& verdict,
                            const QString& lastLine);
};

// The wizard window with its five pages.
class TfrmMigrate : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmMigrate(QWidget* parent = nullptr);
  ~TfrmMigrate() override;

  // Pages and controls, named as the window's layout names them.
  QStackedWidget* pc;
  QWidget *TabStart, *tabcreate, *tabmigrate, *tab_fehler, *tab_final;
  QLabel *rufnamelabel, *Label1, *Label5, *Label4, *Label2, *Label3;
  // What the probe found about root's way in (Label24) and the rules of a new password beside
  // its fields (Label25).
  QLabel *Label24, *Label25;
  QLineEdit *pw1, *pw2, *pw_root;
  QFrame* Panel_password;
  QPushButton* btnnext;
  QLabel *Label7, *Label6;
  QPushButton* scButton1;
  QLabel *Label8, *Label9, *Label10, *Label11, *Label12, *Label19;
  QLineEdit *edit_fdb_user, *edit_fdb_pass, *edit_fdb_db;
  QCheckBox* cb_ownfields;
  QPushButton* scButton2;
  QLabel *Label13, *Label14;
  QPushButton* scButton3;
  QLabel *Label15, *Label16, *Label18, *Label17;
  QPushButton *scButton4, *scButton5, *scButton6, *scButton7;
  // Live output of the running tool on the creation and the data page.
  ConsoleView *memoCreate, *memoMigrate;
  // What Erstanlage reported when it failed, on the data page in place of the output view.
  QFrame* Panel_erstanlage;
  QLabel* Label20;
  // The output of the failed migration on the error page.
  ConsoleView* memoFehler;
  // Warning about refused rows on the final page and the button that shows the reject file.
  QLabel* Label21;
  QPushButton* scButton8;
  // On the data page when an earlier move has ended well: keep its data and finish, or begin
  // again with an empty database.
  QFrame* Panel_umzug;
  QLabel* Label22;
  QPushButton *btnkeepmove, *btnrestart;
  // The check run on the data page: its start button, the button that cancels the check or the
  // proof while one runs, and in the output view's place its predictions with the button that
  // opens its report.
  QPushButton *btncheck, *btncancel;
  QFrame* Panel_pruefung;
  QLabel* Label23;
  QPushButton* btncheckreport;
  // The proof's verdict on the final page and the button that opens its report.
  QLabel* Label26;
  QPushButton* btnproofreport;

  // The process components: creation, copy, the check run and the proof.
  ToolProcess* JvCreateDB;
  ToolProcess* JvMigrateDB;
  CheckRun* JvCheckDB;
  ToolProcess* JvVerifyDB;

  // Event handlers.
  void FormShow();
  void btnnextClick();
  void scButton1Click();
  void scButton2Click();
  void scButton3Click();
  void scButton8Click();
  void JvCreateDBTerminate(int exitCode);
  void JvMigrateDBTerminate(int exitCode);
  void scButton4Click();
  void scButton5Click();
  void scButton6Click();
  void scButton7Click();
  void btnkeepmoveClick();
  void btnrestartClick();
  void btncheckClick();
  void btncancelClick();
  void btncheckreportClick();
  void btnproofreportClick();
  void JvCheckDBFinished(const CheckEnd& end);
  void JvVerifyDBTerminate(int exitCode);

  void SetRibbon(const QString& vorlage);
  void writeInis();

  // Existing-password mode: the panel covers the new-password fields, which are hidden so that
  // neither the keyboard focus nor Tab can reach them; the panel's field takes the focus.
  void ShowExistingPasswordMode();
  // After the start page: follows a tool run that an earlier wizard started, or offers the choice
  // for an earlier move that ended well. False when there is none.
  bool ResumeEarlierRun();
  // The start page's account of the case the probe found (with the server's `reason` when it
  // could not be asked); without root rights the page's controls are disabled, so that nothing
  // can be changed.
  void ShowRootAccess(RootAccess access, const QString& reason = {});
  // The final page, with the warning about refused rows when the summary reports any and the
  // proof's verdict; its headline says success only when neither reports a difference and the
  // proof passed.
  void ShowFinalPage(const std::optional<RejectSummary>& rejects, const ProofOutcome& proof);
  // The check's predictions (or why it found none) in the output view's place on the data page.
  void ShowCheckResult(const QString& text, bool warn, bool report);

  // The MariaDB root password settled on the start page.
  const QString& password() const { return pw; }
  vyndb::Connection* connection() const { return con.get(); }
  // The directory of the running program with a trailing "/".
  static QString AppDirectory();
  // A file of Datenumzug's run of that kind in that directory.
  static QString RunFilePath(TRunKind kind, std::string TRunFiles::*file);
  // Datenumzug's reject file, the check's and the proof's reports in that directory.
  static QString RejectFilePath();
  static QString CheckReportPath();
  static QString ProofReportPath();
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
  void buildWindow();
  void buildStartPage();
  void buildCreationPage();
  void buildDataPage();
  void buildErrorPage();
  void buildFinalPage();
  // Runs a handler; an error it raises goes to the general error report.
  void Guarded(const std::function<void()>& handler);
  void OpenConnection(const QString& password);
  // Opens `con` as root with `pw` on 127.0.0.1. True when that needed root's account for any
  // host, which it then created through the socket.
  bool OpenRootConnection();
  void ChooseRibbon(const QString& vorlage);
  void ShowErrorPage();
  FirebirdSource Source() const;
  // While the check or the proof runs, the data page offers only to cancel it.
  void ShowDataPageBusy(bool busy);
  void StartProof();
  // The final page with the copy's reject summary and `proof`, then the modules' files.
  void Finish(const ProofOutcome& proof);
  // Ends the running check and drops its scratch database; the window's close and end call it.
  void CancelCheck();
  bool Follow(ToolProcess* tool, ConsoleView* memo, QWidget* page);
  // The data page shows the source of the recorded copy `call` (the presets stay when it is not
  // recorded) and takes no entries while that copy is followed.
  void ShowRecordedSource(const std::optional<ToolCall>& call);
  void SetSourceEditable(bool editable);
  // Gives the keyboard focus to the first field (or button) of the page now shown.
  void FocusCurrentPage();

  std::unique_ptr<vyndb::Connection> con;
  QString pw;
  bool shown_ = false;
  // The call of the copy started from this window, or recorded for the copy that it follows or
  // that ended before it: the proof gets its switches, entries and passwords, whatever the data
  // page holds since. None when no call is recorded.
  std::optional<ToolCall> copyCall_;
};
