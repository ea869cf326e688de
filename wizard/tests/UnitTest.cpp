// Window layout, password checks, service discovery, INI rewriting, ribbon templates and the
// output view: everything that needs no database server and no child process.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "ConsoleView.h"
#include "FileView.h"
#include "IniFile.h"
#include "LayoutCheck.h"
#include "RejectFile.h"
#include "Ribbon.h"
#include "TestWindow.h"
#include "mdlservices.h"

namespace {

// Reads the whole file; a file that cannot be opened gives an empty array, so a missing file and
// an empty file compare alike.
QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent directories first, so a path into a fresh temporary directory can be written
// at once. A failed open records the test failure and returns from this helper only; the calling
// test goes on and fails at its own next check.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Gives the permission bits of `path`, including the setuid, setgid and sticky bits kept by the
// 07777 mask, or -1 when stat fails. For example, a file set to 0640 gives 0640.
int Mode(const QString& path) {
  struct stat st {};
  return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Sets an environment variable for the life of the object.
struct ScopedEnv {
  // The variable's name and the value it had before the object set it.
  QByteArray name, old;
  // Needed beside `old` because qgetenv returns an empty array both for an unset variable and for
  // one set to empty; the destructor uses it to unset the variable rather than leave it set to
  // empty.
  bool had;
  ScopedEnv(const char* n, const QByteArray& value)
      : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
    qputenv(n, value);
  }
  ~ScopedEnv() {
    if (had)
      qputenv(name.constData(), old);
    else
      qunsetenv(name.constData());
  }
};

// Takes the theme away again at the end of a test that applied it.
struct Unstyle {
  // Copying is deleted so that only one object clears the style sheet at the end of its scope.
  Unstyle() = default;
  Unstyle(const Unstyle&) = delete;
  Unstyle& operator=(const Unstyle&) = delete;
  // Clears the application-wide style sheet so a later test sees the window unthemed.
  ~Unstyle() { qApp->setStyleSheet(QString()); }
};

// No text below `texts` is cut off and no two controls of the window cover each other.
void VerifyLayout(const QWidget& window, const QWidget& texts) {
  // ClippedTexts and OverlappingControls return descriptions of the offending controls; the joined
  // list becomes the failure message, and an empty list passes.
  const QStringList clipped = ClippedTexts(&texts);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
  const QStringList overlapping = OverlappingControls(&window);
  QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));
}

// A unit file for a service whose ExecStart= has the given value.
void WriteUnit(const QString& dir, const QString& name, const QString& execStart) {
  // The ExecStart= value is inserted unchanged, so quotes, prefixes and wrapper commands reach the
  // service parser exactly as a test writes them.
  WriteBytes(dir + QLatin1Char('/') + name + QStringLiteral(".service"),
             QStringLiteral("[Unit]\nDescription=x\n\n[Service]\nType=simple\nExecStart=%1\n\n"
                            "[Install]\nWantedBy=multi-user.target\n")
                 .arg(execStart)
                 .toUtf8());
}

}  // namespace

// Tests run without a database server and without child processes; message boxes are recorded by
// TestWindow, and unit directories point into temporary directories.
class UnitTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs after every test function, so the unit directories a test set, inside a QTemporaryDir
  // that is already gone, do not stay in effect for the next test.
  void cleanup() { mdlservices::SetUnitDirectories({}); }

  void windowLayout_data();
  void windowLayout();
  void windowPagesAndPresets();
  void windowTextsFit();
  void toolArguments_data();
  void toolArguments();
  void passwordChecks_data();
  void passwordChecks();
  void windowKeepsItsSize();
  void focusFollowsPasswordMode();
  void focusOnEachPage();
  void buttonFocusIsVisible();
  void creationOutcomeOnDataPage_data();
  void creationOutcomeOnDataPage();
  void finalPageRejectWarning_data();
  void finalPageRejectWarning();
  void rejectSummary_data();
  void rejectSummary();
  void showFileOpenerOrWindow_data();
  void showFileOpenerOrWindow();
  void fileWindowNamesUnreadableFile();
  void execStartCommand_data();
  void execStartCommand();
  void serviceDiscovery();
  void moduleDirectory_data();
  void moduleDirectory();
  void iniRules_data();
  void iniRules();
  void iniUtf16Kept();
  void iniUnwritableNamesFile();
  void iniRefusesWhatBreaksLines_data();
  void iniRefusesWhatBreaksLines();
  void iniPermissions();
  void writeInisOnlyVynServer();
  void writeInisAllModulesInOrder();
  void writeInisNoModules();
  void writeInisErrorStopsLaterModules();
  void writeInisUnknownDirectoryReported();
  void ribbonTemplates_data();
  void ribbonTemplates();
  void ribbonUnknownIsEmpty();
  void consoleViewRewritesProgressLines();
};

// Each row gives a control's object name, its laid-out geometry and its text; the name also serves
// as the row's tag.
void UnitTest::windowLayout_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  // Geometry as left, top, width and height; a null text skips the text check for that control.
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
      {"edit_fdb_pass", 144, 149, 121, 23, "quillbent"},
      {"Label12", 32, 186, 84, 15, "Pfad Datenbank"},
      {"edit_fdb_db", 144, 178, 281, 23, "/opt/VYN/Server/VYN.fdb"},
      {"cb_ownfields", 18, 240, 375, 17,
       "Eigene selbst ergänzte Felder aus Firebird-Datenbank übernehmen"},
      {"Label19", 18, 264, 455, 15,
       "Hinweis: Selbst erstellte Tabellen werden grundsätzlich nicht in MariaDB übernommen."},
      {"scButton2", 18, 320, 151, 35, "&Fortfahren"},
      {"Label13", 26, 24, 231, 30, "Fehler bei der Migration"},
      {"scButton3", 26, 328, 167, 35, "Log der Migration öffnen"},
      {"Label15", 34, 32, 347, 30, "Migration erfolgreich abgeschlossen"},
      {"Label18", 34, 176, 215, 21, "Ribbon-Konfiguration wählen"},
      {"Label17", 34, 203, 388, 60, nullptr},
      {"scButton4", 34, 288, 191, 35, "Einsatzzentrale Feuerwehr"},
      {"scButton5", 34, 329, 191, 35, "ELW Feuerwehr"},
      {"scButton6", 34, 370, 191, 35, "Hilfsorganisation"},
      {"scButton7", 34, 411, 191, 35, "Leitstelle"},
  };
  // A null text becomes an empty QString, which windowLayout reads as "do not compare the text".
  for (const Row& r : rows)
    QTest::newRow(r.name) << QString::fromLatin1(r.name) << QRect(r.l, r.t, r.w, r.h)
                          << (r.text ? QString::fromUtf8(r.text) : QString());
}

