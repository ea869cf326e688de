#include "ufrmmain.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>
#include <exception>

#include "FileView.h"
#include "ModuleConfig.h"
#include "Ribbon.h"
#include "RootAccount.h"
#include "TargetDatabase.h"

namespace {

const QString kTitle = QStringLiteral("Umzugsassistent");
const QString kInitialPassword = QStringLiteral("QXW");
// The last of Erstanlage's progress lines; a run that ends elsewhere did not create everything.
const QString kCreationDone = QStringLiteral("Füge Grunddaten ein");

// Segoe UI is the face the window's sizes were made for. Without it (or its metric-compatible
// twin Selawik) the window takes the Open Sans built into the program: fontconfig would
// otherwise put a much wider face in its place and cut the headings off. Open Sans runs about
// 8 % wider than Segoe UI, so it is narrowed to Segoe UI's advance widths.
constexpr int kOpenSansStretch = 92;

WindowFace ChooseFace() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"Segoe UI", "Selawik"})
    if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
      return {QLatin1String(family), 100};
  QString family = QStringLiteral("Open Sans");
  for (const char* file : {":/fonts/OpenSans-Regular.ttf", ":/fonts/OpenSans-Semibold.ttf"}) {
    const int id = QFontDatabase::addApplicationFont(QLatin1String(file));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
      family = QFontDatabase::applicationFontFamilies(id).first();
  }
  return {family, kOpenSansStretch};
}

QFont FaceFont(int pixels, QFont::Weight weight) {
  const WindowFace& face = TfrmMigrate::Face();
  QFont f(face.family);
  f.setPixelSize(pixels);
  f.setWeight(weight);
  f.setStretch(face.stretch);
  // Hinting would round each advance to whole pixels and undo part of the narrowing.
  f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}

QFont TextFont() { return FaceFont(12, QFont::Normal); }

QFont HeadingFont(int pixels) { return FaceFont(pixels, QFont::DemiBold); }

template <typename W>
W* Place(W* w, const char* name, int left, int top, int width, int height) {
  w->setObjectName(QLatin1String(name));
  w->setGeometry(left, top, width, height);
  return w;
}

// A control with the window's text face. Each control gets it itself: under the application's
// style sheet a control does not take the font of its parent but the application's.
template <typename W>
W* PlaceText(W* w, const char* name, int left, int top, int width, int height) {
  w->setFont(TextFont());
  return Place(w, name, left, top, width, height);
}

QLabel* Text(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text) {
  auto* label = PlaceText(new QLabel(text, parent), name, l, t, w, h);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLabel* Heading(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text,
                int pixels = 21) {
  auto* label = Text(parent, name, l, t, w, h, text);
  label->setWordWrap(false);
  label->setFont(HeadingFont(pixels));
  label->setProperty("heading", true);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(0x2A, 0x2A, 0x2A));
  label->setPalette(p);
  return label;
}

// A text in the warning colour.
QLabel* Warning(QWidget* parent, const char* name, int l, int t, int w, int h) {
  auto* label = Text(parent, name, l, t, w, h, QString());
  label->setProperty("warning", true);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(0xA4, 0x26, 0x2C));
  label->setPalette(p);
  return label;
}

// The last line of a text that holds anything but blanks.
QString LastLine(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (auto it = lines.crbegin(); it != lines.crend(); ++it)
    if (!it->trimmed().isEmpty()) return it->trimmed();
  return {};
}

QPushButton* Button(QWidget* parent, const char* name, int l, int t, int w, int h,
                    const QString& text) {
  return PlaceText(new QPushButton(text, parent), name, l, t, w, h);
}

QLineEdit* Password(QWidget* parent, const char* name, int l, int t, int w, int h,
                    const QString& placeholder) {
  auto* e = PlaceText(new QLineEdit(parent), name, l, t, w, h);
  e->setEchoMode(QLineEdit::Password);
  e->setPlaceholderText(placeholder);
  return e;
}

