/*
 * Lays out the data page and switches which of its widgets show as the copy, the check and an
 * earlier move go on. The console, the check panel and the creation panel share one rectangle at
 * (18, 364), so each Show method hides the others before showing its own. The move panel instead
 * lies over the hint and the start buttons. The entries feed source() and are filled back from a
 * recorded call by ShowRecordedSource.
 */
#include "pages/DataPage.h"

#include <QFile>
#include <QFontMetrics>

#include "Controls.h"
#include "FileView.h"

DataPage::DataPage(const QString& checkReport, const QString& checkLog, QWidget* parent)
    : WizardPage(parent) {
  setObjectName(QStringLiteral("tabmigrate"));
  Heading(this, "Label8", 18, 16, 184, 30, QStringLiteral("Daten übernehmen"));
  Text(this, "Label9", 18, 72, 423, 30,
       QStringLiteral("Geben Sie die Verbindungsdaten Ihrer Firebird-Datenbank ein, von der die "
                      "Daten übernommen werden sollen."));
  // The entries come before the buttons and the console; the password field must exist for the
  // Return connection at the end.
  buildSourceEntries();
  scButton2_ = Button(this, "scButton2", 18, 320, 151, 35, QStringLiteral("&Fortfahren"));
  btncheck_ = Button(this, "btncheck", 179, 320, 151, 35, QStringLiteral("&Prüfen"));
  btncancel_ = Button(this, "btncancel", 340, 320, 151, 35, QStringLiteral("&Abbrechen"));
  btncancel_->hide();
  memoMigrate = Place(new ConsoleView(this), "memoMigrate", 18, 364, 576, 134);
  memoMigrate->hide();
  // Built after the buttons and the console, so the panels are later siblings and stack above them
  // where they overlap; Panel_umzug covers the start buttons that way.
  buildResultPanels(checkReport, checkLog);
  // Return in the password field starts the copy, as the page's button would.
  connect(edit_fdb_pass_, &QLineEdit::returnPressed, scButton2_, &QPushButton::animateClick);
}

void DataPage::buildSourceEntries() {
  Text(this, "Label10", 32, 128, 76, 15, QStringLiteral("Benutzername"));
  edit_fdb_user_ = Edit(this, "edit_fdb_user", 144, 120, 121, 23, QStringLiteral("SYSDBA"));
  Text(this, "Label11", 32, 157, 47, 15, QStringLiteral("Passwort"));
  // Masked like root's password and empty: a preset would be a password known to everybody.
  edit_fdb_pass_ = Password(this, "edit_fdb_pass", 144, 149, 121, 23, QStringLiteral("Passwort"));
  Text(this, "Label12", 32, 186, 84, 15, QStringLiteral("Pfad Datenbank"));
  edit_fdb_db_ =
      Edit(this, "edit_fdb_db", 144, 178, 281, 23, QStringLiteral("/opt/VYN/Server/VYN.fdb"));
  cb_ownfields_ = PlaceText(new QCheckBox(QStringLiteral("Eigene selbst ergänzte Felder aus "
                                                         "Firebird-Datenbank übernehmen"),
                                          this),
                            "cb_ownfields", 18, 240, 375, 17);
  Text(this, "Label19", 18, 264, 455, 15,
       QStringLiteral("Hinweis: Selbst erstellte Tabellen werden grundsätzlich nicht in MariaDB "
                      "übernommen."));
}

