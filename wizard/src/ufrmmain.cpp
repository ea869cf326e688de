/*
 * Builds the wizard window: a stack of five pages, three external tool processes, a check run, and
 * the handlers that move between pages as the user acts and the tools end. The usual path runs
 * from the start page to creation, then the data page with check, copy and proof, and ends on the
 * error or final page. ResumeEarlierRun can skip ahead when an earlier window's run is still going
 * or a copy ended well. The handlers share the root session con, the password pw and copyCall_,
 * the copy's call that the proof reuses. Each connected handler runs inside Guarded, which turns a
 * std::exception into an error box.
 */
#include "ufrmmain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <exception>

#include "ModuleConfig.h"
#include "Ribbon.h"
#include "RootAccount.h"
#include "RootLogin.h"
#include "RunNames.h"
#include "TargetDatabase.h"
#include "Theme.h"

namespace {

const QString kTitle = QStringLiteral("Umzugsassistent");

// Busy mouse pointer while a statement or a connection attempt runs.
struct BusyCursor {
  // The busy pointer is set on construction and restored on destruction, so it goes away even when
  // the guarded work throws. Qt stacks override cursors, so nested instances each undo one level.
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  // Copying is deleted so that each set of the cursor is restored exactly once.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The root session, or an error when the start page has not opened one.
vyndb::Connection& Open(const std::unique_ptr<vyndb::Connection>& con) {
  // It throws rather than returning a null reference, so callers can use the result without
  // checking.
  if (!con) throw vyndb::DatabaseError("Keine Verbindung zu MariaDB.");
  return *con;
}

}  // namespace

TfrmMigrate::TfrmMigrate(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMigrate"));
  setWindowTitle(QStringLiteral("Assistent Migration"));
  setFont(TextFont());
  // The controls stand at fixed places, so the window keeps its size.
  setFixedSize(611, 506);
  // The window is centred on the primary screen's free area; without a screen it keeps its default
  // place.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  buildPages();

  // Copy and proof start the same program and differ only in their run name. Creation uses its own
  // program.
  JvCreateDB = new ToolProcess(AppDirectory() + QStringLiteral("Erstanlage"),
                               QLatin1String(runnames::kCreation), this);
  JvCreateDB->setObjectName(QStringLiteral("JvCreateDB"));
  JvMigrateDB = new ToolProcess(AppDirectory() + QStringLiteral("Datenumzug"),
                                QLatin1String(runnames::kCopy), this);
  JvMigrateDB->setObjectName(QStringLiteral("JvMigrateDB"));
  // The check gets a callback rather than the session, so it reaches whatever con holds when it
  // runs; after btnnextClick that is an open session.
  JvCheckDB = new CheckRun(
      AppDirectory(), [this]() -> vyndb::Connection& { return Open(con); }, this);
  JvCheckDB->setObjectName(QStringLiteral("JvCheckDB"));
  JvVerifyDB = new ToolProcess(AppDirectory() + QStringLiteral("Datenumzug"),
                               QLatin1String(runnames::kProof), this);
  JvVerifyDB->setObjectName(QStringLiteral("JvVerifyDB"));
  connectHandlers();
  // Each page change hands the focus to the new page's first control. The cast holds because only
  // WizardPage subclasses are added to pc.
  connect(pc, &QStackedWidget::currentChanged, this,
          [this] { static_cast<WizardPage*>(pc->currentWidget())->firstControl()->setFocus(); });
  // The start page became current before this connection existed, so its focus is set by hand.
  start_->firstControl()->setFocus();
}

void TfrmMigrate::buildPages() {
  pc = new QStackedWidget(this);
  pc->setObjectName(QStringLiteral("pc"));
  pc->setGeometry(0, 0, 611, 506);
  // The pages are created without parents; addWidget below reparents them to pc.
  start_ = new StartPage;
  creation_ = new CreationPage;
  data_ = new DataPage(RunFilePath(TRunKind::Check, &TRunFiles::Report),
                       RunFilePath(TRunKind::Check, &TRunFiles::RunLog));
  error_ = new ErrorPage(RunFilePath(TRunKind::Copy, &TRunFiles::RunLog));
  final_ = new FinalPage({.rejects = RunFilePath(TRunKind::Copy, &TRunFiles::Report),
                          .proofReport = RunFilePath(TRunKind::Proof, &TRunFiles::Report),
                          .proofLog = RunFilePath(TRunKind::Proof, &TRunFiles::RunLog)});
  for (QWidget* page : std::initializer_list<QWidget*>{start_, creation_, data_, error_, final_})
    pc->addWidget(page);
  // Each label is as high as its text needs at its width, never lower than laid out: the
  // listed heights allow 15 px a line, the built-in face needs 17.
  for (QLabel* label : findChildren<QLabel*>()) {
    // Example: a wrapped label laid out 45 px high for three lines of 15 px needs 51 px at 17 px a
    // line, so it grows by 6.
    const int needed =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed > label->height()) label->resize(label->width(), needed);
  }
  pc->setCurrentWidget(start_);
}

