// The root-account statements on their own session against the MariaDB test server, without a
// window. The server's root accounts are restored after each test through the local socket.
#include <QTest>
#include <memory>

#include "RootAccount.h"
#include "ServerAdmin.h"
#include "vyndb/Connection.h"

namespace {

using namespace server_admin;

std::unique_ptr<vyndb::Connection> RootSession(const QString& sqlMode = QString()) {
  auto con = vyndb::Connection::Create(RootConnectionParams(QStringLiteral("QXW"), Port()));
  con->open();
  if (!sqlMode.isEmpty()) con->execSQL(("SET SESSION sql_mode='" + sqlMode + "'").toStdString());
  return con;
}

QString AccountOf(const char* host) {
  return Admin(QStringLiteral("SHOW CREATE USER 'root'@'%1'").arg(QLatin1String(host)));
}

}  // namespace

class RootAccountTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    RestoreRootAccounts();
    if (!LoginWorks("QXW")) QSKIP("MariaDB test server not reachable");
  }
  void cleanup() { RestoreRootAccounts(); }

  // Both accounts take exactly the typed password whatever the session's SQL mode; the local
  // account keeps its way in through the socket.
  void changedPasswordStoredExactly_data() { AddPasswordRows(); }
  void changedPasswordStoredExactly() {
    QFETCH(QString, password);
    QFETCH(QString, sqlMode);
    auto con = RootSession(sqlMode);
    const QString hash = Admin("SELECT PASSWORD(" + Hex(password) + ")");
    QCOMPARE(PasswordHash(*con, password), hash);
    ChangeRootPassword(*con, password);
    QVERIFY(LoginWorks(password));
    QVERIFY(!LoginWorks("QXW"));
    for (const char* host : {"localhost", "127.0.0.1"})
      QVERIFY2(AccountOf(host).contains(hash), host);
    QVERIFY(AccountOf("localhost").contains("unix_socket"));
  }

  void rootForAnyHostGetsPasswordAndRights() {
    const QString password = QStringLiteral("Für'alle\\");
    auto con = RootSession(QStringLiteral("ANSI_QUOTES,NO_BACKSLASH_ESCAPES"));
    QVERIFY(AddRootForAnyHost(*con, password));
    QVERIFY(AccountOf("%").contains(Admin("SELECT PASSWORD(" + Hex(password) + ")")));
    const QString grants = Admin("SHOW GRANTS FOR 'root'@'%'");
    for (const char* right : {"SELECT", "SHUTDOWN", "CREATE USER", "BINLOG REPLAY",
                              "READ_ONLY ADMIN", "REPLICATION MASTER ADMIN", "WITH GRANT OPTION"})
      QVERIFY2(grants.contains(right), right);
    QVERIFY(!grants.contains("ALL PRIVILEGES"));
    // The local accounts are not touched.
    QVERIFY(LoginWorks("QXW"));
  }

  // Settling the accounts again, as a restarted wizard does, raises nothing and changes
  // nothing; an account for any host that exists already takes the password and the rights.
  void accountsSettledAgainChangeNothing() {
    Admin("CREATE USER 'root'@'%' IDENTIFIED BY 'irgendwas'");
    const QString password = QStringLiteral("Zweiter1");
    auto con = RootSession();
    ChangeRootPassword(*con, password);
    QVERIFY(!AddRootForAnyHost(*con, password));
    const QString hash = Admin("SELECT PASSWORD(" + Hex(password) + ")");
    QVERIFY(AccountOf("%").contains(hash));
    QVERIFY(Admin("SHOW GRANTS FOR 'root'@'%'").contains("SHUTDOWN"));
    // Root's accounts with their passwords and plugins, and the rights of the two added.
    const auto settled = [] {
      return Admin(
                 "SELECT GROUP_CONCAT(Host, ':', authentication_string, ':', plugin ORDER BY "
                 "Host) FROM mysql.user WHERE User = 'root'") +
             Admin("SHOW GRANTS FOR 'root'@'%'") + Admin("SHOW GRANTS FOR 'root'@'127.0.0.1'");
    };
    const QString before = settled();
    ChangeRootPassword(*con, password);
    QVERIFY(!AddRootForAnyHost(*con, password));
    QCOMPARE(settled(), before);
    QVERIFY(LoginWorks(password));
  }
};

QTEST_MAIN(RootAccountTest)
#include "RootAccountTest.moc"
