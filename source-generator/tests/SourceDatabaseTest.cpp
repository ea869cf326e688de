// Builds two small source databases with the same scale and checks their shape and that they
// are equal. Needs the Firebird test server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Generator.h"
#include "Run.h"
#include "TestServerConfig.h"
#include "vyndb/Firebird.h"

using namespace sourcegen;

namespace {

// Scale handed to CreateSourceDatabase for both databases; ManifestCountsMatchTheDatabase expects
// the manifest rows of its four bulk tables to add up to exactly this number.
constexpr std::int64_t kRows = 600;

// The file name carries the process id and the suffix, so "a" and "b" are two distinct files, and
// test runs in separate processes never share one. With pid 4242, Info("a") names
// sourcegen-test-4242-a.fdb in the test server's data directory.
ConnectInfo Info(const char* suffix) {
  ConnectInfo info;
  info.port = testservers::kFirebirdPort;
  info.database = testservers::FirebirdFile("sourcegen-test-" + std::to_string(getpid()) + "-" +
                                            suffix + ".fdb");
  return info;
}

// One "table" line of a manifest: the table's kind, its row count and its checksum.
struct ManifestTable {
  std::string kind;
  std::int64_t rows;
  std::string checksum;
};

// Splits the manifest into lines and each line into tab-separated fields. Only lines whose first
// field is "table" are kept, keyed by the second field; a later line with the same name overwrites
// an earlier one. For example, "table\tOPTIONEN\ttarget\t12\tabc" yields out["OPTIONEN"] =
// {"target", 12, "abc"}. std::stoll throws on a row field that is not a number.
std::map<std::string, ManifestTable> Tables(const std::string& manifest) {
  std::map<std::string, ManifestTable> out;
  std::istringstream in(manifest);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string tag, name, kind, rows, sum;
    std::getline(f, tag, '\t');
    if (tag != "table") continue;
    std::getline(f, name, '\t');
    std::getline(f, kind, '\t');
    std::getline(f, rows, '\t');
    std::getline(f, sum, '\t');
    out[name] = ManifestTable{kind, std::stoll(rows), sum};
  }
  return out;
}

using Rows = std::vector<std::vector<std::optional<std::string>>>;

// Every call opens a separate connection, which the returned unique_ptr owns.
std::unique_ptr<vyndb::Connection> Attach(const ConnectInfo& info) {
  auto conn = vyndb::Connection::Create(ConnectionParams(info));
  conn->open();
  return conn;
}

// Every row of the result, each value as text (nullopt for NULL).
Rows Query(vyndb::Connection& conn, const std::string& sql) {
  // Opens the query, then walks it until eof(), copying every field of each row before next()
  // moves on.
  auto q = conn.createQuery(sql);
  Rows rows;
  for (q->open(); !q->eof(); q->next()) {
    auto& row = rows.emplace_back();
    for (int i = 0; i < q->fieldCount(); ++i) {
      const vyndb::Field& f = q->field(i);
      row.push_back(f.isNull() ? std::nullopt : std::optional(f.asString()));
    }
  }
  return rows;
}

// Drops everything up to and including the first newline. When there is no newline, find returns
// npos, and npos + 1 wraps to 0, so the whole text comes back.
std::string WithoutDatabaseLine(const std::string& manifest) {
  return manifest.substr(manifest.find('\n') + 1);
}

