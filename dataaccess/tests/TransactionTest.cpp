// Explicit transactions and grouped commits on both drivers, and large-object values of every
// length around the size that still travels inside a Firebird message.
#include <gtest/gtest.h>
#include <unistd.h>

#include "TestServers.h"
#include "vyndb/Connection.h"
#include "vyndb/Firebird.h"
#include "vyndb/Transaction.h"

namespace vyndb {
namespace {

// The process id gives each test process its own MariaDB schema and Firebird file, so two runs at
// the same time do not create or drop each other's databases.
const std::string kSchema = "da_test_tx_" + std::to_string(getpid());
const std::string kFbFile = kSchema + ".fdb";

// One test parameter: name becomes the suffix of the test name, and params is a plain function
// pointer so that a Driver can be written as an aggregate in the instantiation list.
struct Driver {
  const char* name;
  std::vector<std::string> (*params)();
};

// Functions without arguments that bind the suite's scratch names, so they fit Driver::params.
std::vector<std::string> FirebirdParams() { return test::FirebirdParams(kFbFile); }
std::vector<std::string> MariaDBParams() { return test::MariaDBParams(kSchema); }

class Transactions : public testing::TestWithParam<Driver> {
 protected:
  // Drops any database left by an aborted run before creating it. The MariaDB statements use a
  // connection without a database, because the schema does not exist yet.
  static void SetUpTestSuite() {
    DropFirebirdDatabase(FirebirdParams());
    CreateFirebirdDatabase(FirebirdParams(), "ISO8859_1");
    auto server = Connection::Create(test::MariaDBParams(""));
    server->open();
    server->execSQL("DROP DATABASE IF EXISTS " + kSchema);
    server->execSQL("CREATE DATABASE " + kSchema);
  }
  static void TearDownTestSuite() {
    auto server = Connection::Create(test::MariaDBParams(""));
    server->open();
    server->execSQL("DROP DATABASE IF EXISTS " + kSchema);
    DropFirebirdDatabase(FirebirdParams());
  }

  // A counter shared by every test in the process names the tables TX1, TX2 and so on, so a test
  // never sees another test's rows even though the databases last for the whole suite. The insert
  // is prepared once on the writer connection.
  void SetUp() override {
    writer_ = open();
    static int tables = 0;
    table_ = "TX" + std::to_string(++tables);
    writer_->execSQL("CREATE TABLE " + table_ + " (ID INTEGER)");
    insert_ = writer_->createQuery("INSERT INTO " + table_ + " (ID) VALUES (:id)");
  }

  // Each call opens a new connection with the current driver's parameters.
  std::unique_ptr<Connection> open() {
    auto c = Connection::Create(GetParam().params());
    c->open();
    return c;
  }
  void insert(int id) {
    insert_->param("id").setInteger(id);
    insert_->execute();
  }
  // Rows that a second connection sees, i.e. the committed ones.
  std::int64_t committedRows() {
    // A separate session sees only rows that the writer has committed; the reader is closed when
    // the function returns.
    auto reader = open();
    auto q = reader->createQuery("SELECT COUNT(*) FROM " + table_);
    q->open();
    return q->field(0).asInt64();
  }

