/*
 * Finds the directory of the running executable through the /proc/self/exe link, reads a version
 * from a file by giving ElfVersionNote a pread-based reader, and joins and normalises
 * "/"-separated paths. AppFile combines AppPath with PathCombine, which ends in PathNormalize.
 * FileVersion holds its descriptor in File, so the descriptor is closed on every return.
 */
#include "toolkit/Dateisystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "ElfVersionNote.h"

namespace toolkit {
namespace {

// readlink truncates without saying so and writes no terminator. A result that fills the whole
// buffer may therefore be cut off, so the buffer is doubled and the call repeated, for example
// 4096 bytes and then 8192. On error the result is empty.
std::string ExecutablePath() {
  std::string buffer(PATH_MAX, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Owns one read-only descriptor, which is -1 when open fails. Copying is deleted, so the
// descriptor is closed only once. O_CLOEXEC keeps it out of programs started by exec.
class File {
 public:
  explicit File(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~File() {
    if (fd_ >= 0) close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// Keeps the path up to and including its last "/": "/opt/x/bin/tool" gives "/opt/x/bin/". When the
// link cannot be read, the result is the empty text.
std::string AppPath() {
  std::string exe = ExecutablePath();
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

std::string AppFile(const std::string& name) { return PathCombine(AppPath(), name); }

std::string AppVersion() { return FileVersion("/proc/self/exe"); }

// Files that cannot be opened, are not regular files, or are empty give the empty text. The reader
// repeats pread until all requested bytes have arrived, retrying after EINTR. It returns false on
// an error, or at end of file, such as a request that reaches past st_size.
std::string FileVersion(const std::string& fileName) {
  File file(fileName);
  if (file.fd() < 0) return {};
  struct stat st {};
  if (fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return {};
  auto read = [&](std::uint64_t offset, void* buffer, std::size_t size) {
    auto* out = static_cast<char*>(buffer);
    while (size > 0) {
      ssize_t n = pread(file.fd(), out, size, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out += n;
      offset += static_cast<std::uint64_t>(n);
      size -= static_cast<std::size_t>(n);
    }
    return true;
  };
  return detail::ElfVersionNote(static_cast<std::uint64_t>(st.st_size), read);
}

std::string PathCombine(const std::string& dir, const std::string& name) {
  // A directory that already ends in "/" gets no second one, so that the root directory
  // combines to "/name" and not to the double-slash form that PathNormalize keeps.
  if (!dir.empty() && dir.back() == '/') return PathNormalize(dir + name);
  return PathNormalize(dir + "/" + name);
}

// Each "/" followed by another "/" skips exactly one character, so a run of three only shrinks by
// one: "a///b" gives "a//b".
std::string PathNormalize(const std::string& path) {
  std::string result;
  result.reserve(path.size() + 1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    result += path[i];
    if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
  }
  // The loop turns a leading "//x" into "/x"; inserting one "/" restores "//x".
  if (path.size() >= 2 && path[0] == '/' && path[1] == '/') result.insert(result.begin(), '/');
  return result;
}

}  // namespace toolkit
