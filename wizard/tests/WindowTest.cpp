// The window without a database server: layout and texts, the start page's checks, keyboard
// focus, the tools' arguments and what the creation and the final page show.
#include <QFontInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "LayoutCheck.h"
#include "QtTexts.h"
#include "Ribbon.h"
#include "RunNames.h"
#include "RunSummaryFile.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "Theme.h"
#include "contract/RunSummary.h"

namespace {

// Pixels whose colour differs clearly (not by a shade) between two images of the same size.
int ClearlyChangedPixels(const QImage& first, const QImage& second) {
  // Walks the size of the first image only, so the caller must pass two images of the same size,
  // as buttonFocusIsVisible checks before calling.
  int changed = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) {
      const QColor a = first.pixelColor(x, y), b = second.pixelColor(x, y);
      // The sum of the three channel differences must exceed 150: black against white gives 765
      // and counts, while a shift of 40 in each channel gives 120 and does not.
      if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
              std::abs(a.blue() - b.blue()) >
          150)
        ++changed;
    }
  return changed;
}

// Takes the theme away again at the end of a test that applied it.
struct Unstyle {
  Unstyle() = default;
  Unstyle(const Unstyle&) = delete;
  Unstyle& operator=(const Unstyle&) = delete;
  // Clears the application's style sheet, so tests that run later in the same process start
  // without the theme; copying is deleted so only one object clears it.
  ~Unstyle() { qApp->setStyleSheet(QString()); }
};

// No text below `texts` is cut off and no two controls of the window cover each other.
void VerifyLayout(const QWidget& window, const QWidget& texts) {
  // Clipped texts are looked for only below `texts`, such as one page, while overlaps are looked
  // for in the whole window.
  const QStringList clipped = ClippedTexts(&texts);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
  const QStringList overlapping = OverlappingControls(&window);
  QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT
 private slots:
  void windowLayout_data();
  void windowLayout();
  void windowPagesAndPresets();
  void windowTextsFit();
  void withoutRootNothingChanges();
  void toolArguments_data();
  void toolArguments();
  void sourceReadBackFromTheCall_data();
  void sourceReadBackFromTheCall();
  void toolRunsAreInThePurgeList();
  void passwordChecks_data();
  void passwordChecks();
  void windowKeepsItsSize();
  void returnPressesTheDefaultButton_data();
  void returnPressesTheDefaultButton();
  void focusFollowsPasswordMode();
  void focusOnEachPage();
  void buttonFocusIsVisible();
  void disabledButtonLooksDisabled();
  void qtButtonsInGerman();
  void creationOutcomeOnDataPage_data();
  void creationOutcomeOnDataPage();
  void finalPageRejectWarning_data();
  void finalPageRejectWarning();
  void finalPageProofVerdict_data();
  void finalPageProofVerdict();
  void ribbonButtonsChooseTheirTemplates_data();
  void ribbonButtonsChooseTheirTemplates();
  void checkPredictionsFitDataPage();
};

void WindowTest::windowLayout_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  // Expected position and size of one control in pixels, and its text; a null text leaves the text
  // unchecked.
  struct Row {
    const char* name;
    int l, t, w, h;
    const char* text;
  };
  const Row rows[] = {
      {"rufnamelabel", 26, 16, 293, 30, "Willkommen bei der Migration"},
      {"Label5", 26, 176, 234, 30, "Passwort für User \"root\""},
      {"pw1", 26, 266, 191, 21, "Passwort"},
      {"pw2", 26, 293, 191, 21, "Passwort wiederholen"},
      {"Label24", 26, 124, 515, 45, nullptr},
      {"Label25", 232, 266, 300, 48,
       "Mindestens 8 Zeichen; die Zeichen &, <, > und \" sind nicht zulässig."},
      {"Panel_password", 3, 176, 535, 147, nullptr},
      {"Label2", 26, 8, 234, 30, "Passwort für User \"root\""},
      {"Label3", 26, 44, 381, 30,
       "Bitte geben Sie das bereits vorhandene Passwort für den Benutzer \"root\" in MariaDB an."},
      {"pw_root", 26, 80, 191, 21, "Passwort"},
      {"btnnext", 26, 384, 159, 35, "&Fortfahren"},
      {"Label7", 34, 24, 241, 30, "Neue Datenbank anlegen"},
      {"scButton1", 34, 232, 151, 35, "&Fortfahren"},
      {"Label8", 18, 16, 184, 30, "Daten übernehmen"},
      {"Label10", 32, 128, 76, 15, "Benutzername"},
      {"edit_fdb_user", 144, 120, 121, 23, "SYSDBA"},
      {"Label11", 32, 157, 47, 15, "Passwort"},
      {"edit_fdb_pass", 144, 149, 121, 23, "Passwort"},
      {"Label12", 32, 186, 84, 15, "Pfad Datenbank"},
      {"edit_fdb_db", 144, 178, 281, 23, "/opt/VYN/Server/VYN.fdb"},
      {"cb_ownfields", 18, 240, 375, 17,
       "Eigene selbst ergänzte Felder aus Firebird-Datenbank übernehmen"},
      {"Label19", 18, 264, 455, 15,
       "Hinweis: Selbst erstellte Tabellen werden grundsätzlich nicht in MariaDB übernommen."},
      {"scButton2", 18, 320, 151, 35, "&Fortfahren"},
      {"Label13", 26, 24, 231, 30, "Fehler bei der Migration"},
      {"scButton3", 26, 328, 167, 35, "Log der Migration öffnen"},
      {"Label15", 34, 32, 480, 30, "Migration erfolgreich abgeschlossen"},
      {"Label18", 34, 176, 215, 21, "Ribbon-Konfiguration wählen"},
      {"Label17", 34, 203, 388, 60, nullptr},
      {"scButton4", 34, 288, 191, 35, "Einsatzzentrale Feuerwehr"},
      {"scButton5", 34, 329, 191, 35, "ELW Feuerwehr"},
      {"scButton6", 34, 370, 191, 35, "Hilfsorganisation"},
      {"scButton7", 34, 411, 191, 35, "Leitstelle"},
  };
  // The row's name is also the object name that windowLayout looks up.
  for (const Row& r : rows)
    QTest::newRow(r.name) << QString::fromLatin1(r.name) << QRect(r.l, r.t, r.w, r.h)
                          << (r.text ? QString::fromUtf8(r.text) : QString());
}