void DataPage::buildResultPanels(const QString& checkReport, const QString& checkLog) {
  // Same rectangle as memoMigrate: the two are never meant to show at once.
  Panel_pruefung_ = Place(new QFrame(this), "Panel_pruefung", 18, 364, 576, 134);
  Panel_pruefung_->setFrameShape(QFrame::NoFrame);
  Panel_pruefung_->hide();
  // The report's lines hold source data: shown as plain text, never as markup.
  Label23_ = Warning(Panel_pruefung_, "Label23", 0, 0, 576, 94);
  Label23_->setTextFormat(Qt::PlainText);
  btncheckreport_ = Button(Panel_pruefung_, "btncheckreport", 0, 99, 200, 35,
                           QStringLiteral("Prüfbericht anzeigen"));
  // The lambda holds its own copies of both paths, so the button works after the constructor's
  // arguments are gone.
  connect(btncheckreport_, &QPushButton::clicked, this,
          [this, checkReport, checkLog] { ShowReportOrLog(window(), checkReport, checkLog); });
  Panel_erstanlage_ = Place(new QFrame(this), "Panel_erstanlage", 18, 364, 576, 134);
  Panel_erstanlage_->setFrameShape(QFrame::NoFrame);
  Panel_erstanlage_->hide();
  // Takes the whole panel: the creation failure offers no button, only its text.
  Label20_ = Warning(Panel_erstanlage_, "Label20", 0, 0, 576, 134);
  // Covers the start buttons while the choice is open; the fields above show the earlier
  // move's source.
  Panel_umzug_ = Place(new QFrame(this), "Panel_umzug", 18, 264, 576, 94);
  Panel_umzug_->setFrameShape(QFrame::NoFrame);
  // Paints its own background, so the hint and the buttons beneath do not show through while the
  // choice is open.
  Panel_umzug_->setAutoFillBackground(true);
  Panel_umzug_->hide();
  Text(Panel_umzug_, "Label22", 0, 0, 576, 51,
       QStringLiteral("Ein früherer Umzug aus dieser Quelle in die Datenbank \"VOVud\" ist "
                      "vollständig durchgelaufen (Ausgabe unten). Behalten Sie seine Daten und "
                      "führen die letzten Schritte aus, oder beginnen Sie mit einer leeren "
                      "Datenbank neu?"));
  btnkeepmove_ = Button(Panel_umzug_, "btnkeepmove", 0, 57, 255, 35,
                        QStringLiteral("Daten behalten und abschließen"));
  btnrestart_ = Button(Panel_umzug_, "btnrestart", 265, 57, 255, 35,
                       QStringLiteral("Mit leerer Datenbank neu beginnen"));
}

QWidget* DataPage::firstControl() const {
  // While the earlier move's choice is open, focus goes to its keep button; the cast gives both
  // branches one type.
  return Panel_umzug_->isHidden() ? static_cast<QWidget*>(edit_fdb_user_) : btnkeepmove_;
}

FirebirdSource DataPage::source() const {
  return {.database = edit_fdb_db_->text(),
          .user = edit_fdb_user_->text(),
          .password = edit_fdb_pass_->text(),
          .ownFields = cb_ownfields_->isChecked()};
}

// Without a recorded call the entries keep what was typed, yet are locked all the same.
void DataPage::ShowRecordedSource(const std::optional<ToolCall>& call) {
  if (call) {
    const FirebirdSource source = SourceOfCall(*call);
    edit_fdb_db_->setText(source.database);
    edit_fdb_user_->setText(source.user);
    edit_fdb_pass_->setText(source.password);
    cb_ownfields_->setChecked(source.ownFields);
  }
  SetSourceEditable(false);
}

void DataPage::SetSourceEditable(bool editable) {
  for (QLineEdit* field : {edit_fdb_db_, edit_fdb_user_, edit_fdb_pass_})
    field->setReadOnly(!editable);
  cb_ownfields_->setEnabled(editable);
}

// The text is set in every case; only the panel's visibility depends on `created`. With `last`
// empty and exit code 1 it reads "(keine Ausgabe, Exit-Code 1)". Both %1 markers take the database
// name.
void DataPage::ShowCreationOutcome(bool created, int exitCode, const QString& last) {
  Label20_->setText(
      QStringLiteral("Die Datenbank \"%1\" konnte nicht angelegt werden. Erstanlage meldete:\n"
                     "%2\n\n"
                     "Ist die Datenbank von einem früheren Versuch übrig geblieben, löschen Sie "
                     "sie in MariaDB (DROP DATABASE %1;) und starten Sie den Assistenten danach "
                     "erneut. Andernfalls beheben Sie bitte zuerst die gemeldete Ursache; die "
                     "Übernahme der Daten kann sonst nicht gelingen.")
          .arg(kTargetDatabase, last.isEmpty()
                                    ? QStringLiteral("(keine Ausgabe, Exit-Code %1)").arg(exitCode)
                                    : last));
  Panel_erstanlage_->setVisible(!created);
}

