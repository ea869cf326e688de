#pragma once

#include <QString>
#include <QStringList>

#include "DetachedRun.h"
#include "TargetDatabase.h"

// The MariaDB port: 3306, or VYN_WIZARD_MARIADB_PORT when that is set (for tests).
QString MariaDBPort();

// The Firebird database as given on the data page.
struct FirebirdSource {
  QString database, user, password;
  bool ownFields;  // take over the columns the customer added
};

// What Datenumzug is run for: the copy, or the check run before it (nothing is written).
enum class DatenumzugRun { Copy, Check };

// The calls of the two tools, run as root with `rootPassword`, into the database `database`
// (for Erstanlage an empty name leaves the tool's own default, VOVud). "-mdbport" is passed only
// when the port is not 3306, "-fbport" only when VYN_WIZARD_FIREBIRD_PORT is set (for tests).
// The check gets the copy's switches and entries and its own switch. Each value is one argument
// exactly as typed; nothing is quoted or trimmed.
ToolCall ErstanlageCall(const QString& rootPassword, const QString& database = {});
ToolCall DatenumzugCall(const QString& rootPassword, const FirebirdSource& source,
                        DatenumzugRun run = DatenumzugRun::Copy,
                        const QString& database = kTargetDatabase);

// The data page's entries from which DatenumzugCall made `call`.
FirebirdSource SourceOfCall(const ToolCall& call);

// The proof of the copy started with `copy`: its switches, entries and passwords, and -verify.
ToolCall ProofCall(const ToolCall& copy);

// Whether Erstanlage created the database and ran all its scripts, as its exit code says.
bool ErstanlageCompleted(int exitCode);
