// Window layout, password checks, service discovery, INI rewriting, ribbon templates and the
// output view: everything that needs no database server and no child process.
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTest>

#include "ConsoleView.h"
#include "IniFile.h"
#include "LayoutCheck.h"
#include "Ribbon.h"
#include "SqlText.h"
#include "TestWindow.h"
#include "mdlservices.h"

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A unit file for a service whose ExecStart= has the given value.
void WriteUnit(const QString& dir, const QString& name, const QString& execStart) {
  WriteBytes(dir + QLatin1Char('/') + name + QStringLiteral(".service"),
             QStringLiteral("[Unit]\nDescription=x\n\n[Service]\nType=simple\nExecStart=%1\n\n"
                            "[Install]\nWantedBy=multi-user.target\n")
                 .arg(execStart)
                 .toUtf8());
}

}  // namespace

class UnitTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { mdlservices::SetUnitDirectories({}); }

  void windowLayout_data();
  void windowLayout();
  void windowPagesAndPresets();
  void windowTextsFit();
  void toolArguments_data();
  void toolArguments();
  void passwordChecks_data();
  void passwordChecks();
  void sqlLiteral_data();
  void sqlLiteral();
  void execStartProgram_data();
  void execStartProgram();
  void serviceDiscovery();
  void iniRules_data();
  void iniRules();
  void iniUtf16Kept();
  void iniUnwritableNamesFile();
  void writeInisOnlyVynServer();
  void writeInisAllModulesInOrder();
  void writeInisNoModules();
  void writeInisErrorStopsLaterModules();
  void ribbonTemplates_data();
  void ribbonTemplates();
  void ribbonUnknownIsEmpty();
  void consoleViewRewritesProgressLines();
};

void UnitTest::windowLayout_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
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
  for (const Row& r : rows)
    QTest::newRow(r.name) << QString::fromLatin1(r.name) << QRect(r.l, r.t, r.w, r.h)
                          << (r.text ? QString::fromUtf8(r.text) : QString());
}

void UnitTest::windowLayout() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  TestWindow w;
  auto* widget = w.findChild<QWidget*>(name);
  QVERIFY2(widget, qPrintable(name));
  if (auto* l = qobject_cast<QLabel*>(widget)) {
    // A label grows downwards when its text needs more lines than laid out.
    QCOMPARE(widget->geometry().topLeft(), geometry.topLeft());
    QCOMPARE(widget->width(), geometry.width());
    QVERIFY(widget->height() >= geometry.height());
    if (!text.isEmpty()) QCOMPARE(l->text(), text);
    return;
  }
  QCOMPARE(widget->geometry(), geometry);
  if (text.isEmpty()) return;
  if (auto* b = qobject_cast<QAbstractButton*>(widget))
    QCOMPARE(b->text(), text);
  else if (auto* e = qobject_cast<QLineEdit*>(widget)) {
    // Password fields carry their text as placeholder and are masked.
    if (e->echoMode() == QLineEdit::Password) {
      QCOMPARE(e->placeholderText(), text);
      QVERIFY(e->text().isEmpty());
    } else {
      QCOMPARE(e->text(), text);
    }
  }
}

void UnitTest::windowPagesAndPresets() {
  TestWindow w;
  QCOMPARE(w.windowTitle(), QStringLiteral("Assistent Migration"));
  QCOMPARE(w.size(), QSize(611, 506));
  QCOMPARE(w.pc->count(), 5);
  const QStringList pages = {"TabStart", "tabcreate", "tabmigrate", "tab_fehler", "tab_final"};
  for (int i = 0; i < 5; ++i) QCOMPARE(w.pc->widget(i)->objectName(), pages[i]);
  QCOMPARE(w.pc->currentWidget(), w.TabStart);
  QVERIFY(w.Panel_password->isHidden());
  QVERIFY(!w.cb_ownfields->isChecked());
  QCOMPARE(w.edit_fdb_pass->echoMode(), QLineEdit::Normal);
  QCOMPARE(w.pw_root->echoMode(), QLineEdit::Password);
  QCOMPARE(w.rufnamelabel->font().pixelSize(), 21);
  QCOMPARE(w.Label18->font().pixelSize(), 16);
  QCOMPARE(w.Label1->font().pixelSize(), 12);
  QCOMPARE(w.rufnamelabel->palette().color(QPalette::WindowText), QColor(42, 42, 42));
  QCOMPARE(w.pw1->placeholderText(), QStringLiteral("Passwort"));
}

