/*
 * Builds the test databases by feeding scripts to the Firebird and MariaDB command-line clients,
 * runs the migration executable from a copy in a scratch directory, and collects its exit code,
 * output and report files. Scratch directories carry the process id and a counter, and a static
 * object removes this process's directories when it ends. RunScript and MariaDb::Rows write their
 * SQL to a scratch file and pipe it into the client through Shell. StartedRun spawns the copied
 * executable with redirected descriptors; Wait reaps the child and fills the RunResult, and the
 * destructor calls it if the test did not.
 */
#include "Harness.h"

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The parent environment is copied from here for posix_spawn, with the abort pause variable
// replaced.
extern char** environ;

namespace harness {
namespace fs = std::filesystem;

namespace {

// Reads raw bytes; a file that cannot be opened yields an empty string, so a report the run never
// wrote compares as "".
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Removes this process's scratch directories when it ends (kept with DATENUMZUG_KEEP_TEST_DIRS).
struct ScratchCleanup {
  // Runs at static destruction. Matches only this process's prefix, so test processes running at
  // the same time keep their directories. Paths are collected before any is removed so the
  // iteration is not disturbed, and errors go to ec so the destructor never throws.
  ~ScratchCleanup() {
    if (std::getenv("DATENUMZUG_KEEP_TEST_DIRS") != nullptr) return;
    const std::string prefix = "datenumzug-test-" + std::to_string(getpid()) + "-";
    std::error_code ec;
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) dirs.push_back(entry.path());
    }
    for (const fs::path& dir : dirs) fs::remove_all(dir, ec);
  }
} scratchCleanup;

