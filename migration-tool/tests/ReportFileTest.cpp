// How the run's log and report files are created: owner-only, never through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mdlConsole.h"
#include "mdlReportFile.h"

namespace {

namespace fs = std::filesystem;

// Tests how TReportFile creates its file: owner-only rights whatever the umask, refusal of a
// symbolic link at its path (also checked for THaldenConsoleMessenger), replacement of an existing
// file rather than rewriting it, removal of a report that never got a line, and escaping of
// control bytes in lines. The fixture gives each test a fresh directory under the temp path and
// removes it afterwards. ReadFile reads a file back byte for byte for comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at once out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("datenumzug-report-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "Datenumzug_Abgewiesen.log").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

TEST_F(ReportFileTest, IsReadableByItsOwnerAloneWhateverTheUmask) {
  // With a umask of 0, nothing masks the mode the file is created with, so owner-only rights must
  // come from TReportFile itself; the old mask is restored before checking.
  const mode_t previous = umask(0);
  {
    TReportFile report(path_);
    report.Add("Zeile");
  }
  umask(previous);
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Also an existing file with wider rights is replaced by one with narrow rights.
  fs::permissions(path_, fs::perms::all);
  {
    TReportFile report(path_);
    report.Add("Zeile");
  }
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Only the report may remain in the directory, even after it replaced an existing file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(ReportFileTest, ASymbolicLinkInItsPlaceIsRefusedAndItsTargetUntouched) {
  const fs::path target = dir_ / "fremd";
  { std::ofstream(target) << "bleibt"; }
  fs::create_symlink(target, path_);
  // The same link is offered to both classes in turn: the report file and the console messenger's
  // log.
  for (const bool messenger : {false, true}) {
    try {
      if (messenger) {
        THaldenConsoleMessenger log(path_);
      } else {
        TReportFile report(path_);
      }
      ADD_FAILURE() << "the link was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("symbolischer Verweis"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(target), "bleibt");
    EXPECT_TRUE(fs::is_symlink(path_));
  }
}

TEST_F(ReportFileTest, AnExistingFileIsReplacedNotRewrittenInPlace) {
  { std::ofstream(path_) << "alt"; }
  const fs::path otherLink = dir_ / "zweiter-name";
  // A second hard link shares the file's contents. Writing in place would show "neu" under this
  // name too, so "alt" here proves that the path got a new file.
  fs::create_hard_link(path_, otherLink);
  {
    TReportFile report(path_);
    report.Add("neu");
  }
  // Add ends each line with CRLF.
  EXPECT_EQ(ReadFile(path_), "neu\r\n");
  EXPECT_EQ(ReadFile(otherLink), "alt");
}

// A run that ends before the report's first line (an error unwinds past it) leaves no empty
// report behind, neither its own nor an earlier one that it replaced.
TEST_F(ReportFileTest, AReportWithoutALineIsGoneWhenTheRunEnds) {
  { std::ofstream(path_) << "Gelesene Datensätze: 5"; }
  try {
    TReportFile report(path_);
    EXPECT_TRUE(fs::exists(path_));
    throw std::runtime_error("Verbindung verloren");
  } catch (const std::runtime_error&) {
  }
  // The earlier report with content is gone as well, not only the empty one.
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

TEST_F(ReportFileTest, LinesFromADatabaseStayOnTheirLine) {
  {
    TReportFile report(path_);
    report.Add("Tabelle T\r\nZeile 1; \x1b[31m\xff");
  }
  // CR, LF, ESC and the byte 0xFF come out as backslash escapes, so the CRLF that Add appends is
  // the line's only break.
  EXPECT_EQ(ReadFile(path_), "Tabelle T\\r\\nZeile 1; \\x1b[31m\\xff\r\n");
}

}  // namespace
