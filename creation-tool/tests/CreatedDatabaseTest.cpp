// Checks of a database that Erstanlage created. The target comes from the environment:
// ET_PORT and ET_DB (set by the CTest fixture that runs the program first).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "MariaDbProbe.h"

namespace {

// Without ET_PORT the default test server is used; a value that is not a number gives 0 through
// atoi.
int Port() {
  const char* port = std::getenv("ET_PORT");
  return port ? std::atoi(port) : testservers::kMariaDbPort;
}

std::string Db() {
  const char* db = std::getenv("ET_DB");
  return db ? db : "";
}

// Every test is skipped when ET_DB is unset. Otherwise the probe connects with that database as
// the default, so DATABASE() in each query names it.
class CreatedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Db().empty()) GTEST_SKIP() << "ET_DB not set";
    probe = std::make_unique<testprobe::MariaDb>(Port(), Db());
  }
  // The caller passes the clause from FROM on. The count comes back as text, e.g. "145".
  std::string Count(const std::string& from) { return probe->Value("SELECT COUNT(*) " + from); }
  std::unique_ptr<testprobe::MariaDb> probe;
};

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Table names are upper-cased before comparing, so the same expected list holds whether the server
// keeps names as written or in lower case.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

TEST_F(CreatedDatabase, TablesCharsetAndEngine) {
  // The program's database holds exactly 145 tables. The last check counts any table that is not
  // InnoDB or has another collation, so it must be 0.
  EXPECT_EQ(Count("FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"), "145");
  EXPECT_EQ(probe->Value("SELECT CONCAT(DEFAULT_CHARACTER_SET_NAME, '/', DEFAULT_COLLATION_NAME) "
                         "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = DATABASE()"),
            "utf8mb4/utf8mb4_unicode_ci");
  EXPECT_EQ(Count("FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                  "(ENGINE <> 'InnoDB' OR TABLE_COLLATION <> 'utf8mb4_unicode_ci')"),
            "0");
}

TEST_F(CreatedDatabase, EightForeignKeysWithTheirIndexes) {
  // Returns one row per foreign-key column, ordered by constraint name so the comparison does not
  // depend on server order. Constraint and column names are kept as returned; only table names are
  // upper-cased.
  auto rows = probe->Rows(
      "SELECT k.CONSTRAINT_NAME, k.TABLE_NAME, k.COLUMN_NAME, k.REFERENCED_TABLE_NAME, "
      "k.REFERENCED_COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE k "
      "WHERE k.TABLE_SCHEMA = DATABASE() AND k.REFERENCED_TABLE_NAME IS NOT NULL "
      "ORDER BY k.CONSTRAINT_NAME");
  std::vector<std::string> got;
  for (auto& r : rows) {
    got.push_back(*r[0] + " " + Upper(*r[1]) + "(" + *r[2] + ") " + Upper(*r[3]) + "(" + *r[4] +
                  ")");
  }
  const std::vector<std::string> expected = {
      "FK_LF_NACHRICHTEN_ANLAGEN_1 LF_NACHRICHTEN_ANLAGEN(NACHRICHT) LF_NACHRICHTEN(ID)",
      "FK_LF_NACHRICHTEN_EMPF_1 LF_NACHRICHTEN_EMPF(NACHRICHT) LF_NACHRICHTEN(ID)",
      "FK_MAP_LAGEKARTEHISTDATA_1 MAP_LAGEKARTEHISTDATA(HISTID) MAP_LAGEKARTEHIST(ID)",
      "FK_MAP_LAGEKARTEHISTDATA_2 MAP_LAGEKARTEHISTDATA(LAYERID) MAP_USERLAYER(LAYERID)",
      "FK_MAP_USERELEMENTS_1 MAP_USERELEMENTS(LAYERID) MAP_USERLAYER(LAYERID)",
      "FK_TABLEAUS_EM_1 TABLEAUS_EM(TABLEAUID) TABLEAUS(ID)",
      "FK_TETRA_ENDGERAETE_1 TETRA_ENDGERAETE(RUFNAME) EINSATZMITTEL(RUFNAME)",
      "SCHNITTSTELLEROUTE_FK1 SCHNITTSTELLE_ROUTE(SCHNITTSTELLEID) SCHNITTSTELLE_DEF(ID)",
  };
  EXPECT_EQ(got, expected);
  // STATISTICS has one row per index column. Each of these eight indexes has a single column (see
  // SecondaryIndexes), so 8 rows means each index exists once.
  EXPECT_EQ(Count("FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                  "INDEX_NAME IN ('FK_LF_NACHRICHTEN_ANLAGEN_1', 'FK_LF_NACHRICHTEN_EMPF_1', "
                  "'FK_MAP_LAGEKARTEHISTDATA_1', 'FK_MAP_LAGEKARTEHISTDATA_2', "
                  "'FK_MAP_USERELEMENTS_1', 'SCHNITTSTELLEROUTE_FK1', 'FK_TABLEAUS_EM_1', "
                  "'FK_TETRA_ENDGERAETE_1')"),
            "8");
}

// Besides the foreign keys' indexes, four serve the look-ups of the numbering and patient
// triggers; no other secondary index exists.
TEST_F(CreatedDatabase, SecondaryIndexes) {
  // Groups by table and index. GROUP_CONCAT joins the columns of a compound index in key order,
  // e.g. EINSATZABSCHNITTE(EINSATZNUMMER,NUMMER). The primary keys are left out.
  auto rows = probe->Rows(
      "SELECT INDEX_NAME, UPPER(TABLE_NAME), GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) "
      "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
      "INDEX_NAME <> 'PRIMARY' GROUP BY TABLE_NAME, INDEX_NAME ORDER BY INDEX_NAME");
  std::vector<std::string> got;
  for (auto& r : rows) got.push_back(*r[0] + " " + *r[1] + "(" + *r[2] + ")");
  const std::vector<std::string> expected = {
      "FK_LF_NACHRICHTEN_ANLAGEN_1 LF_NACHRICHTEN_ANLAGEN(NACHRICHT)",
      "FK_LF_NACHRICHTEN_EMPF_1 LF_NACHRICHTEN_EMPF(NACHRICHT)",
      "FK_MAP_LAGEKARTEHISTDATA_1 MAP_LAGEKARTEHISTDATA(HISTID)",
      "FK_MAP_LAGEKARTEHISTDATA_2 MAP_LAGEKARTEHISTDATA(LAYERID)",
      "FK_MAP_USERELEMENTS_1 MAP_USERELEMENTS(LAYERID)",
      "FK_TABLEAUS_EM_1 TABLEAUS_EM(TABLEAUID)",
      "FK_TETRA_ENDGERAETE_1 TETRA_ENDGERAETE(RUFNAME)",
      "IX_EINSATZABSCHNITTE_1 EINSATZABSCHNITTE(EINSATZNUMMER,NUMMER)",
      "IX_EINSATZVERLAUF_1 EINSATZVERLAUF(EINSATZNUMMER,VERLAUFID)",
      "IX_EM_EINSAETZE_1 EM_EINSAETZE(EINSATZNUMMER,RUFNAME,AKTIV)",
      "IX_LF_NACHRICHTEN_1 LF_NACHRICHTEN(LAGE,NUMMER)",
      "SCHNITTSTELLEROUTE_FK1 SCHNITTSTELLE_ROUTE(SCHNITTSTELLEID)",
  };
  EXPECT_EQ(got, expected);
}

// Each trigger's look-up, as its body writes it, is answered from an index and not by reading
// the whole table: the server's plan for it over a few hundred rows shows so. The highest
// number within a parent comes straight from the end of the index ("optimized away").
TEST_F(CreatedDatabase, TriggerLookUpsUseAnIndex) {
  struct Case {
    const char* trigger;
    const char* fill;    // rows for the plan, over many parents
    const char* lookUp;  // the trigger's statement from FROM on
    const char* values;  // NEW.<column> replaced by these, in order of appearance
    const char* plan;    // type|key|ref|Extra of the plan, or its beginning
  };
  // The sequence table seq_1_to_400 yields 400 rows. seq % 40 spreads them over 40 parents, ten
  // each, so a plan that read the whole table would show it. For EM_EINSAETZE, seq % 7 and seq % 2
  // vary the call name and the active flag.
  const Case cases[] = {
      {"EINSATZVERLAUF_AI0",
       "INSERT INTO EINSATZVERLAUF (EINSATZNUMMER, EINTRAG) SELECT seq % 40, 'x' FROM "
       "seq_1_to_400",
       "SELECT MAX(VERLAUFID) FROM EINSATZVERLAUF WHERE EINSATZNUMMER = NEW.EINSATZNUMMER", "7",
       "NULL|NULL|NULL|Select tables optimized away"},
      {"EINSATZABSCHNITTE_EANR",
       "INSERT INTO EINSATZABSCHNITTE (EINSATZNUMMER) SELECT seq % 40 FROM seq_1_to_400",
       "SELECT MAX(NUMMER) FROM EINSATZABSCHNITTE WHERE EINSATZNUMMER = NEW.EINSATZNUMMER", "7",
       "NULL|NULL|NULL|Select tables optimized away"},
      {"LF_NACHRICHTEN_BINUMMER",
       "INSERT INTO LF_NACHRICHTEN (LAGE) SELECT seq % 40 FROM seq_1_to_400",
       "SELECT MAX(NUMMER) FROM LF_NACHRICHTEN WHERE LAGE = NEW.LAGE", "7",
       "NULL|NULL|NULL|Select tables optimized away"},
      {"PAT_RUFNAME_TO_EMID_INSERT",
       "INSERT INTO EM_EINSAETZE (EINSATZNUMMER, RUFNAME, AKTIV) SELECT seq % 40, "
       "CONCAT('R', seq % 7), seq % 2 FROM seq_1_to_400",
       "SELECT ID FROM EM_EINSAETZE WHERE EINSATZNUMMER = NEW.EINSATZNUMMER AND RUFNAME = NEW.EM "
       "AND AKTIV = 1 LIMIT 1",
       "7,'R3'", "ref|IX_EM_EINSAETZE_1|const,const,const|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    std::string lookUp = c.lookUp;
    // The select list is everything before " FROM ", e.g. "SELECT MAX(VERLAUFID)". The trigger
    // body must hold it followed by " INTO ", and also the rest from FROM on, unchanged.
    const std::string select = lookUp.substr(0, lookUp.find(" FROM "));
    const std::string body = probe->Value(
        "SELECT ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
        "DATABASE() AND TRIGGER_NAME = '" +
        std::string(c.trigger) + "'");
    EXPECT_NE(body.find(select + " INTO "), std::string::npos) << body;
    EXPECT_NE(body.find(lookUp.substr(select.size())), std::string::npos) << body;

    std::stringstream values(c.values);
    // Each NEW.<column> is replaced, in order, by the next comma-separated value, up to the next
    // space, semicolon or end of text. With "7,'R3'", NEW.EINSATZNUMMER becomes 7 and NEW.EM
    // becomes 'R3'.
    for (std::string value; std::getline(values, value, ',');) {
      const auto at = lookUp.find("NEW.");
      const auto end = lookUp.find_first_of(" ;", at);
      lookUp.replace(at, (end == std::string::npos ? lookUp.size() : end) - at, value);
    }
    // The fill rows exist only inside this transaction. EXPLAIN sees them, and the rollback leaves
    // the created database as the program left it.
    probe->Exec("START TRANSACTION");
    probe->Exec(c.fill);
    auto plan = probe->Rows("EXPLAIN " + lookUp);
    probe->Exec("ROLLBACK");
    ASSERT_EQ(plan.size(), 1u);
    std::string got;
    // Columns 3, 5, 7 and 9 of EXPLAIN are type, key, ref and Extra; SQL NULL prints as "NULL".
    // Only the expected prefix is compared, so for the ref case whatever Extra holds after
    // "const,const,const|" is ignored.
    for (int column : {3, 5, 7, 9}) got += (plan[0][column] ? *plan[0][column] : "NULL") + "|";
    EXPECT_EQ(got.substr(0, std::strlen(c.plan)), c.plan) << got;
  }
}

// The settings table, column by column, with comments.
TEST_F(CreatedDatabase, SettingsTableColumns) {
  auto rows = probe->Rows(
      "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, COLUMN_COMMENT "
      "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
      "UPPER(TABLE_NAME) = 'OPTIONEN' ORDER BY ORDINAL_POSITION");
  std::vector<std::string> got;
  for (auto& r : rows) {
    std::string line;
    // SQL NULL prints as <null>, which keeps a column with no default (NAME) apart from one whose
    // default the server reports as the text NULL (WERT).
    for (auto& v : r) line += (v ? *v : std::string("<null>")) + "|";
    got.push_back(line);
  }
  const std::vector<std::string> expected = {
      "NAME|varchar(20)|NO|<null>||Bezeichnung der Option|",
      "WERT|varchar(500)|YES|NULL||Wert|",
      "TITEL|varchar(50)|YES|NULL|||",
      "TYP|int(11)|NO|0||0 - Edit Feld\n1 - Farbauswahl\n2 - checkbox|",
      "BESCHREIBUNG|varchar(300)|YES|NULL|||",
      "VISIBLE|smallint(6)|YES|0||Bei Wert=0 handelt es sich um eine versteckte Option, die "
      "nicht über den Editor bearbeitet werden kann|",
  };
  EXPECT_EQ(got, expected);
}

TEST_F(CreatedDatabase, IdentificationRowsOnce) {
  auto rows = probe->Rows(
      "SELECT NAME, WERT FROM OPTIONEN WHERE NAME IN ('DBNAME', 'DBVERSION') ORDER BY NAME");
  // ORDER BY NAME puts DBNAME first and DBVERSION second. Exactly two rows means neither name
  // occurs twice.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "VYN4MDB");
  EXPECT_EQ(rows[1][1], "2022.00.00");
}

TEST_F(CreatedDatabase, TwelveTriggers) {
  EXPECT_EQ(Count("FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE()"), "12");
  // Bodies arrive whole: every one ends with END.
  EXPECT_EQ(Count("FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() AND "
                  "ACTION_STATEMENT NOT LIKE '%END'"),
            "0");
}

// Every table's SHOW COLUMNS rows against the written definitions in expected_columns.tsv
// (table, position, column, type, null, default, extra).
TEST_F(CreatedDatabase, ColumnsMatchWrittenDefinitions) {
  // EXPECTED_COLUMNS is a path given at build time.
  std::ifstream in(EXPECTED_COLUMNS);
  ASSERT_TRUE(in) << EXPECTED_COLUMNS;
  std::map<std::string, std::vector<std::string>> expected;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    // A carriage return is stripped, so the file may have Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto tab = line.find('\t');
    auto tab2 = line.find('\t', tab + 1);
    // The table name before the first tab is the key, and the position field between the first two
    // tabs is dropped. "T\t1\tID\t..." adds "ID\t..." to T's list. The lines of one table must
    // therefore appear in column order.
    expected[line.substr(0, tab)].push_back(line.substr(tab2 + 1));
  }
  // 145 distinct table names, matching the table count of TablesCharsetAndEngine.
  EXPECT_EQ(expected.size(), 145u);

  std::set<std::string> actualTables;
  for (auto& r : probe->Rows("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                             "TABLE_SCHEMA = DATABASE()")) {
    actualTables.insert(*r[0]);
  }
  for (const auto& [table, columns] : expected) {
    // With case-insensitive table names the server stores them in lower case.
    std::string stored = actualTables.count(table) ? table : Lower(table);
    if (!actualTables.count(stored)) {
      ADD_FAILURE() << "table missing: " << table;
      continue;
    }
    std::vector<std::string> got;
    // Field, Type, Null, Default and Extra are compared; Key (r[3]) is not, so index membership is
    // checked only by the index tests. A NULL default prints as "NULL".
    for (auto& r : probe->Rows("SHOW COLUMNS FROM `" + stored + "`")) {
      // Field, Type, Null, Key, Default, Extra
      got.push_back(*r[0] + "\t" + *r[1] + "\t" + *r[2] + "\t" + (r[4] ? *r[4] : "NULL") + "\t" +
                    *r[5]);
    }
    EXPECT_EQ(got, columns) << table;
  }
}

}  // namespace