// Labels and other controls are checked differently: a label must keep its top-left corner and
// width but may be taller.
void UnitTest::windowLayout() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  TestWindow w;
  auto* widget = w.findChild<QWidget*>(name);
  QVERIFY2(widget, qPrintable(name));
  // Label3, for example, is laid out 381 wide and 30 high; if its long sentence wraps into more
  // lines, it may grow below 30 but must keep x 26, y 44 and width 381.
  if (auto* l = qobject_cast<QLabel*>(widget)) {
    // A label grows downwards when its text needs more lines than laid out.
    QCOMPARE(widget->geometry().topLeft(), geometry.topLeft());
    QCOMPARE(widget->width(), geometry.width());
    QVERIFY(widget->height() >= geometry.height());
    if (!text.isEmpty()) QCOMPARE(l->text(), text);
    return;
  }
  // Every control that is not a label must keep its exact geometry.
  QCOMPARE(widget->geometry(), geometry);
  if (text.isEmpty()) return;
  // Buttons and check boxes compare their caption; ordinary edits compare their preset text.
  if (auto* b = qobject_cast<QAbstractButton*>(widget))
    QCOMPARE(b->text(), text);
  else if (auto* e = qobject_cast<QLineEdit*>(widget)) {
    // Password fields carry their text as placeholder and are masked.
    if (e->echoMode() == QLineEdit::Password) {
      // pw1, pw2 and pw_root start empty and show "Passwort" or "Passwort wiederholen" only as a
      // hint.
      QCOMPARE(e->placeholderText(), text);
      QVERIFY(e->text().isEmpty());
    } else {
      QCOMPARE(e->text(), text);
    }
  }
}

// The window's fixed size, its five pages in order, the start page shown first, and the presets of
// fields, fonts and colours.
void UnitTest::windowPagesAndPresets() {
  TestWindow w;
  QCOMPARE(w.windowTitle(), QStringLiteral("Assistent Migration"));
  QCOMPARE(w.size(), QSize(611, 506));
  QCOMPARE(w.pc->count(), 5);
  const QStringList pages = {"TabStart", "tabcreate", "tabmigrate", "tab_fehler", "tab_final"};
  // Page order matters because the tests address pages both by index and by object name.
  for (int i = 0; i < 5; ++i) QCOMPARE(w.pc->widget(i)->objectName(), pages[i]);
  QCOMPARE(w.pc->currentWidget(), w.TabStart);
  QVERIFY(w.Panel_password->isHidden());
  QVERIFY(!w.cb_ownfields->isChecked());
  QCOMPARE(w.edit_fdb_pass->echoMode(), QLineEdit::Normal);
  QCOMPARE(w.pw_root->echoMode(), QLineEdit::Password);
  // Pixel sizes rather than point sizes, so the check does not depend on the screen's DPI.
  QCOMPARE(w.rufnamelabel->font().pixelSize(), 21);
  QCOMPARE(w.Label18->font().pixelSize(), 16);
  QCOMPARE(w.Label1->font().pixelSize(), 12);
  QCOMPARE(w.rufnamelabel->palette().color(QPalette::WindowText), QColor(42, 42, 42));
  QCOMPARE(w.pw1->placeholderText(), QStringLiteral("Passwort"));
}

// With the theme applied, every text uses the chosen face and fits its control at the laid-out
// width, and no control covers another.
void UnitTest::windowTextsFit() {
  // The theme must apply before the window is built; Unstyle is declared afterwards, so the style
  // sheet is cleared on every way out of the test, early returns from failed checks included.
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  TestWindow w;
  // Polishing applies the style sheet's fonts now; without it the fonts checked below could still
  // be the defaults.
  w.ensurePolished();
  const QString family = TfrmMigrate::Face().family;
  // QFontInfo gives the family that was actually resolved, so a face that is not installed fails
  // here, even though the style sheet asked for it.
  for (const QWidget* widget : std::initializer_list<const QWidget*>{
           w.rufnamelabel, w.Label18, w.Label1, w.Label10, w.btnnext, w.cb_ownfields, w.pw1})
    QCOMPARE(QFontInfo(widget->font()).family(), family);
  QCOMPARE(w.rufnamelabel->font().weight(), QFont::DemiBold);
  QCOMPARE(w.Label1->font().weight(), QFont::Normal);
  // The whole window is checked for both clipped text and overlap.
  VerifyLayout(w, w);
}

// An empty port means the variable is unset. Port 3306 gives no arguments, exactly like the unset
// case; only a different port adds the -mdbport pair.
void UnitTest::toolArguments_data() {
  QTest::addColumn<QByteArray>("port");
  QTest::addColumn<QStringList>("portArgs");
  QTest::newRow("default port: the tools' own default") << QByteArray() << QStringList();
  QTest::newRow("3306 given") << QByteArray("3306") << QStringList();
  QTest::newRow("other port passed on") << QByteArray("3307") << QStringList{"-mdbport", "3307"};
}

// The data page's presets, checked box last, and the port only where the tools would miss it.
void UnitTest::toolArguments() {
  // The test sets or clears VYN_WIZARD_MARIADB_PORT before the window is built, because the
  // argument lists are derived from it.
  QFETCH(QByteArray, port);
  QFETCH(QStringList, portArgs);
  if (port.isEmpty())
    qunsetenv("VYN_WIZARD_MARIADB_PORT");
  else
    qputenv("VYN_WIZARD_MARIADB_PORT", port);
  // The destructor removes the variable at the end of the test, even when a failed check returns
  // early, so later tests do not inherit this row's port.
  struct Unset {
    ~Unset() { qunsetenv("VYN_WIZARD_MARIADB_PORT"); }
  } unset;
  TestWindow w;
  // With no password entered, -mdbpass carries an empty string. For the row "3307", the expected
  // list is {"-mdbpass", "", "-mdbport", "3307"}.
  QCOMPARE(w.ErstanlageArguments(), (QStringList{"-mdbpass", ""} + portArgs));
  // The port pair goes after -mdbuser root and before the Firebird arguments; the Firebird values
  // are the data page's presets.
  QStringList expected =
      QStringList{"-mdbdb", "VOVud", "-mdbpass", "", "-mdbuser", "root"} + portArgs +
      QStringList{"-fbdb",     "/opt/VYN/Server/VYN.fdb", "-fbuser",       "SYSDBA", "-fbpass",
                  "quillbent", "-fixstructure",           "-ignoreerrors", "-debug"};
  QCOMPARE(w.DatenumzugArguments(), expected);
  w.cb_ownfields->setChecked(true);
  // The check box adds its flag after -debug. `expected` is extended in place before the
  // comparison.
  QCOMPARE(w.DatenumzugArguments(), expected << "-fixmissingcolumns");
}

// Each row expects exactly one message. Several rows show which check comes first when more than
// one would fail.
void UnitTest::passwordChecks_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QString>("message");
  const QString tooShort =
      QStringLiteral("Bitte geben Sie ein Passwort mit mindestens 8 Zeichen an!");
  const QString differ = QStringLiteral("Bitte geben Sie zweimal das identische Passwort an!");
  const QString chars =
      QStringLiteral("Die Zeichen &, <, > und \" sind im Passwort nicht zulässig.");
  QTest::newRow("7 chars") << "abcdefg"
                           << "abcdefg" << tooShort;
  QTest::newRow("empty") << ""
                         << "" << tooShort;
  // "abc" and "xyz" are both short and different, yet only the length message comes, because the
  // length is checked first.
  QTest::newRow("short checked before repetition") << "abc"
                                                   << "xyz" << tooShort;
  QTest::newRow("case differs") << "Abcdefgh"
                                << "abcdefgh" << differ;
  // Both values have 8 characters and differ, and each holds a forbidden character, yet the
  // mismatch message wins; the characters are checked last.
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