void WindowTest::windowLayout() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  TestWindow w;
  // findChild searches the whole tree of children by object name, so a control on any page is
  // found.
  auto* widget = w.findChild<QWidget*>(name);
  QVERIFY2(widget, qPrintable(name));
  // Labels are checked by top-left corner and width exactly but by height only as a minimum, since
  // a longer text may add lines.
  if (auto* l = qobject_cast<QLabel*>(widget)) {
    // A label grows downwards when its text needs more lines than laid out.
    QCOMPARE(widget->geometry().topLeft(), geometry.topLeft());
    QCOMPARE(widget->width(), geometry.width());
    QVERIFY(widget->height() >= geometry.height());
    if (!text.isEmpty()) QCOMPARE(l->text(), text);
    return;
  }
  // Every control that is no label must sit exactly at its laid-out rectangle.
  QCOMPARE(widget->geometry(), geometry);
  if (text.isEmpty()) return;
  if (auto* b = qobject_cast<QAbstractButton*>(widget))
    QCOMPARE(b->text(), text);
  else if (auto* e = qobject_cast<QLineEdit*>(widget)) {
    // Password fields carry their text as placeholder and are masked.
    if (e->echoMode() == QLineEdit::Password) {
      // The field itself must stay empty, so the expected text never stands in it as a typed
      // password.
      QCOMPARE(e->placeholderText(), text);
      QVERIFY(e->text().isEmpty());
    } else {
      QCOMPARE(e->text(), text);
    }
  }
}

void WindowTest::windowPagesAndPresets() {
  TestWindow w;
  QCOMPARE(w.windowTitle(), QStringLiteral("Assistent Migration"));
  // 611 by 506 pixels, the same size that windowKeepsItsSize expects as both minimum and maximum.
  QCOMPARE(w.size(), QSize(611, 506));
  const auto* pc = Named<QStackedWidget>(w, "pc");
  // The pages must sit in the stack in exactly the order of the names below.
  QCOMPARE(pc->count(), 5);
  const QStringList pages = {"TabStart", "tabcreate", "tabmigrate", "tab_fehler", "tab_final"};
  for (int i = 0; i < 5; ++i) QCOMPARE(pc->widget(i)->objectName(), pages[i]);
  // The window opens on the start page, not yet asking for an existing root password, with the
  // own-fields box unchecked.
  QCOMPARE(w.currentPage(), w.startPage());
  QVERIFY(!w.startPage()->asksExistingPassword());
  QVERIFY(!w.dataPage()->cb_ownfields()->isChecked());
  // No password field shows what is typed, and none holds a password to begin with.
  for (const QLineEdit* field : {w.startPage()->pw1(), w.startPage()->pw2(),
                                 w.startPage()->pw_root(), w.dataPage()->edit_fdb_pass()}) {
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QVERIFY(field->text().isEmpty());
  }
  // Label1 is not among the rows of windowLayout; here only its font is checked.
  const auto *rufnamelabel = Named<QLabel>(w, "rufnamelabel"), *Label1 = Named<QLabel>(w, "Label1");
  // Pixel sizes 21, 16 and 12 set the welcome title, the ribbon heading and plain text apart.
  QCOMPARE(rufnamelabel->font().pixelSize(), 21);
  QCOMPARE(Named<QLabel>(w, "Label18")->font().pixelSize(), 16);
  QCOMPARE(Label1->font().pixelSize(), 12);
  QCOMPARE(rufnamelabel->palette().color(QPalette::WindowText), QColor(42, 42, 42));
  QCOMPARE(w.startPage()->pw1()->placeholderText(), QStringLiteral("Passwort"));
}

// With the theme applied, every text uses the chosen face and fits its control at the laid-out
// width, and no control covers another.
void WindowTest::windowTextsFit() {
  // ApplyVynStyle reports success as a bool; the Unstyle object is made right after it, so the
  // theme is removed again even when a later check ends the test early.
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  TestWindow w;
  // Polishing applies the style sheet's fonts before they are read.
  w.ensurePolished();
  const QString family = ChosenFace().family;
  // QFontInfo reports the face actually used, so a font that fell back to another family fails the
  // comparison.
  for (const QWidget* widget : std::initializer_list<const QWidget*>{
           Named(w, "rufnamelabel"), Named(w, "Label18"), Named(w, "Label1"), Named(w, "Label10"),
           w.startPage()->btnnext(), w.dataPage()->cb_ownfields(), w.startPage()->pw1()})
    QCOMPARE(QFontInfo(widget->font()).family(), family);
  QCOMPARE(Named(w, "rufnamelabel")->font().weight(), QFont::DemiBold);
  QCOMPARE(Named(w, "Label1")->font().weight(), QFont::Normal);
  VerifyLayout(w, w);
  // Each account of root's way in fits above the password fields.
  for (const RootAccess access :
       {RootAccess::NotAdministrator, RootAccess::InitialPassword, RootAccess::SocketOnly,
        RootAccess::SocketAndPassword, RootAccess::ExistingPassword}) {
    // Each way of root access puts its own text on the start page, so the layout is checked again
    // after each one.
    w.startPage()->ShowRootAccess(access);
    VerifyLayout(w, w);
  }
}

