// A whole migration as the wizard starts it: a generated grown source, a target made by
// Erstanlage, then Datenumzug with the wizard's switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using harness::MariaDb;
using harness::RunDatenumzug;
using harness::RunResult;
using harness::UniqueName;

struct ManifestTable {
  std::string name, kind;
  long rows = 0;
};

// The generated grown source of these suites, with a manifest of its tables beside it.
void MakeSource(const std::string& path) {
  int code = 0;
  const std::string out =
      harness::Shell(std::string(SOURCEGEN_EXE) + " --database " + path + " --port " +
                         std::to_string(testservers::kFirebirdPort) + " --rows 1000 --ddl " +
                         VYN_SOURCE_DIR + "/creation-tool/sql/DDL.sql" + " --manifest " +
                         harness::SharedSource::Companion(path, ".manifest") + " 2>&1",
                     &code);
  ASSERT_EQ(code, 0) << out;
}

class FullRun : public ::testing::TestWithParam<std::tuple<int, bool>> {
 protected:
  static void SetUpTestSuite() {
    sourcePath_ = harness::SharedSource::Use("dz_full", MakeSource);
    std::ifstream in(harness::SharedSource::Companion(sourcePath_, ".manifest"));
    std::string line;
    while (std::getline(in, line)) {
      std::stringstream fields(line);
      std::string tag;
      std::getline(fields, tag, '\t');
      if (tag != "table") continue;
      ManifestTable t;
      std::string rows;
      std::getline(fields, t.name, '\t');
      std::getline(fields, t.kind, '\t');
      std::getline(fields, rows, '\t');
      t.rows = std::stol(rows);
      tables_.push_back(t);
    }
  }
  static void TearDownTestSuite() {
    if (harness::SharedSource::FixturePath().empty())
      std::remove(harness::SharedSource::Companion(sourcePath_, ".manifest").c_str());
    harness::SharedSource::Release();
    tables_.clear();
  }
  static std::string sourcePath_;
  static std::vector<ManifestTable> tables_;
};
std::string FullRun::sourcePath_;
std::vector<ManifestTable> FullRun::tables_;

// Run by CTest's fixture only (see CMakeLists.txt): the source that every test shares.
TEST(SharedSource, Make) { MakeSource(harness::SharedSource::FixturePath()); }
TEST(SharedSource, Drop) {
  const std::string path = harness::SharedSource::FixturePath();
  harness::DropFirebirdDb(path);
  std::remove(harness::SharedSource::Companion(path, ".manifest").c_str());
}

TEST_P(FullRun, CopiesEveryTargetTableAndReportsTheRest) {
  const auto [port, ownColumns] = GetParam();
  ASSERT_FALSE(tables_.empty());
  MariaDb target(port, UniqueName("dz_full"), "SELECT 1;");
  target.Exec("DROP DATABASE " + target.name() + ";");
  int code = 0;
  const std::string created =
      harness::Shell(std::string(ERSTANLAGE_EXE) + " -mdbpass QXW -mdbdb " + target.name() +
                         " -mdbport " + std::to_string(port) + " 2>&1",
                     &code);
  ASSERT_EQ(target.Value("SELECT WERT FROM OPTIONEN WHERE NAME='DBNAME'"), "VYN4MDB") << created;

  std::vector<std::string> args = harness::DbArgs(sourcePath_, target);
  args.insert(args.end(), {"-fixstructure", "-ignoreerrors", "-debug"});
  if (ownColumns) args.push_back("-fixmissingcolumns");
  const RunResult run = RunDatenumzug(args);
  ASSERT_EQ(run.exitCode, 0) << run.Log();
  EXPECT_TRUE(run.LogHas("[OK]  Aktualisieren der Datenbankversion abgeschlossen"));
  // Nothing refused, every count as expected (journal rows of the triggers included). Without
  // -fixmissingcolumns the ten own columns of EINSATZMITTEL stay behind, each one named.
  const std::string rejects = run.File("Datenumzug_Abgewiesen.log");
  const std::string nothingRefused =
      "Abgewiesene Datensätze: 0 in 0 Tabellen; Tabellen mit abweichender Zeilenzahl: 0";
  if (ownColumns) {
    EXPECT_EQ(run.LastLogLine(), "");
    EXPECT_EQ(rejects, nothingRefused + harness::kNothingChanged + "\r\n");
  } else {
    std::size_t named = 0;
    for (std::size_t at = rejects.find("; nicht übernommen: "); at != std::string::npos;
         at = rejects.find("; nicht übernommen: ", at + 1)) {
      ++named;
    }
    EXPECT_EQ(named, 10u) << rejects;
    EXPECT_TRUE(rejects.ends_with("\r\n" + nothingRefused +
                                  "; nicht übernommene Spalten: 10; vom Zieltyp geänderte Werte: "
                                  "0 in 0 Spalten; vom Trigger neu vergebene Schlüssel: 0\r\n"))
        << rejects;
    EXPECT_EQ(run.LastLogLine(),
              "Die Einzelheiten stehen in der Datei \"Datenumzug_Abgewiesen.log\" neben dem "
              "Programm.");
  }
  // The product's CHAR columns are CHAR on both sides: no type mismatch for them.
  for (const std::string& line : run.LogLines()) {
    EXPECT_EQ(line.find("FDB = ftFixedChar"), std::string::npos) << line;
  }

  // Row counts of all target tables in one query.
  std::string countSql;
  for (const ManifestTable& t : tables_) {
    if (t.kind != "target") continue;
    if (!countSql.empty()) countSql += " UNION ALL ";
    countSql += "SELECT '" + t.name + "', COUNT(*) FROM " + t.name;
  }
  std::map<std::string, long> copied;
  for (const std::string& row : target.Rows(countSql + ";")) {
    const auto tab = row.find('\t');
    copied[row.substr(0, tab)] = std::stol(row.substr(tab + 1));
  }

  std::vector<std::string> sourceNames, missing, deprecated;
  int targetTables = 0;
  for (const ManifestTable& t : tables_) {
    sourceNames.push_back(t.name);
    if (t.kind == "target") {
      ++targetTables;
      // Journal rows that the target's triggers add while the copy runs come on top.
      if (t.name == "EINSATZVERLAUF") {
        EXPECT_GE(copied[t.name], t.rows);
      } else {
        EXPECT_EQ(copied[t.name], t.rows) << t.name;
      }
    } else if (t.rows > 0 && (t.kind == "custom" || t.kind == "view")) {
      missing.push_back(t.name);
    } else if (t.rows > 0 && t.kind == "deprecated") {
      deprecated.push_back(t.name);
    }
  }
  EXPECT_EQ(target.Rows("SELECT WERT FROM OPTIONEN WHERE NAME IN ('DBNAME','DBVERSION') ORDER BY "
                        "NAME"),
            (std::vector<std::string>{"VYN4MDB", "2022.00.00"}));

  std::string report;
  if (!missing.empty()) {
    report +=
        "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
        "MariaDB:\r\n";
    for (const std::string& name : missing) report += "- " + name + "\r\n";
    report += "\r\n";
  }
  if (!deprecated.empty()) {
    report +=
        "Folgende abgekündigte Tabellen in der Firebird-Datenbank enthalten noch Daten.\r\n"
        "Diese werden nicht automatisch in die MariaDB übernommen:\r\n";
    for (const std::string& name : deprecated) report += "- " + name + "\r\n";
  }
  EXPECT_EQ(run.File("Datenumzug_Tabellen.log"), report);

  std::sort(sourceNames.begin(), sourceNames.end());
  std::string sourceList;
  for (const std::string& name : sourceNames) sourceList += name + "\r\n";
  EXPECT_EQ(run.File("Datenumzug_FDBtables.log"), sourceList);
  const std::string targetList = run.File("Datenumzug_MDBtables.log");
  EXPECT_EQ(std::count(targetList.begin(), targetList.end(), '\n'), targetTables);
  // A captured run stays small: progress is thinned out when nobody watches.
  EXPECT_LT(run.output.size(), 400u * 1024u);
}

