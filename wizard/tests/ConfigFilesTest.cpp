// The INI writer and the modules' configuration files after the migration.
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

#include "IniFile.h"
#include "ModuleConfig.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "mdlservices.h"

namespace {

// Keeps only the permission bits: the 07777 mask drops the file-type bits, so a regular file with
// st_mode 0100640 yields 0640. It returns -1 when stat fails, for example on a missing file. Tests
// compare the result with octal literals.
int Mode(const QString& path) {
  struct stat st {};
  return stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The confirmations each module gets, compared word for word with what the window and
// UpdateModuleConfigs produce, so any change of wording there breaks these tests.
const QString kVynMsg = QStringLiteral(
    "Die Konfigurationsdatei des VYN-Servers wurde auf die neue Datenbank angepasst!");
const QString kDizoruMsg =
    QStringLiteral("Die Konfigurationsdatei von DIZoru wurde auf die neue Datenbank angepasst!");
const QString kEinsatzMsg = QStringLiteral(
    "Die Konfigurationsdatei des Einsatzservers wurde auf die neue Datenbank angepasst!");

// The window adds this once, after the last confirmation of its single message.
// UpdateModuleConfigs' outcome.written does not carry it.
const QString kPasswordNote = QStringLiteral(
    "\n\nDie Dateien enthalten das Passwort von \"root\" und sind daher nur für ihren "
    "Eigentümer und ihre Gruppe lesbar.");

// A module's confirmation with its file and the file's mode, as the message names them.
QString Written(const QString& message, const QString& path, const char* mode = "0640") {
  // For example, Written(kVynMsg, "/t/srv/VYNServer.ini") gives the message,
  // "\n/t/srv/VYNServer.ini (Modus 0640)". The mode is passed as text, and every test here keeps
  // the default.
  return message + '\n' + path + " (Modus " + mode + ')';
}

// Units of all three modules (named in other letter cases than the table's) in `tmp`, each with
// the directory of its program: "srv", "web" and "es".
void InstallAllModules(const QTemporaryDir& tmp) {
  const QString units = tmp.filePath("units");
  // The INI file takes the program's base name plus ".ini" and sits in the program's directory, so
  // "srv/VYNServer" leads to "srv/VYNServer.ini".
  WriteUnit(units, "VYNSRV", tmp.filePath("srv/VYNServer"));
  WriteUnit(units, "VynWebService", tmp.filePath("web/dizoru"));
  WriteUnit(units, "vyneinsatzservice", tmp.filePath("es/einsatzserver"));
  // The writer creates no directories: iniUnwritableNamesFile shows that a missing directory
  // raises IniFileError.
  for (const char* d : {"srv", "web", "es"}) QDir().mkpath(tmp.filePath(d));
  // cleanup() empties this list after each test, so these units never reach a later test.
  mdlservices::SetUnitDirectories({units});
}

}  // namespace

class ConfigFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { mdlservices::SetUnitDirectories({}); }

  void iniRules_data();
  void iniRules();
  void iniUtf16Kept();
  void iniUnwritableNamesFile();
  void iniRefusesWhatBreaksLines_data();
  void iniRefusesWhatBreaksLines();
  void iniPermissions_data();
  void iniPermissions();
  void writeInisOnlyVynServer();
  void writeInisAllModulesInOrder();
  void writeInisNoModules();
  void writeInisErrorLeavesOthersTreated();
  void writeInisUnknownDirectoryReported();
  void moduleFilesTakeThePassword();
};

