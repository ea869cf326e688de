#pragma once

// Administration of the MariaDB test server for the wizard's server tests: statements as the
// server's administrator through the local socket, and the restoring of the root accounts that
// the start page changes.
#include <QProcess>
#include <QString>
#include <QTest>
#include <QtGlobal>

#include "TestServerConfig.h"

namespace server_admin {

// The MariaDB test server without TLS and with lower_case_table_names=1.
inline QString Port() { return QString::number(testservers::kMariaDbLowerCasePort); }

// Points the wizard at the test server: its port, and its socket for the probe through the
// socket (never the system's own server).
inline void UseTestServer() {
  qputenv("VYN_WIZARD_MARIADB_PORT", Port().toUtf8());
  qputenv(
      "VYN_WIZARD_MARIADB_SOCKET",
      QByteArray::fromStdString(testservers::MariaDbSocket(testservers::kMariaDbLowerCasePort)));
}

// Runs statements as the server's administrator over the local socket; returns the output.
inline QString Admin(const QString& sql) {
  QProcess p;
  p.start("mariadb", {"--no-defaults",
                      "--socket=" + QString::fromStdString(testservers::MariaDbSocket(
                                        testservers::kMariaDbLowerCasePort)),
                      "-uroot", "-N", "-B", "-e", sql});
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    qWarning("admin statement failed: %s", p.readAllStandardError().constData());
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Does a TCP login as root from 127.0.0.1 with this password work?
inline bool LoginWorks(const QString& password) {
  QProcess p;
  p.start("mariadb", {"--no-defaults", "-h127.0.0.1", "-P" + Port(), "-uroot",
                      "--password=" + password, "-N", "-B", "-e", "SELECT 1"});
  return p.waitForFinished(30000) && p.exitCode() == 0;
}

// A server-side text given as hex, so test passwords need no escaping in the admin statements.
inline QString Hex(const QString& text) {
  return "CONVERT(X'" + QString::fromLatin1(text.toUtf8().toHex()) + "' USING utf8mb4)";
}

// Data rows "password" and "sqlMode": passwords that any quoting or escaping would change, each
// with the SQL mode of the session that stores it (empty: the server's own).
inline void AddPasswordRows() {
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("sqlMode");
  QTest::newRow("8 chars") << "Abcdefg1" << QString();
  QTest::newRow("quotes and backslash") << "it's\\ne'w\\" << QString();
  QTest::newRow("umlauts, percent, blank") << "Grüße %s x" << QString();
  QTest::newRow("backslashes without escapes") << "a\\'b\\\\c\\0"
                                               << "NO_BACKSLASH_ESCAPES";
  QTest::newRow("quotes under ANSI_QUOTES") << "it's 'quoted'\\"
                                            << "ANSI_QUOTES,NO_BACKSLASH_ESCAPES";
}

// Root accounts as the test server is set up: localhost (socket or "QXW") and 127.0.0.1 ("QXW"),
// and none for any host.
inline void RestoreRootAccounts() {
  Admin(
      "ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket OR mysql_native_password USING "
      "PASSWORD('QXW'); CREATE USER IF NOT EXISTS 'root'@'127.0.0.1'; "
      "ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY 'QXW'; "
      "GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION; "
      "DROP USER IF EXISTS 'root'@'%';");
}

inline void SetRootPassword(const QString& password) {
  const QString hash = Admin("SELECT PASSWORD(" + Hex(password) + ")");
  Admin(QStringLiteral("ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket OR "
                       "mysql_native_password AS '%1'; ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY "
                       "PASSWORD '%1';")
            .arg(hash));
}

}  // namespace server_admin