// Batches and one insert per row leave the same content in every table of the target, the
// rows that the triggers number and add included; so does a second run over a finished copy.
class BothWays : public FullRun {
 protected:
  // A target made by Erstanlage.
  static std::unique_ptr<MariaDb> CreateTarget() {
    const int port = testservers::kMariaDbPort;
    auto target = std::make_unique<MariaDb>(port, UniqueName("dz_ways"), "SELECT 1;");
    target->Exec("DROP DATABASE " + target->name() + ";");
    harness::Shell(std::string(ERSTANLAGE_EXE) + " -mdbpass QXW -mdbdb " + target->name() +
                   " -mdbport " + std::to_string(port) + " 2>&1");
    return target;
  }
  // Runs Datenumzug with the wizard's switches and extra into target.
  static void Migrate(const MariaDb& target, const std::string& extra) {
    std::vector<std::string> args = harness::DbArgs(sourcePath_, target);
    args.push_back("-fixstructure");
    args.push_back("-ignoreerrors");
    if (!extra.empty()) args.push_back(extra);
    const RunResult run = RunDatenumzug(args);
    EXPECT_EQ(run.exitCode, 0) << run.Log();
  }
  // CHECKSUM TABLE of every table of target.
  static std::map<std::string, std::string> Checksums(const MariaDb& target) {
    std::string tables;
    for (const std::string& name : target.Rows("SHOW TABLES"))
      tables += (tables.empty() ? "" : ", ") + name;
    std::map<std::string, std::string> sums;
    for (const std::string& row : target.Rows("CHECKSUM TABLE " + tables)) {
      const auto tab = row.find('\t');
      sums[row.substr(row.find('.') + 1, tab - row.find('.') - 1)] = row.substr(tab + 1);
    }
    return sums;
  }
};

TEST_P(BothWays, SameChecksumPerTable) {
  const auto batchTarget = CreateTarget();
  Migrate(*batchTarget, "");
  const auto batches = Checksums(*batchTarget);
  const auto rowTarget = CreateTarget();
  Migrate(*rowTarget, "-zeilenweise");
  const auto rowByRow = Checksums(*rowTarget);
  EXPECT_GT(batches.size(), 140u);
  EXPECT_EQ(batches, rowByRow);
  // The sums are of real content: the journal holds rows.
  EXPECT_NE(batches.at("EINSATZVERLAUF"), "0");

  // Run again over the finished copy: the source's RUMINETB "1" now stands in the target's
  // OPTIONEN from the start, and the journal's key counter has moved on.
  Migrate(*batchTarget, "");
  EXPECT_EQ(Checksums(*batchTarget), batches);
}

INSTANTIATE_TEST_SUITE_P(OneServer, BothWays,
                         ::testing::Values(std::make_tuple(testservers::kMariaDbPort, false)));

INSTANTIATE_TEST_SUITE_P(WizardSwitches, FullRun,
                         ::testing::Combine(::testing::Values(testservers::kMariaDbPort,
                                                              testservers::kMariaDbLowerCasePort),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return "Port" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_OwnColumns" : "");
                         });

}  // namespace
