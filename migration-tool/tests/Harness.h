#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "TestServerConfig.h"

// Test fixtures on the real servers and a runner for the Datenumzug executable.
namespace harness {

// The end of the reject file's summary line when no value, column or key changed.
inline const std::string kNothingChanged =
    "; nicht übernommene Spalten: 0; vom Zieltyp geänderte Werte: 0 in 0 Spalten; vom Trigger "
    "neu vergebene Schlüssel: 0";

// The target's numbering trigger of EINSAETZE, in short, as a script for MariaDb: a row with
// EINSATZNUMMER NULL or 0 (= '') gets the next number from 2099000001 on.
inline const std::string kIncidentNumberTrigger =
    "DELIMITER //\n"
    "CREATE TRIGGER EINSAETZE_BI BEFORE INSERT ON EINSAETZE FOR EACH ROW BEGIN\n"
    "  IF NEW.EINSATZNUMMER IS NULL OR NEW.EINSATZNUMMER = '' THEN\n"
    "    SET NEW.EINSATZNUMMER = 2099000000 + (SELECT COUNT(*) FROM EINSAETZE) + 1;\n"
    "  END IF;\n"
    "END//\n"
    "DELIMITER ;\n";

// The identification rows of a source and of a target, as scripts.
inline const std::string kSourceOptionen =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VAZIZO');\n"
    "INSERT INTO OPTIONEN VALUES ('DBVERSION', '4.9.14');\n";
inline const std::string kTargetOptionen =
    "CREATE TABLE OPTIONEN (NAME VARCHAR(30), WERT VARCHAR(100));\n"
    "INSERT INTO OPTIONEN VALUES ('DBNAME', 'VYN4MDB'), ('DBVERSION', '2022.00.00');\n";

// Lines of a report file (CR LF) that start with Prefix.
std::vector<std::string> LinesStartingWith(const std::string& report, const std::string& prefix);

// A unique name for a test database: prefix, process id and a counter.
std::string UniqueName(const std::string& prefix);

// A Firebird database created with isql-fb from a script (the client speaks UTF-8, the
// database stores ISO8859_1); dropped again when the object goes away.
class FirebirdDb {
 public:
  FirebirdDb(const std::string& name, const std::string& script);
  ~FirebirdDb();
  FirebirdDb(const FirebirdDb&) = delete;
  FirebirdDb& operator=(const FirebirdDb&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The source that vyn-sourcegen generates for a suite, shared by all its tests. Under CTest a
// fixture makes it once (the program's test SharedSource.Make, see CMakeLists.txt) and every test
// finds its path in VYN_TEST_SHARED_SOURCE; a program run on its own makes one for itself in
// SetUpTestSuite and drops it in TearDownTestSuite.
class SharedSource {
 public:
  // Make generates the source at the path it is given.
  using MakeFunction = void (*)(const std::string& path);
  // The path of the suite's source, made now when no fixture made it.
  static std::string Use(const std::string& prefix, MakeFunction make);
  // Drops the source if this process made it.
  static void Release();
  // The fixture's path; empty when the program does not run under the fixture.
  static std::string FixturePath();
  // A file that belongs to the source, beside it in /tmp (a manifest).
  static std::string Companion(const std::string& path, const std::string& suffix);

 private:
  static std::string ownPath_;
};

// Drops a database file on the Firebird test server; a missing one is no error.
void DropFirebirdDb(const std::string& path);
// Runs a script (committed at its end) in an existing database file on the Firebird test server.
void ExecFirebird(const std::string& path, const std::string& script);

// A MariaDB schema (utf8mb4) on one of the two test servers, filled by a script; dropped again.
class MariaDb {
 public:
  MariaDb(int port, const std::string& name, const std::string& script);
  ~MariaDb();
  MariaDb(const MariaDb&) = delete;
  MariaDb& operator=(const MariaDb&) = delete;
  const std::string& name() const { return name_; }
  int port() const { return port_; }
  // Rows of a query, columns separated by tabs, NULL as "NULL".
  std::vector<std::string> Rows(const std::string& sql) const;
  std::string Value(const std::string& sql) const;
  void Exec(const std::string& sql) const;

 private:
  int port_;
  std::string name_;
};

// Runs a shell command; returns its standard output and stores the exit code.
std::string Shell(const std::string& command, int* exitCode = nullptr);

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error
  std::string dir;     // directory of the executable copy (run log, report files)
  std::string logName = "Datenumzug.log";  // the run log of this kind of run
  std::string File(const std::string& name) const;
  std::string Log() const { return File(logName); }
  std::vector<std::string> LogLines() const;  // split at CR LF
  std::string LastLogLine() const;
  bool LogHas(const std::string& line) const;
};

// Where a started program's standard output goes: a file (with standard error), a pipe that
// the test reads and may close, or nowhere (descriptor 1 closed, standard error to the file).
enum class Output { File, Pipe, Closed };

// A program started in the background from a copy in a fresh directory of its own.
class StartedRun {
 public:
  // Dir: the directory of an earlier run to run in again; empty for a fresh one.
  StartedRun(const std::string& exe, const std::vector<std::string>& args, Output output,
             int abortPauseMs, const std::string& dir = "");
  ~StartedRun();
  StartedRun(const StartedRun&) = delete;
  StartedRun& operator=(const StartedRun&) = delete;

  pid_t pid() const { return pid_; }
  // Output::Pipe: reads until the output so far holds text (empty: to the end of the pipe);
  // false when the pipe ends first.
  bool ReadUntil(const std::string& text);
  // Output::Pipe: the reader goes away.
  void ClosePipe();
  // Waits for the end; the output is what the file or the pipe received.
  RunResult Wait();

 private:
  RunResult result_;
  std::string outFile_;
  int pipe_ = -1;
  bool piped_ = false;
  pid_t pid_ = -1;
};

// Copies the executable into a fresh directory, so that every run has its own run log, and
// runs it there with the arguments, its output redirected and the abort pause set to zero.
RunResult RunDatenumzug(const std::vector<std::string>& args);
// Runs it again in the directory of an earlier run, beside that run's files.
RunResult RunDatenumzugBeside(const RunResult& earlier, const std::vector<std::string>& args);
// The same with standard output on a pseudo-terminal.
RunResult RunDatenumzugOnTerminal(const std::vector<std::string>& args);

// Arguments for a source and a target database with the test accounts.
std::vector<std::string> DbArgs(const FirebirdDb& source, const MariaDb& target);
std::vector<std::string> DbArgs(const std::string& sourcePath, const MariaDb& target);

}  // namespace harness