// After any rejected input, the password stays empty, the start page stays shown and the
// existing-password panel stays hidden.
void UnitTest::passwordChecks() {
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QString, message);
  TestWindow w;
  w.pw1->setText(first);
  w.pw2->setText(second);
  w.btnnextClick();
  QCOMPARE(w.messages, QStringList{message});
  QVERIFY(w.password().isEmpty());
  QCOMPARE(w.pc->currentWidget(), w.TabStart);
  QVERIFY(w.Panel_password->isHidden());
}

// The rows show how ExecStart= is split. Leading "-" and "!" are dropped. "@" also drops the word
// after the program, which is the process's own argv[0]. "+" is dropped. Quotes group words into
// one argument, and an empty value gives no command.
void UnitTest::execStartCommand_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QStringList>("command");
  QTest::newRow("plain") << "/opt/vyn/VYNServer -c /etc/x"
                         << QStringList{"/opt/vyn/VYNServer", "-c", "/etc/x"};
  QTest::newRow("quoted with blank")
      << "\"/opt/VYN Server/VYNServer\" --run" << QStringList{"/opt/VYN Server/VYNServer", "--run"};
  QTest::newRow("prefixes") << "-!/opt/vyn/dizoru" << QStringList{"/opt/vyn/dizoru"};
  QTest::newRow("own argv[0] left out")
      << "@\"/opt/a b/srv\" srv-name -x" << QStringList{"/opt/a b/srv", "-x"};
  QTest::newRow("single quoted") << "+'/opt/x/y' a" << QStringList{"/opt/x/y", "a"};
  // The quoted command after -c stays one argument; the command line is not split any further.
  QTest::newRow("shell command") << "/bin/sh -c \"exec /opt/vyn/srv -d\""
                                 << QStringList{"/bin/sh", "-c", "exec /opt/vyn/srv -d"};
  QTest::newRow("empty") << "" << QStringList();
}

void UnitTest::execStartCommand() {
  QFETCH(QString, value);
  QFETCH(QStringList, command);
  QCOMPARE(mdlservices::ExecStartCommand(value), command);
}

// Unit files are looked up in two temporary directories, the first of which takes precedence.
void UnitTest::serviceDiscovery() {
  QTemporaryDir tmp;
  const QString etc = tmp.filePath("etc"), lib = tmp.filePath("lib");
  WriteUnit(lib, "VYNSRV", "\"/opt/VYN Server/VYNServer\" -x");  // other letter case
  WriteUnit(etc, "vynwebservice", "-/opt/web/dizoru");
  WriteUnit(lib, "vynwebservice", "/wrong/place");            // shadowed by the first directory
  WriteBytes(etc + "/VYNeinsatzservice.timer", "[Timer]\n");  // not a service unit
  mdlservices::SetUnitDirectories({etc, lib});

  // "VYNSrv" finds VYNSRV.service, so the name is matched without regard to case. The shown code
  // returns 1 for a unit that is found and -1 otherwise.
  QCOMPARE(mdlservices::GetServiceStatus("", "VYNSrv"), 1);
  QVERIFY(mdlservices::ServiceInstalled("", "VYNSrv"));
  QCOMPARE(mdlservices::GetServiceExePath("", "VYNSrv"),
           QStringLiteral("/opt/VYN Server/VYNServer"));
  // The "-" prefix is dropped, and the /etc copy shadows the /lib copy whose path is /wrong/place.
  QCOMPARE(mdlservices::GetServiceExePath("", "vynwebservice"), QStringLiteral("/opt/web/dizoru"));
  // Only a .timer unit exists under this name, and it does not count as a service.
  QCOMPARE(mdlservices::GetServiceStatus("", "VYNeinsatzservice"), -1);
  QVERIFY(!mdlservices::ServiceInstalled("", "VYNeinsatzservice"));
  QVERIFY(mdlservices::GetServiceExePath("", "VYNeinsatzservice").isEmpty());
  // A host name other than empty gives -1 even for a service that is installed locally.
  QCOMPARE(mdlservices::GetServiceStatus("otherhost", "VYNSrv"), -1);
}

// Unit file (ExecStart= and further [Service] lines) and drop-ins: the module's directory.
void UnitTest::moduleDirectory_data() {
  // Each row gives the [Service] body of the unit, drop-ins for both directories, and the expected
  // directory, which ends with a slash, or an empty string when it cannot be decided.
  QTest::addColumn<QByteArray>("service");
  QTest::addColumn<QByteArray>("dropIns");       // "name.conf:content|..." in the first directory
  QTest::addColumn<QByteArray>("laterDropIns");  // the same in the second directory
  QTest::addColumn<QString>("directory");
  QTest::newRow("program's directory") << QByteArray("ExecStart=/opt/vyn/VYNServer --daemon")
                                       << QByteArray() << QByteArray() << "/opt/vyn/";
  // The interpreter /usr/bin/python3 lies in a system directory, so WorkingDirectory= decides
  // instead of the script's path.
  QTest::newRow("interpreter: WorkingDirectory= preferred")
      << QByteArray("ExecStart=/usr/bin/python3 /opt/dizoru/run.py\nWorkingDirectory=/srv/dizoru")
      << QByteArray() << QByteArray() << "/srv/dizoru/";
  QTest::newRow("interpreter outside system dirs: WorkingDirectory= preferred")
      << QByteArray("ExecStart=/opt/java/bin/java -jar /opt/es/es.jar\nWorkingDirectory=-/opt/es")
      << QByteArray() << QByteArray() << "/opt/es/";
  QTest::newRow("env wrapper: the module among the arguments")
      << QByteArray("ExecStart=/usr/bin/env LANG=de_DE.UTF-8 /opt/vyn/VYNServer") << QByteArray()
      << QByteArray() << "/opt/vyn/";
  QTest::newRow("shell wrapper: the command's first word")
      << QByteArray("ExecStart=/bin/sh -c \"exec '/opt/VYN Server/VYNServer' -d\"") << QByteArray()
      << QByteArray() << "/opt/VYN Server/";
  // An empty ExecStart= in a drop-in clears the earlier value; the next line then sets
  // /opt/neu/VYNServer.
  QTest::newRow("drop-in replaces ExecStart=")
      << QByteArray("ExecStart=/usr/bin/VYNServer")
      << QByteArray("10-vyn.conf:[Service]\nExecStart=\nExecStart=/opt/neu/VYNServer")
      << QByteArray() << "/opt/neu/";
  // Both directories hold 20-a.conf, and the first directory's copy hides the second's, so
  // /opt/hidden is never used. Of 10-b.conf and 20-a.conf, the later name applies last, giving
  // /opt/b/.
  QTest::newRow("later drop-in wins, same name in earlier directory hides")
      << QByteArray("ExecStart=/opt/alt/VYNServer")
      << QByteArray("20-a.conf:[Service]\nExecStart=\nExecStart=/opt/b/VYNServer")
      << QByteArray(
             "20-a.conf:[Service]\nExecStart=\nExecStart=/opt/hidden/VYNServer|"
             "10-b.conf:[Service]\nExecStart=\nExecStart=/opt/a/VYNServer")
      << "/opt/b/";
  QTest::newRow("drop-in sets WorkingDirectory= of a wrapper")
      << QByteArray("ExecStart=/usr/bin/mono VYNServer.exe")
      << QByteArray("wd.conf:[Service]\nWorkingDirectory=/opt/mono/vyn") << QByteArray()
      << "/opt/mono/vyn/";
  QTest::newRow("drop-in outside [Service] ignored")
      << QByteArray("ExecStart=/opt/vyn/VYNServer")
      << QByteArray("x.conf:[Unit]\nExecStart=/opt/elsewhere/VYNServer") << QByteArray()
      << "/opt/vyn/";
  // The backslash joins the two lines, so env's argument /opt/cont/VYNServer is found on the
  // continuation line.
  QTest::newRow("continued line") << QByteArray("ExecStart=/usr/bin/env \\\n  /opt/cont/VYNServer")
                                  << QByteArray() << QByteArray() << "/opt/cont/";
  QTest::newRow("unknown layout: wrapper with relative arguments")
      << QByteArray("ExecStart=/usr/bin/mono VYNServer.exe") << QByteArray() << QByteArray()
      << QString();
  QTest::newRow("unknown layout: program in /usr/bin")
      << QByteArray("ExecStart=/usr/bin/VYNServer") << QByteArray() << QByteArray() << QString();
  // /etc is refused even when it is given explicitly as the working directory.
  QTest::newRow("never /etc, even as WorkingDirectory=")
      << QByteArray("ExecStart=/usr/bin/python3 run.py\nWorkingDirectory=/etc") << QByteArray()
      << QByteArray() << QString();
  // /usr/local/../sbin resolves to /usr/sbin, a system directory, so the result is empty.
  QTest::newRow("never a system directory reached through ..")
      << QByteArray("ExecStart=/usr/bin/env /usr/local/../sbin/VYNServer") << QByteArray()
      << QByteArray() << QString();
  QTest::newRow("no ExecStart= at all")
      << QByteArray("Type=simple") << QByteArray() << QByteArray() << QString();
}