// Each row starts from `before`, where empty means no file, and expects `after` once Hostname and
// then Password are written to [Datenbank].
void ConfigFilesTest::iniRules_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  // Writes Hostname=127.0.0.1 and Password=neu into [Datenbank].
  QTest::newRow("missing file") << QByteArray()
                                << QByteArray(
                                       "[Datenbank]\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  // A missing section goes at the end. Lines before it stay as they are, and the file's "\r\n"
  // line ends carry into the new lines.
  QTest::newRow("missing section appended, rest kept")
      << QByteArray("; Kommentar\r\n[Allgemein]\r\nName=Wache 1\r\n")
      << QByteArray(
             "; Kommentar\r\n[Allgemein]\r\nName=Wache 1\r\n[Datenbank]\r\nHostname=127.0.0.1\r\n"
             "Password=neu\r\n");
  // Section and key match without regard to letter case or blanks around the key. A found key is
  // rewritten as "Password=neu" in place. A new key goes after the section's last key line, before
  // the blank line, and Hostname under [Log] is left alone.
  QTest::newRow("replace in place, other keys and order kept")
      << QByteArray("[datenbank]\nPASSWORD = alt\nTimeout=5\n\n[Log]\nHostname=log.local\n")
      << QByteArray(
             "[datenbank]\nPassword=neu\nTimeout=5\nHostname=127.0.0.1\n\n[Log]\n"
             "Hostname=log.local\n");
  // The unterminated "Hostname=alt" is replaced, and the file ends with a "\r\n" line end again.
  QTest::newRow("last line without line end")
      << QByteArray("[Datenbank]\r\nHostname=alt")
      << QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  // A leading byte 0xA0 stops the existing line from matching, so Password is appended as a new
  // key and the old line stays.
  QTest::newRow("a byte 0xA0 is no blank before a key")
      << QByteArray("[Datenbank]\r\n\xa0Password=alt\r\n")
      << QByteArray("[Datenbank]\r\n\xa0Password=alt\r\nHostname=127.0.0.1\r\nPassword=neu\r\n");
  // Lines the writer does not change pass through byte for byte and are not re-encoded.
  QTest::newRow("8-bit bytes of other lines untouched")
      << QByteArray("[Allgemein]\r\nOrt=M\xfcnchen\r\n")
      << QByteArray(
             "[Allgemein]\r\nOrt=M\xfcnchen\r\n[Datenbank]\r\nHostname=127.0.0.1\r\nPassword="
             "neu\r\n");
}

void ConfigFilesTest::iniRules() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  QTemporaryDir tmp;
  const QString path = tmp.filePath("VYNServer.ini");
  // An empty `before` leaves the file absent, so this row tests creating the file.
  if (!before.isEmpty()) WriteBytes(path, before);
  WriteIniString(path, "Datenbank", "Hostname", "127.0.0.1");
  WriteIniString(path, "Datenbank", "Password", "neu");
  QCOMPARE(ReadBytes(path), after);
}

// A file opening with the mark FF FE is read and written back as UTF-16LE, mark included.
// Non-ASCII text in keys and values survives the rewrite.
void ConfigFilesTest::iniUtf16Kept() {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("dizoru.ini");
  const QString before = QStringLiteral("[Database]\r\nHostname=alt\r\nStraße=Hauptstraße\r\n");
  QByteArray bytes("\xFF\xFE");
  bytes += QByteArray(reinterpret_cast<const char*>(before.utf16()), before.size() * 2);
  WriteBytes(path, bytes);
  WriteIniString(path, "Database", "Hostname", "127.0.0.1");
  // The quote and the backslash are written as they stand, with no quoting or escaping added.
  WriteIniString(path, "Database", "Passwort", "Grüße'\\");
  const QByteArray raw = ReadBytes(path);
  QVERIFY(raw.startsWith("\xFF\xFE"));
  // This skips the two mark bytes and reads the rest as (size - 2) / 2 sixteen-bit units.
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2),
                                          (raw.size() - 2) / 2);
  QCOMPARE(text,
           QStringLiteral(
               "[Database]\r\nHostname=127.0.0.1\r\nStraße=Hauptstraße\r\nPasswort=Grüße'\\\r\n"));
}

void ConfigFilesTest::iniUnwritableNamesFile() {
  QTemporaryDir tmp;
  const QString path = tmp.filePath("missing-dir/dizoru.ini");
  try {
    WriteIniString(path, "Database", "User", "root");
    QFAIL("no error raised");
  } catch (const IniFileError& e) {
    // The error's text must name the full path that could not be written.
    QVERIFY2(QString::fromUtf8(e.what()).contains(path), e.what());
  }
}