// The two databases are built only once per suite, in SetUpTestSuite, and dropped in
// TearDownTestSuite. Each test gets its own connection to database "a".
class SourceDatabase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The returned manifests are kept on the heap behind static pointers, so every test in the
    // suite can read them.
    first_ = new std::string(CreateSourceDatabase(Info("a"), kRows, VYN_TARGET_DDL));
    second_ = new std::string(CreateSourceDatabase(Info("b"), kRows, VYN_TARGET_DDL));
  }
  // Drops both database files before freeing the manifests.
  static void TearDownTestSuite() {
    vyndb::DropFirebirdDatabase(ConnectionParams(Info("a")));
    vyndb::DropFirebirdDatabase(ConnectionParams(Info("b")));
    delete first_;
    delete second_;
  }
  // A fresh connection for each test; db_ releases it when the fixture object is destroyed.
  void SetUp() override { db_ = Attach(Info("a")); }

  // Reads the first column of a query that must return exactly one row. When there is no row or
  // the value is NULL, it returns "<null>", so the caller's comparison fails with a readable value
  // instead of indexing an empty result.
  std::string scalar(const std::string& sql) {
    auto rows = Query(*db_, sql);
    EXPECT_EQ(rows.size(), 1u) << sql;
    if (rows.empty() || !rows[0][0]) return "<null>";
    return *rows[0][0];
  }

  static std::string* first_;
  static std::string* second_;
  std::unique_ptr<vyndb::Connection> db_;
};
std::string* SourceDatabase::first_ = nullptr;
std::string* SourceDatabase::second_ = nullptr;

// With kRows the same for both databases, the two manifests must match apart from their first
// line. The rows of five tables must also match value for value, in the order given.
TEST_F(SourceDatabase, SameScaleGivesTheSameManifestAndRows) {
  EXPECT_EQ(WithoutDatabaseLine(*first_), WithoutDatabaseLine(*second_));
  auto other = Attach(Info("b"));
  for (const char* sql :
       {"SELECT * FROM OPTIONEN ORDER BY NAME", "SELECT * FROM EM_EINSAETZE ORDER BY ID",
        "SELECT ID, EINSATZNUMMER, EM, EM2, EM_ID, EM2_ID, ADDTIME FROM PATIENTEN ORDER BY ID",
        "SELECT * FROM EINSAETZE ORDER BY EINSATZNUMMER", "SELECT * FROM GPS_HISTORIE"}) {
    SCOPED_TRACE(sql);
    auto a = Query(*db_, sql), b = Query(*other, sql);
    // Guards against two empty results passing the equality check.
    EXPECT_GT(a.size(), 0u);
    EXPECT_EQ(a, b);
  }
}

// Every table the manifest lists must have exactly the manifest's row count in database "a". The
// manifest must list at least 159 tables. Only the four tables named below count toward the bulk
// sum.
TEST_F(SourceDatabase, ManifestCountsMatchTheDatabase) {
  auto tables = Tables(*first_);
  EXPECT_GE(tables.size(), 145u + 14u);
  std::int64_t bulk = 0;
  for (const auto& [name, t] : tables) {
    EXPECT_EQ(std::stoll(scalar("SELECT COUNT(*) FROM " + name)), t.rows) << name;
    if (name == "EINSATZVERLAUF" || name == "GPS_HISTORIE" || name == "HISTORY_FMS" ||
        name == "EM_EINSAETZE")
      bulk += t.rows;
  }
  EXPECT_EQ(bulk, kRows);
}

// Checks the database character set and four entries of OPTIONEN.
TEST_F(SourceDatabase, IsAnInstallationAtTheMigratedVersion) {
  EXPECT_EQ(scalar("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"), "ISO8859_1");
  EXPECT_EQ(scalar("SELECT WERT FROM OPTIONEN WHERE NAME='DBNAME'"), "VAZIZO");
  EXPECT_EQ(scalar("SELECT WERT FROM OPTIONEN WHERE NAME='DBVERSION'"), "4.9.14");
  EXPECT_EQ(scalar("SELECT WERT FROM OPTIONEN WHERE NAME='RUMINETB'"), "1");
  // A key with an umlaut survives the Latin-1 round trip.
  EXPECT_EQ(scalar("SELECT WERT FROM OPTIONEN WHERE NAME='SUCHE_TEXTLÄNGE'"), "3");
}