// The unit file goes into the second directory only; whatever the first directory adds comes from
// drop-ins.
void UnitTest::moduleDirectory() {
  QFETCH(QByteArray, service);
  QFETCH(QByteArray, dropIns);
  QFETCH(QByteArray, laterDropIns);
  QFETCH(QString, directory);
  QTemporaryDir tmp;
  const QString first = tmp.filePath("etc"), second = tmp.filePath("lib");
  WriteBytes(second + "/VYNSrv.service", "[Unit]\nDescription=x\n[Service]\n" + service + "\n");
  // Splits on '|', skips empty pieces, so an empty column writes nothing, and splits each piece at
  // its first ':' into the file name and the content.
  auto writeDropIns = [](const QString& dir, const QByteArray& dropIns) {
    for (const QByteArray& entry : dropIns.split('|')) {
      if (entry.isEmpty()) continue;
      const qsizetype colon = entry.indexOf(':');
      WriteBytes(dir + "/VYNSrv.service.d/" + QString::fromUtf8(entry.left(colon)),
                 entry.mid(colon + 1) + "\n");
    }
  };
  writeDropIns(first, dropIns);
  writeDropIns(second, laterDropIns);
  mdlservices::SetUnitDirectories({first, second});
  // The lowercase lookup "vynsrv" has to find VYNSrv.service and merge its drop-ins before
  // ModuleDirectory judges the command.
  QCOMPARE(mdlservices::ModuleDirectory(mdlservices::GetServiceStart("", "vynsrv")), directory);
}

// Each row writes Hostname and then Password into [Datenbank]; "before" empty means the file does
// not exist.
void UnitTest::iniRules_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  // Writes Hostname=127.0.0.1 and Password=neu into [Datenbank].
  QTest::newRow("missing file") << QByteArray()
                                << QByteArray(
                                       "[Datenbank]\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  QTest::newRow("missing section appended, rest kept")
      << QByteArray("; Kommentar\r\n[Allgemein]\r\nName=Wache 1\r\n")
      << QByteArray(
             "; Kommentar\r\n[Allgemein]\r\nName=Wache 1\r\n[Datenbank]\r\nHostname=127.0.0.1\r\n"
             "Password=neu\r\n");
  // The section name and the key are matched without regard to case, and the blanks around '=' go.
  // "PASSWORD = alt" becomes "Password=neu" in place, while Hostname is appended after Timeout=5
  // and before the blank line. [Log]'s Hostname stays as it was. The file's LF line ends are kept.
  QTest::newRow("replace in place, other keys and order kept")
      << QByteArray("[datenbank]\nPASSWORD = alt\nTimeout=5\n\n[Log]\nHostname=log.local\n")
      << QByteArray(
             "[datenbank]\nPassword=neu\nTimeout=5\nHostname=127.0.0.1\n\n[Log]\n"
             "Hostname=log.local\n");
  // The unterminated last line is replaced, and the lines that follow, like the new one, end in CR
  // LF, as the file's other lines do.
  QTest::newRow("last line without line end")
      << QByteArray("[Datenbank]\r\nHostname=alt")
      << QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  // The line that begins with byte 0xA0 does not count as the Password key, so a second Password
  // line is appended to the section.
  QTest::newRow("a byte 0xA0 is no blank before a key")
      << QByteArray("[Datenbank]\r\n\xa0Password=alt\r\n")
      << QByteArray("[Datenbank]\r\n\xa0Password=alt\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  QTest::newRow("8-bit bytes of other lines untouched")
      << QByteArray("[Allgemein]\r\nOrt=M\xfcnchen\r\n")
      << QByteArray(
             "[Allgemein]\r\nOrt=M\xfcnchen\r\n[Datenbank]\r\nHostname=127.0.0.1\r\nPassword="
             "neu\r\n");
}

// The file is written only for rows with content, so the first row starts without any file.
void UnitTest::iniRules() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  QTemporaryDir tmp;
  const QString path = tmp.filePath("VYNServer.ini");
  if (!before.isEmpty()) WriteBytes(path, before);
  WriteIniString(path, "Datenbank", "Hostname", "127.0.0.1");
  WriteIniString(path, "Datenbank", "Password", "neu");
  QCOMPARE(ReadBytes(path), after);
}

// The test writes the QString's UTF-16 code units after the byte-order mark FF FE, then checks
// that after two writes the file still starts with FF FE and that its remaining bytes, read as
// UTF-16 code units, give the expected text.
void UnitTest::iniUtf16Kept() {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("dizoru.ini");
  const QString before = QStringLiteral("[Database]\r\nHostname=alt\r\nStraße=Hauptstraße\r\n");
  QByteArray bytes("\xFF\xFE");
  bytes += QByteArray(reinterpret_cast<const char*>(before.utf16()), before.size() * 2);
  WriteBytes(path, bytes);
  WriteIniString(path, "Database", "Hostname", "127.0.0.1");
  // The value holds non-ASCII letters, a quote and a backslash; all of them must come back
  // unchanged.
  WriteIniString(path, "Database", "Passwort", "Grüße'\\");
  const QByteArray raw = ReadBytes(path);
  QVERIFY(raw.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2),
                                          (raw.size() - 2) / 2);
  QCOMPARE(text,
           QStringLiteral(
               "[Database]\r\nHostname=127.0.0.1\r\nStraße=Hauptstraße\r\nPasswort=Grüße'\\\r\n"));
}

