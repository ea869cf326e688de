#include "ToolArguments.h"

#include "TargetDatabase.h"

namespace {

QStringList PortArguments() {
  // The tools' own default is 3306; on another port they must use the window's server too.
  const QString port = MariaDBPort();
  if (port == QLatin1String("3306")) return {};
  return {QStringLiteral("-mdbport"), port};
}

}  // namespace

QString MariaDBPort() {
  const QString port = qEnvironmentVariable("VYN_WIZARD_MARIADB_PORT");
  return port.isEmpty() ? QStringLiteral("3306") : port;
}

QStringList ErstanlageArgs(const QString& rootPassword) {
  return QStringList{QStringLiteral("-mdbpass"), rootPassword} + PortArguments();
}

QStringList DatenumzugArgs(const QString& rootPassword, const FirebirdSource& source) {
  QStringList args = {QStringLiteral("-mdbdb"),   kTargetDatabase,
                      QStringLiteral("-mdbpass"), rootPassword,
                      QStringLiteral("-mdbuser"), QStringLiteral("root")};
  args << PortArguments();
  args << QStringLiteral("-fbdb") << source.database << QStringLiteral("-fbuser") << source.user
       << QStringLiteral("-fbpass") << source.password;
  const QString fbPort = qEnvironmentVariable("VYN_WIZARD_FIREBIRD_PORT");
  if (!fbPort.isEmpty()) args << QStringLiteral("-fbport") << fbPort;
  args << QStringLiteral("-fixstructure") << QStringLiteral("-ignoreerrors")
       << QStringLiteral("-debug");
  if (source.ownFields) args << QStringLiteral("-fixmissingcolumns");
  return args;
}