// reset() clears any earlier run's output before the console is shown again.
void DataPage::ShowNewRun() {
  memoMigrate->reset();
  Panel_erstanlage_->hide();
  Panel_pruefung_->hide();
  memoMigrate->show();
}

// Ending the busy state leaves the console and the panels as they are, so the finished run's
// output stays visible.
void DataPage::ShowBusy(bool busy) {
  btncancel_->setVisible(busy);
  scButton2_->setEnabled(!busy);
  btncheck_->setEnabled(!busy);
  if (busy) {
    Panel_erstanlage_->hide();
    Panel_pruefung_->hide();
    memoMigrate->show();
  }
}

// Three cases: the check database was not created (warning, no report button), the check stopped
// before its prediction (warning, report button only when a run log exists), or a prediction came
// (warning when the exit code is nonzero or not all rows would be taken). Exit code 0 with
// copyTakesAll gives the plain "alle Datensätze" text.
void DataPage::ShowCheckOutcome(const CheckEnd& end,
                                const std::optional<CheckPrediction>& prediction,
                                bool runLogExists) {
  QString text;
  bool warn = true, report = false;
  if (!end.created) {
    text = QStringLiteral("Die Prüfdatenbank konnte nicht angelegt werden. Erstanlage meldete:\n%1")
               .arg(end.lastLine);
  } else if (!prediction) {
    // The check ended before its summary: nothing it found can be relied on.
    text = QStringLiteral(
               "Die Prüfung ist nicht zu Ende gelaufen (Exit-Code %1). Datenumzug "
               "meldete:\n%2")
               .arg(end.exitCode)
               .arg(end.lastLine);
    report = runLogExists;
  } else {
    warn = end.exitCode != 0 || !prediction->copyTakesAll;
    report = true;
    text = (warn ? QStringLiteral("Ein Datenumzug würde nicht alle Daten übernehmen:\n")
                 : QStringLiteral("Ein Datenumzug würde alle Datensätze übernehmen.\n")) +
           prediction->summary;
    // Each named row on one line of its own, cut to the panel's width.
    const QFontMetrics metrics(Label23_->font());
    // Elided to the label's current width, 576 as placed, so a long row name cannot wrap and push
    // later lines out of the panel.
    for (const QString& loss : prediction->firstLosses)
      text += u'\n' + metrics.elidedText(loss, Qt::ElideRight, Label23_->width());
  }
  // A failure to drop the check database is added whatever the outcome was.
  if (!end.dropError.isEmpty())
    text += QStringLiteral("\nDie Prüfdatenbank %1 konnte nicht gelöscht werden: %2")
                .arg(end.database, end.dropError);
  ShowCheckResult(text, warn, report);
}

// The check panel replaces both the console and the creation panel in their shared rectangle.
void DataPage::ShowCheckResult(const QString& text, bool warn, bool report) {
  Label23_->setText(text);
  MarkWarning(Label23_, warn);
  btncheckreport_->setVisible(report);
  memoMigrate->hide();
  Panel_erstanlage_->hide();
  Panel_pruefung_->show();
}

// The console is refilled with the earlier move's output, and the choice panel covers the start
// buttons until the keep or restart button is used.
void DataPage::ShowEarlierMove(const QByteArray& output) {
  memoMigrate->reset();
  memoMigrate->appendOutput(output);
  memoMigrate->show();
  Panel_umzug_->show();
}

// Undoes ShowEarlierMove and the locking of ShowRecordedSource: entries editable, choice panel and
// console hidden and emptied.
void DataPage::Restart() {
  SetSourceEditable(true);
  Panel_umzug_->hide();
  memoMigrate->reset();
  memoMigrate->hide();
}