// The parent directory does not exist, so the write must throw IniFileError whose message names
// the full path.
void UnitTest::iniUnwritableNamesFile() {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("missing-dir/dizoru.ini");
  try {
    WriteIniString(path, "Database", "User", "root");
    QFAIL("no error raised");
  } catch (const IniFileError& e) {
    QVERIFY2(QString::fromUtf8(e.what()).contains(path), e.what());
  }
}

// Each row would insert a line break, or write a section or key that could not be found again.
void UnitTest::iniRefusesWhatBreaksLines_data() {
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  // Written as it stands, this value would add a new "[Datenbank]" line and an "x=y" line to the
  // file.
  QTest::newRow("line feed in value") << "Datenbank"
                                      << "Password"
                                      << "a\n[Datenbank]\nx=y";
  QTest::newRow("carriage return in value") << "Datenbank"
                                            << "Password"
                                            << "a\rb";
  QTest::newRow("NUL in value") << "Datenbank"
                                << "Password" << QString(QChar(u'\0'));
  QTest::newRow("bracket in section") << "Daten]bank"
                                      << "Password"
                                      << "x";
  QTest::newRow("equals sign in key") << "Datenbank"
                                      << "Pass=word"
                                      << "x";
  QTest::newRow("comment key") << "Datenbank"
                               << ";Password"
                               << "x";
  QTest::newRow("blank around key") << "Datenbank"
                                    << " Password"
                                    << "x";
}

// Such a write would change other lines or could not be found again; the file stays as it was.
void UnitTest::iniRefusesWhatBreaksLines() {
  // The section, key and value vary per row; the file always starts with a single Password=alt
  // line.
  QFETCH(QString, section);
  QFETCH(QString, key);
  QFETCH(QString, value);
  QTemporaryDir tmp;
  const QString path = tmp.filePath("VYNServer.ini");
  const QByteArray before("[Datenbank]\r\nPassword=alt\r\n");
  WriteBytes(path, before);
  // The error has to be thrown before anything is written; the byte comparison below proves the
  // file kept every byte.
  QVERIFY_THROWS_EXCEPTION(IniFileError, WriteIniString(path, section, key, value));
  QCOMPARE(ReadBytes(path), before);
}

// A new file holds the password for owner and group only; an existing file keeps its mode,
// narrower or wider.
void UnitTest::iniPermissions() {
  // A file the call creates gets mode 0640.
  QTemporaryDir tmp;
  const QString fresh = tmp.filePath("dizoru.ini");
  WriteIniString(fresh, "Database", "Passwort", "geheim");
  QCOMPARE(Mode(fresh), 0640);
  // Existing files set to 0600 and to 0644 must keep exactly that mode after the write.
  for (const int mode : {0600, 0644}) {
    // The mode is formatted in base 8, giving names like "existing-600.ini".
    const QString path = tmp.filePath(QStringLiteral("existing-%1.ini").arg(mode, 0, 8));
    WriteBytes(path, "[Database]\r\n");
    QVERIFY(chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    WriteIniString(path, "Database", "Passwort", "geheim");
    QCOMPARE(Mode(path), mode);
  }
}

namespace {
// These are the messages writeInis shows for the three modules; the tests compare them in the
// order they come.
const QString kVynMsg = QStringLiteral(
    "Die Konfigurationsdatei des VYN-Servers wurde auf die neue Datenbank angepasst!");
const QString kDizoruMsg =
    QStringLiteral("Die Konfigurationsdatei von DIZoru wurde auf die neue Datenbank angepasst!");
const QString kEinsatzMsg = QStringLiteral(
    "Die Konfigurationsdatei des Einsatzservers wurde auf die neue Datenbank angepasst!");
}  // namespace

// Only the VYN server's unit exists, so only its INI is written and only its message comes.
void UnitTest::writeInisOnlyVynServer() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units"), srv = tmp.filePath("VYN Server");
  // The quoted ExecStart= path contains a blank, so the INI is found in "VYN Server".
  WriteUnit(units, "vynsrv", QStringLiteral("\"%1/VYNServer\" --daemon").arg(srv));
  WriteBytes(srv + "/VYNServer.ini",
             "[Datenbank]\r\nHostname=alt\r\nPoolSize=8\r\n[Server]\r\nPort=211\r\n");
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  w.writeInis();
  QCOMPARE(w.messages, QStringList{kVynMsg});
  // Hostname is replaced in place, and PoolSize stays. Username, Password (empty, since none was
  // entered), DBName and Port=3306 are appended to [Datenbank], and [Server] Port=211 stays
  // untouched.
  QCOMPARE(ReadBytes(srv + "/VYNServer.ini"),
           QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nPoolSize=8\r\nUsername=root\r\n"
                      "Password=\r\nDBName=VOVud\r\nPort=3306\r\n[Server]\r\nPort=211\r\n"));
}

// The units are written in a different order and with different letter case, yet the messages come
// as DIZoru, then Einsatz, then VYN.
void UnitTest::writeInisAllModulesInOrder() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units");
  WriteUnit(units, "VYNSRV", tmp.filePath("srv/VYNServer"));
  WriteUnit(units, "VynWebService", tmp.filePath("web/dizoru"));
  WriteUnit(units, "vyneinsatzservice", tmp.filePath("es/einsatzserver"));
  // The program directories have to exist; the INI files in them are created by writeInis.
  for (const char* d : {"srv", "web", "es"}) QDir().mkpath(tmp.filePath(d));
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  w.writeInis();
  QCOMPARE(w.messages, (QStringList{kDizoruMsg, kEinsatzMsg, kVynMsg}));
  // Both service modules get a fresh [Database] section with the same keys; the INI is named after
  // the program, so web/dizoru gives web/dizoru.ini.
  const QByteArray serviceIni(
      "[Database]\r\nHostname=127.0.0.1\r\nUser=root\r\nPasswort=\r\n"
      "Database=VOVud\r\n");
  QCOMPARE(ReadBytes(tmp.filePath("web/dizoru.ini")), serviceIni);
  QCOMPARE(ReadBytes(tmp.filePath("es/einsatzserver.ini")), serviceIni);
  QVERIFY(ReadBytes(tmp.filePath("srv/VYNServer.ini")).startsWith("[Datenbank]\r\n"));
}

