/*
 * Resolves a password from a command-line switch, then from a file named by a second switch, then
 * from an environment variable, and refuses the two switches given together. The file is opened
 * without following a symlink. It is then checked on the open descriptor for being a small regular
 * file owned by the effective user and closed to group and others. Only its first line is used,
 * and every refusal throws ESwitchError naming the path.
 */
#include "toolkit/PasswordSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "toolkit/CommandLineTools.h"

namespace toolkit {
namespace {

// A password file is a line or two; anything bigger is not one.
constexpr std::size_t kMaxPasswordFileSize = 4096;

// Closes the descriptor when ReadPasswordFile leaves, including through the exceptions thrown by
// Refuse.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw ESwitchError("Passwortdatei \"" + path + "\" abgelehnt: " + why);
}

// The file is checked on the opened descriptor, so it cannot be swapped between check and read.
void CheckPrivate(const std::string& path, int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) Refuse(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) Refuse(path, "keine gewöhnliche Datei");
  if (st.st_uid != ::geteuid())
    Refuse(path, "gehört nicht dem Benutzer, unter dem das Programm läuft");
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    Refuse(path, "auch für Gruppe oder andere zugänglich (erlaubt: Modus 0600 oder 0400)");
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxPasswordFileSize) Refuse(path, "zu groß");
}

std::string FirstLine(std::string text) {
  // With no newline, find gives npos and the whole text stays. For example, "pw\r\nx" yields "pw".
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::string ReadPasswordFile(const std::string& path) {
  FileDescriptor fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    Refuse(path, errno == ELOOP ? std::string("ein symbolischer Link") : std::strerror(errno));
  }
  CheckPrivate(path, fd.get());
  std::string text;
  char buf[512];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Refuse(path, std::strerror(errno));
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Limits the read as well, since the file may grow after fstat.
    if (text.size() > kMaxPasswordFileSize) Refuse(path, "zu groß");
  }
  return FirstLine(std::move(text));
}

}  // namespace

bool ReadPassword(const PasswordSource& source, std::string& password) {
  std::string value, file;
  const bool given = CmdLineSwitchValue(source.switchName, value);
  const bool fromFile = CmdLineSwitchValue(source.fileSwitchName, file);
  if (given && fromFile) {
    throw ESwitchError("Die Schalter -" + std::string(source.switchName) + " und -" +
                       std::string(source.fileSwitchName) + " schließen einander aus");
  }
  if (given) {
    password = value;
  } else if (fromFile) {
    password = ReadPasswordFile(file);
  } else if (const char* env = std::getenv(source.environmentName)) {
    password = env;
  } else {
    // No source was given, so password is left unchanged.
    return false;
  }
  return true;
}

}  // namespace toolkit
