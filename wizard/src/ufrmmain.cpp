#include "ufrmmain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "FileView.h"
#include "ModuleConfig.h"
#include "Ribbon.h"
#include "RootAccount.h"
#include "RootLogin.h"
#include "RunNames.h"
#include "TargetDatabase.h"
#include "ToolArguments.h"

namespace {

const QString kTitle = QStringLiteral("Umzugsassistent");

// Busy mouse pointer while a statement or a connection attempt runs.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The root session, or an error when the start page has not opened one.
vyndb::Connection& Open(const std::unique_ptr<vyndb::Connection>& con) {
  if (!con) throw vyndb::DatabaseError("Keine Verbindung zu MariaDB.");
  return *con;
}

}  // namespace

TfrmMigrate::TfrmMigrate(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMigrate"));
  buildWindow();

  JvCreateDB = new ToolProcess(AppDirectory() + QStringLiteral("Erstanlage"),
                               QLatin1String(runnames::kCreation), this);
  JvCreateDB->setObjectName(QStringLiteral("JvCreateDB"));
  JvMigrateDB = new ToolProcess(AppDirectory() + QStringLiteral("Datenumzug"),
                                QLatin1String(runnames::kCopy), this);
  JvMigrateDB->setObjectName(QStringLiteral("JvMigrateDB"));
  connect(JvCreateDB, &ToolProcess::output, memoCreate, &ConsoleView::appendOutput);
  connect(JvMigrateDB, &ToolProcess::output, memoMigrate, &ConsoleView::appendOutput);
  JvCheckDB = new CheckRun(
      AppDirectory(), [this]() -> vyndb::Connection& { return Open(con); }, this);
  JvCheckDB->setObjectName(QStringLiteral("JvCheckDB"));
  JvVerifyDB = new ToolProcess(AppDirectory() + QStringLiteral("Datenumzug"),
                               QLatin1String(runnames::kProof), this);
  JvVerifyDB->setObjectName(QStringLiteral("JvVerifyDB"));
  connect(JvCheckDB, &CheckRun::output, memoMigrate, &ConsoleView::appendOutput);
  connect(JvVerifyDB, &ToolProcess::output, memoMigrate, &ConsoleView::appendOutput);
  connect(JvCheckDB, &CheckRun::finished, this,
          [this](const CheckEnd& end) { Guarded([&] { JvCheckDBFinished(end); }); });
  connect(JvVerifyDB, &ToolProcess::terminated, this,
          [this](int code) { Guarded([&] { JvVerifyDBTerminate(code); }); });
  connect(JvCreateDB, &ToolProcess::terminated, this,
          [this](int code) { Guarded([&] { JvCreateDBTerminate(code); }); });
  connect(JvMigrateDB, &ToolProcess::terminated, this,
          [this](int code) { Guarded([&] { JvMigrateDBTerminate(code); }); });

  auto on = [this](QPushButton* b, void (TfrmMigrate::*handler)()) {
    connect(b, &QPushButton::clicked, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  on(btnnext, &TfrmMigrate::btnnextClick);
  on(scButton1, &TfrmMigrate::scButton1Click);
  on(scButton2, &TfrmMigrate::scButton2Click);
  on(scButton3, &TfrmMigrate::scButton3Click);
  on(scButton4, &TfrmMigrate::scButton4Click);
  on(scButton5, &TfrmMigrate::scButton5Click);
  on(scButton6, &TfrmMigrate::scButton6Click);
  on(scButton7, &TfrmMigrate::scButton7Click);
  on(scButton8, &TfrmMigrate::scButton8Click);
  on(btnkeepmove, &TfrmMigrate::btnkeepmoveClick);
  on(btnrestart, &TfrmMigrate::btnrestartClick);
  on(btncheck, &TfrmMigrate::btncheckClick);
  on(btncancel, &TfrmMigrate::btncancelClick);
  on(btncheckreport, &TfrmMigrate::btncheckreportClick);
  on(btnproofreport, &TfrmMigrate::btnproofreportClick);
  // Return in a password field presses the button that goes on from its page.
  for (QLineEdit* field : {pw1, pw2, pw_root})
    connect(field, &QLineEdit::returnPressed, btnnext, &QPushButton::animateClick);
  connect(edit_fdb_pass, &QLineEdit::returnPressed, scButton2, &QPushButton::animateClick);
  connect(pc, &QStackedWidget::currentChanged, this, [this] { FocusCurrentPage(); });
  FocusCurrentPage();
}

TfrmMigrate::~TfrmMigrate() {
  // A running tool is detached from the window and runs on, except the check, whose scratch
  // database goes with the window.
  try {
    CancelCheck();
  } catch (const std::exception&) {
  }
  if (con) {
    try {
      con->close();
    } catch (const std::exception&) {
    }
  }
}

QString TfrmMigrate::AppDirectory() { return QCoreApplication::applicationDirPath() + u'/'; }

QString TfrmMigrate::RunFilePath(TRunKind kind, std::string TRunFiles::*file) {
  return AppDirectory() + QString::fromStdString(TRunFiles::Of(kind).*file);
}

QString TfrmMigrate::RejectFilePath() { return RunFilePath(TRunKind::Copy, &TRunFiles::Report); }

QString TfrmMigrate::CheckReportPath() { return RunFilePath(TRunKind::Check, &TRunFiles::Report); }

QString TfrmMigrate::ProofReportPath() { return RunFilePath(TRunKind::Proof, &TRunFiles::Report); }

void TfrmMigrate::ShowMessage(const QString& text) {
  QMessageBox::information(this, kTitle, text, QMessageBox::Ok);
}

void TfrmMigrate::ShowError(const QString& text) {
  QMessageBox::critical(this, kTitle, text, QMessageBox::Ok);
}

bool TfrmMigrate::Confirm(const QString& text) {
  return QMessageBox::question(this, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void TfrmMigrate::closeEvent(QCloseEvent* event) {
  const ToolProcess* tool = JvMigrateDB->running()  ? JvMigrateDB
                            : JvVerifyDB->running() ? JvVerifyDB
                            : JvCreateDB->running() ? JvCreateDB
                                                    : nullptr;
  if (tool &&
      !Confirm(QStringLiteral(
                   "%1 läuft noch. Der Umzug geht weiter, auch wenn Sie das Fenster schließen; "
                   "starten Sie den Assistenten danach erneut, um seine Ausgabe zu sehen und den "
                   "Umzug abzuschließen.\n\nFenster jetzt schließen?")
                   .arg(tool == JvCreateDB ? QStringLiteral("Erstanlage")
                                           : QStringLiteral("Datenumzug")))) {
    event->ignore();
    return;
  }
  Guarded([this] { CancelCheck(); });
  QWidget::closeEvent(event);
}

void TfrmMigrate::FocusCurrentPage() {
  QWidget* page = pc->currentWidget();
  QWidget* first = scButton4;
  if (page == TabStart)
    first = Panel_password->isHidden() ? pw1 : pw_root;
  else if (page == tabcreate)
    first = scButton1;
  else if (page == tabmigrate)
    first = Panel_umzug->isHidden() ? static_cast<QWidget*>(edit_fdb_user) : btnkeepmove;
  else if (page == tab_fehler)
    first = scButton3;
  first->setFocus();
}

void TfrmMigrate::ShowExistingPasswordMode() {
  Panel_password->show();
  for (QWidget* covered : std::initializer_list<QWidget*>{Label5, Label4, Label25, pw1, pw2})
    covered->hide();
  pw_root->setFocus();
}

void TfrmMigrate::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowError(ErrorText(e));
  }
}

void TfrmMigrate::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // The probe runs once the window is on screen, so its message box has a parent to sit on.
  QTimer::singleShot(0, this, [this] { Guarded([this] { FormShow(); }); });
}

void TfrmMigrate::OpenConnection(const QString& password) {
  BusyCursor busy;
  if (con) {
    con->close();
    con->params() = RootConnectionParams(password, MariaDBPort());
  } else {
    con = vyndb::Connection::Create(RootConnectionParams(password, MariaDBPort()));
  }
  con->open();
}

bool TfrmMigrate::Administrator() const { return RunsAsAdministrator(); }

void TfrmMigrate::ShowRootAccess(RootAccess access, const QString& reason) {
  Label24->setText(RootAccessText(access, reason));
  Label24->resize(Label24->width(), std::max(45, Label24->heightForWidth(Label24->width())));
  const bool enabled = access != RootAccess::NotAdministrator;
  for (QWidget* control : std::initializer_list<QWidget*>{pw1, pw2, pw_root, btnnext})
    control->setEnabled(enabled);
}

void TfrmMigrate::FormShow() {
  if (!Administrator()) {
    ShowRootAccess(RootAccess::NotAdministrator);
    return;
  }
  RootProbe probe;
  {
    BusyCursor busy;
    probe = ProbeRootAccount(MariaDBPort(), MariaDBSocket());
  }
  con = std::move(probe.con);
  // The page states the case found; asking for the existing password is no error.
  ShowRootAccess(probe.access, probe.error);
  if (!AsksForNewPassword(probe.access)) ShowExistingPasswordMode();
}

void TfrmMigrate::btnnextClick() {
  if (!Panel_password->isHidden()) {
    pw = pw_root->text();
  } else {
    const QString candidate = pw1->text();
    if (const QString refusal = NewPasswordRefusal(candidate, pw2->text()); !refusal.isEmpty()) {
      ShowMessage(refusal);
      return;
    }
    pw = candidate;
    vyndb::Connection& session = Open(con);
    BusyCursor busy;
    ChangeRootPassword(session, pw);
  }

  bool rootForAnyHostAdded = false;
  try {
    rootForAnyHostAdded = OpenRootConnection();
  } catch (const std::exception& e) {
    ShowMessage(QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden! ") +
                ErrorText(e));
    ShowExistingPasswordMode();
    return;
  }

  try {
    BusyCursor busy;
    rootForAnyHostAdded = AddRootForAnyHost(*con, pw) || rootForAnyHostAdded;
    if (!Panel_password->isHidden() && rootForAnyHostAdded)
      ShowMessage(
          QStringLiteral("Es wurde ein Benutzer \"root\" mit dem Zugriffsrecht \"von "
                         "überall (%)\" hinzugefügt.\r\nSollten Sie einen eigenen Benutzer "
                         "für VYN anlegen wollen, passen Sie die Benutzer bitte manuell "
                         "an."));
  } catch (const std::exception&) {
    ShowMessage(QStringLiteral(
        "Die Zugriffsrechte für den Benutzer \"root\" konnten nicht angepasst werden. "
        "Korrigieren Sie diese falls erforderlich bitte manuell als root auf diesem Rechner "
        "mit dem MariaDB-Client:\n"
        "mariadb -e \"SHOW GRANTS FOR 'root'@'%'\"\n"
        "mariadb -e \"GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION\""));
  }
  {
    BusyCursor busy;
    JvCheckDB->cleanUpEarlier();
  }
  if (!ResumeEarlierRun()) pc->setCurrentWidget(tabcreate);
}

bool TfrmMigrate::OpenRootConnection() {
  try {
    OpenConnection(pw);
    return false;
  } catch (const std::exception&) {
    // A server that does not resolve host names lets the existing 'root'@'localhost' in through
    // the socket only (from 127.0.0.1 it refuses root, before TLS is set up, so that its error
    // comes as one of the TLS handshake): there the password opens root's account for any host,
    // which 127.0.0.1 then uses.
    std::unique_ptr<vyndb::Connection> local = OpenRootThroughSocket(MariaDBSocket(), pw);
    if (!local) throw;
    bool added = false;
    {
      BusyCursor busy;
      added = AddRootForAnyHost(*local, pw);
    }
    OpenConnection(pw);
    return added;
  }
}

bool TfrmMigrate::Follow(ToolProcess* tool, ConsoleView* memo, QWidget* page) {
  memo->reset();
  if (!tool->attach()) return false;
  memo->show();
  pc->setCurrentWidget(page);
  return true;
}

bool TfrmMigrate::ResumeEarlierRun() {
  // A proof runs only after a copy that ended well; its end leads to the final page.
  if (Follow(JvVerifyDB, memoMigrate, tabmigrate)) {
    ShowRecordedSource(JvVerifyDB->recordedCall());
    ShowDataPageBusy(true);
    return true;
  }
  if (JvMigrateDB->recordedExitCode() == 0) {
    memoMigrate->reset();
    memoMigrate->appendOutput(JvMigrateDB->recordedOutput());
    memoMigrate->show();
    Panel_umzug->show();
    // Its proof gets the copy's own call, though the copy ended before this window.
    copyCall_ = JvMigrateDB->recordedCall();
    ShowRecordedSource(copyCall_);
    pc->setCurrentWidget(tabmigrate);
    return true;
  }
  if (Follow(JvMigrateDB, memoMigrate, tabmigrate)) {
    // A copy that an earlier window started: its proof gets the copy's own call.
    copyCall_ = JvMigrateDB->recordedCall();
    ShowRecordedSource(copyCall_);
    return true;
  }
  return Follow(JvCreateDB, memoCreate, tabcreate);
}

void TfrmMigrate::ShowRecordedSource(const std::optional<ToolCall>& call) {
  if (call) {
    const FirebirdSource source = SourceOfCall(*call);
    edit_fdb_db->setText(source.database);
    edit_fdb_user->setText(source.user);
    edit_fdb_pass->setText(source.password);
    cb_ownfields->setChecked(source.ownFields);
  }
  SetSourceEditable(false);
}

void TfrmMigrate::SetSourceEditable(bool editable) {
  for (QLineEdit* field : {edit_fdb_db, edit_fdb_user, edit_fdb_pass})
    field->setReadOnly(!editable);
  cb_ownfields->setEnabled(editable);
}

ToolCall TfrmMigrate::ErstanlageArguments() const { return ErstanlageCall(pw); }

FirebirdSource TfrmMigrate::Source() const {
  return {.database = edit_fdb_db->text(),
          .user = edit_fdb_user->text(),
          .password = edit_fdb_pass->text(),
          .ownFields = cb_ownfields->isChecked()};
}

ToolCall TfrmMigrate::DatenumzugArguments() const { return DatenumzugCall(pw, Source()); }

void TfrmMigrate::scButton1Click() {
  if (JvCreateDB->running()) throw ToolProcessError("Der Prozess läuft bereits.");
  memoCreate->reset();
  memoCreate->show();
  const ToolCall call = ErstanlageArguments();
  JvCreateDB->start(call.arguments, call.environment);
  // A new database: an earlier move's run no longer describes it.
  JvMigrateDB->forget();
}

void TfrmMigrate::scButton2Click() {
  if (JvMigrateDB->running() || JvCheckDB->running())
    throw ToolProcessError("Der Prozess läuft bereits.");
  memoMigrate->reset();
  Panel_erstanlage->hide();
  Panel_pruefung->hide();
  memoMigrate->show();
  const ToolCall call = DatenumzugArguments();
  JvMigrateDB->start(call.arguments, call.environment);
  copyCall_ = call;
}

void TfrmMigrate::scButton3Click() {
  ShowFile(this, RunFilePath(TRunKind::Copy, &TRunFiles::RunLog));
}

void TfrmMigrate::scButton8Click() { ShowFile(this, RejectFilePath()); }

void TfrmMigrate::JvCreateDBTerminate(int exitCode) {
  // The data page follows whatever the outcome; a failure stays readable there until the
  // migration is started.
  const QString last = LastLine(memoCreate->screenText());
  const bool created = ErstanlageCompleted(exitCode);
  Label20->setText(
      QStringLiteral("Die Datenbank \"%1\" konnte nicht angelegt werden. Erstanlage meldete:\n"
                     "%2\n\n"
                     "Ist die Datenbank von einem früheren Versuch übrig geblieben, löschen Sie "
                     "sie in MariaDB (DROP DATABASE %1;) und starten Sie den Assistenten danach "
                     "erneut. Andernfalls beheben Sie bitte zuerst die gemeldete Ursache; die "
                     "Übernahme der Daten kann sonst nicht gelingen.")
          .arg(kTargetDatabase, last.isEmpty()
                                    ? QStringLiteral("(keine Ausgabe, Exit-Code %1)").arg(exitCode)
                                    : last));
  Panel_erstanlage->setVisible(!created);
  pc->setCurrentWidget(tabmigrate);
}

void TfrmMigrate::ShowErrorPage() {
  memoFehler->setPlainText(memoMigrate->screenText());
  memoFehler->moveCursor(QTextCursor::End);
  memoFehler->ensureCursorVisible();
  pc->setCurrentWidget(tab_fehler);
}

void TfrmMigrate::JvMigrateDBTerminate(int exitCode) {
  if (exitCode != 0) {
    ShowErrorPage();
    // A later wizard starts afresh rather than at this page again.
    JvMigrateDB->forget();
    return;
  }
  {
    BusyCursor busy;
    vyndb::Connection& session = Open(con);
    UseTargetDatabase(session);
    RecordMigratedVersion(session);
  }
  SetRibbon(QStringLiteral("feuerwehr_fez"));
  // The proof compares what the wizard left, its own rows included, with the copy's call.
  if (copyCall_) {
    StartProof();
    return;
  }
  ProofOutcome notRun;
  notRun.lastLine = QStringLiteral("Der Aufruf des Umzugs ist nicht aufgezeichnet (\"%1\" fehlt).")
                        .arg(JvMigrateDB->files().call);
  Finish(notRun);
}

void TfrmMigrate::btnkeepmoveClick() { JvMigrateDBTerminate(0); }

void TfrmMigrate::btnrestartClick() {
  qint64 rows = 0;
  {
    BusyCursor busy;
    rows = TargetRowCount(Open(con));
  }
  if (!Confirm(QStringLiteral("Die Datenbank \"%1\" mit %2 %3 wird gelöscht und neu angelegt; "
                              "die Daten des früheren Umzugs gehen dabei verloren.\n\n"
                              "Datenbank \"%1\" jetzt löschen?")
                   .arg(kTargetDatabase)
                   .arg(rows)
                   .arg(rows == 1 ? QStringLiteral("Datensatz") : QStringLiteral("Datensätzen"))))
    return;
  {
    BusyCursor busy;
    DropTargetDatabase(Open(con));
  }
  JvMigrateDB->forget();
  JvVerifyDB->forget();
  JvCreateDB->forget();
  copyCall_.reset();
  SetSourceEditable(true);
  Panel_umzug->hide();
  memoMigrate->reset();
  memoMigrate->hide();
  memoCreate->reset();
  memoCreate->hide();
  pc->setCurrentWidget(tabcreate);
}

void TfrmMigrate::SetRibbon(const QString& vorlage) {
  const QString xml = LoadResourceText(vorlage);
  BusyCursor busy;
  StoreStandardRibbon(Open(con), xml);
}

void TfrmMigrate::ChooseRibbon(const QString& vorlage) {
  SetRibbon(vorlage);
  ShowMessage(
      QStringLiteral("Die Konfiguration wurde übernommen, die Anwendung wird nun geschlossen."));
  close();
}

void TfrmMigrate::scButton4Click() { ChooseRibbon(QStringLiteral("feuerwehr_fez")); }
void TfrmMigrate::scButton5Click() { ChooseRibbon(QStringLiteral("feuerwehr_elw")); }
void TfrmMigrate::scButton6Click() { ChooseRibbon(QStringLiteral("hiorg")); }
void TfrmMigrate::scButton7Click() { ChooseRibbon(QStringLiteral("leitstelle")); }

void TfrmMigrate::writeInis() {
  const ModuleConfigOutcome outcome = UpdateModuleConfigs(pw, MariaDBPort());
  if (!outcome.written.isEmpty())
    ShowMessage(outcome.written.join(QStringLiteral("\n\n")) + kConfigFilesNote);
  if (!outcome.failed.isEmpty()) ShowError(outcome.failed.join(QStringLiteral("\n\n")));
}