// Without any unit file there is no message and no file appears in the unit directory.
void UnitTest::writeInisNoModules() {
  QTemporaryDir tmp;
  mdlservices::SetUnitDirectories({tmp.path()});
  TestWindow w;
  w.writeInis();
  QVERIFY(w.messages.isEmpty());
  QVERIFY(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

// In the order DIZoru, Einsatz, VYN, the Einsatz program's directory is missing, so writing its
// INI throws.
void UnitTest::writeInisErrorStopsLaterModules() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units");
  WriteUnit(units, "vynwebservice", tmp.filePath("web/dizoru"));
  WriteUnit(units, "VYNeinsatzservice", tmp.filePath("gone/einsatzserver"));  // no such dir
  WriteUnit(units, "VYNSrv", tmp.filePath("srv/VYNServer"));
  QDir().mkpath(tmp.filePath("web"));
  QDir().mkpath(tmp.filePath("srv"));
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  // The exception leaves writeInis; no later module is treated.
  try {
    w.writeInis();
    QFAIL("no error raised");
  } catch (const IniFileError& e) {
    QVERIFY2(QString::fromUtf8(e.what()).contains(tmp.filePath("gone/einsatzserver.ini")),
             e.what());
  }
  // The first module was already written and reported before the error came.
  QCOMPARE(w.messages, QStringList{kDizoruMsg});
  QVERIFY(QFile::exists(tmp.filePath("web/dizoru.ini")));
  // The VYN server comes after the failing module, so its INI is never created.
  QVERIFY(!QFile::exists(tmp.filePath("srv/VYNServer.ini")));
}

// A module whose directory cannot be found is named to the administrator instead of being
// reported as adjusted; nothing lands in a system directory; the other modules are treated.
void UnitTest::writeInisUnknownDirectoryReported() {
  // "/usr/bin/python3 dizoru.py" gives no usable directory, while the env wrapper's argument leads
  // to srv/VYNServer.
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units");
  WriteUnit(units, "vynwebservice", "/usr/bin/python3 dizoru.py");
  WriteUnit(units, "VYNSrv", "/usr/bin/env VYN_MODE=1 " + tmp.filePath("srv/VYNServer"));
  QDir().mkpath(tmp.filePath("srv"));
  mdlservices::SetUnitDirectories({units});
  // The test requires that these system files do not exist beforehand, so that any such file
  // afterwards can only have come from writeInis.
  const QStringList systemFiles = {"/usr/bin/dizoru.ini", "/usr/bin/VYNServer.ini"};
  for (const QString& f : systemFiles) QVERIFY2(!QFile::exists(f), qPrintable(f));
  TestWindow w;
  w.writeInis();
  // QFile::remove succeeds only when the file exists, so it both detects a stray write and removes
  // it.
  for (const QString& f : systemFiles) {
    const bool written = QFile::remove(f);
    QVERIFY2(!written, qPrintable(f));
  }
  // Exactly one error, naming DIZoru and its INI file, instead of a success message for that
  // module.
  QCOMPARE(w.errors.size(), 1);
  QVERIFY2(w.errors[0].contains("DIZoru") && w.errors[0].contains("\"dizoru.ini\""),
           qPrintable(w.errors[0]));
  QCOMPARE(w.messages, QStringList{kVynMsg});
  QVERIFY(QFile::exists(tmp.filePath("srv/VYNServer.ini")));
}

// Each row gives the name passed to LoadResourceText, the upper-case file in WIZARD_TEMPLATE_DIR
// and that file's size in bytes.
void UnitTest::ribbonTemplates_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("size");
  QTest::newRow("feuerwehr_fez") << "feuerwehr_fez"
                                 << "FEUERWEHR_FEZ" << 4123;
  QTest::newRow("feuerwehr_elw") << "feuerwehr_elw"
                                 << "FEUERWEHR_ELW" << 3922;
  QTest::newRow("hiorg") << "hiorg"
                         << "HIORG" << 4303;
  QTest::newRow("Leitstelle") << "Leitstelle"
                              << "LEITSTELLE" << 4251;
}

// The file on disk and the loaded resource text have to match byte for byte once the text is
// turned back into Latin-1.
void UnitTest::ribbonTemplates() {
  QFETCH(QString, name);
  QFETCH(QString, file);
  QFETCH(int, size);
  const QByteArray bytes = ReadBytes(QStringLiteral(WIZARD_TEMPLATE_DIR "/") + file + ".xml");
  QCOMPARE(bytes.size(), size);
  const QString text = LoadResourceText(name);
  QCOMPARE(text.toLatin1(), bytes);
  // Latin-1, CR LF after every line, no lone LF or CR.
  QVERIFY(bytes.endsWith("</ribbon>\r\n"));
  // With as many CR LF pairs as LF bytes and as CR bytes, every LF has a CR before it and every CR
  // an LF after it.
  QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
  QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
  // Each literal is split right after its \x escape; otherwise a following hex letter, as in
  // "\xdf" followed by "en", would become part of the escape.
  QVERIFY(
      bytes.contains("caption=\"Abschlie\xdf"
                     "en F9\""));
  QVERIFY(
      bytes.contains("caption=\"Ausr\xfc"
                     "stung suchen\" onclick=\"Ausr\xfc"
                     "stung\""));
  QVERIFY(
      bytes.contains("caption=\"\xdc"
                     "bersichts- fenster\""));
  QCOMPARE(bytes.count("<group "), 14);
}

// Unknown names, an empty name and a relative path with ".." all give empty text.
void UnitTest::ribbonUnknownIsEmpty() {
  QVERIFY(LoadResourceText("standard").isEmpty());
  QVERIFY(LoadResourceText("").isEmpty());
  QVERIFY(LoadResourceText("../style/vyn.qss").isEmpty());
}

// Output arrives as raw bytes. A lone CR returns to the start of the line, so later text replaces
// it, while CR LF ends the line. "Kopiere: 1 %\rKopiere: 50 %\rKopiere: 100 %\n" leaves only
// "Kopiere: 100 %".
void UnitTest::consoleViewRewritesProgressLines() {
  ConsoleView view;
  const QByteArray out =
      "Tabelle EINSATZ\r\nKopiere: 1 %\rKopiere: 50 %\rKopiere: 100 %\nFertig \xc3\xbc"
      "berall\r\n";
  // Delivered in small pieces, one of which splits the two bytes of the umlaut.
  for (int i = 0; i < out.size(); i += 5) view.appendOutput(out.mid(i, 5));
  QCOMPARE(view.screenText(), QStringLiteral("Tabelle EINSATZ\nKopiere: 100 %\nFertig überall\n"));
  QVERIFY(view.isReadOnly());
}

// Equal minimum and maximum sizes fix the window at 611×506.
void UnitTest::windowKeepsItsSize() {
  TestWindow w;
  QCOMPARE(w.minimumSize(), QSize(611, 506));
  QCOMPARE(w.maximumSize(), QSize(611, 506));
}

// The probe fails (no server listens on port 1) while pw1 holds the focus: from then on what
// the administrator types reaches pw_root, and Tab passes only the controls that can be seen.
void UnitTest::focusFollowsPasswordMode() {
  // Port 1 makes the probe fail at once; the variable is restored when the test ends.
  ScopedEnv port("VYN_WIZARD_MARIADB_PORT", "1");
  // UnprobedWindow skips the probe on showing, so the test can type into pw1 first and call
  // FormShow itself afterwards.
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QCOMPARE(QApplication::focusWidget(), w.pw1);
  QTest::keyClicks(QApplication::focusWidget(), "neu");
  QCOMPARE(w.pw1->text(), QStringLiteral("neu"));
  w.FormShow();
  // The one message is the report of the failed probe.
  QCOMPARE(w.messages.size(), 1);
  QVERIFY(!w.Panel_password->isHidden());
  QCOMPARE(QApplication::focusWidget(), w.pw_root);
  QTest::keyClicks(QApplication::focusWidget(), "Vorhanden1");
  QCOMPARE(w.pw_root->text(), QStringLiteral("Vorhanden1"));
  QCOMPARE(w.pw1->text(), QStringLiteral("neu"));
  // pw1 and pw2 are hidden under the panel; typed text must not reach them.
  for (QWidget* covered : {w.pw1, w.pw2}) QVERIFY(!covered->isVisible());
  // Tab cycles between pw_root and btnnext only, never into the hidden fields.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), w.btnnext);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), w.pw_root);
}