// With the theme applied, every text uses the chosen face and fits its control at the laid-out
// width, and no control covers another.
void UnitTest::windowTextsFit() {
  QVERIFY(ApplyVynStyle(*qApp));
  struct Unstyle {
    ~Unstyle() { qApp->setStyleSheet(QString()); }
  } unstyle;
  TestWindow w;
  w.ensurePolished();
  const QString family = TfrmMigrate::Face().family;
  for (const QWidget* widget : std::initializer_list<const QWidget*>{
           w.rufnamelabel, w.Label18, w.Label1, w.Label10, w.btnnext, w.cb_ownfields, w.pw1})
    QCOMPARE(QFontInfo(widget->font()).family(), family);
  QCOMPARE(w.rufnamelabel->font().weight(), QFont::DemiBold);
  QCOMPARE(w.Label1->font().weight(), QFont::Normal);
  const QStringList clipped = ClippedTexts(&w);
  QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
  const QStringList overlapping = OverlappingControls(&w);
  QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));
}

void UnitTest::toolArguments_data() {
  QTest::addColumn<QByteArray>("port");
  QTest::addColumn<QStringList>("portArgs");
  QTest::newRow("default port: the tools' own default") << QByteArray() << QStringList();
  QTest::newRow("3306 given") << QByteArray("3306") << QStringList();
  QTest::newRow("other port passed on") << QByteArray("3307") << QStringList{"-mdbport", "3307"};
}

// The data page's presets, checked box last, and the port only where the tools would miss it.
void UnitTest::toolArguments() {
  QFETCH(QByteArray, port);
  QFETCH(QStringList, portArgs);
  if (port.isEmpty())
    qunsetenv("VYN_WIZARD_MARIADB_PORT");
  else
    qputenv("VYN_WIZARD_MARIADB_PORT", port);
  struct Unset {
    ~Unset() { qunsetenv("VYN_WIZARD_MARIADB_PORT"); }
  } unset;
  TestWindow w;
  QCOMPARE(w.ErstanlageArguments(), (QStringList{"-mdbpass", ""} + portArgs));
  QStringList expected =
      QStringList{"-mdbdb", "VOVud", "-mdbpass", "", "-mdbuser", "root"} + portArgs +
      QStringList{"-fbdb",     "/opt/VYN/Server/VYN.fdb", "-fbuser",       "SYSDBA", "-fbpass",
                  "quillbent", "-fixstructure",           "-ignoreerrors", "-debug"};
  QCOMPARE(w.DatenumzugArguments(), expected);
  w.cb_ownfields->setChecked(true);
  QCOMPARE(w.DatenumzugArguments(), expected << "-fixmissingcolumns");
}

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
  QTest::newRow("short checked before repetition") << "abc"
                                                   << "xyz" << tooShort;
  QTest::newRow("case differs") << "Abcdefgh"
                                << "abcdefgh" << differ;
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

void UnitTest::sqlLiteral_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QChar>("quote");
  QTest::addColumn<QString>("literal");
  QTest::newRow("plain") << "Geheim123" << QChar('\'') << "'Geheim123'";
  QTest::newRow("single quote") << "it's" << QChar('\'') << "'it\\'s'";
  QTest::newRow("backslash at end") << "abc\\" << QChar('"') << "\"abc\\\\\"";
  QTest::newRow("both quotes") << "a'b\"c" << QChar('"') << "\"a\\'b\\\"c\"";
  QTest::newRow("umlaut") << "Grüße" << QChar('\'') << "'Grüße'";
  QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"))
                       << QChar('\'') << "'a\\0b'";
}

void UnitTest::sqlLiteral() {
  QFETCH(QString, text);
  QFETCH(QChar, quote);
  QFETCH(QString, literal);
  QCOMPARE(SqlStringLiteral(text, quote), literal);
}

