/*
 * Tests the path helpers and the version lookup of executables. PathNormalize and PathCombine are
 * checked on string cases, and AppPath against the running test binary. FileVersion is checked on
 * an executable built with a version note, on files without one, and on a truncated copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "toolkit/Dateisystem.h"

namespace {

struct PathCase {
  std::string input;
  std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.input; }

class PathNormalizeTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathNormalizeTest, CollapsesInOnePass) {
  EXPECT_EQ(toolkit::PathNormalize(GetParam().input), GetParam().expected);
}

// A leading "//" is kept. Elsewhere, each non-overlapping pair of slashes becomes one slash in a
// single pass, so both "///" and "////" leave "//". A trailing slash stays.
INSTANTIATE_TEST_SUITE_P(Cases, PathNormalizeTest,
                         ::testing::Values(PathCase{"/tools//x.log", "/tools/x.log"},
                                           PathCase{"/a///b", "/a//b"},
                                           PathCase{"/a////b", "/a//b"},
                                           PathCase{"//server/share//x", "//server/share/x"},
                                           PathCase{"//server", "//server"},
                                           PathCase{"///x", "///x"}, PathCase{"//", "//"},
                                           PathCase{"/", "/"}, PathCase{"", ""},
                                           PathCase{"a/b/", "a/b/"}));

struct CombineCase {
  std::string dir;
  std::string name;
  std::string expected;
};

void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.dir << " + " << c.name; }

class PathCombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(PathCombineTest, JoinsWithOneDelimiter) {
  EXPECT_EQ(toolkit::PathCombine(GetParam().dir, GetParam().name), GetParam().expected);
}

// Exactly one slash joins the parts: a trailing slash on dir and a leading slash on name do not
// double up.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathCombineTest,
    ::testing::Values(CombineCase{"/opt/tools/", "Datenumzug.log", "/opt/tools/Datenumzug.log"},
                      CombineCase{"/opt/tools", "Datenumzug.log", "/opt/tools/Datenumzug.log"},
                      CombineCase{"//server/share/tools/", "Datenumzug.log",
                                  "//server/share/tools/Datenumzug.log"},
                      CombineCase{"/", "Datenumzug.log", "/Datenumzug.log"},
                      CombineCase{"/opt/", "/x", "/opt/x"}));

std::string TestBinaryDir() {
  // canonical resolves the /proc/self/exe link to the real path of the running executable; the
  // trailing "/" matches AppPath's form.
  return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
}

TEST(AppPath, IsDirectoryOfExecutableWithTrailingSlash) {
  EXPECT_EQ(toolkit::AppPath(), TestBinaryDir());
  EXPECT_EQ(toolkit::AppFile("Datenumzug.log"), TestBinaryDir() + "Datenumzug.log");
}

TEST(AppVersion, ReadsOwnVersionNote) { EXPECT_EQ(toolkit::AppVersion(), "2023.1.0.55"); }

TEST(FileVersion, BuiltExecutableCarriesProjectVersion) {
  EXPECT_EQ(toolkit::FileVersion(VERSION_PROBE), "2023.1.0.55");
}

// A source file, a missing path, a directory, an ELF file without the note and the empty path all
// give the empty text.
TEST(FileVersion, FilesWithoutVersionGiveEmptyText) {
  EXPECT_EQ(toolkit::FileVersion(TEST_SOURCE_FILE), "");
  EXPECT_EQ(toolkit::FileVersion("/nonexistent/dir/prog"), "");
  EXPECT_EQ(toolkit::FileVersion(std::filesystem::path(VERSION_PROBE).parent_path().string()), "");
  EXPECT_EQ(toolkit::FileVersion("/bin/sh"), "");  // an ELF executable without the note
  EXPECT_EQ(toolkit::FileVersion(""), "");
}

TEST(FileVersion, TruncatedCopyOfExecutableGivesEmptyText) {
  std::ifstream in(VERSION_PROBE, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // More than a 64-byte ELF header must have been read, or the truncated copy would test nothing.
  ASSERT_GT(bytes.size(), 64u);
  auto path =
      std::filesystem::temp_directory_path() / ("toolkit_truncated_" + std::to_string(getpid()));
  {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 1));
  }
  // The section headers sit at the end of the file; without their last byte nothing is read.
  EXPECT_EQ(toolkit::FileVersion(path.string()), "");
  // Still runs when the expectation fails, since EXPECT_EQ does not end the test.
  std::filesystem::remove(path);
}

}  // namespace
