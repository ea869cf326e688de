// The start page and the ribbon against a real MariaDB server. The server's root accounts are
// changed by these tests and restored after each one through the local socket (as the system's
// root user), whatever the test did.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "DetachedRun.h"
#include "ModuleConfig.h"
#include "Ribbon.h"
#include "RootLogin.h"
#include "ServerAdmin.h"
#include "TestWindow.h"
#include "contract/RunSummary.h"
#include "mdlservices.h"

namespace {

using namespace server_admin;

// Shows the window and waits for the probe.
void ShowAndProbe(TestWindow& w) {
  w.show();
  QTRY_VERIFY(!w.startPage()->rootAccessText().isEmpty());
}

const QString kRemoteRootMessage = QStringLiteral(
    "Es wurde ein Benutzer \"root\" mit dem Zugriffsrecht \"von überall (%)\" hinzugefügt.\r\n"
    "Sollten Sie einen eigenen Benutzer für VYN anlegen wollen, passen Sie die Benutzer bitte "
    "manuell an.");

// VOVud as a copy leaves it: the source's version, the old standard ribbon.
void CreateCopiedTarget() {
  Admin(
      "CREATE DATABASE VOVud CHARACTER SET utf8mb4; CREATE TABLE VOVud.OPTIONEN (NAME "
      "VARCHAR(50), WERT VARCHAR(255)); INSERT INTO VOVud.OPTIONEN VALUES "
      "('DBVERSION','4.9.14'), "
      "('DBNAME','VYN4MDB'); CREATE TABLE VOVud.XMLCORE (ID INT AUTO_INCREMENT PRIMARY KEY, "
      "BEZEICHNUNG VARCHAR(30), XML LONGTEXT, ONLYON VARCHAR(500)); INSERT INTO VOVud.XMLCORE "
      "(BEZEICHNUNG, XML) VALUES ('STANDARD','alt');");
}

// The files a Datenumzug run that ended with exit code 0 leaves beside the tool, from a shell
// that has ended since.
void RecordFinishedMigration(const RunFiles& files) {
  QProcess done;
  done.start(QStringLiteral("true"));
  const qint64 pid = done.processId();
  done.waitForFinished();
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(files.record, QByteArray::number(pid) + " 1\n");
  write(files.output, "Datenumzug\r\nMigrieren der Daten abgeschlossen\r\n");
  write(files.exitCode, "0\n");
}

}  // namespace

class DatabaseTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    UseTestServer();
    RestoreRootAccounts();
    if (!LoginWorks("QXW")) QSKIP("MariaDB test server not reachable");
  }
  void cleanup() { RestoreRootAccounts(); }

  // The SQL mode is set on the window's own session, on which the password is changed.
  void newPasswordStoredExactly_data() { AddPasswordRows(); }
  void newPasswordStoredExactly() {
    QFETCH(QString, password);
    QFETCH(QString, sqlMode);
    TestWindow w;
    ShowAndProbe(w);
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('|')));
    QVERIFY(w.connection());
    if (!sqlMode.isEmpty())
      w.connection()->execSQL(("SET SESSION sql_mode='" + sqlMode + "'").toStdString());
    QVERIFY(!w.startPage()->asksExistingPassword());
    w.startPage()->pw1()->setText(password);
    w.startPage()->pw2()->setText(password);
    w.startPage()->btnnext()->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('|')));
    QCOMPARE(w.currentPage(), w.creationPage());
    QCOMPARE(w.password(), password);
    QVERIFY(LoginWorks(password));
    QVERIFY(!LoginWorks("QXW"));
    // Both named accounts and the new one for any host carry exactly this password.
    const QString hash = Admin("SELECT PASSWORD(" + Hex(password) + ")");
    for (const char* host : {"localhost", "127.0.0.1", "%"})
      QVERIFY2(Admin(QStringLiteral("SHOW CREATE USER 'root'@'%1'").arg(host)).contains(hash),
               host);
    const QString grants = Admin("SHOW GRANTS FOR 'root'@'%'");
    for (const char* right : {"SELECT", "SHUTDOWN", "CREATE USER", "BINLOG REPLAY",
                              "READ_ONLY ADMIN", "REPLICATION MASTER ADMIN", "WITH GRANT OPTION"})
      QVERIFY2(grants.contains(right), right);
    QVERIFY(!grants.contains("ALL PRIVILEGES"));
  }

  // An account for any host that an earlier run (or the administrator) left behind takes the
  // new password and the rights, without a message.
  void existingRootForAnyHostSettled() {
    Admin("CREATE USER 'root'@'%' IDENTIFIED BY 'irgendwas'");
    TestWindow w;
    ShowAndProbe(w);
    w.startPage()->pw1()->setText("Zweiter1");
    w.startPage()->pw2()->setText("Zweiter1");
    w.startPage()->btnnext()->click();
    QVERIFY2(w.messages.isEmpty() && w.errors.isEmpty(),
             qPrintable((w.messages + w.errors).join('|')));
    QCOMPARE(w.currentPage(), w.creationPage());
    QVERIFY(Admin("SHOW CREATE USER 'root'@'%'").contains(Admin("SELECT PASSWORD('Zweiter1')")));
    QVERIFY(Admin("SHOW GRANTS FOR 'root'@'%'").contains("SHUTDOWN"));
  }

  void existingPasswordMode() {
    const QString existing = QStringLiteral("Vor'han\\den\"");
    SetRootPassword(existing);
    TestWindow w;
    ShowAndProbe(w);
    // The page states the case, without a message box.
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('|')));
    QCOMPARE(w.startPage()->rootAccessText(), RootAccessText(RootAccess::SocketAndPassword));
    QVERIFY(w.startPage()->asksExistingPassword());
    // A wrong entry is told; the page stays, and the socket (which lets the system's root in
    // whatever is typed) does not stand in for the password.
    w.startPage()->pw_root()->setText("falsch");
    w.startPage()->btnnext()->click();
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(
        w.messages[0].startsWith("Die Verbindung zur Datenbank konnte nicht hergestellt werden! "));
    QCOMPARE(w.currentPage(), w.startPage());
    QCOMPARE(Admin("SELECT COUNT(*) FROM mysql.user WHERE User = 'root' AND Host = '%'"),
             QStringLiteral("0"));
    // The right one opens the account for any host, unchanged, and says so.
    w.startPage()->pw_root()->setText(existing);
    w.startPage()->btnnext()->click();
    QCOMPARE(w.messages.size(), 2);
    QCOMPARE(w.messages[1], kRemoteRootMessage);
    QCOMPARE(w.currentPage(), w.creationPage());
    QVERIFY(LoginWorks(existing));
    const QString hash = Admin("SELECT PASSWORD(" + Hex(existing) + ")");
    QVERIFY(Admin("SHOW CREATE USER 'root'@'%'").contains(hash));
  }

  // Root at localhost on the initial password, without an account for 127.0.0.1: the account
  // is created with the new password and all rights.
  void missingLoopbackAccountCreated() {
    Admin("DROP USER 'root'@'127.0.0.1'");
    TestWindow w;
    ShowAndProbe(w);
    QVERIFY2(w.connection() && w.messages.isEmpty(), qPrintable(w.messages.join('|')));
    w.startPage()->pw1()->setText("Neues123");
    w.startPage()->pw2()->setText("Neues123");
    w.startPage()->btnnext()->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
    QCOMPARE(w.currentPage(), w.creationPage());
    const QString hash = Admin("SELECT PASSWORD('Neues123')");
    for (const char* host : {"localhost", "127.0.0.1", "%"})
      QVERIFY2(Admin(QStringLiteral("SHOW CREATE USER 'root'@'%1'").arg(host)).contains(hash),
               host);
    QVERIFY(Admin("SHOW GRANTS FOR 'root'@'127.0.0.1'").contains("ALL PRIVILEGES"));
  }

  // The copy's summary beside the program (the build's directory, which no other test uses at
  // the same time) with or without refused rows.
  void successfulMigrationFinishes_data() {
    QTest::addColumn<int>("refusedRows");  // -1: no summary
    QTest::addColumn<bool>("warning");
    QTest::newRow("no summary") << -1 << false;
    QTest::newRow("nothing refused") << 0 << false;
    QTest::newRow("refused rows") << 1 << true;
  }
  void successfulMigrationFinishes() {
    QFETCH(int, refusedRows);
    QFETCH(bool, warning);
    const QString summaryFile = TfrmMigrate::RunFilePath(TRunKind::Copy, &TRunFiles::Summary);
    QFile::remove(summaryFile);
    struct RemoveSummary {
      QString path;
      ~RemoveSummary() { QFile::remove(path); }
    } removeSummary{summaryFile};
    if (refusedRows >= 0) {
      TRunSummary summary;
      summary.SetText(summary_key::kRun, RunName(TRunKind::Copy));
      for (const char* key :
           {summary_key::kTablesWithDifferentCount, summary_key::kColumnsLeftBehind,
            summary_key::kChangedValues, summary_key::kChangedColumns, summary_key::kKeysReplaced})
        summary.SetNumber(key, 0);
      summary.SetNumber(summary_key::kRefusedRows, refusedRows);
      summary.SetNumber(summary_key::kTablesWithRefusedRows, refusedRows);
      QFile f(summaryFile);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::fromStdString(summary.Json()));
    }
    if (Admin("SHOW DATABASES LIKE 'VOVud'") == QLatin1String("VOVud"))
      QSKIP("a database VOVud exists on the test server; not touching it");
    CreateCopiedTarget();
    struct DropDb {
      ~DropDb() { Admin("DROP DATABASE IF EXISTS VOVud"); }
    } drop;
    // Only the VYN server is installed.
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath("units"));
    QDir().mkpath(tmp.filePath("srv"));
    QFile unit(tmp.filePath("units/VYNSrv.service"));
    QVERIFY(unit.open(QIODevice::WriteOnly));
    unit.write(("[Service]\nExecStart=" + tmp.filePath("srv/VYNServer") + "\n").toUtf8());
    unit.close();
    mdlservices::SetUnitDirectories({tmp.filePath("units")});
    struct ResetUnits {
      ~ResetUnits() { mdlservices::SetUnitDirectories({}); }
    } resetUnits;

    TestWindow w;
    ShowAndProbe(w);
    QVERIFY(w.connection() && w.connection()->connected());
    w.setCurrentPage(w.dataPage());
    w.JvMigrateDBTerminate(0);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
    QCOMPARE(w.currentPage(), w.finalPage());
    QCOMPARE(w.finalPage()->Label21()->isVisible(), warning);
    QCOMPARE(w.finalPage()->scButton8()->isVisible(), warning);
    if (warning)
      QVERIFY2(w.finalPage()->Label21()->text().contains("Abgewiesene Datensätze: 1 in 1 Tabelle;"),
               qPrintable(w.finalPage()->Label21()->text()));
    QCOMPARE(Admin("SELECT WERT FROM VOVud.OPTIONEN WHERE NAME='DBVERSION'"),
             QStringLiteral("2022.00.00"));
    QCOMPARE(Admin("SELECT HEX(CONVERT(XML USING latin1)) FROM VOVud.XMLCORE"),
             QString::fromLatin1(LoadResourceText("FEUERWEHR_FEZ").toLatin1().toHex().toUpper()));
    // The final page is on screen before the configuration file's message.
    QCOMPARE(w.messages,
             QStringList{"Die Konfigurationsdatei des VYN-Servers wurde auf die neue "
                         "Datenbank angepasst!\n" +
                         tmp.filePath("srv/VYNServer.ini") + " (Modus 0640)" + kConfigFilesNote});
    QCOMPARE(w.pageAtMessage, QStringList{QStringLiteral("tab_final")});
    // The start page was not passed in this test, so the root password is still empty.
    QFile ini(tmp.filePath("srv/VYNServer.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), QByteArray("[Datenbank]\r\nHostname=127.0.0.1\r\nUsername=root\r\n"
                                       "Password=\r\nDBName=VOVud\r\nPort=" +
                                       Port().toUtf8() + "\r\n"));
  }

  // A wizard started after a move that ended well offers to keep it or to begin again.
  void earlierMoveOffersChoice_data() {
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("answer");  // to the question before the database is dropped
    QTest::newRow("keep and finish") << true << true;
    QTest::newRow("begin again") << false << true;
    QTest::newRow("begin again, not confirmed") << false << false;
  }
  void earlierMoveOffersChoice() {
    QFETCH(bool, keep);
    QFETCH(bool, answer);
    if (Admin("SHOW DATABASES LIKE 'VOVud'") == QLatin1String("VOVud"))
      QSKIP("a database VOVud exists on the test server; not touching it");
    CreateCopiedTarget();
    const RunFiles files = RunFiles::Beside(TfrmMigrate::AppDirectory() + "Datenumzug");
    RecordFinishedMigration(files);
    struct Cleanup {
      RunFiles files;
      ~Cleanup() {
        Admin("DROP DATABASE IF EXISTS VOVud");
        RemoveRun(files);
        mdlservices::SetUnitDirectories({});
      }
    } cleanup{files};
    QTemporaryDir noUnits;
    mdlservices::SetUnitDirectories({noUnits.path()});

    TestWindow w;
    ShowAndProbe(w);
    w.startPage()->pw1()->setText(QStringLiteral("Abcdefg1"));
    w.startPage()->pw2()->setText(QStringLiteral("Abcdefg1"));
    w.startPage()->btnnext()->click();
    QCOMPARE(w.currentPage(), w.dataPage());
    QVERIFY(w.dataPage()->Panel_umzug()->isVisible());
    QCOMPARE(w.dataPage()->console()->screenText(),
             QStringLiteral("Datenumzug\nMigrieren der Daten abgeschlossen\n"));
    w.answer = answer;
    (keep ? w.dataPage()->btnkeepmove() : w.dataPage()->btnrestart())->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
    // Beginning again asks first, naming the database and the rows it would lose.
    QCOMPARE(w.questions,
             keep ? QStringList()
                  : QStringList{"Die Datenbank \"VOVud\" mit 3 Datensätzen wird gelöscht und neu "
                                "angelegt; die Daten des früheren Umzugs gehen dabei "
                                "verloren.\n\nDatenbank \"VOVud\" jetzt löschen?"});
    if (!answer) {
      QCOMPARE(w.currentPage(), w.dataPage());
      QVERIFY(w.dataPage()->Panel_umzug()->isVisible());
      QCOMPARE(Admin("SELECT COUNT(*) FROM VOVud.OPTIONEN"), QStringLiteral("2"));
      QVERIFY(QFile::exists(files.record));
    } else if (keep) {
      QCOMPARE(w.currentPage(), w.finalPage());
      QCOMPARE(Admin("SELECT WERT FROM VOVud.OPTIONEN WHERE NAME='DBVERSION'"),
               QStringLiteral("2022.00.00"));
      QCOMPARE(Admin("SELECT COUNT(*) FROM VOVud.XMLCORE WHERE XML='alt'"), QStringLiteral("0"));
      // The move stays recorded: a later wizard offers the same choice.
      QVERIFY(QFile::exists(files.record));
    } else {
      QCOMPARE(w.currentPage(), w.creationPage());
      QVERIFY(Admin("SHOW DATABASES LIKE 'VOVud'").isEmpty());
      QVERIFY(!QFile::exists(files.record));
      QVERIFY(!QFile::exists(files.output));
    }
  }

  void ribbonReplacesStandardRow() {
    const QString db = QStringLiteral("wizard_ribbon_%1").arg(getpid());
    Admin("DROP DATABASE IF EXISTS " + db + "; CREATE DATABASE " + db +
          " CHARACTER SET utf8mb4; CREATE TABLE " + db +
          ".XMLCORE (ID INT AUTO_INCREMENT PRIMARY KEY, BEZEICHNUNG VARCHAR(30), XML LONGTEXT, "
          "ONLYON VARCHAR(500)); INSERT INTO " +
          db +
          ".XMLCORE (BEZEICHNUNG, XML) VALUES ('STANDARD','a'), ('STANDARD','b'), ('EIGEN','c');");
    struct DropDb {
      QString name;
      ~DropDb() { Admin("DROP DATABASE IF EXISTS " + name); }
    } drop{db};
    TestWindow w;
    ShowAndProbe(w);
    QVERIFY(w.connection());
    w.connection()->execSQL(("USE " + db).toStdString());
    const QString hexOf = "SELECT HEX(CONVERT(XML USING latin1)) FROM " + db +
                          ".XMLCORE WHERE BEZEICHNUNG='STANDARD'";
    for (const char* name : {"feuerwehr_fez", "HIORG"}) {
      w.SetRibbon(name);
      QCOMPARE(Admin("SELECT COUNT(*) FROM " + db + ".XMLCORE WHERE BEZEICHNUNG='STANDARD'"),
               QStringLiteral("1"));
      QCOMPARE(Admin(hexOf).toLatin1(), LoadResourceText(name).toLatin1().toHex().toUpper());
    }
    QVERIFY(Admin(hexOf).contains(QByteArray("Abschlie\xdf"
                                             "en")
                                      .toHex()
                                      .toUpper()));
    QCOMPARE(Admin("SELECT XML FROM " + db + ".XMLCORE WHERE BEZEICHNUNG='EIGEN'"),
             QStringLiteral("c"));
    // A button stores its template, confirms and ends the program.
    w.finalPage()->scButton7()->click();
    QCOMPARE(
        w.messages.last(),
        QStringLiteral("Die Konfiguration wurde übernommen, die Anwendung wird nun geschlossen."));
    QVERIFY(!w.isVisible());
    QCOMPARE(Admin(hexOf).toLatin1(), LoadResourceText("leitstelle").toLatin1().toHex().toUpper());
  }
};

QTEST_MAIN(DatabaseTest)
#include "DatabaseTest.moc"
