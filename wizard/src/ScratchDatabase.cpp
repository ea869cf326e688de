#include "ScratchDatabase.h"

#include <signal.h>
#include <unistd.h>

#include <QDateTime>
#include <QRegularExpression>
#include <cerrno>
#include <stdexcept>

#include "vyndb/Connection.h"

namespace {

const QRegularExpression& ScratchName() {
  static const QRegularExpression kName(QStringLiteral("^vovud_pruefung_(\\d{1,10})_\\d{1,20}$"));
  return kName;
}

bool ProcessRuns(qint64 pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

QString NewScratchDatabaseName() {
  return QStringLiteral("vovud_pruefung_%1_%2")
      .arg(::getpid())
      .arg(QDateTime::currentMSecsSinceEpoch());
}

bool IsScratchDatabaseName(const QString& name) { return ScratchName().match(name).hasMatch(); }

void DropScratchDatabase(vyndb::Connection& con, const QString& name) {
  // Only a name of the plain form above goes into the statement.
  if (!IsScratchDatabaseName(name))
    throw std::invalid_argument("not a scratch database: " + name.toStdString());
  con.execSQL("DROP DATABASE IF EXISTS `" + name.toStdString() + "`");
}

QStringList DropLeftoverScratchDatabases(vyndb::Connection& con) {
  QStringList leftovers;
  // The pattern needs no escape, which the session's SQL mode could change; the name's form
  // is checked below.
  auto query = con.createQuery("SHOW DATABASES LIKE 'vovud%'");
  for (query->open(); !query->eof(); query->next()) {
    const QString name = QString::fromStdString(query->field(0).asString());
    const QRegularExpressionMatch m = ScratchName().match(name);
    if (m.hasMatch() && !ProcessRuns(m.captured(1).toLongLong())) leftovers << name;
  }
  query->close();
  for (const QString& name : leftovers) DropScratchDatabase(con, name);
  return leftovers;
}
