#pragma once

#include <QString>
#include <memory>

namespace vyndb {
class Connection;
}

// How the start page finds MariaDB's root account when the window opens.
enum class RootAccess {
  NotAdministrator,   // the wizard runs without root rights: nothing is probed or changed
  InitialPassword,    // root logs in over TCP with the initial password
  SocketOnly,         // root logs in through the local socket and has no password (Debian's way)
  SocketAndPassword,  // root logs in through the local socket and has a password as well
  ExistingPassword,   // neither way in works: the existing password is asked for
};

// The probe's finding. `con` is open when a new password is to be set (InitialPassword,
// SocketOnly); `error` says why the initial password was refused.
struct RootProbe {
  RootAccess access = RootAccess::ExistingPassword;
  std::unique_ptr<vyndb::Connection> con;
  QString error;
};

// The root password of a freshly installed server, tried first.
inline const QString kInitialPassword = QStringLiteral("QXW");

// The server's local socket: Debian's /run/mysqld/mysqld.sock, or VYN_WIZARD_MARIADB_SOCKET when
// that is set (for tests).
QString MariaDBSocket();
// Whether the program runs with root rights (effective user id 0).
bool RunsAsAdministrator();

// Tries root on 127.0.0.1:`port` with the initial password, and then through `socket` (which
// lets in the system's root user by the unix_socket plugin). Raises nothing.
RootProbe ProbeRootAccount(const QString& port, const QString& socket);

// True in the cases whose start page asks for a new password.
bool AsksForNewPassword(RootAccess access);
// What the start page says about the case found.
QString RootAccessText(RootAccess access);

// Whether 'root'@'localhost' has a password of its own, read on `con` from its account
// definition: a password plugin with a stored hash ('invalid' is Debian's "no password").
bool LocalRootHasPassword(vyndb::Connection& con);