void TfrmMigrate::connectHandlers() {
  connect(JvCreateDB, &ToolProcess::output, creation_->console(), &ConsoleView::appendOutput);
  // Copy and proof write into the data page's console; creation has its own.
  for (ToolProcess* tool : {JvMigrateDB, JvVerifyDB})
    connect(tool, &ToolProcess::output, data_->console(), &ConsoleView::appendOutput);
  connect(JvCheckDB, &CheckRun::output, data_->console(), &ConsoleView::appendOutput);
  connect(JvCheckDB, &CheckRun::finished, this,
          [this](const CheckEnd& end) { Guarded([&] { JvCheckDBFinished(end); }); });
  connect(JvVerifyDB, &ToolProcess::terminated, this,
          [this](int code) { Guarded([&] { JvVerifyDBTerminate(code); }); });
  connect(JvCreateDB, &ToolProcess::terminated, this,
          [this](int code) { Guarded([&] { JvCreateDBTerminate(code); }); });
  connect(JvMigrateDB, &ToolProcess::terminated, this,
          [this](int code) { Guarded([&] { JvMigrateDBTerminate(code); }); });

  // on() ties a button to a member handler through Guarded, so an exception from a click becomes
  // an error box.
  auto on = [this](QPushButton* b, void (TfrmMigrate::*handler)()) {
    connect(b, &QPushButton::clicked, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  on(start_->btnnext(), &TfrmMigrate::btnnextClick);
  on(creation_->scButton1(), &TfrmMigrate::scButton1Click);
  on(data_->scButton2(), &TfrmMigrate::scButton2Click);
  on(data_->btncheck(), &TfrmMigrate::btncheckClick);
  on(data_->btncancel(), &TfrmMigrate::btncancelClick);
  on(data_->btnkeepmove(), &TfrmMigrate::btnkeepmoveClick);
  on(data_->btnrestart(), &TfrmMigrate::btnrestartClick);
  connect(final_, &FinalPage::ribbonChosen, this,
          [this](const QString& vorlage) { Guarded([&] { ChooseRibbon(vorlage); }); });
}

TfrmMigrate::~TfrmMigrate() {
  // A running tool is detached from the window and runs on, except the check, whose scratch
  // database goes with the window.
  try {
    // Errors are swallowed here because a destructor must not let them escape.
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
  // The member pointer picks a name from the run kind's file set. For example, (Copy,
  // &TRunFiles::RunLog) gives the application directory plus the copy's run-log name.
  return AppDirectory() + QString::fromStdString(TRunFiles::Of(kind).*file);
}

void TfrmMigrate::ShowMessage(const QString& text) {
  QMessageBox::information(this, kTitle, text, QMessageBox::Ok);
}

void TfrmMigrate::ShowError(const QString& text) {
  QMessageBox::critical(this, kTitle, text, QMessageBox::Ok);
}

bool TfrmMigrate::Confirm(const QString& text) {
  // No is the default, so Return in the box declines.
  return QMessageBox::question(this, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void TfrmMigrate::closeEvent(QCloseEvent* event) {
  // When several tools run, the copy is named first, then the proof, then creation. The check is
  // not asked about here; CancelCheck below ends it.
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
    // Declining keeps the window open and leaves the tool's handlers connected.
    event->ignore();
    return;
  }
  // A failed cancel shows an error but does not stop the close.
  Guarded([this] { CancelCheck(); });
  QWidget::closeEvent(event);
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
  // showEvent comes each time the window becomes visible; shown_ limits the probe to the first
  // time.
  if (shown_) return;
  shown_ = true;
  // The probe runs once the window is on screen, so its message box has a parent to sit on.
  QTimer::singleShot(0, this, [this] { Guarded([this] { FormShow(); }); });
}

void TfrmMigrate::OpenConnection(const QString& password) {
  BusyCursor busy;
  // An existing session is closed and reopened with new parameters instead of being replaced, so
  // the object Open returns stays the same.
  if (con) {
    con->close();
    con->params() = RootConnectionParams(password, MariaDBPort());
  } else {
    con = vyndb::Connection::Create(RootConnectionParams(password, MariaDBPort()));
  }
  // open may throw; BusyCursor's destructor still restores the pointer.
  con->open();
}

bool TfrmMigrate::Administrator() const { return RunsAsAdministrator(); }

void TfrmMigrate::FormShow() {
  // Without administrator rights no probe runs, con stays empty and the start page is disabled.
  if (!Administrator()) {
    start_->ShowRootAccess(RootAccess::NotAdministrator);
    return;
  }
  RootProbe probe;
  {
    BusyCursor busy;
    probe = ProbeRootAccount(MariaDBPort(), MariaDBSocket());
  }
  // The probe may leave con empty, in which case Open throws in the new-password path.
  con = std::move(probe.con);
  // The page states the case found; asking for the existing password is no error.
  start_->ShowRootAccess(probe.access, probe.error);
  // Access cases that do not ask for a new password switch the page to the existing-password
  // panel.
  if (!AsksForNewPassword(probe.access)) start_->ShowExistingPasswordMode();
}

void TfrmMigrate::btnnextClick() {
  const bool existing = start_->asksExistingPassword();
  if (existing) {
    // pw keeps the password after this click for the tool calls, the module configs and
    // reconnects.
    pw = start_->pw_root()->text();
  } else {
    const QString candidate = start_->pw1()->text();
    // An empty refusal means the two entries are accepted; otherwise the message is shown and
    // nothing changes.
    if (const QString refusal = NewPasswordRefusal(candidate, start_->pw2()->text());
        !refusal.isEmpty()) {
      ShowMessage(refusal);
      return;
    }
    pw = candidate;
    vyndb::Connection& session = Open(con);
    BusyCursor busy;
    // The new password is set through the probe's session before OpenRootConnection reconnects
    // with it.
    ChangeRootPassword(session, pw);
  }

  bool rootForAnyHostAdded = false;
  try {
    rootForAnyHostAdded = OpenRootConnection();
  } catch (const std::exception& e) {
    ShowMessage(QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden! ") +
                ErrorText(e));
    // On failure the page switches to the existing-password panel in either mode, so the next try
    // asks for the password now in force.
    start_->ShowExistingPasswordMode();
    return;
  }

  try {
    BusyCursor busy;
    // This runs even when OpenRootConnection already added the account; the || keeps true from
    // either step. The note is shown only in existing-password mode.
    rootForAnyHostAdded = AddRootForAnyHost(*con, pw) || rootForAnyHostAdded;
    if (existing && rootForAnyHostAdded)
      ShowMessage(
          QStringLiteral("Es wurde ein Benutzer \"root\" mit dem Zugriffsrecht \"von "
                         "überall (%)\" hinzugefügt.\r\nSollten Sie einen eigenen Benutzer "
                         "für VYN anlegen wollen, passen Sie die Benutzer bitte manuell "
                         "an."));
  } catch (const std::exception&) {
    // A failure to adjust the rights is reported, but the wizard goes on.
    ShowMessage(QStringLiteral(
        "Die Zugriffsrechte für den Benutzer \"root\" konnten nicht angepasst werden. "
        "Korrigieren Sie diese falls erforderlich bitte manuell als root auf diesem Rechner "
        "mit dem MariaDB-Client:\n"
        "mariadb -e \"SHOW GRANTS FOR 'root'@'%'\"\n"
        "mariadb -e \"GRANT ALL PRIVILEGES ON *.* TO 'root'@'%' WITH GRANT OPTION\""));
  }
  {
    BusyCursor busy;
    // Leftovers of an earlier check are removed before a page that can start one is shown.
    JvCheckDB->cleanUpEarlier();
  }
  // An earlier run found by ResumeEarlierRun sets the page itself; otherwise the creation page
  // follows.
  if (!ResumeEarlierRun()) pc->setCurrentWidget(creation_);
}

bool TfrmMigrate::OpenRootConnection() {
  try {
    OpenConnection(pw);
    // The direct path adds no account, so it returns false.
    return false;
  } catch (const std::exception&) {
    // A server that does not resolve host names lets the existing 'root'@'localhost' in through
    // the socket only (from 127.0.0.1 it refuses root, before TLS is set up, so that its error
    // comes as one of the TLS handshake): there the password opens root's account for any host,
    // which 127.0.0.1 then uses.
    std::unique_ptr<vyndb::Connection> local = OpenRootThroughSocket(MariaDBSocket(), pw);
    // The bare throw rethrows the direct connection's error when the socket login fails too, so
    // that error is the one reported.
    if (!local) throw;
    bool added = false;
    {
      BusyCursor busy;
      added = AddRootForAnyHost(*local, pw);
    }
    // After the grant the normal connection is tried again; a second failure propagates to
    // btnnextClick.
    OpenConnection(pw);
    return added;
  }
}

bool TfrmMigrate::Follow(ToolProcess* tool, ConsoleView* memo, QWidget* page) {
  // The console is cleared even when nothing attaches. It is shown, and its page selected, only
  // when attach succeeds.
  memo->reset();
  if (!tool->attach()) return false;
  memo->show();
  pc->setCurrentWidget(page);
  return true;
}

bool TfrmMigrate::ResumeEarlierRun() {
  // A proof runs only after a copy that ended well; its end leads to the final page.
  if (Follow(JvVerifyDB, data_->console(), data_)) {
    data_->ShowRecordedSource(JvVerifyDB->recordedCall());
    data_->ShowBusy(true);
    return true;
  }
  // A copy that ended with code 0 skips to the data page, showing its earlier output with the
  // copy's recorded call as the source.
  if (JvMigrateDB->recordedExitCode() == 0) {
    data_->ShowEarlierMove(JvMigrateDB->recordedOutput());
    // Its proof gets the copy's own call, though the copy ended before this window.
    copyCall_ = JvMigrateDB->recordedCall();
    data_->ShowRecordedSource(copyCall_);
    pc->setCurrentWidget(data_);
    return true;
  }
  if (Follow(JvMigrateDB, data_->console(), data_)) {
    // A copy that an earlier window started: its proof gets the copy's own call.
    copyCall_ = JvMigrateDB->recordedCall();
    data_->ShowRecordedSource(copyCall_);
    return true;
  }
  // False when nothing can be attached; btnnextClick then goes to the creation page.
  return Follow(JvCreateDB, creation_->console(), creation_);
}

ToolCall TfrmMigrate::ErstanlageArguments() const { return ErstanlageCall(pw); }

ToolCall TfrmMigrate::DatenumzugArguments() const { return DatenumzugCall(pw, data_->source()); }

void TfrmMigrate::scButton1Click() {
  // The throw ends in Guarded's error box, and the running creation is left alone.
  if (JvCreateDB->running()) throw ToolProcessError("Der Prozess läuft bereits.");
  creation_->console()->reset();
  creation_->console()->show();
  const ToolCall call = ErstanlageArguments();
  JvCreateDB->start(call.arguments, call.environment);
  // A new database: an earlier move's run no longer describes it.
  JvMigrateDB->forget();
}

void TfrmMigrate::scButton2Click() {
  // Copy and check share the data page's console, so neither may start while the other runs.
  if (JvMigrateDB->running() || JvCheckDB->running())
    throw ToolProcessError("Der Prozess läuft bereits.");
  data_->ShowNewRun();
  const ToolCall call = DatenumzugArguments();
  JvMigrateDB->start(call.arguments, call.environment);
  // The call is kept so that the proof can compare against the same source later.
  copyCall_ = call;
}

void TfrmMigrate::JvCreateDBTerminate(int exitCode) {
  // The data page follows whatever the outcome; a failure stays readable there until the
  // migration is started.
  data_->ShowCreationOutcome(ErstanlageCompleted(exitCode), exitCode,
                             LastLine(creation_->console()->screenText()));
  pc->setCurrentWidget(data_);
}

void TfrmMigrate::JvMigrateDBTerminate(int exitCode) {
  if (exitCode != 0) {
    // The error page receives the data console's text as it stands when the copy ends.
    error_->ShowOutput(data_->console()->screenText());
    pc->setCurrentWidget(error_);
    // A later wizard starts afresh rather than at this page again.
    JvMigrateDB->forget();
    return;
  }
  {
    BusyCursor busy;
    vyndb::Connection& session = Open(con);
    // On success the session switches to the target database and records the version; any throw
    // from these reaches Guarded, and the data page stays shown.
    UseTargetDatabase(session);
    RecordMigratedVersion(session);
  }
  // The first template is stored as the ribbon now; choosing one on the final page stores again
  // through SetRibbon.
  SetRibbon(QStringLiteral("feuerwehr_fez"));
  // The proof compares what the wizard left, its own rows included, with the copy's call.
  if (copyCall_) {
    StartProof();
    return;
  }
  // Without a recorded copy call there is nothing to prove against, so Finish gets a NotRun
  // outcome whose last line names the missing call file.
  ProofOutcome notRun;
  notRun.lastLine = QStringLiteral("Der Aufruf des Umzugs ist nicht aufgezeichnet (\"%1\" fehlt).")
                        .arg(JvMigrateDB->files().call);
  Finish(notRun);
}

// Keeping an earlier move runs the same steps as a copy that has just ended with code 0.
void TfrmMigrate::btnkeepmoveClick() { JvMigrateDBTerminate(0); }

void TfrmMigrate::btnrestartClick() {
  qint64 rows = 0;
  {
    BusyCursor busy;
    // The row count is read first so the confirmation can name it: 1 gives "1 Datensatz", 0 gives
    // "0 Datensätzen".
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
  // After the drop, every recorded run and the copy's call are forgotten, so no later resume finds
  // anything of the dropped database.
  JvMigrateDB->forget();
  JvVerifyDB->forget();
  JvCreateDB->forget();
  copyCall_.reset();
  data_->Restart();
  creation_->console()->reset();
  creation_->console()->hide();
  pc->setCurrentWidget(creation_);
}

void TfrmMigrate::SetRibbon(const QString& vorlage) {
  // The template's text is loaded first, then stored through the root session under the busy
  // pointer.
  const QString xml = LoadResourceText(vorlage);
  BusyCursor busy;
  StoreStandardRibbon(Open(con), xml);
}

void TfrmMigrate::ChooseRibbon(const QString& vorlage) {
  SetRibbon(vorlage);
  ShowMessage(
      QStringLiteral("Die Konfiguration wurde übernommen, die Anwendung wird nun geschlossen."));
  // close() goes through closeEvent, which asks again only when a tool is still running.
  close();
}

void TfrmMigrate::writeInis() {
  // Both lists may be filled: written files go into one message joined by blank lines plus a note,
  // and failures into one error box.
  const ModuleConfigOutcome outcome = UpdateModuleConfigs(pw, MariaDBPort());
  if (!outcome.written.isEmpty())
    ShowMessage(outcome.written.join(QStringLiteral("\n\n")) + kConfigFilesNote);
  if (!outcome.failed.isEmpty()) ShowError(outcome.failed.join(QStringLiteral("\n\n")));
}