void ConfigFilesTest::iniRefusesWhatBreaksLines_data() {
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  // This value would put a second [Datenbank] section into the file.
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
void ConfigFilesTest::iniRefusesWhatBreaksLines() {
  QFETCH(QString, section);
  QFETCH(QString, key);
  QFETCH(QString, value);
  QTemporaryDir tmp;
  const QString path = tmp.filePath("VYNServer.ini");
  const QByteArray before("[Datenbank]\r\nPassword=alt\r\n");
  WriteBytes(path, before);
  // The unchanged bytes afterwards show that the refusal comes before anything is written.
  QVERIFY_THROWS_EXCEPTION(IniFileError, WriteIniString(path, section, key, value));
  QCOMPARE(ReadBytes(path), before);
}

// A new file holds the password for owner and group only, with the directory's group; an
// existing file keeps its owner, group and their rights and loses those of others.
void ConfigFilesTest::iniPermissions_data() {
  QTest::addColumn<int>("before");  // -1: no file yet
  QTest::addColumn<int>("after");
  // The expected mode is `before` with the others' bits cleared. 0644 gives 0640, 0666 gives 0660
  // and 0775 gives 0770. A new file gets 0640.
  QTest::newRow("new file") << -1 << 0640;
  QTest::newRow("0600 stays") << 0600 << 0600;
  QTest::newRow("0644 loses others' read") << 0644 << 0640;
  QTest::newRow("0666 loses others' read and write") << 0666 << 0660;
  QTest::newRow("0604 loses others' read") << 0604 << 0600;
  QTest::newRow("0775 loses others' bits") << 0775 << 0770;
}
void ConfigFilesTest::iniPermissions() {
  QFETCH(int, before);
  QFETCH(int, after);
  QTemporaryDir tmp;
  const QByteArray dir = QFile::encodeName(tmp.path());
  const QString path = tmp.filePath("VYNServer.ini");
  // Only root may hand files to other owners and groups, so ownership is checked only when the
  // test runs as root. Otherwise only mode and content are compared.
  const bool root = geteuid() == 0;
  // As root: the directory belongs to another group, an existing file to other owners.
  constexpr uid_t kFileOwner = 2;
  constexpr gid_t kDirGroup = 4, kFileGroup = 3;
  // Owner 0 stays, and the directory gets kDirGroup, which a newly created file must take over.
  if (root) QVERIFY(chown(dir.constData(), 0, kDirGroup) == 0);
  if (before >= 0) {
    WriteBytes(path, "[Datenbank]\r\nPassword=alt\r\n");
    QVERIFY(chmod(QFile::encodeName(path).constData(), mode_t(before)) == 0);
    if (root) QVERIFY(chown(QFile::encodeName(path).constData(), kFileOwner, kFileGroup) == 0);
  }
  WriteIniString(path, "Datenbank", "Password", "geheim");
  QCOMPARE(Mode(path), after);
  QCOMPARE(ReadBytes(path), QByteArray("[Datenbank]\r\nPassword=geheim\r\n"));
  if (!root) return;
  struct stat st {};
  QVERIFY(stat(QFile::encodeName(path).constData(), &st) == 0);
  // A new file belongs to the writing root user. An existing file keeps kFileOwner and kFileGroup,
  // so the writer must not recreate it in a way that resets ownership.
  QCOMPARE(st.st_uid, before >= 0 ? kFileOwner : uid_t(0));
  QCOMPARE(st.st_gid, before >= 0 ? kFileGroup : kDirGroup);
}

void ConfigFilesTest::writeInisOnlyVynServer() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units"), srv = tmp.filePath("VYN Server");
  // The program path is quoted, contains a blank and is followed by an argument. The file still
  // lands in that program's directory.
  WriteUnit(units, "vynsrv", QStringLiteral("\"%1/VYNServer\" --daemon").arg(srv));
  WriteBytes(srv + "/VYNServer.ini",
             "[Datenbank]\r\nHostname=alt\r\nPoolSize=8\r\n[Server]\r\nPort=211\r\n");
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  w.writeInis();
  // The file was readable by everybody: now by its owner and group only.
  QCOMPARE(w.messages, QStringList{Written(kVynMsg, srv + "/VYNServer.ini") + kPasswordNote});
  QCOMPARE(Mode(srv + "/VYNServer.ini"), 0640);
  // Hostname is replaced in place and PoolSize is kept. Username, Password, DBName and Port follow
  // in that order. The window has an empty password, so "Password=" is written bare. [Server]'s
  // Port stays 211.
  QCOMPARE(ReadBytes(srv + "/VYNServer.ini"),
           QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nPoolSize=8\r\nUsername=root\r\n"
                      "Password=\r\nDBName=VOVud\r\nPort=3306\r\n[Server]\r\nPort=211\r\n"));
}

