#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "CheckRun.h"
#include "ConsoleView.h"
#include "RunSummaryFile.h"
#include "ToolArguments.h"
#include "pages/WizardPage.h"

// The data page: the Firebird source's entries, the buttons that start the copy and the check,
// the running tool's output and in its place what the creation or the check found; while an
// earlier move's choice is open, its panel covers the start buttons.
class DataPage : public WizardPage {
  Q_OBJECT
 public:
  // The first refused rows and columns left behind that the page names.
  static constexpr int kShownLosses = 2;

  // `checkReport` is opened by the check's report button, or `checkLog` when there is none.
  DataPage(const QString& checkReport, const QString& checkLog, QWidget* parent = nullptr);

  QWidget* firstControl() const override;

  // The source as entered.
  FirebirdSource source() const;
  // Shows the source of the recorded copy `call` (the entries stay when it is not recorded) and
  // takes no entries while that copy is followed.
  void ShowRecordedSource(const std::optional<ToolCall>& call);
  void SetSourceEditable(bool editable);

  // What Erstanlage reported when it did not create the database (`created` false) in the output
  // view's place; `last` is the last line it wrote.
  void ShowCreationOutcome(bool created, int exitCode, const QString& last);
  // An empty output view in place of whatever the page showed there, for a run that starts.
  void ShowNewRun();
  // While the check or the proof runs, the page offers only to cancel it.
  void ShowBusy(bool busy);
  // How the check ended, with its prediction when it wrote one; `runLogExists` tells whether a
  // report button has anything to open when it did not.
  void ShowCheckOutcome(const CheckEnd& end, const std::optional<CheckPrediction>& prediction,
                        bool runLogExists);
  // The check's predictions (or why it found none) in the output view's place.
  void ShowCheckResult(const QString& text, bool warn, bool report);
  // An earlier move that ended well, with its `output`: keep its data or begin again.
  void ShowEarlierMove(const QByteArray& output);
  // Back to the entries as at the start, for a move that begins again.
  void Restart();

  QLineEdit* edit_fdb_user() const { return edit_fdb_user_; }
  QLineEdit* edit_fdb_pass() const { return edit_fdb_pass_; }
  QLineEdit* edit_fdb_db() const { return edit_fdb_db_; }
  QCheckBox* cb_ownfields() const { return cb_ownfields_; }
  QPushButton* scButton2() const { return scButton2_; }
  QPushButton* btncheck() const { return btncheck_; }
  QPushButton* btncancel() const { return btncancel_; }
  QPushButton* btnkeepmove() const { return btnkeepmove_; }
  QPushButton* btnrestart() const { return btnrestart_; }
  // The output of the copy, the check or the proof.
  ConsoleView* console() const { return memoMigrate; }
  // The check's predictions with the button that opens its report.
  QFrame* Panel_pruefung() const { return Panel_pruefung_; }
  QLabel* Label23() const { return Label23_; }
  QPushButton* btncheckreport() const { return btncheckreport_; }
  // Erstanlage's failure.
  QFrame* Panel_erstanlage() const { return Panel_erstanlage_; }
  QLabel* Label20() const { return Label20_; }
  // The choice after an earlier move.
  QFrame* Panel_umzug() const { return Panel_umzug_; }

 private:
  void buildSourceEntries();
  void buildResultPanels(const QString& checkReport, const QString& checkLog);

  QLineEdit *edit_fdb_user_, *edit_fdb_pass_, *edit_fdb_db_;
  QCheckBox* cb_ownfields_;
  QPushButton *scButton2_, *btncheck_, *btncancel_;
  ConsoleView* memoMigrate;
  QFrame* Panel_pruefung_;
  QLabel* Label23_;
  QPushButton* btncheckreport_;
  QFrame* Panel_erstanlage_;
  QLabel* Label20_;
  QFrame* Panel_umzug_;
  QPushButton *btnkeepmove_, *btnrestart_;
};
