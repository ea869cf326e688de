/*
 * Runs a SQL script through TScriptRunner into a fresh MariaDB database, once for each server port
 * in testprobe::kPorts, and then checks the stored rows and comments through a separate
 * testprobe::MariaDb connection. SetUp creates the database with an admin connection and opens the
 * layer's Connection on it. TearDown drops the database again. The script mixes CRLF lines,
 * semicolons inside quotes, comments, a statement the server rejects and a DELIMITER block, so the
 * test shows how the runner splits and sends what the splitter tests cover one piece at a time.
 */
#include <gtest/gtest.h>

#include "MariaDbProbe.h"
#include "ScriptRunner.h"

namespace {

// Runs a script through the real layer into a fresh database on each server instance.
class RunnerServerTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // A unique name for each test keeps the instances on the same server from sharing or dropping
    // each other's database.
    db = testprobe::UniqueName("et_test_runner");
    admin = std::make_unique<testprobe::MariaDb>(GetParam());
    admin->Exec("CREATE DATABASE " + db + " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    connection = vyndb::Connection::Create({"Server=127.0.0.1", "User_Name=root", "Password=QXW",
                                            "DriverID=MySQL", "Port=" + std::to_string(GetParam()),
                                            "CharacterSet=utf8", "Database=" + db});
    connection->open();
  }
  void TearDown() override {
    // The layer's session on the database is closed before the admin connection drops it.
    connection.reset();
    // The check covers a SetUp that failed before admin was assigned.
    if (admin) admin->Exec("DROP DATABASE IF EXISTS " + db);
  }

  std::string db;
  std::unique_ptr<testprobe::MariaDb> admin;
  std::unique_ptr<vyndb::Connection> connection;
};

const char kScript[] =
    "-- Kopf\r\n"
    "CREATE TABLE T (\r\n"
    "\tID INT NOT NULL AUTO_INCREMENT COMMENT \"Nummer; laufend\",\r\n"
    "\tTXT MEDIUMTEXT COMMENT \"\",\r\n"
    "PRIMARY KEY(ID)\r\n"
    ") COMMENT=\"Tabelle; mit Semikolon\";\r\n"
    "INSERT INTO FEHLT (X) VALUES (1);\r\n"
    "INSERT INTO T (TXT) VALUES ('<p>a; b</p>\r\n-----\r\n-- c /* d */');\r\n"
    "DELIMITER $$\r\n"
    "-- Kommentar vor dem Trigger\r\n"
    "CREATE TRIGGER T_BI BEFORE INSERT ON T\r\n"
    "FOR EACH ROW\r\n"
    "BEGIN\r\n"
    "  DECLARE s VARCHAR(50);\r\n"
    "  SET s = \"Präfix; \";\r\n"
    "  SET NEW.TXT = CONCAT(s, NEW.TXT);\r\n"
    "END;\r\n"
    "DELIMITER ;\r\n"
    "INSERT INTO T (TXT) VALUES ('x')";

TEST_P(RunnerServerTest, RunsEveryStatementAndSkipsRejectedOne) {
  erstanlage::TScriptRunner runner(connection.get());
  // The expected 1 matches the single statement the server rejects, the INSERT into FEHLT, a table
  // the script never creates; every later statement still runs.
  EXPECT_EQ(runner.RunScript(kScript), 1);

  testprobe::MariaDb check(GetParam(), db);
  auto rows = check.Rows("SELECT ID, TXT FROM T ORDER BY ID");
  ASSERT_EQ(rows.size(), 2u);
  // The first row was inserted before the trigger existed, so its text is stored unchanged, with
  // its semicolon, dashes and comment markers.
  EXPECT_EQ(rows[0][1], "<p>a; b</p>\r\n-----\r\n-- c /* d */");
  // 'x' passes through the trigger, which puts s = "Präfix; " in front of it, giving "Präfix; x".
  EXPECT_EQ(rows[1][1], "Präfix; x");  // the trigger arrived with its whole body
  EXPECT_EQ(check.Value("SELECT COLUMN_COMMENT FROM information_schema.COLUMNS WHERE "
                        "TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = 'ID'"),
            "Nummer; laufend");
  EXPECT_EQ(check.Value("SELECT TABLE_COMMENT FROM information_schema.TABLES WHERE "
                        "TABLE_SCHEMA = DATABASE()"),
            "Tabelle; mit Semikolon");
}

TEST_P(RunnerServerTest, NoTransactionAroundStatements) {
  erstanlage::TScriptRunner runner(connection.get());
  runner.RunScript(
      "CREATE TABLE U (A INT PRIMARY KEY) ENGINE=InnoDB;\r\n"
      "INSERT INTO U VALUES (1);\r\nINSERT INTO U VALUES (1);\r\n"
      "INSERT INTO U VALUES (2);");
  testprobe::MariaDb check(GetParam(), db);
  // The duplicate key 1 is rejected, yet row 1 stays and row 2 is still inserted, which gives
  // "1,2" because each statement commits on its own.
  EXPECT_EQ(check.Value("SELECT GROUP_CONCAT(A ORDER BY A) FROM U"), "1,2");
}

INSTANTIATE_TEST_SUITE_P(Servers, RunnerServerTest, ::testing::ValuesIn(testprobe::kPorts));

}  // namespace
