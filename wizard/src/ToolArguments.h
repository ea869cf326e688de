#pragma once

#include <QString>
#include <QStringList>

// The MariaDB port: 3306, or VYN_WIZARD_MARIADB_PORT when that is set (for tests).
QString MariaDBPort();

// The Firebird database as given on the data page.
struct FirebirdSource {
  QString database, user, password;
  bool ownFields;  // take over the columns the customer added
};

// How a tool is started: its arguments and the variables added to its environment. The
// passwords travel in the environment (VYN_MDBPASS, VYN_FBPASS), which only root can read in
// /proc/PID/environ, never as arguments, which every local user can read in /proc/PID/cmdline.
struct ToolCall {
  QStringList arguments;
  QStringList environment;  // "NAME=value"
};

// The calls of the two tools, run as root with `rootPassword`. "-mdbport" is passed only when
// the port is not 3306, "-fbport" only when VYN_WIZARD_FIREBIRD_PORT is set (for tests). Each
// value is one argument exactly as typed; nothing is quoted or trimmed.
ToolCall ErstanlageCall(const QString& rootPassword);
ToolCall DatenumzugCall(const QString& rootPassword, const FirebirdSource& source);
