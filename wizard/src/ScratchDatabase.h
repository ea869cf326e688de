#pragma once

#include <QString>
#include <QStringList>

namespace vyndb {
class Connection;
}

// The scratch databases that the check run of the data page creates with Erstanlage and checks
// against. Each has a plain name of its own, "vovud_pruefung_<pid>_<ms>", that names the wizard
// process which created it, so that one left by a crashed wizard is known at the next start.

// A new name for a scratch database of this process.
QString NewScratchDatabaseName();
// Whether `name` is such a name.
bool IsScratchDatabaseName(const QString& name);
// Drops the scratch database `name` if it exists; raises vyndb::DatabaseError when the server
// refuses, and std::invalid_argument for a name that is not a scratch database's.
void DropScratchDatabase(vyndb::Connection& con, const QString& name);
// Drops every scratch database whose wizard process no longer runs and returns their names.
QStringList DropLeftoverScratchDatabases(vyndb::Connection& con);