// Showing a page must move the keyboard focus to the control listed for it.
void UnitTest::focusOnEachPage() {
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  const QList<QPair<QWidget*, QWidget*>> pages = {{w.tabcreate, w.scButton1},
                                                  {w.tabmigrate, w.edit_fdb_user},
                                                  {w.tab_fehler, w.scButton3},
                                                  {w.tab_final, w.scButton4}};
  for (const auto& [page, first] : pages) {
    w.pc->setCurrentWidget(page);
    QCOMPARE(QApplication::focusWidget(), first);
  }
  // Tab goes round the controls of the page shown, never into a hidden page.
  w.pc->setCurrentWidget(w.tabcreate);
  // Four presses of Tab have to stay inside tabcreate each time.
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w.tabcreate->isAncestorOf(QApplication::focusWidget()));
  }
}

// With the theme, a button with the keyboard focus looks different from one without.
void UnitTest::buttonFocusIsVisible() {
  // The theme is applied before the window is built, and Unstyle clears it at the end.
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  UnprobedWindow w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  w.pc->setCurrentWidget(w.tabcreate);
  // The focus is set on the shown page; QTRY waits for the focus event to reach the button before
  // grabbing it.
  w.scButton1->setFocus();
  QTRY_VERIFY(w.scButton1->hasFocus());
  const QImage focused = w.scButton1->grab().toImage();
  w.edit_fdb_user->setFocus();  // elsewhere
  // tabcreate is shown again after the focus moved to a control of tabmigrate, so the plain image
  // is taken on the same page.
  w.pc->setCurrentWidget(w.tabcreate);
  w.scButton1->clearFocus();
  QTRY_VERIFY(!w.scButton1->hasFocus());
  const QImage plain = w.scButton1->grab().toImage();
  QCOMPARE(focused.size(), plain.size());
  // At least a frame's worth of pixels changes clearly, not a shade of the same blue.
  int clearlyChanged = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) {
      // The summed differences of the three channels can reach 765; above 150 counts as clearly
      // changed, so a slightly different blue does not count.
      const QColor a = focused.pixelColor(x, y), b = plain.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
              std::abs(a.blue() - b.blue()) >
          150)
        ++clearlyChanged;
    }
  // About one outline's worth of pixels: a 151×35 button needs at least 186 clearly changed
  // pixels.
  QVERIFY2(clearlyChanged >= plain.width() + plain.height(),
           qPrintable(QString::number(clearlyChanged)));
}

// Each row gives the creation tool's output, its exit code and the text expected on the data page.
void UnitTest::creationOutcomeOnDataPage_data() {
  QTest::addColumn<QByteArray>("output");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("shown");  // empty: nothing shown
  const QByteArray progress =
      "Erzeuge Datenbank...\r\nErzeuge Tabellen...\r\nErzeuge Trigger...\r\n";
  QTest::newRow("created") << progress + "F\xc3\xbcge Grunddaten ein\r\n" << 0 << QString();
  QTest::newRow("database exists")
      << QByteArray(
             "Erzeuge Datenbank...\r\nEMariaDBError: Can't create database 'VOVud'; "
             "database exists\r\n")
      << 0 << "EMariaDBError: Can't create database 'VOVud'; database exists";
  QTest::newRow("script failed after progress")
      << progress + "EMariaDBError: Table 'X' already exists\r\n"
      << 0 << "EMariaDBError: Table 'X' already exists";
  // With exit code 1, the last line is shown even though it is an ordinary progress line.
  QTest::newRow("all lines but a failing exit code") << progress + "F\xc3\xbcge Grunddaten ein\r\n"
                                                     << 1 << "Füge Grunddaten ein";
  // With no output at all, a placeholder naming the exit code is shown.
  QTest::newRow("no output") << QByteArray() << 139 << "(keine Ausgabe, Exit-Code 139)";
}

// No tool is started: the output is fed straight into memoCreate, and the end is signalled with
// the exit code through JvCreateDBTerminate.
void UnitTest::creationOutcomeOnDataPage() {
  QFETCH(QByteArray, output);
  QFETCH(int, exitCode);
  QFETCH(QString, shown);
  TestWindow w;
  w.pc->setCurrentWidget(w.tabcreate);
  w.memoCreate->appendOutput(output);
  w.JvCreateDBTerminate(exitCode);
  // The window moves on to the data page whatever the outcome, without a message box.
  QCOMPARE(w.pc->currentWidget(), w.tabmigrate);
  QVERIFY(w.messages.isEmpty());
  QCOMPARE(w.Panel_erstanlage->isHidden(), shown.isEmpty());
  if (shown.isEmpty()) return;
  const QString text = w.Label20->text();
  QVERIFY2(text.contains(shown), qPrintable(text));
  // Whenever the panel shows a failure, it also gives the SQL statement for removing the database.
  QVERIFY2(text.contains("DROP DATABASE VOVud;"), qPrintable(text));
  // Starting the migration puts its output in the panel's place.
  w.memoMigrate->hide();
  // The panel must not reach down into scButton2.
  QVERIFY(!w.Panel_erstanlage->geometry().intersects(w.scButton2->geometry()));
}

// Each row gives the last line of the reject file and the warning expected on the final page.
void UnitTest::finalPageRejectWarning_data() {
  QTest::addColumn<QByteArray>("summaryLine");
  QTest::addColumn<QString>("warning");  // empty: no warning
  const QByteArray prefix = "Abgewiesene Datens\xc3\xa4tze: ";
  QTest::newRow("nothing refused") << prefix +
                                          "0 in 0 Tabellen; Tabellen mit abweichender "
                                          "Zeilenzahl: 0"
                                   << QString();
  QTest::newRow("refused rows") << prefix +
                                       "17 in 3 Tabellen; Tabellen mit abweichender "
                                       "Zeilenzahl: 0"
                                << "Abgewiesene Datensätze: 17 in 3 Tabellen; Tabellen mit "
                                   "abweichender Zeilenzahl: 0.";
  // With no refused rows, only the differing-count part appears in the warning.
  QTest::newRow("only counts differ") << prefix +
                                             "0 in 0 Tabellen; Tabellen mit abweichender "
                                             "Zeilenzahl: 2"
                                      << "Tabellen mit abweichender Zeilenzahl: 2.";
  // An empty summary line means no reject file is written, and no warning is shown.
  QTest::newRow("no reject file") << QByteArray() << QString();
}

