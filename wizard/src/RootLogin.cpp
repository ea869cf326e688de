#include "RootLogin.h"

#include <unistd.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "RootAccount.h"
#include "vyndb/Connection.h"

namespace {

// An open connection with these parameters, or nullptr when the server refuses it.
std::unique_ptr<vyndb::Connection> TryOpen(std::vector<std::string> params, QString* error) {
  try {
    auto con = vyndb::Connection::Create(std::move(params));
    con->open();
    return con;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return nullptr;
  }
}

std::vector<std::string> RootSocketParams(const QString& socket) {
  return {"DriverID=MySQL", "User_Name=root", "Socket=" + socket.toStdString(),
          "CharacterSet=utf8"};
}

}  // namespace

QString MariaDBSocket() {
  const QString socket = qEnvironmentVariable("VYN_WIZARD_MARIADB_SOCKET");
  return socket.isEmpty() ? QStringLiteral("/run/mysqld/mysqld.sock") : socket;
}

bool RunsAsAdministrator() { return geteuid() == 0; }

RootProbe ProbeRootAccount(const QString& port, const QString& socket) {
  RootProbe probe;
  probe.con = TryOpen(RootConnectionParams(kInitialPassword, port), &probe.error);
  if (probe.con) {
    probe.access = RootAccess::InitialPassword;
    return probe;
  }
  if (!QFileInfo(socket).exists()) return probe;
  auto local = TryOpen(RootSocketParams(socket), nullptr);
  if (!local) return probe;
  bool hasPassword = true;  // when the account cannot be read, its password is not replaced
  try {
    hasPassword = LocalRootHasPassword(*local);
  } catch (const std::exception&) {
  }
  if (hasPassword) {
    probe.access = RootAccess::SocketAndPassword;
  } else {
    probe.access = RootAccess::SocketOnly;
    probe.con = std::move(local);
  }
  return probe;
}

bool AsksForNewPassword(RootAccess access) {
  return access == RootAccess::InitialPassword || access == RootAccess::SocketOnly;
}

QString RootAccessText(RootAccess access) {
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
  return QStringLiteral(
      "Weder mit dem Anfangspasswort noch über den lokalen Socket ist eine Anmeldung als "
      "\"root\" möglich. Bitte geben Sie das vorhandene Passwort an.");
}

bool LocalRootHasPassword(vyndb::Connection& con) {
  auto query = con.createQuery("SHOW CREATE USER 'root'@'localhost'");
  query->open();
  if (query->eof()) return false;
  const QString definition = QString::fromStdString(query->field(0).asString());
  // "USING '*hash'", "BY PASSWORD '*hash'" (or another plugin's stored value) name a password.
  static const QRegularExpression kStored(QStringLiteral("(?:USING|PASSWORD) '([^']*)'"));
  for (auto it = kStored.globalMatch(definition); it.hasNext();) {
    const QString value = it.next().captured(1);
    if (!value.isEmpty() && value != QLatin1String("invalid")) return true;
  }
  return false;
}
