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
// SocketOnly); `error` says why the server could not be asked at all (not reachable, no TLS ...),
// and is empty when it only refused the initial password.
struct RootProbe {
  RootAccess access = RootAccess::ExistingPassword;
  std::unique_ptr<vyndb::Connection> con;
  QString error;
};

// The root password of a freshly installed server.
inline const QString kInitialPassword = QStringLiteral("QXW");

// The server's local socket: Debian's /run/mysqld/mysqld.sock, or VYN_WIZARD_MARIADB_SOCKET when
// that is set (for tests).
QString MariaDBSocket();
// Whether the program runs with root rights (effective user id 0).
bool RunsAsAdministrator();

// Finds root's way in: through `socket` first (which lets in the system's root user by the
// unix_socket plugin; the account then tells whether root has a password and whether it is the
// initial one), and only when that fails on 127.0.0.1:`port` with the initial password. Raises
// nothing.
RootProbe ProbeRootAccount(const QString& port, const QString& socket);

// Root through `socket` with `password`, or nullptr when there is no socket, it refuses, or
// `password` is not the one that 'root'@'localhost' stores. A server that does not resolve host
// names (skip-name-resolve) lets 'root'@'localhost' in there only.
std::unique_ptr<vyndb::Connection> OpenRootThroughSocket(const QString& socket,
                                                         const QString& password);

// True in the cases whose start page asks for a new password.
bool AsksForNewPassword(RootAccess access);
// What the start page says about the case found, with the server's `reason` when it could not
// be asked.
QString RootAccessText(RootAccess access, const QString& reason = {});
