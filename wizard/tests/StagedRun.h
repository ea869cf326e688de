#pragma once

// Tests that need the wizard beside stand-in or real tools copy their own executable into a
// temporary directory and run that copy, so that the wizard finds the tools in its own directory.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdlib>
#include <vector>

// Copies this executable to `copy` and runs it with the same arguments and `stagedVariable`
// set (which tells main() to run the tests); returns its exit code, or 2 when the copy fails.
inline int RunCopyOfSelf(const QString& copy, int argc, char** argv, const char* stagedVariable) {
  const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  if (!QFile::copy(self, copy)) return 2;
  const QByteArray copyPath = QFile::encodeName(copy);
  std::vector<char*> args{const_cast<char*>(copyPath.constData())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  setenv(stagedVariable, "1", 1);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Writes `script` as both tools, executable, into `dir`; false when a file cannot be written.
inline bool WriteStandInTools(const QString& dir, const char* script) {
  for (const char* name : {"Erstanlage", "Datenumzug"}) {
    const QString path = dir + '/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(script);
    f.close();
    chmod(QFile::encodeName(path).constData(), 0755);
  }
  return true;
}