// Without root rights the start page says how to start the wizard; no connection is opened
// and the page's controls cannot be used.
void WindowTest::withoutRootNothingChanges() {
  struct WithoutRoot : TestWindow {
    // Overriding Administrator to return false makes the window behave as if started without root
    // rights.
    bool Administrator() const override { return false; }
  } w;
  w.show();
  // QTRY polls because the text may be set after show() returns.
  QTRY_VERIFY(w.startPage()->rootAccessText().contains(QStringLiteral("pkexec Umzugsassistent")));
  QVERIFY(w.connection() == nullptr);
  // Neither list may hold an entry: the page text is the only way this case is reported.
  QVERIFY(w.messages.isEmpty() && w.errors.isEmpty());
  for (const QWidget* control : std::initializer_list<const QWidget*>{
           w.startPage()->btnnext(), w.startPage()->pw1(), w.startPage()->pw2()})
    QVERIFY(!control->isEnabled());
  QCOMPARE(w.currentPage(), w.startPage());
}

void WindowTest::toolArguments_data() {
  QTest::addColumn<QByteArray>("port");
  QTest::addColumn<QStringList>("portArgs");
  // With the variable unset no port switch is passed; an explicit 3306 also yields none.
  QTest::newRow("default port: the tools' own default") << QByteArray() << QStringList();
  QTest::newRow("3306 given") << QByteArray("3306") << QStringList();
  QTest::newRow("other port passed on") << QByteArray("3307") << QStringList{"-mdbport", "3307"};
}

// The data page's presets, checked box last, and the port only where the tools would miss it.
void WindowTest::toolArguments() {
  QFETCH(QByteArray, port);
  QFETCH(QStringList, portArgs);
  // The port comes from the environment, set or unset per row before the window is made.
  if (port.isEmpty())
    qunsetenv("VYN_WIZARD_MARIADB_PORT");
  else
    qputenv("VYN_WIZARD_MARIADB_PORT", port);
  // The destructor unsets the variable at the end of the test, even after a failing check, so
  // later rows and tests start without it.
  struct Unset {
    ~Unset() { qunsetenv("VYN_WIZARD_MARIADB_PORT"); }
  } unset;
  TestWindow w;
  QCOMPARE(w.ErstanlageArguments().arguments, portArgs);
  // The password reaches the tool as an environment entry, not as an argument; nothing has been
  // typed, so its value is empty.
  QCOMPARE(w.ErstanlageArguments().environment, QStringList{"VYN_MDBPASS="});
  // Port switches sit between the MariaDB user and the Firebird database, and the -fbdb and
  // -fbuser values are the data page's presets.
  QStringList expected =
      QStringList{"-mdbdb", "VOVud", "-mdbuser", "root"} + portArgs +
      QStringList{"-fbdb",         "/opt/VYN/Server/VYN.fdb", "-fbuser", "SYSDBA",
                  "-fixstructure", "-ignoreerrors",           "-debug"};
  QCOMPARE(w.DatenumzugArguments().arguments, expected);
  QCOMPARE(w.DatenumzugArguments().environment, (QStringList{"VYN_MDBPASS=", "VYN_FBPASS="}));
  w.dataPage()->cb_ownfields()->setChecked(true);
  // QStringList's << appends to expected itself, so from here on expected ends with
  // -fixmissingcolumns, and the proof below is compared with -fixmissingcolumns followed by
  // -verify.
  QCOMPARE(w.DatenumzugArguments().arguments, expected << "-fixmissingcolumns");
  // The proof gets the copy's switches, entries and passwords.
  const ToolCall proof = ProofCall(w.DatenumzugArguments());
  QCOMPARE(proof.arguments, expected << "-verify");
  // Both environment entries of the copy pass on to the proof unchanged.
  QCOMPARE(proof.environment, w.DatenumzugArguments().environment);
}

void WindowTest::sourceReadBackFromTheCall_data() {
  QTest::addColumn<QString>("database");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("password");
  QTest::addColumn<bool>("ownFields");
  QTest::newRow("plain") << "/opt/VYN/Server/VYN.fdb"
                         << "SYSDBA"
                         << "geheim" << false;
  // Entries that equal switch names or look like an environment entry must come back as the data
  // they are, not be taken for what they resemble.
  QTest::newRow("entries that look like switches") << "-fixmissingcolumns"
                                                   << "-fbdb"
                                                   << "VYN_FBPASS=x" << true;
  // Empty entries must come back empty too, with the checked box still read as checked.
  QTest::newRow("empty entries") << ""
                                 << ""
                                 << "" << true;
}

// A restarted wizard shows the data page's entries of the recorded copy: read back from its
// call, they are exactly what was typed.
void WindowTest::sourceReadBackFromTheCall() {
  QFETCH(QString, database);
  QFETCH(QString, user);
  QFETCH(QString, password);
  QFETCH(bool, ownFields);
  const FirebirdSource typed{
      .database = database, .user = user, .password = password, .ownFields = ownFields};
  // The call is built from a root password and the typed source and then read back; only the
  // Firebird part is compared.
  const FirebirdSource read = SourceOfCall(DatenumzugCall(QStringLiteral("root pw"), typed));
  QCOMPARE(read.database, database);
  QCOMPARE(read.user, user);
  QCOMPARE(read.password, password);
  QCOMPARE(read.ownFields, ownFields);
}

