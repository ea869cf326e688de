#include "mdlReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "mdlConsole.h"

namespace {

std::runtime_error CannotCreate(const std::string& fileName, const std::string& reason) {
  return std::runtime_error("E/A-Fehler: Datei \"" + fileName +
                            "\" kann nicht erstellt werden: " + reason);
}

// Opens a new file of its own beside fileName: O_EXCL and O_NOFOLLOW, so that nothing that
// stands there already, a link least of all, is opened instead.
int OpenNewSibling(const std::string& fileName, std::string& siblingName) {
  const std::filesystem::path path(fileName);
  for (int attempt = 0; attempt < 100; ++attempt) {
    siblingName = (path.parent_path() / ("." + path.filename().string() + "." +
                                         std::to_string(getpid()) + "." + std::to_string(attempt)))
                      .string();
    const int fd = ::open(siblingName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::FILE* CreateRunFile(const std::string& fileName) {
  struct stat status {};
  if (::lstat(fileName.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    throw CannotCreate(fileName, "an ihrer Stelle steht ein symbolischer Verweis");
  }
  std::string siblingName;
  const int fd = OpenNewSibling(fileName, siblingName);
  if (fd < 0) throw CannotCreate(fileName, std::strerror(errno));
  // The mode is set once more, whatever the process's umask made of it.
  if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 ||
      ::rename(siblingName.c_str(), fileName.c_str()) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(siblingName.c_str());
    throw CannotCreate(fileName, std::strerror(error));
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    throw CannotCreate(fileName, std::strerror(error));
  }
  return file;
}

TReportFile::TReportFile(std::string fileName)
    : sFileName(std::move(fileName)), fFile(CreateRunFile(sFileName)) {}

TReportFile::~TReportFile() {
  std::fclose(fFile);
  // A run that ended before its first line leaves no empty report that could pass for a result.
  if (!bWritten) std::remove(sFileName.c_str());
}

void TReportFile::Add(const std::string& line) {
  const std::string text = VisibleText(line) + "\r\n";
  if (std::fwrite(text.data(), 1, text.size(), fFile) != text.size() || std::fflush(fFile) != 0) {
    throw std::runtime_error("E/A-Fehler: Datei \"" + sFileName +
                             "\" kann nicht geschrieben werden");
  }
  bWritten = true;
}