// Every manifest table must exist as a relation in database "a". The manifest must list exactly
// 145 tables of kind target, 3 ignored, 1 custom and 1 view, and at least two deprecated tables
// with rows and two without.
TEST_F(SourceDatabase, HasEveryTargetTableAndTheInstallationsOwnTables) {
  auto tables = Tables(*first_);
  std::map<std::string, int> kinds;
  for (const auto& [name, t] : tables) {
    ++kinds[t.kind];
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='" + name + "'"),
              "1")
        << name;
  }
  EXPECT_EQ(kinds["target"], 145);
  EXPECT_EQ(kinds["ignored"], 3);
  EXPECT_EQ(kinds["custom"], 1);
  EXPECT_EQ(kinds["view"], 1);
  int deprecatedWithRows = 0, deprecatedEmpty = 0;
  for (const auto& [name, t] : tables) {
    // The conditional picks which counter is incremented.
    if (t.kind == "deprecated") ++(t.rows > 0 ? deprecatedWithRows : deprecatedEmpty);
    if (t.kind == "ignored" || t.kind == "custom" || t.kind == "view") {
      EXPECT_GT(t.rows, 0) << name;
    }
  }
  EXPECT_GE(deprecatedWithRows, 2);
  EXPECT_GE(deprecatedEmpty, 2);
  for (const char* ignored : {"EREIGNISSEHEUTE", "SPERRUNGENHEUTE", "TERMINEINSATZOFFEN"})
    EXPECT_EQ(tables.count(ignored), 1u) << ignored;
  // RDB$SYSTEM_FLAG = 0 leaves out the server's own views, so this counts only the database's user
  // views, which must number exactly one.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS NOT NULL AND "
                   "RDB$SYSTEM_FLAG = 0"),
            "1");
}

// The installation's own columns: one per Firebird type code that a migration can add, one
// NOT NULL column with a default and one BIGINT; and text columns wider than in the target.
TEST_F(SourceDatabase, HasExtraAndWiderColumns) {
  // One row per column of EINSATZMITTEL: its trimmed name, field type code, length, NULL flag and
  // default source.
  auto rows = Query(
      *db_,
      "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, rf.RDB$NULL_FLAG, "
      "rf.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = "
      "rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = 'EINSATZMITTEL'");
  std::set<int> codes;
  bool notNullWithDefault = false;
  for (const auto& r : rows) {
    int code = std::stoi(*r[1]);
    // Apart from the five columns named here, any column that is NOT NULL ("1") with the default
    // source "DEFAULT 1" sets the flag.
    if (*r[0] != "RUFNAME" && *r[0] != "STATUS" && *r[0] != "TKI" && *r[0] != "ZEITSTEMPEL" &&
        *r[0] != "MANUELL")
      notNullWithDefault |= r[3] && *r[3] == "1" && r[4] && *r[4] == "DEFAULT 1";
    codes.insert(code);
  }
  // The set holds each code once, so count() is 0 or 1; each listed type code must occur among the
  // columns.
  for (int code : {7, 8, 12, 13, 14, 35, 37, 261, 16}) EXPECT_EQ(codes.count(code), 1u) << code;
  EXPECT_TRUE(notNullWithDefault);

  EXPECT_EQ(scalar("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
                   "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = "
                   "'EINSAETZE' AND rf.RDB$FIELD_NAME = 'MELDENDER'"),
            "120");  // 100 in the target
  // One resource's long name needs the wider column.
  EXPECT_GT(std::stoi(scalar("SELECT MAX(CHAR_LENGTH(RUFNAMELANG)) FROM EINSATZMITTEL")), 60);
}

