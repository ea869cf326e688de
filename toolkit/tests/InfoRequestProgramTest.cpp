// The programs answer -h, --help, /?, -? and --version before they do anything else: exit code
// 0, the answer on standard output, no run log, no connection and no display needed.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A TCP port on the loopback address that notices a connection attempt: the kernel completes
// the handshake into the backlog, so a connection shows as a readable socket without accept.
class Listener {
 public:
  // Binds to port 0 on the loopback address, because the zeroed address leaves sin_port at 0, so
  // the kernel picks a free port. getsockname then reads back which port it picked. Any failing
  // call throws, so a listener that could never notice a connection is never handed out.
  Listener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The backlog of 8 lets the kernel finish a client's handshake without accept. getsockname
    // returns nonzero on failure, so the bare value works as the failure test.
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd_, 8) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length)) {
      throw std::runtime_error("no listener");
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() { close(fd_); }
  // Copying is deleted so that only one object ever closes the descriptor.
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int port() const { return port_; }
  // A timeout of 0 makes poll return at once. A completed handshake waiting in the backlog makes
  // the listening socket readable, so a connection made at any time during the run still shows
  // here.
  bool ConnectionAttempted() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  }

 private:
  int fd_;
  int port_ = 0;
};

// exitCode stays -1 unless the program exited normally. filesBesideProgram names everything except
// the program copy found in the program's own directory after the run, for example a run log.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
  std::vector<std::string> filesBesideProgram;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Wraps the argument in single quotes for the shell. Each embedded quote becomes '\'' (close the
// quote, add an escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a copy of the program alone in a fresh directory (where Datenumzug would put its run
// log), in an environment without a display, and kills it when it has not ended after 30 s.
ProgramRun RunCopy(const std::string& program, const std::vector<std::string>& args) {
  // The pid plus a per-process counter gives each call its own directory, for example
  // vyn_info_1234_3 on the third run. remove_all clears anything left by an earlier process that
  // had the same pid.
  static int runs = 0;
  const fs::path scratch = fs::temp_directory_path() /
                           ("vyn_info_" + std::to_string(getpid()) + "_" + std::to_string(++runs));
  fs::remove_all(scratch);
  const fs::path programDir = scratch / "programm";
  fs::create_directories(programDir);
  const fs::path copy = programDir / fs::path(program).filename();
  // The program runs from a copy in its own directory, so whatever it writes beside itself can be
  // listed afterwards, and the built program is left alone.
  fs::copy_file(program, copy);
  const fs::path outFile = scratch / "ausgabe.txt";

  // env -i drops the inherited environment, so only the listed variables reach the program and no
  // DISPLAY is passed. Standard input comes from /dev/null so nothing can wait for input. Standard
  // output and standard error both go to one file.
  std::string command =
      "timeout -s KILL 30 env -i PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "
      "DATENUMZUG_ABORT_PAUSE_MS=0 " +
      Quoted(copy.string());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " </dev/null >" + Quoted(outFile.string()) + " 2>&1";
  const int status = std::system(command.c_str());

  ProgramRun run;
  // std::system returns a wait status. Only a normal exit yields a code; any other ending leaves
  // -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadAll(outFile);
  // The output file lies in scratch, one level above programDir, so it never counts as a file
  // beside the program.
  for (const auto& entry : fs::directory_iterator(programDir)) {
    if (entry.path() != copy) run.filesBesideProgram.push_back(entry.path().filename());
  }
  fs::remove_all(scratch);
  return run;
}

// Without a newline, find returns npos, and substr then takes the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct ProgramCase {
  const char* program;
  const char* name;
};

// gtest calls this PrintTo to show a parameter in failure messages, so a case prints as its
// program name.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// The third program is tested only when the build defines its path.
const ProgramCase kPrograms[] = {
    {DATENUMZUG_EXE, "Datenumzug"},
    {ERSTANLAGE_EXE, "Erstanlage"},
#ifdef UMZUGSASSISTENT_EXE
    {UMZUGSASSISTENT_EXE, "Umzugsassistent"},
#endif
};