// Every tool run of the window leaves its files under a name of the list from which the
// package's purge is made, and every name of that list is a run of the window.
void WindowTest::toolRunsAreInThePurgeList() {
  TestWindow w;
  QStringList runs;
  // Each ToolProcess child of the window is one tool run.
  for (const ToolProcess* tool : w.findChildren<ToolProcess*>()) {
    const RunFiles& files = tool->files();
    // The record path ends in kRecord; cutting that many characters off leaves the run's base
    // path, to which every suffix is added.
    const QString run = files.record.chopped(qsizetype(qstrlen(runnames::kRecord)));
    QStringList expected;
    for (const char* suffix : runnames::kFileSuffixes) expected << run + QLatin1String(suffix);
    // all() must list the files in the order of kFileSuffixes.
    QCOMPARE(files.all(), expected);
    for (const QString& file : {files.record, files.output, files.exitCode, files.call})
      QVERIFY2(expected.contains(file), qPrintable(file));
    // QFileInfo::path() has no trailing slash, so one is added before comparing with AppDirectory,
    // which is expected to end with one.
    QCOMPARE(QFileInfo(run).path() + u'/', TfrmMigrate::AppDirectory());
    runs << QFileInfo(run).fileName();
  }
  QStringList listed;
  for (const char* run : runnames::kAll) listed << QLatin1String(run);
  // Both lists are sorted before comparing, so order does not matter, but a run missing from
  // either list or present twice makes them differ.
  runs.sort();
  listed.sort();
  QCOMPARE(runs, listed);
}

void WindowTest::passwordChecks_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("message");
  // The rows below fix the order of the checks: length first, then repetition, then forbidden
  // characters.
  const QString tooShort =
      QStringLiteral("Bitte geben Sie ein Passwort mit mindestens 8 Zeichen an!");
  const QString differ = QStringLiteral("Bitte geben Sie zweimal das identische Passwort an!");
  const QString chars =
      QStringLiteral("Die Zeichen &, <, > und \" sind im Passwort nicht zulässig.");
  // Seven characters are refused, so eight is the least accepted.
  QTest::newRow("7 chars") << "abcdefg"
                           << "abcdefg" << tooShort;
  QTest::newRow("empty") << ""
                         << "" << tooShort;
  // Both entries are too short and differ, and the message is the one about length.
  QTest::newRow("short checked before repetition") << "abc"
                                                   << "xyz" << tooShort;
  // The repetition is compared with case, so Abcdefgh and abcdefgh count as different.
  QTest::newRow("case differs") << "Abcdefgh"
                                << "abcdefgh" << differ;
  // Both contain a forbidden character but differ, and the message is the one about repetition.
  QTest::newRow("repetition checked before chars") << "abcdefg&"
                                                   << "abcdefg>" << differ;
  QTest::newRow("ampersand") << "abcdefg&"
                             << "abcdefg&" << chars;
  QTest::newRow("greater") << "abc>defg"
                           << "abc>defg" << chars;
  QTest::newRow("less") << "<abcdefg"
                        << "<abcdefg" << chars;
  QTest::newRow("double quote") << "abcd\"efg"
                                << "abcd\"efg" << chars;
}

void WindowTest::passwordChecks() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QString, message);
  TestWindow w;
  w.startPage()->pw1()->setText(first);
  w.startPage()->pw2()->setText(second);
  // btnnextClick runs what the button does; each row must record exactly one message, store no
  // password and stay on the start page.
  w.btnnextClick();
  QCOMPARE(w.messages, QStringList{message});
  QVERIFY(w.password().isEmpty());
  QCOMPARE(w.currentPage(), w.startPage());
  QVERIFY(!w.startPage()->asksExistingPassword());
}

void WindowTest::windowKeepsItsSize() {
  TestWindow w;
  // Minimum and maximum are equal, so the window cannot be resized.
  QCOMPARE(w.minimumSize(), QSize(611, 506));
  QCOMPARE(w.maximumSize(), QSize(611, 506));
}

void WindowTest::returnPressesTheDefaultButton_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("button");
  QTest::newRow("new password") << "pw1"
                                << "btnnext";
  QTest::newRow("repetition") << "pw2"
                              << "btnnext";
  QTest::newRow("existing password") << "pw_root"
                                     << "btnnext";
  QTest::newRow("Firebird password") << "edit_fdb_pass"
                                     << "scButton2";
}

// Return in a password field goes on from its page as the page's button would.
void WindowTest::returnPressesTheDefaultButton() {
  QFETCH(QString, field);
  QFETCH(QString, button);
  UnprobedWindow w;
  w.show();
  // Key events reach the field only once the window is active.
  QVERIFY(QTest::qWaitForWindowActive(&w));
  auto* edit = w.findChild<QLineEdit*>(field);
  auto* target = w.findChild<QPushButton*>(button);
  QVERIFY(edit && target);
  // pw_root is used only in existing-password mode, so the page switches to it before that row.
  if (field == QLatin1String("pw_root")) w.startPage()->ShowExistingPasswordMode();
  // The page holding the field is shown, because a field on a hidden page cannot take the keys.
  w.setCurrentPage(w.dataPage()->isAncestorOf(edit) ? static_cast<QWidget*>(w.dataPage())
                                                    : w.startPage());
  // The handler of the button stays out of this test: only the press counts.
  target->disconnect(&w);
  QSignalSpy clicked(target, &QPushButton::clicked);
  edit->setFocus();
  // Typing ordinary characters must not press the button; only Return does.
  QTest::keyClicks(edit, "kurz");
  QCOMPARE(clicked.count(), 0);
  QTest::keyClick(edit, Qt::Key_Return);
  // QTRY polls, as the press may be delivered after keyClick returns.
  QTRY_COMPARE(clicked.count(), 1);
}