QLineEdit* Edit(QWidget* parent, const char* name, int l, int t, int w, int h,
                const QString& text) {
  auto* e = PlaceText(new QLineEdit(parent), name, l, t, w, h);
  e->setText(text);
  return e;
}

QWidget* Page(QStackedWidget* pc, const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  pc->addWidget(page);
  return page;
}

// Busy mouse pointer while a statement or a connection attempt runs.
struct BusyCursor {
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

bool ApplyVynStyle(QApplication& app) {
  QFile qss(QStringLiteral(":/style/vyn.qss"));
  if (!qss.open(QIODevice::ReadOnly)) {
    QMessageBox::critical(
        nullptr, kTitle,
        QStringLiteral("Der Stil \"VYN Style\" konnte nicht geladen werden: ") + qss.errorString());
    return false;
  }
  app.setStyleSheet(QString::fromUtf8(qss.readAll()));
  return true;
}

TfrmMigrate::TfrmMigrate(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMigrate"));
  buildWindow();

  JvCreateDB = new ToolProcess(this);
  JvCreateDB->setObjectName(QStringLiteral("JvCreateDB"));
  JvMigrateDB = new ToolProcess(this);
  JvMigrateDB->setObjectName(QStringLiteral("JvMigrateDB"));
  connect(JvCreateDB, &ToolProcess::output, memoCreate, &ConsoleView::appendOutput);
  connect(JvMigrateDB, &ToolProcess::output, memoMigrate, &ConsoleView::appendOutput);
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
  connect(pc, &QStackedWidget::currentChanged, this, [this] { FocusCurrentPage(); });
  FocusCurrentPage();
}

TfrmMigrate::~TfrmMigrate() {
  // The process components hand a running tool over when they go; the tool runs on.
  if (con) {
    try {
      con->close();
    } catch (const std::exception&) {
    }
  }
}

void TfrmMigrate::buildWindow() {
  setWindowTitle(QStringLiteral("Assistent Migration"));
  setFont(TextFont());
  // The controls stand at fixed places, so the window keeps its size.
  setFixedSize(611, 506);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  pc = new QStackedWidget(this);
  pc->setObjectName(QStringLiteral("pc"));
  pc->setGeometry(0, 0, 611, 506);

  // Start page.
  TabStart = Page(pc, "TabStart");
  rufnamelabel = Heading(TabStart, "rufnamelabel", 26, 16, 293, 30,
                         QStringLiteral("Willkommen bei der Migration"));
  Label1 = Text(TabStart, "Label1", 26, 72, 478, 45,
                QStringLiteral("Dieses Tool übernimmt für Sie die Migration der bestehenden "
                               "Datenbank aus Ihrem VYN-System auf das neue Datenbanksystem "
                               "MariaDB. Hierbei werden alle Daten aus Ihrem bisherigen System "
                               "in die neue Datenbank übernommen."));
  Label5 =
      Heading(TabStart, "Label5", 26, 176, 234, 30, QStringLiteral("Passwort für User \"root\""));
  Label4 =
      Text(TabStart, "Label4", 26, 212, 515, 45,
           QStringLiteral("Für den Benutzer \"root\" des Datenbanksystems ist die Angabe "
                          "eines Passworts erforderlich. Bitte geben Sie das Passwort hier "
                          "an. Es ist zudem erforderlich, dass Sie sich dieses Passwort "
                          "sichern, da es zu Administrationszwecken später erforderlich ist."));
  pw1 = Password(TabStart, "pw1", 26, 266, 191, 21, QStringLiteral("Passwort"));
  pw2 = Password(TabStart, "pw2", 26, 293, 191, 21, QStringLiteral("Passwort wiederholen"));
  Panel_password = Place(new QFrame(TabStart), "Panel_password", 3, 176, 535, 147);
  Panel_password->setFrameShape(QFrame::NoFrame);
  Panel_password->setAutoFillBackground(true);
  Panel_password->hide();
  Label2 = Heading(Panel_password, "Label2", 26, 8, 234, 30,
                   QStringLiteral("Passwort für User \"root\""));
  Label3 = Text(Panel_password, "Label3", 26, 44, 381, 30,
                QStringLiteral("Bitte geben Sie das bereits vorhandene Passwort für den Benutzer "
                               "\"root\" in MariaDB an."));
  pw_root = Password(Panel_password, "pw_root", 26, 80, 191, 21, QStringLiteral("Passwort"));
  btnnext = Button(TabStart, "btnnext", 26, 384, 159, 35, QStringLiteral("&Fortfahren"));

  // Creation page.
  tabcreate = Page(pc, "tabcreate");
  Label7 = Heading(tabcreate, "Label7", 34, 24, 241, 30, QStringLiteral("Neue Datenbank anlegen"));
  Label6 = Text(tabcreate, "Label6", 34, 80, 429, 45,
                QStringLiteral("Zunächst muss eine neue Datenbank für VYN in MariaDB angelegt "
                               "werden. Klicken Sie bitte auf den Button \"Fortfahren\", um die "
                               "Datenbank mit dem Namen \"VOVud\" anzulegen."));
  scButton1 = Button(tabcreate, "scButton1", 34, 232, 151, 35, QStringLiteral("&Fortfahren"));
  memoCreate = Place(new ConsoleView(tabcreate), "memoCreate", 34, 282, 560, 210);
  memoCreate->hide();

  // Data page.
  tabmigrate = Page(pc, "tabmigrate");
  Label8 = Heading(tabmigrate, "Label8", 18, 16, 184, 30, QStringLiteral("Daten übernehmen"));
  Label9 = Text(tabmigrate, "Label9", 18, 72, 423, 30,
                QStringLiteral("Geben Sie die Verbindungsdaten Ihrer Firebird-Datenbank ein, von "
                               "der die Daten übernommen werden sollen."));
  Label10 = Text(tabmigrate, "Label10", 32, 128, 76, 15, QStringLiteral("Benutzername"));
  edit_fdb_user = Edit(tabmigrate, "edit_fdb_user", 144, 120, 121, 23, QStringLiteral("SYSDBA"));
  Label11 = Text(tabmigrate, "Label11", 32, 157, 47, 15, QStringLiteral("Passwort"));
  edit_fdb_pass = Edit(tabmigrate, "edit_fdb_pass", 144, 149, 121, 23, QStringLiteral("quillbent"));
  Label12 = Text(tabmigrate, "Label12", 32, 186, 84, 15, QStringLiteral("Pfad Datenbank"));
  edit_fdb_db =
      Edit(tabmigrate, "edit_fdb_db", 144, 178, 281, 23, QStringLiteral("/opt/VYN/Server/VYN.fdb"));
  cb_ownfields = PlaceText(new QCheckBox(QStringLiteral("Eigene selbst ergänzte Felder aus "
                                                        "Firebird-Datenbank übernehmen"),
                                         tabmigrate),
                           "cb_ownfields", 18, 240, 375, 17);
  Label19 = Text(tabmigrate, "Label19", 18, 264, 455, 15,
                 QStringLiteral("Hinweis: Selbst erstellte Tabellen werden grundsätzlich nicht "
                                "in MariaDB übernommen."));
  scButton2 = Button(tabmigrate, "scButton2", 18, 320, 151, 35, QStringLiteral("&Fortfahren"));
  memoMigrate = Place(new ConsoleView(tabmigrate), "memoMigrate", 18, 364, 576, 134);
  memoMigrate->hide();
  Panel_erstanlage = Place(new QFrame(tabmigrate), "Panel_erstanlage", 18, 364, 576, 134);
  Panel_erstanlage->setFrameShape(QFrame::NoFrame);
  Panel_erstanlage->hide();
  Label20 = Warning(Panel_erstanlage, "Label20", 0, 0, 576, 134);

  // Error page.
  tab_fehler = Page(pc, "tab_fehler");
  Label13 =
      Heading(tab_fehler, "Label13", 26, 24, 231, 30, QStringLiteral("Fehler bei der Migration"));
  Label14 = Text(tab_fehler, "Label14", 26, 88, 390, 45,
                 QStringLiteral("Bei der Migration Ihrer Daten ist ein Fehler aufgetreten und "
                                "die Migration konnte nicht erfolgreich abgeschlossen werden. "
                                "Bitte kontaktieren Sie den VYN-Support und führen zunächst kein "
                                "Update der VYN-Installation durch."));
  memoFehler = Place(new ConsoleView(tab_fehler), "memoFehler", 26, 168, 560, 150);
  scButton3 =
      Button(tab_fehler, "scButton3", 26, 328, 167, 35, QStringLiteral("Log der Migration öffnen"));

  // Final page.
  tab_final = Page(pc, "tab_final");
  Label15 = Heading(tab_final, "Label15", 34, 32, 347, 30,
                    QStringLiteral("Migration erfolgreich abgeschlossen"));
  Label16 = Text(tab_final, "Label16", 34, 96, 417, 45,
                 QStringLiteral("Die Migration Ihrer Daten wurde erfolgreich abgeschlossen. "
                                "Installieren Sie nun bitte die Setups für sämtliche VYN-Module, "
                                "um Ihre VYN-Installation auf VYN 2023 zu aktualisieren."));
  Label18 = Heading(tab_final, "Label18", 34, 176, 215, 21,
                    QStringLiteral("Ribbon-Konfiguration wählen"), 16);
  Label17 = Text(tab_final, "Label17", 34, 203, 388, 60,
                 QStringLiteral("In diesem Update wurde die Zusammenstellung der Elemente in der "
                                "Ribbon-Leiste komplett neu entwickelt. Daher kann die bisherige "
                                "Konfiguration Ihrer Ribbon-Leiste leider nicht übernommen "
                                "werden. Wählen Sie bitte aus den folgenden drei Vorlage eine "
                                "für Sie passende aus:"));
  scButton4 =
      Button(tab_final, "scButton4", 34, 288, 191, 35, QStringLiteral("Einsatzzentrale Feuerwehr"));
  scButton5 = Button(tab_final, "scButton5", 34, 329, 191, 35, QStringLiteral("ELW Feuerwehr"));
  scButton6 = Button(tab_final, "scButton6", 34, 370, 191, 35, QStringLiteral("Hilfsorganisation"));
  scButton7 = Button(tab_final, "scButton7", 34, 411, 191, 35, QStringLiteral("Leitstelle"));
  Label21 = Warning(tab_final, "Label21", 250, 292, 344, 113);
  Label21->hide();
  scButton8 = Button(tab_final, "scButton8", 250, 411, 255, 35,
                     QStringLiteral("Abgewiesene Datensätze anzeigen"));
  scButton8->hide();

  // Each label is as high as its text needs at its width, never lower than laid out: the
  // listed heights allow 15 px a line, the built-in face needs 17.
  for (QLabel* label : findChildren<QLabel*>()) {
    const int needed =
        label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed > label->height()) label->resize(label->width(), needed);
  }