const char* const kRequests[] = {"--help", "-h", "/?", "-?", "--version"};

class InfoRequestProgram : public ::testing::TestWithParam<std::tuple<ProgramCase, const char*>> {};

TEST_P(InfoRequestProgram, AnswersWithoutConnectingOrWriting) {
  const auto& [program, request] = GetParam();
  Listener firebird;
  Listener mariadb;
  // Were the request not answered first, these would send both tools to the listeners.
  const ProgramRun run = RunCopy(program.program, {request, "-fbdb", "/tmp/nirgends.fdb", "-fbport",
                                                   std::to_string(firebird.port()), "-mdbport",
                                                   std::to_string(mariadb.port())});
  // Each failure message carries the whole output, so the program's own explanation is visible.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string expected = std::string(request) == "--version"
                                   ? std::string(program.name) + " 2023.1.0.55"
                                   : "Aufruf: " + std::string(program.name) + " [Schalter]";
  EXPECT_EQ(FirstLine(run.output), expected) << run.output;
  EXPECT_FALSE(firebird.ConnectionAttempted());
  EXPECT_FALSE(mariadb.ConnectionAttempted());
  // The streamed message, and so front(), is evaluated only when the expectation fails, that is,
  // only when the list is not empty.
  EXPECT_TRUE(run.filesBesideProgram.empty()) << run.filesBesideProgram.front();
}

// Combine pairs every program with every request, first member slowest. With two programs,
// Datenumzug gets indexes 0 to 4 and Erstanlage 5 to 9. The index is used instead of the request,
// because text such as "/?" cannot appear in a gtest name.
INSTANTIATE_TEST_SUITE_P(Programs, InfoRequestProgram,
                         ::testing::Combine(::testing::ValuesIn(kPrograms),
                                            ::testing::ValuesIn(kRequests)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::to_string(info.index);
                           return name;
                         });

// The usage text lists every switch of the tool with its default.
TEST(UsageText, ListsEverySwitchWithItsDefault) {
  // Each expected piece is looked for anywhere in the output, so only its presence is checked, not
  // its order or layout.
  const ProgramRun datenumzug = RunCopy(DATENUMZUG_EXE, {"--help"});
  for (const char* line : {"-fbserver Host",
                           "Firebird-Server (Vorgabe: 127.0.0.1)",
                           "-fbdb Datenbank",
                           "-fbuser Benutzer",
                           "(Vorgabe: sysdba)",
                           "-fbpass Passwort",
                           "-fbpassfile Datei",
                           "VYN_FBPASS",
                           "-fbport Port",
                           "(Vorgabe: 3050)",
                           "-mdbserver Host",
                           "-mdbdb Datenbank",
                           "(Vorgabe: VOVud)",
                           "-mdbuser Benutzer",
                           "(Vorgabe: vynserver)",
                           "-mdbpass Passwort",
                           "-mdbpassfile Datei",
                           "VYN_MDBPASS",
                           "-mdbport Port",
                           "(Vorgabe: 3306)",
                           "-quick",
                           "-ignoreerrors",
                           "-debug",
                           "-fixstructure",
                           "-fixmissingcolumns",
                           "-check",
                           "-verify"}) {
    EXPECT_NE(datenumzug.output.find(line), std::string::npos) << line;
  }
  const ProgramRun erstanlage = RunCopy(ERSTANLAGE_EXE, {"--help"});
  for (const char* line :
       {"-mdbserver Host", "-mdbdb Datenbank", "(Vorgabe: VOVud)", "-mdbuser Benutzer",
        "(Vorgabe: root)", "-mdbpass Passwort", "-mdbpassfile Datei", "VYN_MDBPASS",
        "(Vorgabe: leer)", "-mdbport Port", "(Vorgabe: 3306)"}) {
    EXPECT_NE(erstanlage.output.find(line), std::string::npos) << line;
  }
  // The password presets are never shown.
  EXPECT_EQ(datenumzug.output.find("quillbent"), std::string::npos);
  EXPECT_EQ(datenumzug.output.find("KelpOwl"), std::string::npos);
}

}  // namespace
