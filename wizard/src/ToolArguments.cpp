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

ToolCall ErstanlageCall(const QString& rootPassword) {
  return {PortArguments(), {QStringLiteral("VYN_MDBPASS=") + rootPassword}};
}

ToolCall DatenumzugCall(const QString& rootPassword, const FirebirdSource& source) {
  QStringList args = {QStringLiteral("-mdbdb"), kTargetDatabase, QStringLiteral("-mdbuser"),
                      QStringLiteral("root")};
  args << PortArguments();
  args << QStringLiteral("-fbdb") << source.database << QStringLiteral("-fbuser") << source.user;
  const QString fbPort = qEnvironmentVariable("VYN_WIZARD_FIREBIRD_PORT");
  if (!fbPort.isEmpty()) args << QStringLiteral("-fbport") << fbPort;
  args << QStringLiteral("-fixstructure") << QStringLiteral("-ignoreerrors")
       << QStringLiteral("-debug");
  if (source.ownFields) args << QStringLiteral("-fixmissingcolumns");
  return {args,
          {QStringLiteral("VYN_MDBPASS=") + rootPassword,
           QStringLiteral("VYN_FBPASS=") + source.password}};
}