  pc->setCurrentWidget(TabStart);
}

const WindowFace& TfrmMigrate::Face() {
  static const WindowFace face = ChooseFace();
  return face;
}

QString TfrmMigrate::AppDirectory() { return QCoreApplication::applicationDirPath() + u'/'; }

QString TfrmMigrate::RejectFilePath() {
  return AppDirectory() + QStringLiteral("Datenumzug_Abgewiesen.log");
}

QString TfrmMigrate::MariaDBPort() {
  const QString port = qEnvironmentVariable("VYN_WIZARD_MARIADB_PORT");
  return port.isEmpty() ? QStringLiteral("3306") : port;
}

void TfrmMigrate::ShowMessage(const QString& text) {
  QMessageBox::information(this, kTitle, text, QMessageBox::Ok);
}

void TfrmMigrate::ShowError(const QString& text) {
  QMessageBox::critical(this, kTitle, text, QMessageBox::Ok);
}

void TfrmMigrate::FocusCurrentPage() {
  QWidget* page = pc->currentWidget();
  QWidget* first = scButton4;
  if (page == TabStart)
    first = Panel_password->isHidden() ? pw1 : pw_root;
  else if (page == tabcreate)
    first = scButton1;
  else if (page == tabmigrate)
    first = edit_fdb_user;
  else if (page == tab_fehler)
    first = scButton3;
  first->setFocus();
}

