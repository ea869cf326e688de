/*
 * Tests ReadPassword, which takes a password from a secret switch, a password file or an
 * environment variable, and refuses password files that others could read or swap. Each test gets
 * a fresh temporary directory holding files with chosen modes, a symlink, a directory, and a
 * foreign-owned file when chown is allowed. Read installs an argument list with SetCommandLine and
 * folds the password, its absence or the error into one comparable string.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "toolkit/CommandLineTools.h"
#include "toolkit/PasswordSource.h"

namespace {

using toolkit::SwitchKind;

// The switch, file switch and environment variable that every test here reads through.
const toolkit::PasswordSource kSource{"mdbpass", "mdbpassfile", "VYN_TEST_PASSWORD"};

// A private directory with the kinds of password file that ReadPassword meets.
class PasswordFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place and creates the directory with mode 0700.
    char pattern[] = "/tmp/vyn_pwtest_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The text starts with '-', ends its first line with CR LF and has a second line. It shows
    // that only the first line is taken, without its line end, and that a leading '-' is kept.
    Write("privat", "-Geh eim\r\nzweite Zeile\n", 0600);
    Write("nurlesen", "ohne Zeilenende", 0400);
    Write("gruppe", "x\n", 0640);
    Write("alle", "x\n", 0604);
    ASSERT_EQ(::symlink(Path("privat").c_str(), Path("link").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("verzeichnis").c_str(), 0700), 0);
    Write("fremd", "x\n", 0600);
    // When chown fails, foreignOwner_ stays false and the foreign-owner case is skipped. The
    // variable is cleared so a value from the caller's environment cannot decide a test.
    foreignOwner_ = ::chown(Path("fremd").c_str(), 65534, 65534) == 0;
    ::unsetenv(kSource.environmentName);
  }
  void TearDown() override {
    ::unsetenv(kSource.environmentName);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // The password that the arguments give, or the error text.
  static std::string Read(std::vector<std::string> args) {
    toolkit::SetCommandLine(std::move(args),
                            {{"mdbpass", SwitchKind::Secret}, {"mdbpassfile", SwitchKind::Value}});
    std::string password = "Vorgabe";
    try {
      // The password starts as "Vorgabe", so when ReadPassword returns false the test can see that
      // it was left untouched, as in "(keins) Vorgabe".
      return toolkit::ReadPassword(kSource, password) ? password : "(keins) " + password;
    } catch (const toolkit::ESwitchError& e) {
      return std::string("Fehler: ") + e.what();
    }
  }

 private:
  void Write(const std::string& name, const std::string& text, mode_t mode) {
    // The temporary stream is flushed and closed at the end of the statement, before chmod runs.
    std::ofstream(Path(name), std::ios::binary) << text;
    ASSERT_EQ(::chmod(Path(name).c_str(), mode), 0);
  }
  std::string dir_;

 protected:
  bool foreignOwner_ = false;  // only root can give a file away
};

TEST_F(PasswordFiles, TakesTheFirstLineOfAFileOnlyItsOwnerCanRead) {
  EXPECT_EQ(Read({"-mdbpassfile", Path("privat")}), "-Geh eim");
  // The value can also be joined to the switch with a colon. A file without a line end yields its
  // whole content.
  EXPECT_EQ(Read({"-mdbpassfile:" + Path("nurlesen")}), "ohne Zeilenende");
}

TEST_F(PasswordFiles, RefusesFilesOthersCouldReadOrSwap) {
  const std::string refused = "Fehler: Passwortdatei \"";
  for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
           {"gruppe", "auch für Gruppe oder andere zugänglich (erlaubt: Modus 0600 oder 0400)"},
           {"alle", "auch für Gruppe oder andere zugänglich (erlaubt: Modus 0600 oder 0400)"},
           {"link", "ein symbolischer Link"},
           {"verzeichnis", "keine gewöhnliche Datei"},
           {"fehlt", "No such file or directory"}}) {
    // "fehlt" is never created, so its reason is the system's own error text.
    EXPECT_EQ(Read({"-mdbpassfile", Path(name)}), refused + Path(name) + "\" abgelehnt: " + why);
  }
  if (foreignOwner_) {
    EXPECT_EQ(Read({"-mdbpassfile", Path("fremd")}),
              refused + Path("fremd") +
                  "\" abgelehnt: gehört nicht dem Benutzer, unter dem das Programm läuft");
  }
}

// The variable counts only when neither switch is given. Set to empty, it gives an empty password,
// not a missing one.
TEST_F(PasswordFiles, SwitchBeforeFileBeforeEnvironment) {
  ::setenv(kSource.environmentName, "-aus der Umgebung", 1);
  EXPECT_EQ(Read({}), "-aus der Umgebung");
  EXPECT_EQ(Read({"-mdbpass", "-vom Schalter"}), "-vom Schalter");
  EXPECT_EQ(Read({"-mdbpassfile", Path("privat")}), "-Geh eim");
  ::setenv(kSource.environmentName, "", 1);
  EXPECT_EQ(Read({}), "");
  ::unsetenv(kSource.environmentName);
  EXPECT_EQ(Read({}), "(keins) Vorgabe");
  EXPECT_EQ(Read({"-mdbpass", "a", "-mdbpassfile", Path("privat")}),
            "Fehler: Die Schalter -mdbpass und -mdbpassfile schließen einander aus");
}

}  // namespace
