/*
 * Builds the command lines for Erstanlage, for Datenumzug and for its proof, and reads the
 * data-page entries back out of a stored call. Passwords travel only as VYN_MDBPASS and VYN_FBPASS
 * environment entries, never as arguments. SourceOfCall reverses what DatenumzugCall writes.
 * ProofCall reuses a copy call unchanged and adds -verify.
 */
#include "ToolArguments.h"

namespace {

QStringList PortArguments() {
  // The tools' own default is 3306; on another port they must use the window's server too.
  const QString port = MariaDBPort();
  // The test compares text, so a port written as "03306" is still passed on.
  if (port == QLatin1String("3306")) return {};
  return {QStringLiteral("-mdbport"), port};
}

}  // namespace

QString MariaDBPort() {
  const QString port = qEnvironmentVariable("VYN_WIZARD_MARIADB_PORT");
  return port.isEmpty() ? QStringLiteral("3306") : port;
}

ToolCall ErstanlageCall(const QString& rootPassword, const QString& database) {
  QStringList args = PortArguments();
  // An empty name adds no -mdbdb, which leaves the tool's own default.
  if (!database.isEmpty()) args << QStringLiteral("-mdbdb") << database;
  return {args, {QStringLiteral("VYN_MDBPASS=") + rootPassword}};
}

ToolCall DatenumzugCall(const QString& rootPassword, const FirebirdSource& source,
                        DatenumzugRun run, const QString& database) {
  // Datenumzug always runs as root and always gets -mdbdb, even for an empty name.
  QStringList args = {QStringLiteral("-mdbdb"), database, QStringLiteral("-mdbuser"),
                      QStringLiteral("root")};
  args << PortArguments();
  args << QStringLiteral("-fbdb") << source.database << QStringLiteral("-fbuser") << source.user;
  const QString fbPort = qEnvironmentVariable("VYN_WIZARD_FIREBIRD_PORT");
  if (!fbPort.isEmpty()) args << QStringLiteral("-fbport") << fbPort;
  // These three switches go with every Datenumzug call, whether it is a copy or a check.
  args << QStringLiteral("-fixstructure") << QStringLiteral("-ignoreerrors")
       << QStringLiteral("-debug");
  if (source.ownFields) args << QStringLiteral("-fixmissingcolumns");
  if (run == DatenumzugRun::Check) args << QStringLiteral("-check");
  return {args,
          {QStringLiteral("VYN_MDBPASS=") + rootPassword,
           QStringLiteral("VYN_FBPASS=") + source.password}};
}

FirebirdSource SourceOfCall(const ToolCall& call) {
  FirebirdSource source{.database = {}, .user = {}, .password = {}, .ownFields = false};
  const QStringList& args = call.arguments;
  for (qsizetype i = 0; i < args.size(); ++i) {
    // A switch that stands last, with no value after it, is skipped rather than read past the end.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == QLatin1String("-fbdb") && hasValue)
      source.database = args[++i];
    else if (args[i] == QLatin1String("-fbuser") && hasValue)
      source.user = args[++i];
    else if (args[i] == QLatin1String("-fixmissingcolumns"))
      source.ownFields = true;
  }
  const QString fbPassword = QStringLiteral("VYN_FBPASS=");
  for (const QString& entry : call.environment)
    if (entry.startsWith(fbPassword)) source.password = entry.mid(fbPassword.size());
  return source;
}

ToolCall ProofCall(const ToolCall& copy) {
  return {copy.arguments + QStringList{QStringLiteral("-verify")}, copy.environment};
}

// Only exit code 0 counts as completed.
bool ErstanlageCompleted(int exitCode) { return exitCode == 0; }
