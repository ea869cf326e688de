#include "RootLogin.h"

#include <unistd.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "RootAccount.h"
#include "vyndb/Connection.h"

namespace {

// The server's answers to a wrong user or password (ER_ACCESS_DENIED_ERROR), and to a login
// from a host for which the user has no account (ER_HOST_NOT_PRIVILEGED).
constexpr long kAccessDenied = 1045, kHostNotPrivileged = 1130;

// Whether the server refused a login for its user, password or host (and not for another
// reason, such as a server that is not running).
bool AccessDenied(const vyndb::DatabaseError& e) {
  return e.code() == kAccessDenied || e.code() == kHostNotPrivileged;
}

// An open connection with these parameters, or nullptr when the server refuses it; `refusal`
// receives the server's error.
std::unique_ptr<vyndb::Connection> TryOpen(std::vector<std::string> params,
                                           vyndb::DatabaseError* refusal) {
  try {
    auto con = vyndb::Connection::Create(std::move(params));
    con->open();
    return con;
  } catch (const vyndb::DatabaseError& e) {
    if (refusal) *refusal = e;
  } catch (const std::exception& e) {
    if (refusal) *refusal = vyndb::DatabaseError(e.what());
  }
  return nullptr;
}

std::vector<std::string> RootSocketParams(const QString& socket, const QString& password = {}) {
  std::vector<std::string> params = {"DriverID=MySQL", "User_Name=root",
                                     "Socket=" + socket.toStdString(), "CharacterSet=utf8"};
  if (!password.isEmpty()) params.push_back("Password=" + password.toStdString());
  return params;
}

// The passwords stored for 'root'@'localhost', read on `con` from its account definition: the
// values of password plugins ("USING '*hash'", "BY PASSWORD '*hash'"), without Debian's
// 'invalid' for "no password".
QStringList StoredLocalRootPasswords(vyndb::Connection& con) {
  auto query = con.createQuery("SHOW CREATE USER 'root'@'localhost'");
  query->open();
  if (query->eof()) return {};
  const QString definition = QString::fromStdString(query->field(0).asString());
  static const QRegularExpression kStored(QStringLiteral("(?:USING|PASSWORD) '([^']*)'"));
  QStringList stored;
  for (auto it = kStored.globalMatch(definition); it.hasNext();) {
    const QString value = it.next().captured(1);
    if (!value.isEmpty() && value != QLatin1String("invalid")) stored << value;
  }
  return stored;
}

// The case of a root that the socket has let in, read from its account.
RootAccess SocketRootAccess(vyndb::Connection& con) {
  try {
    const QStringList stored = StoredLocalRootPasswords(con);
    if (stored.isEmpty()) return RootAccess::SocketOnly;
    return stored.contains(PasswordHash(con, kInitialPassword)) ? RootAccess::InitialPassword
                                                                : RootAccess::SocketAndPassword;
  } catch (const vyndb::DatabaseError&) {
    // When the account cannot be read, its password is not replaced.
    return RootAccess::SocketAndPassword;
  }
}

}  // namespace

QString MariaDBSocket() {
  const QString socket = qEnvironmentVariable("VYN_WIZARD_MARIADB_SOCKET");
  return socket.isEmpty() ? QStringLiteral("/run/mysqld/mysqld.sock") : socket;
}

bool RunsAsAdministrator() { return geteuid() == 0; }

RootProbe ProbeRootAccount(const QString& port, const QString& socket) {
  RootProbe probe;
  // The socket first: Debian's root gets in there without a password, and once root has one the
  // probe learns so from the account, without a refused login in the server's log.
  if (QFileInfo::exists(socket)) {
    if (auto local = TryOpen(RootSocketParams(socket), nullptr)) {
      probe.access = SocketRootAccess(*local);
      if (AsksForNewPassword(probe.access)) probe.con = std::move(local);
      return probe;
    }
  }
  vyndb::DatabaseError refusal("");
  probe.con = TryOpen(RootConnectionParams(kInitialPassword, port), &refusal);
  if (probe.con) {
    probe.access = RootAccess::InitialPassword;
  } else if (!AccessDenied(refusal)) {
    probe.error = QString::fromUtf8(refusal.what());
  }
  return probe;
}

std::unique_ptr<vyndb::Connection> OpenRootThroughSocket(const QString& socket,
                                                         const QString& password) {
  if (!QFileInfo::exists(socket)) return nullptr;
  auto local = TryOpen(RootSocketParams(socket, password), nullptr);
  // The socket also lets the system's root user in by the unix_socket plugin, whatever was
  // typed: only a password that the account stores counts.
  try {
    if (local && StoredLocalRootPasswords(*local).contains(PasswordHash(*local, password)))
      return local;
  } catch (const vyndb::DatabaseError&) {
  }
  return nullptr;
}

bool AsksForNewPassword(RootAccess access) {
  return access == RootAccess::InitialPassword || access == RootAccess::SocketOnly;
}

QString RootAccessText(RootAccess access, const QString& reason) {
  switch (access) {
    case RootAccess::NotAdministrator:
      return QStringLiteral(
          "Der Umzugsassistent braucht Administratorrechte und hat nichts verändert. Bitte "
          "schließen Sie ihn und starten Sie ihn als root neu: pkexec Umzugsassistent");
    case RootAccess::InitialPassword:
      return QStringLiteral(
          "MariaDB meldet \"root\" noch mit dem Anfangspasswort an. Bitte legen Sie ein neues "
          "Passwort fest.");
    case RootAccess::SocketOnly:
      return QStringLiteral(
          "MariaDB lässt \"root\" bisher nur über den lokalen Socket ohne Passwort ein (wie "
          "Debian es einrichtet). Das neue Passwort gilt zusätzlich; die Anmeldung über den "
          "Socket bleibt erhalten.");
    case RootAccess::SocketAndPassword:
      return QStringLiteral(
          "MariaDB lässt \"root\" über den lokalen Socket ein, und \"root\" hat bereits ein "
          "Passwort. Bitte geben Sie dieses Passwort an; es wird nicht geändert.");
    case RootAccess::ExistingPassword:
      break;
  }
  QString text = QStringLiteral(
      "Weder mit dem Anfangspasswort noch über den lokalen Socket ist eine Anmeldung als "
      "\"root\" möglich. Bitte geben Sie das vorhandene Passwort an.");
  if (!reason.isEmpty()) text += QStringLiteral(" MariaDB meldete: ") + reason;
  return text;
}
