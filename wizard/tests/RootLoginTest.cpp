// The start page against a throw-away MariaDB server set up as Debian's package sets it up
// (root through the socket only, no 127.0.0.1 account), and with root's way in changed to a
// password, or to the socket and a password. The server is administered through its 'mysql'
// account, which the system's mysql user reaches through the socket whatever becomes of root.
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "RootLogin.h"
#include "TestFiles.h"
#include "TestWindow.h"
#include "vyndb/Connection.h"

#ifndef VYN_SOURCE_DIR
#error "VYN_SOURCE_DIR must name the project's source directory"
#endif

namespace {

QString gDir, gPort;

QString Socket() { return gDir + QStringLiteral("/mysqld.sock"); }

// Runs a shell command with the project's instance functions; true on exit code 0.
bool Instances(const QString& command) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start("bash", {"-c", "source \"$0/scripts/lib/instances.sh\" && " + command,
                   QStringLiteral(VYN_SOURCE_DIR)});
  return p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs the mariadb client and returns its output; `asUser` "mysql" goes through setpriv.
QString Client(const QStringList& args, bool* ok = nullptr, const QString& asUser = {}) {
  QProcess p;
  QStringList command = {"mariadb", "--no-defaults", "-N", "-B"};
  command << args;
  if (!asUser.isEmpty())
    command = QStringList{"--reuid=" + asUser, "--regid=" + asUser, "--init-groups"} + command;
  p.start(asUser.isEmpty() ? command.takeFirst() : QStringLiteral("setpriv"), command);
  const bool done = p.waitForFinished(30000) && p.exitCode() == 0;
  if (ok) *ok = done;
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString Admin(const QString& sql) {
  bool ok = false;
  const QString out = Client({"--socket=" + Socket(), "-umysql", "-e", sql}, &ok, "mysql");
  if (!ok) qWarning("admin statement failed: %s", qPrintable(sql));
  return out;
}

bool TcpLogin(const QString& password) {
  bool ok = false;
  Client({"-h127.0.0.1", "-P" + gPort, "-uroot", "--password=" + password, "-e", "SELECT 1"}, &ok);
  return ok;
}

// The system's root user logs in as root through the socket, without a password.
bool SocketLogin() {
  bool ok = false;
  Client({"--socket=" + Socket(), "-uroot", "-e", "SELECT 1"}, &ok);
  return ok;
}

// The logins that the test server refused so far, as its log lists them.
qsizetype RefusedLogins() { return ReadBytes(gDir + "/error.log").count("Access denied"); }

QString Hash(const QString& password) {
  return Admin("SELECT PASSWORD(CONVERT(X'" + QString::fromLatin1(password.toUtf8().toHex()) +
               "' USING utf8mb4))");
}

// Root's accounts as Debian leaves them, with root@localhost's way in as given.
void SetRootLogin(const QString& identified) {
  Admin("DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'%'; ALTER USER 'root'@'localhost' " +
        identified);
}

const QString kDebianRoot =
    QStringLiteral("IDENTIFIED VIA mysql_native_password USING 'invalid' OR unix_socket");

}  // namespace

class RootLoginTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (geteuid() != 0) QSKIP("needs root to start a server and to log in through its socket");
    gDir = QStringLiteral("/tmp/vyn-rootlogin-%1").arg(getpid());
    QVERIFY(Instances(QStringLiteral("rm -rf %1 && mkdir -p %1 && chmod 755 %1 && "
                                     "port=$(vyn_free_port) && echo $port >%1/port && "
                                     "vyn_start_mariadb $port %1 ''")
                          .arg(gDir)));
    gPort = QString::fromLatin1(ReadBytes(gDir + "/port")).trimmed();
    qputenv("VYN_WIZARD_MARIADB_PORT", gPort.toUtf8());
    qputenv("VYN_WIZARD_MARIADB_SOCKET", Socket().toUtf8());
  }
  void cleanupTestCase() {
    if (!gDir.isEmpty()) Instances("vyn_stop_instance \"" + gDir + "\"; rm -rf \"" + gDir + "\"");
  }

  // Debian's fresh server: root has no password and no account for 127.0.0.1.
  void debianServerAsInstalled() {
    QVERIFY(SocketLogin());
    QVERIFY(Admin("SHOW CREATE USER 'root'@'localhost'").contains("USING 'invalid'"));
    QCOMPARE(Admin("SELECT COUNT(*) FROM mysql.user WHERE User='root'"), QStringLiteral("1"));
  }

  void probeFindsTheCase_data() {
    QTest::addColumn<QString>("identified");
    QTest::addColumn<RootAccess>("access");
    QTest::newRow("socket only (Debian)") << kDebianRoot << RootAccess::SocketOnly;
    QTest::newRow("socket, no password plugin")
        << "IDENTIFIED VIA unix_socket" << RootAccess::SocketOnly;
    QTest::newRow("password only") << "IDENTIFIED BY 'Vorhanden1'" << RootAccess::ExistingPassword;
    QTest::newRow("socket and password")
        << "IDENTIFIED VIA unix_socket OR mysql_native_password USING PASSWORD('Vorhanden1')"
        << RootAccess::SocketAndPassword;
    QTest::newRow("initial password") << "IDENTIFIED BY 'QXW'" << RootAccess::InitialPassword;
  }
  void probeFindsTheCase() {
    QFETCH(QString, identified);
    QFETCH(RootAccess, access);
    SetRootLogin(identified);
    const RootProbe probe = ProbeRootAccount(gPort, Socket());
    QCOMPARE(probe.access, access);
    QCOMPARE(probe.con != nullptr, AsksForNewPassword(access));
    // A refused password is a case of its own, not an error to report.
    QVERIFY2(probe.error.isEmpty(), qPrintable(probe.error));
  }

  // The wizard passes the start page on each server; a new password keeps the socket for root.
  void startPagePassed_data() {
    QTest::addColumn<QString>("identified");
    QTest::addColumn<QString>("typed");     // into the new-password fields, or into pw_root
    QTest::addColumn<bool>("socketAfter");  // root still gets in through the socket
    QTest::newRow("socket only (Debian)") << kDebianRoot << "Neu'es\\Pw1" << true;
    QTest::newRow("socket, no password plugin") << "IDENTIFIED VIA unix_socket"
                                                << "Zweites_Pw" << true;
    QTest::newRow("password only") << "IDENTIFIED BY 'Vorhanden1'"
                                   << "Vorhanden1" << false;
    QTest::newRow("socket and password")
        << "IDENTIFIED VIA unix_socket OR mysql_native_password USING PASSWORD('Vorhanden1')"
        << "Vorhanden1" << true;
  }
  void startPagePassed() {
    QFETCH(QString, identified);
    QFETCH(QString, typed);
    QFETCH(bool, socketAfter);
    SetRootLogin(identified);
    const QString before = Admin("SHOW CREATE USER 'root'@'localhost'");
    TestWindow w;
    w.show();
    QTRY_VERIFY(!w.startPage()->rootAccessText().isEmpty());
    const bool newPassword = !w.startPage()->asksExistingPassword();
    QVERIFY2(w.messages.isEmpty(), qPrintable(w.messages.join('|')));
    if (newPassword) {
      w.startPage()->pw1()->setText(typed);
      w.startPage()->pw2()->setText(typed);
    } else {
      w.startPage()->pw_root()->setText(typed);
    }
    w.startPage()->btnnext()->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
    // Only the account for any host that was added in existing-password mode is told of.
    QCOMPARE(w.messages.size(), newPassword ? 0 : 1);
    QCOMPARE(w.currentPage(), w.creationPage());
    QCOMPARE(w.password(), typed);
    QVERIFY(TcpLogin(typed));
    QCOMPARE(SocketLogin(), socketAfter);
    const QString hash = Hash(typed);
    QVERIFY(Admin("SHOW CREATE USER 'root'@'%'").contains(hash));
    if (newPassword) {
      QVERIFY(Admin("SHOW CREATE USER 'root'@'localhost'").contains(hash));
      QVERIFY(Admin("SHOW CREATE USER 'root'@'127.0.0.1'").contains(hash));
      QVERIFY(Admin("SHOW GRANTS FOR 'root'@'127.0.0.1'").contains("ALL PRIVILEGES"));
    } else {
      QCOMPARE(Admin("SHOW CREATE USER 'root'@'localhost'"), before);
    }
  }

  // Debian's server as installed, then the wizard started twice: the first start sets the
  // password and creates the accounts, the second asks for that password. Neither shows a
  // message or an error box, and the second leaves no refused login in the server's log.
  void secondStartAfterTheFirst() {
    SetRootLogin(kDebianRoot);
    const QString password = QStringLiteral("Zweimal'Pw1");
    {
      TestWindow first;
      first.show();
      QTRY_VERIFY(!first.startPage()->rootAccessText().isEmpty());
      first.startPage()->pw1()->setText(password);
      first.startPage()->pw2()->setText(password);
      first.startPage()->btnnext()->click();
      QCOMPARE(first.currentPage(), first.creationPage());
      QVERIFY2(first.messages.isEmpty() && first.errors.isEmpty(),
               qPrintable((first.messages + first.errors).join('|')));
    }
    const qsizetype refusedBefore = RefusedLogins();
    TestWindow second;
    second.show();
    QTRY_VERIFY(!second.startPage()->rootAccessText().isEmpty());
    QCOMPARE(second.startPage()->rootAccessText(), RootAccessText(RootAccess::SocketAndPassword));
    QVERIFY(second.startPage()->asksExistingPassword());
    second.startPage()->pw_root()->setText(password);
    second.startPage()->btnnext()->click();
    QCOMPARE(second.currentPage(), second.creationPage());
    QVERIFY2(second.messages.isEmpty() && second.errors.isEmpty(),
             qPrintable((second.messages + second.errors).join('|')));
    QCOMPARE(RefusedLogins(), refusedBefore);
    QVERIFY(TcpLogin(password));
    QVERIFY(SocketLogin());
  }

  // A server that does not resolve host names, with root's only account 'root'@'localhost' and
  // a password: 127.0.0.1 finds no account, so the typed password is taken through the socket,
  // which opens root's account for any host; the tools' way in over TCP then works.
  void skipNameResolveWithOnlyLocalRoot() {
    const QString dir = gDir + QStringLiteral("-skip");
    QVERIFY(Instances(QStringLiteral("rm -rf %1 && mkdir -p %1 && chmod 755 %1 && "
                                     "port=$(vyn_free_port) && echo $port >%1/port && "
                                     "vyn_start_mariadb $port %1 '' --skip-name-resolve")
                          .arg(dir)));
    struct Stop {
      QString dir;
      ~Stop() { Instances("vyn_stop_instance \"" + dir + "\"; rm -rf \"" + dir + "\""); }
    } stop{dir};
    const QString port = QString::fromLatin1(ReadBytes(dir + "/port")).trimmed();
    const QString socket = dir + QStringLiteral("/mysqld.sock");
    ScopedEnv portVariable("VYN_WIZARD_MARIADB_PORT", port.toUtf8());
    ScopedEnv socketVariable("VYN_WIZARD_MARIADB_SOCKET", socket.toUtf8());
    bool ok = false;
    Client({"--socket=" + socket, "-uroot", "-e",
            "ALTER USER 'root'@'localhost' IDENTIFIED BY 'Vorhanden1'"},
           &ok);
    QVERIFY(ok);
    const auto tcpLogin = [&port] {
      bool in = false;
      Client({"-h127.0.0.1", "-P" + port, "-uroot", "--password=Vorhanden1", "-e", "SELECT 1"},
             &in);
      return in;
    };
    QVERIFY(!tcpLogin());

    TestWindow w;
    w.show();
    QTRY_VERIFY(!w.startPage()->rootAccessText().isEmpty());
    QVERIFY(w.startPage()->asksExistingPassword());
    w.startPage()->pw_root()->setText(QStringLiteral("Vorhanden1"));
    w.startPage()->btnnext()->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('|')));
    QVERIFY2(w.currentPage() == w.creationPage(), qPrintable(w.messages.join('|')));
    QCOMPARE(w.messages.size(), 1);  // the account for any host was added
    QVERIFY(tcpLogin());
  }
};

QTEST_MAIN(RootLoginTest)
#include "RootLoginTest.moc"