TEST_F(SourceDatabase, HoldsTheValuesThatTestTheTransfer) {
  // Large text (> 64 KiB) and binary objects with every byte value.
  EXPECT_GT(std::stoll(scalar("SELECT MAX(OCTET_LENGTH(XML)) FROM XMLCORE")), 65536);
  // Exactly one row of MAP_USERELEMENTS has DATEN of exactly 256 bytes.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM MAP_USERELEMENTS WHERE OCTET_LENGTH(DATEN) = 256"), "1");
  EXPECT_GT(std::stoll(scalar("SELECT MAX(OCTET_LENGTH(DATEN)) FROM MAP_USERELEMENTS")), 65536);
  // NULL in every type: the first row of a table leaves every nullable column empty.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EINSATZMITTEL WHERE ZUSATZ_PRIO IS NULL AND KOSTENSTELLE "
                   "IS NULL AND TUEV_DATUM IS NULL AND DIENSTBEGINN IS NULL AND KFZ_KLASSE IS NULL "
                   "AND LETZTE_WARTUNG IS NULL AND INTERNE_BEMERKUNG IS NULL AND DIENSTANWEISUNG "
                   "IS NULL AND GERAETENUMMER IS NULL AND KOORDX IS NULL"),
            "1");
  // Padded CHAR, blank-only and empty texts, surrounding blanks, umlauts and ß.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EINSATZMITTEL WHERE KFZ_KLASSE = 'B' AND "
                   "OCTET_LENGTH(KFZ_KLASSE) = 3"),
            "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EINSAETZE WHERE MELDUNG = ''"), "1");
  // ASCII_CHAR(9) puts a tab into the SQL literal, so STATUS must be two blanks, a tab and a
  // blank.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EINSAETZE WHERE STATUS = '  ' || ASCII_CHAR(9) || ' '"),
            "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM EINSATZVERLAUF WHERE TYP = '  Größe Übermaß äöü "
                   "ÄÖÜ ß  '"),
            "1");
  // Edges of the number and date ranges.
  EXPECT_EQ(scalar("SELECT MIN(VYNCID) || '/' || MAX(VYNCID) FROM EINSATZVERLAUF"),
            "-2147483648/2147483647");
  // MIN and MAX are joined with "/" into one text, so a single scalar call checks both ends of the
  // range.
  EXPECT_EQ(scalar("SELECT MIN(TUEV_DATUM) || '/' || MAX(TUEV_DATUM) FROM EINSATZMITTEL"),
            "1000-01-01/9999-12-31");
  // Incident numbers of several years.
  EXPECT_GE(std::stoi(scalar("SELECT COUNT(DISTINCT EINSATZNUMMER / 1000000) FROM EINSAETZE "
                             "WHERE EINSATZNUMMER > 2000000000")),
            5);
}

// Patients whose EM names a resource with an active assignment in the patient's incident (the
// target links them) and patients whose resource has only an inactive one (left as they are).
TEST_F(SourceDatabase, LinksPatientsToActiveAndInactiveAssignments) {
  // Patients for whom an assignment exists with the same incident number, a resource name equal to
  // EM, and AKTIV = 1.
  const std::string withActive =
      "SELECT COUNT(*) FROM PATIENTEN p WHERE EXISTS (SELECT 1 FROM EM_EINSAETZE e WHERE "
      "e.EINSATZNUMMER = p.EINSATZNUMMER AND e.RUFNAME = p.EM AND e.AKTIV = 1)";
  // Patients with a matching assignment where AKTIV = 0 and no matching assignment where AKTIV =
  // 1.
  const std::string onlyInactive =
      "SELECT COUNT(*) FROM PATIENTEN p WHERE EXISTS (SELECT 1 FROM EM_EINSAETZE e WHERE "
      "e.EINSATZNUMMER = p.EINSATZNUMMER AND e.RUFNAME = p.EM AND e.AKTIV = 0) AND NOT EXISTS "
      "(SELECT 1 FROM EM_EINSAETZE e WHERE e.EINSATZNUMMER = p.EINSATZNUMMER AND e.RUFNAME = p.EM "
      "AND e.AKTIV = 1)";
  EXPECT_GE(std::stoi(scalar(withActive)), 2);
  EXPECT_GE(std::stoi(scalar(onlyInactive)), 1);
  // Journal numbers that the target renumbers, and measures and feedback for the journal copy.
  EXPECT_GT(std::stoi(scalar("SELECT COUNT(*) FROM EINSATZVERLAUF WHERE VERLAUFID = 0")), 0);
  EXPECT_GT(std::stoi(scalar("SELECT COUNT(*) FROM MASSNAHMEN WHERE EINSATZNUMMER > 0")), 5);
  EXPECT_GT(std::stoi(scalar("SELECT COUNT(*) FROM RUECKMELDUNGEN WHERE EINSATZNUMMER > 0")), 5);
}

}  // namespace