// The probe fails (no server listens on port 1) while pw1 holds the focus: from then on what
// the administrator types reaches pw_root, and Tab passes only the controls that can be seen.
void WindowTest::focusFollowsPasswordMode() {
  // ScopedEnv sets the port for this test only; nothing listens on port 1, so the probe fails.
  ScopedEnv port("VYN_WIZARD_MARIADB_PORT", "1");
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // pw1 holds the focus once the window is shown, before FormShow runs.
  QCOMPARE(QApplication::focusWidget(), w.startPage()->pw1());
  QTest::keyClicks(QApplication::focusWidget(), "neu");
  QCOMPARE(w.startPage()->pw1()->text(), QStringLiteral("neu"));
  // FormShow runs the probe; its failure switches the start page to existing-password mode.
  w.FormShow();
  // The page states the case; asking for the existing password is no message box.
  QVERIFY(w.messages.isEmpty());
  QVERIFY(w.startPage()->asksExistingPassword());
  QCOMPARE(QApplication::focusWidget(), w.startPage()->pw_root());
  QTest::keyClicks(QApplication::focusWidget(), "Vorhanden1");
  QCOMPARE(w.startPage()->pw_root()->text(), QStringLiteral("Vorhanden1"));
  // The switch moves the focus but leaves what was typed in pw1 as it was.
  QCOMPARE(w.startPage()->pw1()->text(), QStringLiteral("neu"));
  for (QWidget* covered : {w.startPage()->pw1(), w.startPage()->pw2()})
    QVERIFY(!covered->isVisible());
  // Only two controls take the focus now, so Tab goes from pw_root to btnnext and back.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), w.startPage()->btnnext());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), w.startPage()->pw_root());
}

void WindowTest::focusOnEachPage() {
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // For each page, the control expected to get the focus when that page is shown.
  const QList<QPair<QWidget*, QWidget*>> pages = {{w.creationPage(), w.creationPage()->scButton1()},
                                                  {w.dataPage(), w.dataPage()->edit_fdb_user()},
                                                  {w.errorPage(), w.errorPage()->scButton3()},
                                                  {w.finalPage(), w.finalPage()->scButton4()}};
  for (const auto& [page, first] : pages) {
    w.setCurrentPage(page);
    QCOMPARE(QApplication::focusWidget(), first);
  }
  // Tab goes round the controls of the page shown, never into a hidden page.
  w.setCurrentPage(w.creationPage());
  // Four Tab presses, after each of which the focus must still be on a child of the creation page.
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.creationPage()->isAncestorOf(QApplication::focusWidget()));
  }
}

// With the theme, a button with the keyboard focus looks different from one without.
void WindowTest::buttonFocusIsVisible() {
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  w.setCurrentPage(w.creationPage());
  w.creationPage()->scButton1()->setFocus();
  QTRY_VERIFY(w.creationPage()->scButton1()->hasFocus());
  const QImage focused = w.creationPage()->scButton1()->grab().toImage();
  // The focus moves to a control of another page so the button loses it.
  w.dataPage()->edit_fdb_user()->setFocus();  // elsewhere
  w.setCurrentPage(w.creationPage());
  // Showing the creation page again may give scButton1 the focus, as focusOnEachPage expects, so
  // it is cleared explicitly.
  w.creationPage()->scButton1()->clearFocus();
  QTRY_VERIFY(!w.creationPage()->scButton1()->hasFocus());
  const QImage plain = w.creationPage()->scButton1()->grab().toImage();
  QCOMPARE(focused.size(), plain.size());
  // At least a frame's worth of pixels changes clearly, not a shade of the same blue.
  const int changed = ClearlyChangedPixels(focused, plain);
  // For scButton1, laid out 151 by 35 pixels, at least 186 pixels must change clearly.
  QVERIFY2(changed >= plain.width() + plain.height(), qPrintable(QString::number(changed)));
}

// With the theme, a button that cannot be pressed does not look like one that can: its face
// changes, not a shade of it.
void WindowTest::disabledButtonLooksDisabled() {
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // The focus on pw1 keeps it off btnnext, so the two images differ only in the enabled state.
  w.startPage()->pw1()->setFocus();
  const QImage enabled = w.startPage()->btnnext()->grab().toImage();
  w.startPage()->btnnext()->setEnabled(false);
  const QImage disabled = w.startPage()->btnnext()->grab().toImage();
  const int changed = ClearlyChangedPixels(enabled, disabled);
  // For btnnext, laid out 159 by 35 pixels, that is at least 2782 of its 5565 pixels, the integer
  // division rounding down.
  QVERIFY2(changed >= enabled.width() * enabled.height() / 2, qPrintable(QString::number(changed)));
}