void UnitTest::execStartProgram_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("program");
  QTest::newRow("plain") << "/opt/vyn/VYNServer -c /etc/x"
                         << "/opt/vyn/VYNServer";
  QTest::newRow("quoted with blank") << "\"/opt/VYN Server/VYNServer\" --run"
                                     << "/opt/VYN Server/VYNServer";
  QTest::newRow("prefixes") << "-!/opt/vyn/dizoru"
                            << "/opt/vyn/dizoru";
  QTest::newRow("prefix and quote") << "@\"/opt/a b/srv\" srv-name"
                                    << "/opt/a b/srv";
  QTest::newRow("single quoted") << "+'/opt/x/y' a"
                                 << "/opt/x/y";
  QTest::newRow("empty") << ""
                         << "";
}

void UnitTest::execStartProgram() {
  QFETCH(QString, value);
  QFETCH(QString, program);
  QCOMPARE(mdlservices::ExecStartProgram(value), program);
}

void UnitTest::serviceDiscovery() {
  QTemporaryDir tmp;
  const QString etc = tmp.filePath("etc"), lib = tmp.filePath("lib");
  WriteUnit(lib, "VYNSRV", "\"/opt/VYN Server/VYNServer\" -x");  // other letter case
  WriteUnit(etc, "vynwebservice", "-/opt/web/dizoru");
  WriteUnit(lib, "vynwebservice", "/wrong/place");            // shadowed by the first directory
  WriteBytes(etc + "/VYNeinsatzservice.timer", "[Timer]\n");  // not a service unit
  mdlservices::SetUnitDirectories({etc, lib});

  QCOMPARE(mdlservices::GetServiceStatus("", "VYNSrv"), 1);
  QVERIFY(mdlservices::ServiceInstalled("", "VYNSrv"));
  QCOMPARE(mdlservices::GetServiceExePath("", "VYNSrv"),
           QStringLiteral("/opt/VYN Server/VYNServer"));
  QCOMPARE(mdlservices::GetServiceExePath("", "vynwebservice"), QStringLiteral("/opt/web/dizoru"));
  QCOMPARE(mdlservices::GetServiceStatus("", "VYNeinsatzservice"), -1);
  QVERIFY(!mdlservices::ServiceInstalled("", "VYNeinsatzservice"));
  QVERIFY(mdlservices::GetServiceExePath("", "VYNeinsatzservice").isEmpty());
  QCOMPARE(mdlservices::GetServiceStatus("otherhost", "VYNSrv"), -1);
  QCOMPARE(mdlservices::ExeDirectory("/opt/VYN Server/VYNServer"),
           QStringLiteral("/opt/VYN Server/"));
  QVERIFY(mdlservices::ExeDirectory("VYNServer").isEmpty());
}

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
  QTest::newRow("replace in place, other keys and order kept")
      << QByteArray("[datenbank]\nPASSWORD = alt\nTimeout=5\n\n[Log]\nHostname=log.local\n")
      << QByteArray(
             "[datenbank]\nPassword=neu\nTimeout=5\nHostname=127.0.0.1\n\n[Log]\n"
             "Hostname=log.local\n");
  QTest::newRow("last line without line end")
      << QByteArray("[Datenbank]\r\nHostname=alt")
      << QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  QTest::newRow("8-bit bytes of other lines untouched")
      << QByteArray("[Allgemein]\r\nOrt=M\xfcnchen\r\n")
      << QByteArray(
             "[Allgemein]\r\nOrt=M\xfcnchen\r\n[Datenbank]\r\nHostname=127.0.0.1\r\nPassword="
             "neu\r\n");
}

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