void TfrmMigrate::ShowExistingPasswordMode() {
  Panel_password->show();
  for (QWidget* covered : std::initializer_list<QWidget*>{Label5, Label4, pw1, pw2})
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

void TfrmMigrate::FormShow() {
  try {
    OpenConnection(kInitialPassword);
  } catch (const std::exception& e) {
    ShowMessage(QStringLiteral("Die Verbindung zu MariaDB konnte nicht hergestellt werden: ") +
                ErrorText(e));
    ShowExistingPasswordMode();
  }
}

void TfrmMigrate::btnnextClick() {
  if (!Panel_password->isHidden()) {
    pw = pw_root->text();
  } else {
    const QString candidate = pw1->text();
    if (candidate.size() < 8) {
      ShowMessage(QStringLiteral("Bitte geben Sie ein Passwort mit mindestens 8 Zeichen an!"));
      return;
    }
    if (candidate != pw2->text()) {
      ShowMessage(QStringLiteral("Bitte geben Sie zweimal das identische Passwort an!"));
      return;
    }
    for (const QChar c : {u'&', u'>', u'<', u'"'}) {
      if (candidate.contains(c)) {
        ShowMessage(QStringLiteral("Die Zeichen &, <, > und \" sind im Passwort nicht zulässig."));
        return;
      }
    }
    pw = candidate;
    if (!con) throw vyndb::DatabaseError("Keine Verbindung zu MariaDB.");
    BusyCursor busy;
    ChangeRootPassword(*con, pw);
  }

  try {
    OpenConnection(pw);
  } catch (const std::exception& e) {
    ShowMessage(QStringLiteral("Die Verbindung zur Datenbank konnte nicht hergestellt werden! ") +
                ErrorText(e));
    ShowExistingPasswordMode();
    return;
  }

  try {
    BusyCursor busy;
    AddRootForAnyHost(*con, pw);
    if (!Panel_password->isHidden())
      ShowMessage(
          QStringLiteral("Es wurde ein Benutzer \"root\" mit dem Zugriffsrecht \"von "
                         "überall (%)\" hinzugefügt.\r\nSollten Sie einen eigenen Benutzer "
                         "für VYN anlegen wollen, passen Sie die Benutzer bitte manuell "
                         "an."));
  } catch (const std::exception&) {
    ShowMessage(
        QStringLiteral("Die Zugriffsrechte für den Benutzer \"root\" konnten nicht "
                       "angepasst werden. Korrigieren Sie diese falls erforderlich bitte "
                       "manuell über HeidiSQL."));
  }
  pc->setCurrentWidget(tabcreate);
}

QStringList TfrmMigrate::ErstanlageArguments() const {
  return QStringList{QStringLiteral("-mdbpass"), pw} + PortArguments();
}

QStringList TfrmMigrate::DatenumzugArguments() const {
  // Each value is one argument exactly as typed; nothing is quoted or trimmed.
  QStringList args = {QStringLiteral("-mdbdb"),   kTargetDatabase,
                      QStringLiteral("-mdbpass"), pw,
                      QStringLiteral("-mdbuser"), QStringLiteral("root")};
  args << PortArguments();
  args << QStringLiteral("-fbdb") << edit_fdb_db->text() << QStringLiteral("-fbuser")
       << edit_fdb_user->text() << QStringLiteral("-fbpass") << edit_fdb_pass->text();
  const QString fbPort = qEnvironmentVariable("VYN_WIZARD_FIREBIRD_PORT");
  if (!fbPort.isEmpty()) args << QStringLiteral("-fbport") << fbPort;
  args << QStringLiteral("-fixstructure") << QStringLiteral("-ignoreerrors")
       << QStringLiteral("-debug");
  if (cb_ownfields->isChecked()) args << QStringLiteral("-fixmissingcolumns");
  return args;
}

QStringList TfrmMigrate::PortArguments() {
  // The tools' own default is 3306; on another port they must use the window's server too.
  const QString port = MariaDBPort();
  if (port == QLatin1String("3306")) return {};
  return {QStringLiteral("-mdbport"), port};
}

void TfrmMigrate::scButton1Click() {
  if (JvCreateDB->running()) throw ToolProcessError("Der Prozess läuft bereits.");
  memoCreate->reset();
  memoCreate->show();
  JvCreateDB->start(AppDirectory() + QStringLiteral("Erstanlage"), ErstanlageArguments());
}

void TfrmMigrate::scButton2Click() {
  if (JvMigrateDB->running()) throw ToolProcessError("Der Prozess läuft bereits.");
  memoMigrate->reset();
  Panel_erstanlage->hide();
  memoMigrate->show();
  JvMigrateDB->start(AppDirectory() + QStringLiteral("Datenumzug"), DatenumzugArguments());
}

void TfrmMigrate::scButton3Click() {
  ShowFile(this, AppDirectory() + QStringLiteral("Datenumzug.log"));
}

void TfrmMigrate::scButton8Click() { ShowFile(this, RejectFilePath()); }

void TfrmMigrate::JvCreateDBTerminate(int exitCode) {
  // The data page follows whatever the outcome; a failure stays readable there until the
  // migration is started.
  const QString last = LastLine(memoCreate->screenText());
  const bool created = exitCode == 0 && last == kCreationDone;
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

void TfrmMigrate::ShowFinalPage(const std::optional<RejectSummary>& rejects) {
  const bool warn = rejects && rejects->anything();
  if (warn)
    Label21->setText(
        QStringLiteral("Achtung: Nicht alle Daten wurden übernommen.\n"
                       "Abgewiesene Datensätze: %1 in %2 Tabellen; Tabellen mit abweichender "
                       "Zeilenzahl: %3.\n"
                       "Die betroffenen Datensätze stehen in der Datei "
                       "\"Datenumzug_Abgewiesen.log\".")
            .arg(rejects->rows)
            .arg(rejects->tables)
            .arg(rejects->countTables));
  Label21->setVisible(warn);
  scButton8->setVisible(warn);
  pc->setCurrentWidget(tab_final);
}

void TfrmMigrate::JvMigrateDBTerminate(int exitCode) {
  if (exitCode != 0) {
    ShowErrorPage();
    return;
  }
  {
    BusyCursor busy;
    if (!con) throw vyndb::DatabaseError("Keine Verbindung zu MariaDB.");
    con->close();
    con->params().push_back("Database=" + kTargetDatabase.toStdString());
    con->open();
    con->execSQL("UPDATE OPTIONEN SET WERT='2022.00.00' WHERE NAME='DBVERSION'");
  }
  SetRibbon(QStringLiteral("feuerwehr_fez"));
  ShowFinalPage(ReadRejectSummary(RejectFilePath()));
  writeInis();
}

void TfrmMigrate::SetRibbon(const QString& vorlage) {
  const QString xml = LoadResourceText(vorlage);
  BusyCursor busy;
  if (!con) throw vyndb::DatabaseError("Keine Verbindung zu MariaDB.");
  con->execSQL("DELETE FROM XMLCORE WHERE BEZEICHNUNG = 'STANDARD'");
  auto insert = con->createQuery("INSERT INTO XMLCORE (BEZEICHNUNG,XML) VALUES ('STANDARD',:xml)");
  insert->param("xml").setText(xml.toStdString());
  insert->execute();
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
  UpdateModuleConfigs(pw, {.written = [this](const QString& text) { ShowMessage(text); },
                           .unknownDirectory = [this](const QString& text) { ShowError(text); }});
}