// Qt's own buttons speak German, as the rest of the window does.
void WindowTest::qtButtonsInGerman() {
  // Returns whether the German texts were installed for the application.
  QVERIFY(InstallGermanQtTexts(*qApp));
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // The & marks the access key of the button.
  QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
  QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
  QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void WindowTest::creationOutcomeOnDataPage_data() {
  QTest::addColumn<QByteArray>("output");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("shown");  // empty: nothing shown
  // Progress lines shared by several rows, each ended by CR LF.
  const QByteArray progress =
      "Erzeuge Datenbank...\r\nErzeuge Tabellen...\r\nErzeuge Trigger...\r\n";
  // Exit code 0: nothing is shown, whatever the last line says.
  QTest::newRow("created") << progress + "F\xc3\xbcge Grunddaten ein\r\n" << 0 << QString();
  // On failure the last line of the output is shown.
  QTest::newRow("database exists")
      << QByteArray(
             "Erzeuge Datenbank...\r\nEMariaDBError: Can't create database 'VOVud'; "
             "database exists\r\n")
      << 1 << "EMariaDBError: Can't create database 'VOVud'; database exists";
  QTest::newRow("script failed after progress")
      << progress + "EMariaDBError: Table 'X' already exists\r\n"
      << 1 << "EMariaDBError: Table 'X' already exists";
  // Erstanlage is judged by its exit code alone, never by its sentences.
  QTest::newRow("exit code 0 after other lines") << progress + "Fertig\r\n" << 0 << QString();
  // A failing exit code shows the last line even when that line reads like success.
  QTest::newRow("all lines but a failing exit code") << progress + "F\xc3\xbcge Grunddaten ein\r\n"
                                                     << 1 << "Füge Grunddaten ein";
  // With no output at all the text falls back to a line naming the exit code, here 139.
  QTest::newRow("no output") << QByteArray() << 139 << "(keine Ausgabe, Exit-Code 139)";
}

void WindowTest::creationOutcomeOnDataPage() {
  QFETCH(QByteArray, output);
  QFETCH(int, exitCode);
  QFETCH(QString, shown);
  TestWindow w;
  w.setCurrentPage(w.creationPage());
  // The output reaches only the creation page's console, so the shown line must be taken from what
  // arrived there.
  w.creationPage()->console()->appendOutput(output);
  // Every row, success or failure, must lead to the data page without a message box.
  w.JvCreateDBTerminate(exitCode);
  QCOMPARE(w.currentPage(), w.dataPage());
  QVERIFY(w.messages.isEmpty());
  // The panel with the outcome is hidden exactly when nothing is to be shown.
  QCOMPARE(w.dataPage()->Panel_erstanlage()->isHidden(), shown.isEmpty());
  if (shown.isEmpty()) return;
  const QString text = w.dataPage()->Label20()->text();
  QVERIFY2(text.contains(shown), qPrintable(text));
  // Every shown failure also carries the statement that drops the database VOVud.
  QVERIFY2(text.contains("DROP DATABASE VOVud;"), qPrintable(text));
  // Starting the migration puts its output in the panel's place.
  w.dataPage()->console()->hide();
  // With the console hidden the panel takes its place, and it must not cover the data page's
  // button.
  QVERIFY(!w.dataPage()->Panel_erstanlage()->geometry().intersects(
      w.dataPage()->scButton2()->geometry()));
}

void WindowTest::finalPageRejectWarning_data() {
  // The copy's counts: refused rows, their tables, tables whose count differs, columns left
  // behind, changed values, their columns, replaced keys; none: no summary.
  QTest::addColumn<QList<qint64>>("counts");
  QTest::addColumn<QString>("warning");  // empty: no warning
  // All counts zero: no warning and no button.
  QTest::newRow("nothing refused") << QList<qint64>{0, 0, 0, 0, 0, 0, 0} << QString();
  // Refused rows give their count and their table count, and the differing-count sentence follows
  // even at 0.
  QTest::newRow("refused rows") << QList<qint64>{17, 3, 0, 0, 0, 0, 0}
                                << "Abgewiesene Datensätze: 17 in 3 Tabellen; Tabellen mit "
                                   "abweichender Zeilenzahl: 0.";
  // With nothing refused, only the differing-count sentence remains.
  QTest::newRow("only counts differ")
      << QList<qint64>{0, 0, 2, 0, 0, 0, 0} << "Tabellen mit abweichender Zeilenzahl: 2.";
  // Refused rows and differing counts are both zero here, so only the sentences on columns,
  // changed values and keys are expected; the check is a contains.
  QTest::newRow("values changed, columns left behind") << QList<qint64>{0, 0, 0, 10, 12, 2, 1}
                                                       << "Nicht übernommene Spalten: 10; vom "
                                                          "Zieltyp geänderte Werte: 12; neu "
                                                          "vergebene Schlüssel: 1.";
  // An empty list leaves rejects empty, as when no summary was found.
  QTest::newRow("no summary") << QList<qint64>{} << QString();
}

// The final page with and without refused rows after a passed proof, laid out with the theme:
// the warning and its button fit and cover nothing.
void WindowTest::finalPageRejectWarning() {
  QFETCH(QList<qint64>, counts);
  QFETCH(QString, warning);
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  std::optional<RejectSummary> rejects;
  // The seven counts go into RejectSummary's fields in the order of the column's comment.
  if (!counts.isEmpty())
    rejects =
        RejectSummary{counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6]};
  TestWindow w;
  ProofOutcome passed;
  // The proof passed in every row, so headline and warning depend on the counts alone.
  passed.kind = ProofOutcome::Passed;
  w.ShowFinalPage(rejects, passed);
  QCOMPARE(w.currentPage(), w.finalPage());
  // The warning and its button are hidden together, exactly when no warning is expected.
  QCOMPARE(w.finalPage()->Label21()->isHidden(), warning.isEmpty());
  QCOMPARE(w.finalPage()->scButton8()->isHidden(), warning.isEmpty());
  // The four ribbon buttons stay visible whether or not there is a warning.
  for (QWidget* ribbon : {w.finalPage()->scButton4(), w.finalPage()->scButton5(),
                          w.finalPage()->scButton6(), w.finalPage()->scButton7()})
    QVERIFY(!ribbon->isHidden());
  if (!warning.isEmpty())
    QVERIFY2(w.finalPage()->Label21()->text().contains(warning),
             qPrintable(w.finalPage()->Label21()->text()));
  // The headline tells whether everything arrived as it was.
  QCOMPARE(w.finalPage()->Label15()->text(),
           warning.isEmpty() ? QStringLiteral("Migration erfolgreich abgeschlossen")
                             : QStringLiteral("Migration mit Abweichungen abgeschlossen"));
  // Polished so the theme's fonts are in place before the layout is measured.
  w.ensurePolished();
  VerifyLayout(w, *w.finalPage());
}

