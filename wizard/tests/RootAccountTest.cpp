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
    AddRootForAnyHost(*con, password);
    QVERIFY(AccountOf("%").contains(Admin("SELECT PASSWORD(" + Hex(password) + ")")));
    const QString grants = Admin("SHOW GRANTS FOR 'root'@'%'");
    for (const char* right : {"SELECT", "SHUTDOWN", "CREATE USER", "BINLOG REPLAY",
                              "READ_ONLY ADMIN", "REPLICATION MASTER ADMIN", "WITH GRANT OPTION"})
      QVERIFY2(grants.contains(right), right);
    QVERIFY(!grants.contains("ALL PRIVILEGES"));
    // The local accounts are not touched.
    QVERIFY(LoginWorks("QXW"));
  }

  void existingRootForAnyHostRaisesAndStays() {
    Admin("CREATE USER 'root'@'%' IDENTIFIED BY 'irgendwas'");
    const QString before = AccountOf("%");
    auto con = RootSession();
    QVERIFY_THROWS_EXCEPTION(vyndb::DatabaseError, AddRootForAnyHost(*con, "Zweiter1"));
    QCOMPARE(AccountOf("%"), before);
  }
};

QTEST_MAIN(RootAccountTest)
#include "RootAccountTest.moc"