void UnitTest::iniUtf16Kept() {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("dizoru.ini");
  const QString before = QStringLiteral("[Database]\r\nHostname=alt\r\nStraße=Hauptstraße\r\n");
  QByteArray bytes("\xFF\xFE");
  bytes += QByteArray(reinterpret_cast<const char*>(before.utf16()), before.size() * 2);
  WriteBytes(path, bytes);
  WriteIniString(path, "Database", "Hostname", "127.0.0.1");
  WriteIniString(path, "Database", "Passwort", "Grüße'\\");
  const QByteArray raw = ReadBytes(path);
  QVERIFY(raw.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2),
                                          (raw.size() - 2) / 2);
  QCOMPARE(text,
           QStringLiteral(
               "[Database]\r\nHostname=127.0.0.1\r\nStraße=Hauptstraße\r\nPasswort=Grüße'\\\r\n"));
}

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

namespace {
const QString kVynMsg = QStringLiteral(
    "Die Konfigurationsdatei des VYN-Servers wurde auf die neue Datenbank angepasst!");
const QString kDizoruMsg =
    QStringLiteral("Die Konfigurationsdatei von DIZoru wurde auf die neue Datenbank angepasst!");
const QString kEinsatzMsg = QStringLiteral(
    "Die Konfigurationsdatei des Einsatzservers wurde auf die neue Datenbank angepasst!");
}  // namespace

void UnitTest::writeInisOnlyVynServer() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units"), srv = tmp.filePath("VYN Server");
  WriteUnit(units, "vynsrv", QStringLiteral("\"%1/VYNServer\" --daemon").arg(srv));
  WriteBytes(srv + "/VYNServer.ini",
             "[Datenbank]\r\nHostname=alt\r\nPoolSize=8\r\n[Server]\r\nPort=211\r\n");
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  w.writeInis();
  QCOMPARE(w.messages, QStringList{kVynMsg});
  QCOMPARE(ReadBytes(srv + "/VYNServer.ini"),
           QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nPoolSize=8\r\nUsername=root\r\n"
                      "Password=\r\nDBName=VOVud\r\nPort=3306\r\n[Server]\r\nPort=211\r\n"));
}

void UnitTest::writeInisAllModulesInOrder() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units");
  WriteUnit(units, "VYNSRV", tmp.filePath("srv/VYNServer"));
  WriteUnit(units, "VynWebService", tmp.filePath("web/dizoru"));
  WriteUnit(units, "vyneinsatzservice", tmp.filePath("es/einsatzserver"));
  for (const char* d : {"srv", "web", "es"}) QDir().mkpath(tmp.filePath(d));
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  w.writeInis();
  QCOMPARE(w.messages, (QStringList{kDizoruMsg, kEinsatzMsg, kVynMsg}));
  const QByteArray serviceIni(
      "[Database]\r\nHostname=127.0.0.1\r\nUser=root\r\nPasswort=\r\n"
      "Database=VOVud\r\n");
  QCOMPARE(ReadBytes(tmp.filePath("web/dizoru.ini")), serviceIni);
  QCOMPARE(ReadBytes(tmp.filePath("es/einsatzserver.ini")), serviceIni);
  QVERIFY(ReadBytes(tmp.filePath("srv/VYNServer.ini")).startsWith("[Datenbank]\r\n"));
}

void UnitTest::writeInisNoModules() {
  QTemporaryDir tmp;
  mdlservices::SetUnitDirectories({tmp.path()});
  TestWindow w;
  w.writeInis();
  QVERIFY(w.messages.isEmpty());
  QVERIFY(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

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
  try {
    w.writeInis();
    QFAIL("no error raised");
  } catch (const IniFileError& e) {
    QVERIFY2(QString::fromUtf8(e.what()).contains(tmp.filePath("gone/einsatzserver.ini")),
             e.what());
  }
  QCOMPARE(w.messages, QStringList{kDizoruMsg});
  QVERIFY(QFile::exists(tmp.filePath("web/dizoru.ini")));
  QVERIFY(!QFile::exists(tmp.filePath("srv/VYNServer.ini")));
}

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
  QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
  QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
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

void UnitTest::ribbonUnknownIsEmpty() {
  QVERIFY(LoadResourceText("standard").isEmpty());
  QVERIFY(LoadResourceText("").isEmpty());
  QVERIFY(LoadResourceText("../style/vyn.qss").isEmpty());
}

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

QTEST_MAIN(UnitTest)
#include "UnitTest.moc"