void ConfigFilesTest::writeInisAllModulesInOrder() {
  QTemporaryDir tmp;
  InstallAllModules(tmp);
  TestWindow w;
  w.writeInis();
  // One message naming every file written with its full path, in the table's order.
  QCOMPARE(w.messages,
           QStringList{Written(kDizoruMsg, tmp.filePath("web/dizoru.ini")) + "\n\n" +
                       Written(kEinsatzMsg, tmp.filePath("es/einsatzserver.ini")) + "\n\n" +
                       Written(kVynMsg, tmp.filePath("srv/VYNServer.ini")) + kPasswordNote});
  QVERIFY(w.errors.isEmpty());
  // Both service modules read [Database] with the keys User and Passwort, so their two files come
  // out byte-identical.
  const QByteArray serviceIni(
      "[Database]\r\nHostname=127.0.0.1\r\nUser=root\r\nPasswort=\r\n"
      "Database=VOVud\r\n");
  QCOMPARE(ReadBytes(tmp.filePath("web/dizoru.ini")), serviceIni);
  QCOMPARE(ReadBytes(tmp.filePath("es/einsatzserver.ini")), serviceIni);
  QVERIFY(ReadBytes(tmp.filePath("srv/VYNServer.ini")).startsWith("[Datenbank]\r\n"));
}