  // The connection that every insert and transaction of a test runs on; insert_ is prepared on it
  // and so must not outlive it.
  std::unique_ptr<Connection> writer_;
  std::unique_ptr<Query> insert_;
  std::string table_;
};

// Both the prepared insert and a direct execSQL run inside the transaction. Leaving the scope
// destroys tx without a commit, and the test expects neither row to be committed.
TEST_P(Transactions, RollsBackWhatWasNotCommitted) {
  {
    Transaction tx(*writer_);
    insert(1);
    writer_->execSQL("INSERT INTO " + table_ + " (ID) VALUES (2)");
    EXPECT_EQ(committedRows(), 0);
  }
  EXPECT_EQ(committedRows(), 0);
  insert(3);  // auto-commit again once the transaction has ended
  EXPECT_EQ(committedRows(), 1);
}

TEST_P(Transactions, CommitMakesTheRowsVisible) {
  Transaction tx(*writer_);
  insert(1);
  insert(2);
  tx.commit();
  EXPECT_EQ(committedRows(), 2);
}

// With a group of 2, count() commits after rows 2 and 4, so 4 rows are visible while row 5 is
// still open. Destroying commits rolls row 5 back. A new GroupedCommit then shows that commit()
// also commits a partial group: 4 rows plus row 6 gives 5.
TEST_P(Transactions, GroupedCommitCommitsEveryFullGroup) {
  {
    GroupedCommit commits(*writer_, 2);
    for (int id = 1; id <= 5; ++id) {
      insert(id);
      commits.count();
    }
    EXPECT_EQ(committedRows(), 4);
  }
  EXPECT_EQ(committedRows(), 4);  // the open fifth row is rolled back

  GroupedCommit commits(*writer_, 2);
  insert(6);
  commits.count();
  commits.commit();
  EXPECT_EQ(committedRows(), 5);
}

// Row 1 must not be committed when the connection is closed while tx is still open.
TEST_P(Transactions, ClosingTheConnectionEndsTheTransaction) {
  Transaction tx(*writer_);
  insert(1);
  writer_->close();
  EXPECT_EQ(committedRows(), 0);
}

// The name generator returns the driver's name, so each test exists once per driver and its name
// ends in Firebird or MariaDB.
INSTANTIATE_TEST_SUITE_P(Drivers, Transactions,
                         testing::Values(Driver{"Firebird", FirebirdParams},
                                         Driver{"MariaDB", MariaDBParams}),
                         [](const auto& info) { return std::string(info.param.name); });

// A short large-object value goes inside the message, a longer one as a large object: each
// length around that border, alone and beside a second large object, reads back unchanged.
TEST(FirebirdLargeObjects, ValuesOfEveryLengthAroundTheMessageLimit) {
  // Uses its own pid-based file in ISO8859_1, separate from the suite's database.
  const std::string file = "da_test_lob_" + std::to_string(getpid()) + ".fdb";
  DropFirebirdDatabase(test::FirebirdParams(file));
  CreateFirebirdDatabase(test::FirebirdParams(file), "ISO8859_1");
  auto fb = Connection::Create(test::FirebirdParams(file));
  fb->open();
  fb->execSQL("CREATE TABLE ONE (ID INTEGER, M BLOB SUB_TYPE TEXT)");
  fb->execSQL("CREATE TABLE TWO (ID INTEGER, M BLOB SUB_TYPE TEXT, B BLOB SUB_TYPE BINARY)");
  auto one = fb->createQuery("INSERT INTO ONE (ID, M) VALUES (:id, :m)");
  auto two = fb->createQuery("INSERT INTO TWO (ID, M, B) VALUES (:id, :m, :b)");

  std::vector<std::pair<std::string, std::string>> rows;  // text, bytes
  // Builds lengths 0 and 1, three lengths next to each other and one far above them. The text of n
  // characters is 2n bytes in UTF-8, and the binary value is n bytes.
  for (std::size_t chars : {0u, 1u, 15999u, 16000u, 16001u, 40000u}) {
    std::string text, bytes;
    for (std::size_t i = 0; i < chars; ++i) {
      text += "ä";  // two bytes in UTF-8, one in ISO 8859-1
      // i * 7 truncated to char cycles through the byte values, and the first byte is zero, so
      // embedded zero bytes must survive too.
      bytes += static_cast<char>(i * 7);
    }
    rows.emplace_back(text, bytes);
  }
  // Each value is written with ID i to both tables, so ORDER BY ID reads the rows back in the
  // order of rows.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    one->param("id").setInteger(static_cast<std::int64_t>(i));
    one->param("m").setText(rows[i].first);
    one->execute();
    two->param("id").setInteger(static_cast<std::int64_t>(i));
    two->param("m").setText(rows[i].first);
    two->param("b").setValue(Binary{rows[i].second}, FieldType::ftBlob);
    two->execute();
  }
  auto readOne = fb->createQuery("SELECT M FROM ONE ORDER BY ID");
  auto readTwo = fb->createQuery("SELECT M, B FROM TWO ORDER BY ID");
  readOne->open();
  readTwo->open();
  for (const auto& [text, bytes] : rows) {
    // Marks any failure with the byte length of the row it occurred at.
    SCOPED_TRACE(bytes.size());
    ASSERT_FALSE(readOne->eof());
    ASSERT_FALSE(readTwo->eof());
    EXPECT_EQ(readOne->field(0).asString(), text);
    EXPECT_EQ(readTwo->field(0).asString(), text);
    EXPECT_EQ(readTwo->field(1).value(), Value(Binary{bytes}));
    readOne->next();
    readTwo->next();
  }
  EXPECT_TRUE(readOne->eof());
  // The queries and the connection are closed before the file is dropped.
  readOne->close();
  readTwo->close();
  fb->close();
  DropFirebirdDatabase(test::FirebirdParams(file));
}

}  // namespace
}  // namespace vyndb
