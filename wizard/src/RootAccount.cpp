#include "RootAccount.h"

#include "vyndb/Connection.h"

namespace {

void Exec(vyndb::Connection& con, const QString& sql) { con.execSQL(sql.toStdString()); }

// The hash as a quoted literal for the account statements.
QString QuotedHash(vyndb::Connection& con, const QString& password) {
  return QLatin1Char('\'') + PasswordHash(con, password) + QLatin1Char('\'');
}

}  // namespace

QString NewPasswordRefusal(const QString& password, const QString& repetition) {
  if (password.size() < 8)
    return QStringLiteral("Bitte geben Sie ein Passwort mit mindestens 8 Zeichen an!");
  if (password != repetition)
    return QStringLiteral("Bitte geben Sie zweimal das identische Passwort an!");
  for (const QChar c : {u'&', u'>', u'<', u'"'})
    if (password.contains(c))
      return QStringLiteral("Die Zeichen &, <, > und \" sind im Passwort nicht zulässig.");
  return {};
}

std::vector<std::string> RootConnectionParams(const QString& password, const QString& port) {
  return {"Server=127.0.0.1", "User_Name=root",
          "UseSSL=True",      "Password=" + password.toStdString(),
          "DriverID=MySQL",   "Port=" + port.toStdString(),
          "CharacterSet=utf8"};
}

QString PasswordHash(vyndb::Connection& con, const QString& password) {
  auto query =
      con.createQuery("SELECT PASSWORD(X'" + password.toUtf8().toHex().toStdString() + "')");
  query->open();
  if (query->eof()) throw vyndb::DatabaseError("PASSWORD() lieferte kein Ergebnis.");
  return QString::fromStdString(query->field(0).asString());
}

namespace {

// The server's error for SET PASSWORD on an account that logs in through the local socket only
// (ER_SET_PASSWORD_AUTH_PLUGIN).
constexpr long kSetPasswordNotApplicable = 1699;

bool AccountExists(vyndb::Connection& con, const QString& host) {
  auto query = con.createQuery("SELECT COUNT(*) FROM mysql.user WHERE User = 'root' AND Host = '" +
                               host.toStdString() + "'");
  query->open();
  return !query->eof() && query->field(0).asString() != "0";
}

void SetLocalRootPassword(vyndb::Connection& con, const QString& hash) {
  try {
    Exec(con, QStringLiteral("SET PASSWORD FOR 'root'@'localhost' = ") + hash + u';');
  } catch (const vyndb::DatabaseError& e) {
    // An account that logs in through the local socket only refuses SET PASSWORD; the
    // password is added beside the socket.
    if (e.code() != kSetPasswordNotApplicable) throw;
    Exec(con, QStringLiteral("ALTER USER 'root'@'localhost' IDENTIFIED VIA unix_socket OR "
                             "mysql_native_password USING ") +
                  hash + u';');
  }
}

// Creates root's account for `host` with the password's hash, or gives an existing one that
// password: the same statements whether the account is there or not. True when it was created.
bool SettleRootAccount(vyndb::Connection& con, const QString& host, const QString& hash) {
  const bool existed = AccountExists(con, host);
  const QString account = QStringLiteral("'root'@'%1'").arg(host);
  Exec(con,
       QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD %2").arg(account, hash));
  Exec(con, QStringLiteral("ALTER USER %1 IDENTIFIED BY PASSWORD %2").arg(account, hash));
  return !existed;
}

}  // namespace

void ChangeRootPassword(vyndb::Connection& con, const QString& password) {
  const QString hash = QuotedHash(con, password);
  SetLocalRootPassword(con, hash);
  // Debian's server has no account for 127.0.0.1; the modules and the tools log in from there,
  // which matches 'root'@'localhost' only while the server resolves host names.
  SettleRootAccount(con, QStringLiteral("127.0.0.1"), hash);
  con.execSQL("GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;");
}

bool AddRootForAnyHost(vyndb::Connection& con, const QString& password) {
  const bool created = SettleRootAccount(con, QStringLiteral("%"), QuotedHash(con, password));
  con.execSQL(
      "GRANT CREATE TEMPORARY TABLES, CREATE TABLESPACE, CREATE ROUTINE, CREATE, ALTER ROUTINE, "
      "ALTER, SHOW VIEW, SHOW DATABASES, SELECT, PROCESS, EXECUTE, CREATE VIEW, DELETE, DROP, "
      "EVENT, INDEX, INSERT, REFERENCES, TRIGGER, UPDATE, BINLOG ADMIN, BINLOG REPLAY, "
      "CONNECTION ADMIN, CREATE USER, FEDERATED ADMIN, FILE, LOCK TABLES, READ_ONLY ADMIN, "
      "RELOAD, REPLICATION MASTER ADMIN, REPLICATION SLAVE, REPLICATION SLAVE ADMIN, SET USER, "
      "SHUTDOWN, SUPER  ON *.* TO 'root'@'%' WITH GRANT OPTION;");
  return created;
}
