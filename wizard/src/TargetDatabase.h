#pragma once

#include <QString>
#include <QtGlobal>

namespace vyndb {
class Connection;
}

// The MariaDB database that Erstanlage creates and Datenumzug fills; its name is fixed.
inline const QString kTargetDatabase = QStringLiteral("VOVud");

// What the wizard writes into that database after the migration, on root's session. Each function
// raises vyndb::DatabaseError when the server refuses.

// The rows in all tables of the target database (0 when it does not exist), counted exactly.
qint64 TargetRowCount(vyndb::Connection& con);
// Drops the target database, so that it can be created anew.
void DropTargetDatabase(vyndb::Connection& con);
// Opens `con` again with the target database as its default database.
void UseTargetDatabase(vyndb::Connection& con);
// Records the database version from which the modules' setups update the database.
void RecordMigratedVersion(vyndb::Connection& con);
// Makes `xml` the only ribbon configuration named 'STANDARD'.
void StoreStandardRibbon(vyndb::Connection& con, const QString& xml);