// The atomic counter gives each call a distinct name, even across threads. remove_all clears a
// directory left by an earlier process that had the same pid.
fs::path ScratchDir() {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 ("datenumzug-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// --no-defaults keeps the machine's option files from changing the connection.
std::string MysqlCommand(int port) {
  return "mariadb --no-defaults -h127.0.0.1 -P" + std::to_string(port) + " -uroot -pQXW";
}

// Runs a script file through a client; raises with the client's output on failure.
void RunScript(const std::string& command, const std::string& script) {
  // The client reads the script through shell redirection, and 2>&1 puts its error messages into
  // the output that is checked below.
  const fs::path dir = ScratchDir();
  const std::string file = (dir / "script.sql").string();
  { std::ofstream(file, std::ios::binary) << script; }
  int code = 0;
  const std::string out = Shell(command + " < " + file + " 2>&1", &code);
  fs::remove_all(dir);
  // The output is also searched for the clients' error markers, so a failed statement that leaves
  // the exit code at 0 still throws, with the output and the script in the message.
  if (code != 0 || out.find("Statement failed") != std::string::npos ||
      out.find("SQLSTATE") != std::string::npos) {
    throw std::runtime_error("script failed: " + out + "\n" + script);
  }
}

}  // namespace

// For example, prefix dz_grown in process 4711 gives dz_grown_4711_0, then dz_grown_4711_1, so
// names are unique within one process and across processes running at the same time.
std::string UniqueName(const std::string& prefix) {
  static std::atomic<int> counter{0};
  return prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

// Reads standard output to the end before pclose, so the child never blocks on a full pipe.
// Standard error is captured only if the command redirects it. The exit code is -1 when the shell
// did not exit normally, for example after a signal.
std::string Shell(const std::string& command, int* exitCode) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed");
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  if (exitCode != nullptr) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

FirebirdDb::FirebirdDb(const std::string& name, const std::string& script)
    : path_(testservers::FirebirdFile(name + ".fdb")) {
  // -bail stops at the first failing statement, and the COMMIT appended after the script makes its
  // data visible to the program's own connection.
  RunScript("isql-fb -q -bail",
            "SET NAMES UTF8;\nCREATE DATABASE '" + testservers::FirebirdUrl(path_) +
                "' USER 'SYSDBA' PASSWORD 'quillbent' DEFAULT CHARACTER SET ISO8859_1;\n" + script +
                "\nCOMMIT;\n");
}

FirebirdDb::~FirebirdDb() { DropFirebirdDb(path_); }

std::string SharedSource::ownPath_;

// An empty variable counts as unset, the same as a missing one.
std::string SharedSource::FixturePath() {
  const char* path = std::getenv("VYN_TEST_SHARED_SOURCE");
  return path != nullptr ? path : "";
}

// With a fixture, ownPath_ stays empty, so Release drops nothing. Only one own path is held: a
// second Use overwrites the first, and only the last is dropped.
std::string SharedSource::Use(const std::string& prefix, MakeFunction make) {
  if (const std::string fixture = FixturePath(); !fixture.empty()) return fixture;
  ownPath_ = testservers::FirebirdFile(UniqueName(prefix) + ".fdb");
  make(ownPath_);
  return ownPath_;
}

void SharedSource::Release() {
  if (ownPath_.empty()) return;
  DropFirebirdDb(ownPath_);
  ownPath_.clear();
}

// Only the stem is kept. For example, "/srv/fb/src_1.fdb" with ".manifest" gives
// "/tmp/src_1.manifest".
std::string SharedSource::Companion(const std::string& path, const std::string& suffix) {
  return "/tmp/" + fs::path(path).stem().string() + suffix;
}

// Exceptions are swallowed, so a missing database or a failed drop never throws out of a
// destructor.
void DropFirebirdDb(const std::string& path) {
  try {
    RunScript("isql-fb -q", "CONNECT '" + testservers::FirebirdUrl(path) +
                                "' USER 'SYSDBA' PASSWORD 'quillbent';\nDROP DATABASE;\n");
  } catch (const std::exception&) {
  }
}

void ExecFirebird(const std::string& path, const std::string& script) {
  RunScript("isql-fb -q -bail", "SET NAMES UTF8;\nCONNECT '" + testservers::FirebirdUrl(path) +
                                    "' USER 'SYSDBA' PASSWORD 'quillbent';\n" + script +
                                    "\nCOMMIT;\n");
}

MariaDb::MariaDb(int port, const std::string& name, const std::string& script)
    : port_(port), name_(name) {
  // Any schema left over under the same name is dropped first. The name is written unquoted, so it
  // must be a plain identifier such as those UniqueName makes.
  RunScript(MysqlCommand(port_), "DROP DATABASE IF EXISTS " + name_ + "; CREATE DATABASE " + name_ +
                                     " CHARACTER SET utf8mb4; USE " + name_ + ";\n" + script);
}

// Errors are swallowed so that destruction never throws.
MariaDb::~MariaDb() {
  try {
    RunScript(MysqlCommand(port_), "DROP DATABASE IF EXISTS " + name_ + ";");
  } catch (const std::exception&) {
  }
}

std::vector<std::string> MariaDb::Rows(const std::string& sql) const {
  const fs::path dir = ScratchDir();
  const std::string file = (dir / "query.sql").string();
  { std::ofstream(file, std::ios::binary) << sql; }
  int code = 0;
  // -N omits the header and -B gives tab-separated batch output. An empty result gives an empty
  // vector.
  const std::string out = Shell(MysqlCommand(port_) + " -N -B " + name_ + " < " + file, &code);
  fs::remove_all(dir);
  if (code != 0) throw std::runtime_error("query failed: " + sql);
  std::vector<std::string> rows;
  std::stringstream stream(out);
  std::string line;
  while (std::getline(stream, line)) rows.push_back(line);
  return rows;
}

std::string MariaDb::Value(const std::string& sql) const {
  const auto rows = Rows(sql);
  // When the query returns no row, the result is the marker "<keine Zeile>".
  return rows.empty() ? std::string("<keine Zeile>") : rows.front();
}

void MariaDb::Exec(const std::string& sql) const {
  // Goes through RunScript, so a failing statement throws with the client's output.
  RunScript(MysqlCommand(port_) + " " + name_, sql);
}

std::string RunResult::File(const std::string& name) const {
  // The name is resolved in the run's directory, and a missing file reads as "".
  return ReadAll((fs::path(dir) / name).string());
}

// A final piece without CR LF gets a marker appended, so a comparison shows the missing
// terminator. For example, "a\r\nb" gives {"a", "b<ohne CR LF>"}, while a log that ends in CR LF
// gives no empty last line.
std::vector<std::string> RunResult::LogLines() const {
  std::vector<std::string> lines;
  const std::string log = Log();
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(log.substr(start) + "<ohne CR LF>");
      break;
    }
    lines.push_back(log.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string RunResult::LastLogLine() const {
  const auto lines = LogLines();
  return lines.empty() ? std::string() : lines.back();
}

// Compares whole lines exactly, not substrings.
bool RunResult::LogHas(const std::string& line) const {
  for (const std::string& l : LogLines()) {
    if (l == line) return true;
  }
  return false;
}

StartedRun::StartedRun(const std::string& exe, const std::vector<std::string>& args, Output output,
                       int abortPauseMs, const std::string& earlierDir) {
  // A rerun in an earlier directory keeps the copy already there and finds that run's files beside
  // it. If both flags are given, the later one sets the log name.
  const fs::path dir = earlierDir.empty() ? ScratchDir() : fs::path(earlierDir);
  result_.dir = dir.string();
  for (const std::string& arg : args) {
    if (arg == "-check") result_.logName = "Datenumzug_Pruefung_Lauf.log";
    if (arg == "-verify") result_.logName = "Datenumzug_Nachweis_Lauf.log";
  }
  const fs::path copy = dir / fs::path(exe).filename();
  if (earlierDir.empty()) fs::copy_file(exe, copy);
  outFile_ = (dir / "stdout.txt").string();

  // argv points into argStore, which must stay alive until posix_spawn has returned.
  std::vector<std::string> argStore = {copy.string()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Any inherited abort pause is removed, so the child sees exactly one value, abortPauseMs.
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("DATENUMZUG_ABORT_PAUSE_MS=", 0) != 0) envStore.emplace_back(*e);
  }
  envStore.emplace_back("DATENUMZUG_ABORT_PAUSE_MS=" + std::to_string(abortPauseMs));
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  int fds[2] = {-1, -1};
  // O_CLOEXEC keeps the read end out of the child; the copies made by dup2 onto 1 and 2 do not
  // carry the flag.
  if (output == Output::Pipe && pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from /dev/null, so the program cannot wait for keyboard input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output == Output::Pipe) {
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (output == Output::File) {
      // Descriptor 1 is duplicated from 2, so both share one file offset and their writes
      // interleave in order.
      posix_spawn_file_actions_adddup2(&actions, 2, 1);
    } else {
      posix_spawn_file_actions_addclose(&actions, 1);
    }
  }
  const int rc = posix_spawn(&pid_, copy.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the write end so that the read end reaches end of file when the child exits.
  // fds[1] is -1 when no pipe was made.
  if (fds[1] >= 0) close(fds[1]);
  pipe_ = fds[0];
  piped_ = output == Output::Pipe;
  if (rc != 0) throw std::runtime_error("posix_spawn failed");
}

StartedRun::~StartedRun() {
  // Waits for the child so that no zombie process is left.
  if (pid_ > 0) Wait();
  ClosePipe();
}

bool StartedRun::ReadUntil(const std::string& text) {
  char buffer[4096];
  // The search covers the whole output read so far, so text split across two reads is still found.
  // With empty text the loop reads until the pipe ends and returns false. Without a pipe it
  // returns false at once unless the text is already there.
  while (text.empty() || result_.output.find(text) == std::string::npos) {
    const ssize_t n = pipe_ < 0 ? 0 : read(pipe_, buffer, sizeof buffer);
    if (n <= 0) return false;
    result_.output.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void StartedRun::ClosePipe() {
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
}

RunResult StartedRun::Wait() {
  // The pipe is drained before waitpid, so the child cannot block on a full pipe while the parent
  // waits. After this call pid_ is -1 and the child is not waited for again.
  ReadUntil("");  // the rest of the pipe, if it is still read
  ClosePipe();
  int status = 0;
  if (pid_ > 0) waitpid(pid_, &status, 0);
  pid_ = -1;
  result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // In file mode the output is read only after the child has exited.
  if (!piped_) result_.output = ReadAll(outFile_);
  return result_;
}

RunResult RunDatenumzug(const std::vector<std::string>& args) {
  // Wait runs on the temporary before its destructor, which then has nothing left to wait for.
  return StartedRun(DATENUMZUG_EXE, args, Output::File, 0).Wait();
}

RunResult RunDatenumzugBeside(const RunResult& earlier, const std::vector<std::string>& args) {
  return StartedRun(DATENUMZUG_EXE, args, Output::File, 0, earlier.dir).Wait();
}

RunResult RunDatenumzugOnTerminal(const std::vector<std::string>& args) {
  RunResult result;
  const fs::path dir = ScratchDir();
  result.dir = dir.string();
  const fs::path exe = dir / "Datenumzug";
  fs::copy_file(DATENUMZUG_EXE, exe);
  std::vector<std::string> argStore = {exe.string()};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  int master = -1;
  // The child gets a pseudo-terminal as its standard streams; the loop below ends when reading the
  // master side fails or returns nothing after the child side has closed.
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    setenv("DATENUMZUG_ABORT_PAUSE_MS", "0", 1);
    execv(exe.c_str(), argv.data());
    // _exit avoids running the parent's static destructors in the child, among them the scratch
    // cleanup; 127 is the usual exit code for a program that could not be executed.
    _exit(127);
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(master, buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> DbArgs(const FirebirdDb& source, const MariaDb& target) {
  return DbArgs(source.path(), target);
}

std::vector<std::string> DbArgs(const std::string& sourcePath, const MariaDb& target) {
  // "/" opens a switch, so an absolute path is given appended after a colon.
  return {"-fbdb:" + sourcePath,
          "-fbuser",
          "SYSDBA",
          "-fbpass",
          "quillbent",
          "-fbport",
          std::to_string(testservers::kFirebirdPort),
          "-mdbdb",
          target.name(),
          "-mdbuser",
          "root",
          "-mdbpass",
          "QXW",
          "-mdbport",
          std::to_string(target.port())};
}

// An empty prefix keeps every line, and a last line without CR LF is still included. For example,
// "a\r\nb" with prefix "" gives {"a", "b"}. A lone LF does not split lines.
std::vector<std::string> LinesStartingWith(const std::string& report, const std::string& prefix) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(start, end - start);
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

}  // namespace harness