void ConfigFilesTest::writeInisNoModules() {
  QTemporaryDir tmp;
  // The unit directory is empty, so no module is found. Nothing is reported and no file appears.
  mdlservices::SetUnitDirectories({tmp.path()});
  TestWindow w;
  w.writeInis();
  QVERIFY(w.messages.isEmpty());
  QVERIFY(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

// A file that cannot be written is named in the error report; the modules after it are
// treated all the same.
void ConfigFilesTest::writeInisErrorLeavesOthersTreated() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units");
  WriteUnit(units, "vynwebservice", tmp.filePath("web/dizoru"));
  WriteUnit(units, "VYNeinsatzservice", tmp.filePath("gone/einsatzserver"));  // no such dir
  WriteUnit(units, "VYNSrv", tmp.filePath("srv/VYNServer"));
  QDir().mkpath(tmp.filePath("web"));
  QDir().mkpath(tmp.filePath("srv"));
  mdlservices::SetUnitDirectories({units});
  TestWindow w;
  w.writeInis();
  QCOMPARE(w.errors.size(), 1);
  // The error names both the INI path that failed and the unit file it came from.
  QVERIFY2(w.errors[0].contains(tmp.filePath("gone/einsatzserver.ini")) &&
               w.errors[0].contains("VYNeinsatzservice.service"),
           qPrintable(w.errors[0]));
  // The failed module is left out of the confirmations, and the modules on either side of it
  // appear.
  QCOMPARE(w.messages,
           QStringList{Written(kDizoruMsg, tmp.filePath("web/dizoru.ini")) + "\n\n" +
                       Written(kVynMsg, tmp.filePath("srv/VYNServer.ini")) + kPasswordNote});
  QVERIFY(QFile::exists(tmp.filePath("web/dizoru.ini")));
  QVERIFY(QFile::exists(tmp.filePath("srv/VYNServer.ini")));
}

// A module whose directory cannot be found is named to the administrator instead of being
// reported as adjusted; nothing lands in a system directory; the other modules are treated.
void ConfigFilesTest::writeInisUnknownDirectoryReported() {
  QTemporaryDir tmp;
  const QString units = tmp.filePath("units");
  // An interpreter with a relative script gives no usable program directory. The module must be
  // reported rather than given a file beside /usr/bin/python3.
  WriteUnit(units, "vynwebservice", "/usr/bin/python3 dizoru.py");
  // The /usr/bin/env wrapper and its variable assignment are skipped, and the file goes beside the
  // program that follows them.
  WriteUnit(units, "VYNSrv", "/usr/bin/env VYN_MODE=1 " + tmp.filePath("srv/VYNServer"));
  QDir().mkpath(tmp.filePath("srv"));
  mdlservices::SetUnitDirectories({units});
  const QStringList systemFiles = {"/usr/bin/dizoru.ini", "/usr/bin/VYNServer.ini"};
  for (const QString& f : systemFiles) QVERIFY2(!QFile::exists(f), qPrintable(f));
  TestWindow w;
  w.writeInis();
  for (const QString& f : systemFiles) {
    // Removing the file both clears away a file written there and detects it: the remove only
    // succeeds if the writer created it.
    const bool written = QFile::remove(f);
    QVERIFY2(!written, qPrintable(f));
  }
  QCOMPARE(w.errors.size(), 1);
  // The error names the module, the file name in quotes and the unit, so the administrator can
  // place the file by hand.
  QVERIFY2(w.errors[0].contains("DIZoru") && w.errors[0].contains("\"dizoru.ini\"") &&
               w.errors[0].contains("vynwebservice.service"),
           qPrintable(w.errors[0]));
  QCOMPARE(w.messages,
           QStringList{Written(kVynMsg, tmp.filePath("srv/VYNServer.ini")) + kPasswordNote});
  QVERIFY(QFile::exists(tmp.filePath("srv/VYNServer.ini")));
}

// Without a window: each module's file takes root's password under the key that module reads,
// and the confirmations come in the table's order.
void ConfigFilesTest::moduleFilesTakeThePassword() {
  QTemporaryDir tmp;
  InstallAllModules(tmp);
  // Non-ASCII letters, quotes, a backslash and a semicolon all reach each file literally, as
  // UTF-8.
  const QString password = QStringLiteral("Grüße 'x'\\;");
  const ModuleConfigOutcome outcome = UpdateModuleConfigs(password, QStringLiteral("3310"));
  // outcome.written holds the bare confirmations in the table's order, without the password note.
  QCOMPARE(outcome.written, (QStringList{Written(kDizoruMsg, tmp.filePath("web/dizoru.ini")),
                                         Written(kEinsatzMsg, tmp.filePath("es/einsatzserver.ini")),
                                         Written(kVynMsg, tmp.filePath("srv/VYNServer.ini"))}));
  QVERIFY(outcome.failed.isEmpty());
  const QByteArray pw = password.toUtf8();
  const QByteArray serviceIni =
      "[Database]\r\nHostname=127.0.0.1\r\nUser=root\r\nPasswort=" + pw + "\r\nDatabase=VOVud\r\n";
  QCOMPARE(ReadBytes(tmp.filePath("web/dizoru.ini")), serviceIni);
  QCOMPARE(ReadBytes(tmp.filePath("es/einsatzserver.ini")), serviceIni);
  // The port argument, 3310 here, appears only in VYNServer.ini. The service files have no port
  // key.
  QCOMPARE(ReadBytes(tmp.filePath("srv/VYNServer.ini")),
           "[Datenbank]\r\nHostname=127.0.0.1\r\nUsername=root\r\nPassword=" + pw +
               "\r\nDBName=VOVud\r\nPort=3310\r\n");
}

// QTEST_MAIN creates the application the TestWindow needs and runs each private slot, with
// cleanup() after every one.
QTEST_MAIN(ConfigFilesTest)
#include "ConfigFilesTest.moc"