void WindowTest::finalPageProofVerdict_data() {
  QTest::addColumn<int>("kind");            // ProofOutcome::Kind; Failed stands for a judged run
  QTest::addColumn<int>("exitCode");        // of the judged run
  QTest::addColumn<QByteArray>("summary");  // the proof's summary; empty: none
  QTest::addColumn<bool>("rejects");        // the copy refused rows
  QTest::addColumn<QString>("headline");
  QTest::addColumn<QString>("verdict");
  QTest::addColumn<bool>("button");
  // Rows of this kind go through ProofOutcome::Judge in the test, with their exit code, summary
  // and a last line.
  const int judged = ProofOutcome::Failed;
  const auto proofSummary = [](TRunKind run, bool passed, qint64 rows, qint64 values,
                               qint64 differences) {
    TRunSummary summary;
    summary.SetText(summary_key::kRun, RunName(run));
    summary.SetFlag(summary_key::kPassed, passed);
    summary.SetNumber(summary_key::kRowsCompared, rows);
    summary.SetNumber(summary_key::kValuesCompared, values);
    summary.SetNumber(summary_key::kDifferences, differences);
    return QByteArray::fromStdString(summary.Json());
  };
  // One row and one value compared, so the verdict uses the singular forms.
  const QByteArray passed = proofSummary(TRunKind::Proof, true, 1, 1, 0);
  const QByteArray differs = proofSummary(TRunKind::Proof, false, 300, 4000, 1);
  const QString ok = QStringLiteral("Migration erfolgreich abgeschlossen"),
                different = QStringLiteral("Migration mit Abweichungen abgeschlossen"),
                unproven = QStringLiteral("Migration ohne Nachweis abgeschlossen");
  QTest::newRow("passed") << judged << 0 << passed << false << ok
                          << "Nachweis bestanden: 1 Zeile, 1 Wert verglichen" << false;
  // The proof passed, but the copy refused rows, so the headline reports differences while the
  // verdict stays passed and no report button is shown.
  QTest::newRow("passed, but rows refused by the copy")
      << judged << 0 << passed << true << different
      << "Nachweis bestanden: 1 Zeile, 1 Wert verglichen" << false;
  QTest::newRow("differences") << judged << 1 << differs << false << different
                               << "Nachweis mit Abweichungen: 1 Abweichung (300 Zeilen, 4000 "
                                  "Werte verglichen)"
                               << true;
  // The summary's differences decide even though the exit code is 0.
  QTest::newRow("differences, exit code 0")
      << judged << 0 << differs << false << different
      << "Nachweis mit Abweichungen: 1 Abweichung (300 Zeilen, 4000 Werte verglichen)" << true;
  // A passing summary with exit code 1 does not count; the verdict names the exit code and the
  // last line.
  QTest::newRow("passing verdict, exit code 1")
      << judged << 1 << passed << false << unproven
      << "Nachweis nicht geführt (Exit-Code 1): Abbruch: Verbindung verloren" << true;
  // A summary of the check rather than of a proof is not taken as a verdict.
  QTest::newRow("another run's summary")
      << judged << 0 << proofSummary(TRunKind::Check, true, 1, 1, 0) << false << unproven
      << "Nachweis nicht geführt (Exit-Code 0): Abbruch: Verbindung verloren" << true;
  QTest::newRow("no summary") << judged << 0 << QByteArray() << false << unproven
                              << "Nachweis nicht geführt (Exit-Code 0): Abbruch: Verbindung "
                                 "verloren"
                              << true;
  // A cancelled proof shows no report button.
  QTest::newRow("cancelled") << int(ProofOutcome::Cancelled) << 0 << QByteArray() << false
                             << unproven << "Nachweis abgebrochen: Die Daten sind nicht verglichen."
                             << false;
  // For a proof that never ran, the verdict names the last line set in the test and then how to
  // run the proof.
  QTest::newRow("not run")
      << int(ProofOutcome::NotRun) << 0 << QByteArray() << false << unproven
      << "Kein Nachweis: Aufruf fehlt. Führen Sie \"Datenumzug … -verify\" mit "
         "den Angaben des Umzugs aus."
      << false;
}