// The final page with and without refused rows, laid out with the theme: the warning and its
// button fit and cover nothing.
void UnitTest::finalPageRejectWarning() {
  QFETCH(QByteArray, summaryLine);
  QFETCH(QString, warning);
  QVERIFY(ApplyVynStyle(*qApp));
  const Unstyle unstyle;
  QTemporaryDir tmp;
  const QString file = tmp.filePath("Datenumzug_Abgewiesen.log");
  // A reject line comes first; the summary has to be the file's last line.
  if (!summaryLine.isEmpty())
    WriteBytes(file,
               "EINSATZ;12;ID=7;Duplicate entry '7' for key 'PRIMARY'\r\n" + summaryLine + "\r\n");
  TestWindow w;
  // ReadRejectSummary's result is passed straight to the final page, which shows or hides the
  // warning from it.
  w.ShowFinalPage(ReadRejectSummary(file));
  QCOMPARE(w.pc->currentWidget(), w.tab_final);
  QCOMPARE(w.Label21->isHidden(), warning.isEmpty());
  // The warning's button shows and hides together with the warning text.
  QCOMPARE(w.scButton8->isHidden(), warning.isEmpty());
  // The four ribbon buttons stay visible with and without the warning.
  for (QWidget* ribbon : {w.scButton4, w.scButton5, w.scButton6, w.scButton7})
    QVERIFY(!ribbon->isHidden());
  if (!warning.isEmpty())
    QVERIFY2(w.Label21->text().contains(warning), qPrintable(w.Label21->text()));
  // Polishing applies the theme's fonts before the layout check measures the texts.
  w.ensurePolished();
  VerifyLayout(w, *w.tab_final);
}

// Each row gives the file's content, whether a summary is found, and its three counts.
void UnitTest::rejectSummary_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("found");
  QTest::addColumn<qint64>("rows");
  QTest::addColumn<qint64>("tables");
  QTest::addColumn<qint64>("countTables");
  const QByteArray line =
      "Abgewiesene Datens\xc3\xa4tze: 8193 in 2 Tabellen; Tabellen mit abweichender Zeilenzahl: 1";
  // Each of these lines has 31 bytes, so the summary comes after 155000 bytes.
  const QByteArray longBody = QByteArray("T;1;ID=1;Server has gone away\r\n").repeated(5000);
  QTest::newRow("last line") << "a\r\nb\r\n" + line + "\r\n" << true << 8193LL << 2LL << 1LL;
  QTest::newRow("long file, only its end read") << longBody + line + "\r\n"
                                                << true << 8193LL << 2LL << 1LL;
  QTest::newRow("without final line end") << line << true << 8193LL << 2LL << 1LL;
  // A summary that is not the last line is not found.
  QTest::newRow("not the last line") << line + "\r\nmore\r\n" << false << 0LL << 0LL << 0LL;
  // "8.193" is not read as a number, so nothing is found.
  QTest::newRow("thousands separator") << QByteArray(
                                              "Abgewiesene Datens\xc3\xa4tze: 8.193 in 2 Tabellen; "
                                              "Tabellen mit abweichender Zeilenzahl: 1\r\n")
                                       << false << 0LL << 0LL << 0LL;
  // The prefix is matched only in its UTF-8 form, as the other rows write it.
  QTest::newRow("Latin-1 umlaut") << QByteArray(
                                         "Abgewiesene Datens\xe4tze: 1 in 1 Tabellen; Tabellen "
                                         "mit abweichender Zeilenzahl: 0\r\n")
                                  << false << 0LL << 0LL << 0LL;
  QTest::newRow("empty file") << QByteArray() << false << 0LL << 0LL << 0LL;
}

void UnitTest::rejectSummary() {
  QFETCH(QByteArray, content);
  QFETCH(bool, found);
  QFETCH(qint64, rows);
  QFETCH(qint64, tables);
  QFETCH(qint64, countTables);
  QTemporaryDir tmp;
  const QString file = tmp.filePath("Datenumzug_Abgewiesen.log");
  // WriteBytes creates the file even for the empty-content row.
  WriteBytes(file, content);
  const std::optional<RejectSummary> summary = ReadRejectSummary(file);
  QCOMPARE(summary.has_value(), found);
  if (!found) return;
  QCOMPARE(summary->rows, rows);
  QCOMPARE(summary->tables, tables);
  QCOMPARE(summary->countTables, countTables);
  // A missing file gives no summary. This check runs only for rows where a summary is found,
  // because of the early return above.
  QVERIFY(!ReadRejectSummary(tmp.filePath("missing.log")).has_value());
}

// Each row gives the opener's exit code, or no opener, and whether the wizard's own file window
// has to appear.
void UnitTest::showFileOpenerOrWindow_data() {
  QTest::addColumn<QString>("opener");  // exit code of the opener; empty: no opener installed
  QTest::addColumn<bool>("window");
  QTest::newRow("opener opens it") << "0" << false;
  QTest::newRow("opener cannot open it") << "3" << true;
  QTest::newRow("no opener installed") << QString() << true;
}

// The opener is looked up in PATH; the tests put a stand-in there, or nothing.
void UnitTest::showFileOpenerOrWindow() {
  QFETCH(QString, opener);
  QFETCH(bool, window);
  QTemporaryDir tmp;
  const QString bin = tmp.filePath("bin");
  QDir().mkpath(bin);
  if (!opener.isEmpty()) {
    WriteBytes(bin + "/xdg-open",
               QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\nexit %1\n")
                   .arg(opener)
                   .toUtf8());
    // Owner read and execute permissions are enough for the shell to run the script.
    QVERIFY(QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::ExeOwner));
  }
  const QString file = tmp.filePath("Datenumzug.log");
  WriteBytes(file,
             "Zeile 1\r\nAbbruch: Gr\xc3\xbc\xc3\x9f"
             "e\r\n");
  ScopedEnv path("PATH", QFile::encodeName(bin));
  TestWindow w;
  ShowFile(&w, file);
  // Even an opener that fails must have been given the file's path.
  if (!opener.isEmpty()) {
    QTRY_VERIFY(QFile::exists(bin + "/opened"));
    QCOMPARE(ReadBytes(bin + "/opened"), QFile::encodeName(file));
  }
  if (window) {
    // QTRY waits, since the window appears only after the opener has ended.
    QTRY_VERIFY(w.findChild<QWidget*>("frmDatei") != nullptr);
    auto* memo = w.findChild<QPlainTextEdit*>("memoDatei");
    QVERIFY(memo && memo->isReadOnly());
    // The file's CR LF line ends come out as LF, and its UTF-8 is decoded.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Zeile 1\nAbbruch: Grüße\n"));
  } else {
    // Gives a window time to appear before the test checks that none did.
    QTest::qWait(300);
    QVERIFY(w.findChild<QWidget*>("frmDatei") == nullptr);
  }
}

// OpenFileWindow returns the window itself, so no opener is involved here.
void UnitTest::fileWindowNamesUnreadableFile() {
  TestWindow w;
  QWidget* viewer = OpenFileWindow(&w, "/nonexistent/Datenumzug.log");
  auto* memo = viewer->findChild<QPlainTextEdit*>("memoDatei");
  // For a file that cannot be opened, the text names the path in quotes and goes on to the reason.
  QVERIFY(memo->toPlainText().startsWith(
      "Die Datei \"/nonexistent/Datenumzug.log\" konnte nicht geöffnet werden: "));
}

// Creates the application object and runs every private slot of UnitTest in order of declaration.
QTEST_MAIN(UnitTest)
#include "UnitTest.moc"
