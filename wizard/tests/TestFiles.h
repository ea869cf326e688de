#pragma once

// Files and environment for the wizard's tests that need no server.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A unit file for a service whose ExecStart= has the given value.
inline void WriteUnit(const QString& dir, const QString& name, const QString& execStart) {
  WriteBytes(dir + QLatin1Char('/') + name + QStringLiteral(".service"),
             QStringLiteral("[Unit]\nDescription=x\n\n[Service]\nType=simple\nExecStart=%1\n\n"
                            "[Install]\nWantedBy=multi-user.target\n")
                 .arg(execStart)
                 .toUtf8());
}

// Sets an environment variable for the life of the object.
struct ScopedEnv {
  QByteArray name, old;
  bool had;
  ScopedEnv(const char* n, const QByteArray& value)
      : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
    qputenv(n, value);
  }
  ~ScopedEnv() {
    if (had)
      qputenv(name.constData(), old);
    else
      qunsetenv(name.constData());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
};