// The proof's verdict on the final page: success only when the proof ran, ended with exit code
// 0 and its summary says it passed.
void WindowTest::finalPageProofVerdict() {
  QFETCH(int, kind);
  QFETCH(int, exitCode);
  QFETCH(QByteArray, summary);
  QFETCH(bool, rejects);
  QFETCH(QString, headline);
  QFETCH(QString, verdict);
  QFETCH(bool, button);
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  QTemporaryDir tmp;
  const QString file = tmp.filePath("Datenumzug_Nachweis_Ergebnis.json");
  // Without a summary no file is written, so ReadProofVerdict finds nothing.
  if (!summary.isEmpty()) WriteBytes(file, summary);
  ProofOutcome proof;
  proof.kind = ProofOutcome::Kind(kind);
  // Only a proof that did not run gets this last line, which appears in its verdict.
  if (kind == ProofOutcome::NotRun) proof.lastLine = QStringLiteral("Aufruf fehlt.");
  // Judge replaces the whole outcome for these rows, deciding from exit code, verdict and last
  // line together.
  if (kind == ProofOutcome::Failed)
    proof = ProofOutcome::Judge(exitCode, ReadProofVerdict(file),
                                QStringLiteral("Abbruch: Verbindung verloren"));
  TestWindow w;
  // Two refused rows in one table, passed only in rows that ask for rejects.
  RejectSummary refused;
  refused.rows = 2;
  refused.tables = 1;
  w.ShowFinalPage(rejects ? std::optional(refused) : std::nullopt, proof);
  QCOMPARE(w.finalPage()->Label15()->text(), headline);
  // The whole verdict, which the line shows cut to its width.
  QCOMPARE(w.finalPage()->Label26()->toolTip(), verdict);
  // The last character of the shown text is dropped before the comparison, so a line cut to its
  // width still has to begin the verdict.
  QVERIFY2(verdict.startsWith(w.finalPage()->Label26()->text().chopped(1)),
           qPrintable(w.finalPage()->Label26()->text()));
  QCOMPARE(w.finalPage()->btnproofreport()->isHidden(), !button);
  // The warning property is set for every verdict but a passed one.
  QCOMPARE(w.finalPage()->Label26()->property("warning").toBool(),
           !verdict.startsWith("Nachweis bestanden"));
  w.ensurePolished();
  VerifyLayout(w, *w.finalPage());
}

void WindowTest::ribbonButtonsChooseTheirTemplates_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("file");  // the template in templates/
  QTest::newRow("Einsatzzentrale Feuerwehr") << "scButton4"
                                             << "FEUERWEHR_FEZ";
  QTest::newRow("ELW Feuerwehr") << "scButton5"
                                 << "FEUERWEHR_ELW";
  QTest::newRow("Hilfsorganisation") << "scButton6"
                                     << "HIORG";
  QTest::newRow("Leitstelle") << "scButton7"
                              << "LEITSTELLE";
}

// Each ribbon button of the final page chooses its own template, one that the program carries.
void WindowTest::ribbonButtonsChooseTheirTemplates() {
  QFETCH(QString, button);
  QFETCH(QString, file);
  TestWindow w;
  // The spy records each emission of ribbonChosen with its arguments.
  QSignalSpy chosen(w.finalPage(), &FinalPage::ribbonChosen);
  Named<QPushButton>(*w.finalPage(), qPrintable(button))->click();
  QCOMPARE(chosen.count(), 1);
  // The first argument of the first emission is the chosen template's name.
  const QString vorlage = chosen[0][0].toString();
  // Upper-cased it must equal the file name, for example feuerwehr_fez against FEUERWEHR_FEZ.
  QCOMPARE(vorlage.toUpper(), file);
  // The name must also load a non-empty template.
  QVERIFY(!LoadResourceText(vorlage).isEmpty());
}

// The check's predictions with long lines fit their place on the data page, one line per row.
void WindowTest::checkPredictionsFitDataPage() {
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  // The summary is written where the window looks for the check's summary, not in a temporary
  // directory.
  const QString file = TfrmMigrate::RunFilePath(TRunKind::Check, &TRunFiles::Summary);
  // The destructor removes that file at the end of the test, even after a failing check.
  struct Remove {
    QString path;
    ~Remove() { QFile::remove(path); }
  } remove{file};
  // 300 x's make each lost row far wider than the data page.
  const std::string longRow =
      "Abgewiesen: EINSATZPROTOKOLL; ID=123456789; Spalte TEXT: Text mit " + std::string(300, 'x');
  TRunSummary summary;
  summary.SetText(summary_key::kRun, RunName(TRunKind::Check));
  summary.SetFlag(summary_key::kCopyTakesAll, false);
  summary.SetText(summary_key::kSummaryLine,
                  "Abgewiesene Datens\xc3\xa4tze: 3 in 1 Tabellen; nicht \xc3\xbc"
                  "bernehmbare Tabellen: 0; Verweise ohne Elterndatensatz: 12; "
                  "ge\xc3\xa4nderte Werte: 4; nicht \xc3\xbc"
                  "bernommene Spalten: 0; vom Trigger neu vergebene Schl\xc3\xbc"
                  "ssel: 0");
  // Three long losses are written; the page is expected to show two.
  summary.SetTexts(summary_key::kFirstLosses, {longRow, longRow, longRow});
  WriteBytes(file, QByteArray::fromStdString(summary.Json()));
  TestWindow w;
  w.setCurrentPage(w.dataPage());
  // A check that created its database and ended with exit code 1.
  CheckEnd end;
  end.created = true;
  end.exitCode = 1;
  w.JvCheckDBFinished(end);
  // The predictions panel is visible in place of the console.
  QVERIFY(w.dataPage()->Panel_pruefung()->isVisibleTo(&w));
  QVERIFY(w.dataPage()->console()->isHidden());
  QCOMPARE(w.dataPage()->Label23()->text().count("Abgewiesen: EINSATZPROTOKOLL"), 2);
  // The panel's text is marked as a warning.
  QVERIFY(w.dataPage()->Label23()->property("warning").toBool());
  w.ensurePolished();
  VerifyLayout(w, *w.dataPage());
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
