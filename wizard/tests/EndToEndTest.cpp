// One whole run through the window with the real tools: a new root password on the start page,
// Erstanlage creating VOVud, the check run against a scratch database, Datenumzug copying a
// generated Firebird source and proving the copy, the final page with the proof's verdict and
// the modules' configuration files rewritten, and a ribbon chosen at the end.
//
// The test program copies itself, Erstanlage and Datenumzug into a fresh directory whose name
// holds a blank and runs the copy there, so the window finds the tools in its own directory as
// the installed wizard does, and the run log lands there. The MariaDB test server's root accounts
// are restored and VOVud is dropped afterwards, whatever happened.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "ModuleConfig.h"
#include "Ribbon.h"
#include "ServerAdmin.h"
#include "StagedRun.h"
#include "TestWindow.h"
#include "mdlservices.h"

using namespace server_admin;

namespace {

// The new root password: a blank, a quote and a backslash must reach both tools and the
// configuration files unchanged.
const QString kPassword = QStringLiteral("Um'zug\\ 2023!");

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Runs a program to its end; its exit code, or -1 when it did not end normally in time.
int Run(const QString& program, const QStringList& args, QByteArray* output,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  const bool ended = p.waitForFinished(600000);
  *output = p.readAll();
  return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void DropFirebirdDatabase(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
  p.write(("CONNECT '" + QString::fromStdString(testservers::FirebirdUrl(path.toStdString())) +
           "' USER 'SYSDBA' PASSWORD 'quillbent';\nDROP DATABASE;\n")
              .toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(60000);
}

// Rows per table of kind "target" in the generator's manifest.
std::map<QString, long> TargetRows(const QString& manifest) {
  std::map<QString, long> rows;
  for (const QByteArray& line : ReadBytes(manifest).split('\n')) {
    const QList<QByteArray> f = line.split('\t');
    if (f.size() >= 4 && f[0] == "table" && f[2] == "target")
      rows[QString::fromLatin1(f[1])] = f[3].toLong();
  }
  return rows;
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  QString fdb_, manifest_;

 private slots:
  void initTestCase() {
    UseTestServer();
    qputenv("VYN_WIZARD_FIREBIRD_PORT", QByteArray::number(testservers::kFirebirdPort));
    RestoreRootAccounts();
    if (!LoginWorks("QXW")) QSKIP("MariaDB test server not reachable");
    // Every test that creates VOVud on this server holds the same CTest resource lock, so a
    // VOVud here is a left-over that this run must not silently build on.
    QVERIFY2(Admin("SHOW DATABASES LIKE 'VOVud'").isEmpty(),
             "a database VOVud exists on the test server; drop it first");

    fdb_ = QString::fromStdString(
        testservers::FirebirdFile("wizard_e2e_" + std::to_string(getpid()) + ".fdb"));
    manifest_ = fdb_ + QStringLiteral(".manifest");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BUILD_DIR"), QStringLiteral(VYN_BUILD_DIR));
    env.insert(QStringLiteral("VYN_TEST_FIREBIRD_PORT"),
               QString::number(testservers::kFirebirdPort));
    QByteArray out;
    const int code =
        Run(QStringLiteral("bash"),
            {QStringLiteral(VYN_SOURCE_DIR "/scripts/make-source-db.sh"), fdb_, "300"}, &out, env);
    QVERIFY2(code == 0, out.constData());
    QVERIFY(!TargetRows(manifest_).empty());
  }

  void cleanupTestCase() {
    mdlservices::SetUnitDirectories({});
    Admin(QStringLiteral("DROP DATABASE IF EXISTS VOVud"));
    RestoreRootAccounts();
    if (!fdb_.isEmpty()) {
      DropFirebirdDatabase(fdb_);
      QFile::remove(manifest_);
    }
  }

  void wholeRunThroughTheWindow() {
    // The three server modules, registered in another letter case, one path quoted with
    // arguments; the VYN server already has a configuration file.
    const QString units = tmp_.filePath(QStringLiteral("units"));
    const QString web = tmp_.filePath(QStringLiteral("Web Dienst/")),
                  einsatz = tmp_.filePath(QStringLiteral("einsatz/")),
                  srv = tmp_.filePath(QStringLiteral("srv/"));
    for (const QString& dir : {units, web, einsatz, srv}) QVERIFY(QDir().mkpath(dir));
    const auto unit = [&](const QString& name, const QString& execStart) {
      return WriteBytes(
          units + '/' + name + QStringLiteral(".service"),
          ("[Unit]\nDescription=VYN\n\n[Service]\nExecStart=" + execStart + "\n").toUtf8());
    };
    QVERIFY(unit("VYNWEBSERVICE", '"' + web + "dizoru\" --port 8080"));
    QVERIFY(unit("vyneinsatzservice", '-' + einsatz + "einsatzserver"));
    QVERIFY(unit("VYNSrv", srv + "VYNServer"));
    QVERIFY(WriteBytes(srv + "VYNServer.ini",
                       "; VYN-Server\r\n[Datenbank]\r\nHostname=vynhost\r\nDBName=VYN.fdb\r\n"
                       "Cache=64\r\n\r\n[Server]\r\nPort=211\r\n"));
    mdlservices::SetUnitDirectories({units});

    auto w = std::make_unique<TestWindow>();
    w->show();
    QTRY_VERIFY(!w->startPage()->rootAccessText().isEmpty());
    QVERIFY2(w->messages.isEmpty(), qPrintable(w->messages.join('|')));
    QVERIFY(!w->startPage()->asksExistingPassword());

    // Start page: the new root password.
    w->startPage()->pw1()->setText(kPassword);
    w->startPage()->pw2()->setText(kPassword);
    w->startPage()->btnnext()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QVERIFY2(w->messages.isEmpty(), qPrintable(w->messages.join('|')));
    QCOMPARE(w->currentPage(), w->creationPage());
    QVERIFY(LoginWorks(kPassword));

    // Creation page: Erstanlage creates VOVud with the new password.
    w->creationPage()->scButton1()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), w->dataPage(), 300000);
    QVERIFY2(Admin("SELECT WERT FROM VOVud.OPTIONEN WHERE NAME='DBNAME'") == "VYN4MDB",
             qPrintable(w->creationPage()->console()->screenText()));
    // A creation that went through leaves no failure report on the data page.
    QVERIFY2(w->dataPage()->Panel_erstanlage()->isHidden(),
             qPrintable(w->dataPage()->Label20()->text()));

    // Data page: Datenumzug copies the generated source, whose installation-own columns of
    // EINSATZMITTEL come along with the box ticked.
    w->dataPage()->edit_fdb_db()->setText(fdb_);
    w->dataPage()->edit_fdb_pass()->setText(
        QStringLiteral("quillbent"));  // the test server's SYSDBA
    w->dataPage()->cb_ownfields()->setChecked(true);
    // First the check, against a scratch database that is gone afterwards: the generated source
    // holds nothing that a copy would refuse.
    w->dataPage()->btncheck()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QTRY_VERIFY_WITH_TIMEOUT(w->dataPage()->Panel_pruefung()->isVisible(), 300000);
    QVERIFY2(w->dataPage()->Label23()->text().startsWith(
                 "Ein Datenumzug würde alle Datensätze übernehmen."),
             qPrintable(w->dataPage()->Label23()->text() + "\n" + w->errors.join('|')));
    QVERIFY(w->dataPage()->btncheckreport()->isVisible());
    QVERIFY(Admin(QStringLiteral("SHOW DATABASES LIKE 'vovud\\_pruefung\\_%1\\_%'").arg(getpid()))
                .isEmpty());
    QVERIFY(!QFile::exists(TfrmMigrate::AppDirectory() + "Datenumzug.log"));
    // Then the copy, and the proof after it.
    w->dataPage()->scButton2()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    // The proof starts when the copy has ended and the wizard has stored its own rows.
    QTRY_VERIFY_WITH_TIMEOUT(!w->JvMigrateDB->running() && !w->JvVerifyDB->running(), 600000);
    const QString log =
        QString::fromUtf8(ReadBytes(TfrmMigrate::AppDirectory() + "Datenumzug.log"));
    QVERIFY2(w->currentPage() == w->finalPage(),
             qPrintable(w->currentPage()->objectName() + ": " + w->errors.join('|') + "\n" +
                        log.right(2000)));
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QVERIFY(!log.isEmpty());
    QVERIFY(!w->dataPage()->console()->screenText().isEmpty());
    // The generated source holds nothing the target refuses or changes, and its own columns
    // were added: no warning on the final page, and the proof passed.
    QVERIFY2(!w->finalPage()->Label21()->isVisible(),
             qPrintable(w->finalPage()->Label21()->text()));
    QVERIFY2(w->finalPage()->Label26()->text().startsWith("Nachweis bestanden: "),
             qPrintable(w->finalPage()->Label26()->toolTip() + "\n" +
                        QString::fromUtf8(ReadBytes(TfrmMigrate::RunFilePath(TRunKind::Proof,
                                                                             &TRunFiles::Report)))
                            .right(2000)));
    QCOMPARE(w->finalPage()->Label15()->text(),
             QStringLiteral("Migration erfolgreich abgeschlossen"));
    QVERIFY(!w->finalPage()->btnproofreport()->isVisible());

    // The new database: data copied, version recorded, standard ribbon stored.
    QCOMPARE(Admin("SELECT WERT FROM VOVud.OPTIONEN WHERE NAME='DBVERSION'"),
             QStringLiteral("2022.00.00"));
    QCOMPARE(Admin("SELECT HEX(CONVERT(XML USING latin1)) FROM VOVud.XMLCORE WHERE "
                   "BEZEICHNUNG='STANDARD'")
                 .toLatin1(),
             LoadResourceText("feuerwehr_fez").toLatin1().toHex().toUpper());
    for (const auto& [table, rows] : TargetRows(manifest_)) {
      const long copied = Admin("SELECT COUNT(*) FROM VOVud." + table).toLong();
      // The wizard replaces the standard ribbon row (checked above); journal rows that the
      // target's triggers add during the copy come on top.
      if (table == QLatin1String("XMLCORE")) continue;
      if (table == QLatin1String("EINSATZVERLAUF"))
        QVERIFY2(copied >= rows, qPrintable(table));
      else
        QVERIFY2(copied == rows,
                 qPrintable(table + QStringLiteral(": %1 of %2").arg(copied).arg(rows)));
    }

    // One message naming each module's file with its path, in order, on the final page.
    QCOMPARE(
        w->messages,
        QStringList{"Die Konfigurationsdatei von DIZoru wurde auf die neue Datenbank angepasst!\n" +
                    web +
                    "dizoru.ini (Modus 0640)\n\nDie Konfigurationsdatei des Einsatzservers "
                    "wurde auf die neue Datenbank angepasst!\n" +
                    einsatz +
                    "einsatzserver.ini (Modus 0640)\n\nDie Konfigurationsdatei des "
                    "VYN-Servers wurde auf die neue Datenbank angepasst!\n" +
                    srv + "VYNServer.ini (Modus 0640)" + kConfigFilesNote});
    QCOMPARE(w->pageAtMessage, QStringList{QStringLiteral("tab_final")});
    const QByteArray pw = kPassword.toUtf8();
    QCOMPARE(ReadBytes(web + "dizoru.ini"),
             "[Database]\r\nHostname=127.0.0.1\r\nUser=root\r\nPasswort=" + pw +
                 "\r\nDatabase=VOVud\r\n");
    QCOMPARE(ReadBytes(einsatz + "einsatzserver.ini"),
             "[Database]\r\nHostname=127.0.0.1\r\nUser=root\r\nPasswort=" + pw +
                 "\r\nDatabase=VOVud\r\n");
    QCOMPARE(ReadBytes(srv + "VYNServer.ini"),
             "; VYN-Server\r\n[Datenbank]\r\nHostname=127.0.0.1\r\nDBName=VOVud\r\nCache=64\r\n"
             "Username=root\r\nPassword=" +
                 pw + "\r\nPort=" + Port().toUtf8() + "\r\n\r\n[Server]\r\nPort=211\r\n");

    // A ribbon chosen on the final page replaces the standard one and ends the wizard.
    w->finalPage()->scButton6()->click();
    QVERIFY2(w->errors.isEmpty(), qPrintable(w->errors.join('|')));
    QCOMPARE(w->messages.last(), QStringLiteral("Die Konfiguration wurde übernommen, die "
                                                "Anwendung wird nun geschlossen."));
    QVERIFY(!w->isVisible());
    QCOMPARE(Admin("SELECT COUNT(*), HEX(CONVERT(MAX(XML) USING latin1)) FROM VOVud.XMLCORE "
                   "WHERE BEZEICHNUNG='STANDARD'")
                 .toLatin1(),
             "1\t" + LoadResourceText("hiorg").toLatin1().toHex().toUpper());
  }
};

// Copies this program and the two tools into a fresh directory and runs the copy there.
static int RunStaged(int argc, char** argv) {
  QTemporaryDir tmp;
  const QString dir = tmp.filePath(QStringLiteral("Wizard E2E"));
  QDir().mkpath(dir);
  for (const char* tool : {ERSTANLAGE_EXE, DATENUMZUG_EXE})
    if (!QFile::copy(QString::fromUtf8(tool), dir + '/' + QFileInfo(tool).fileName())) return 2;
  return RunCopyOfSelf(dir + QStringLiteral("/Umzugsassistent-e2e"), argc, argv,
                       "WIZARD_E2E_STAGED");
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("WIZARD_E2E_STAGED")) return RunStaged(argc, argv);
  QApplication app(argc, argv);
  EndToEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "EndToEndTest.moc"
