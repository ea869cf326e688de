// LOAD DATA LOCAL INFILE fed from memory, against the local MariaDB server.
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ServerFixture.h"
#include "vyndb/LocalLoad.h"

namespace vyndb {
namespace {

using test::Servers;

// Column list shared by the load and by ReadAll, in table order, so in every row read back index 0
// is the key K, 1 the text T and 2 the bytes B.
constexpr char kColumns[] = "`K`,`T`,`B`,`I`,`D`,`N`,`DT`,`DD`,`TM`";

// CREATE OR REPLACE gives an empty table of the same shape each time, with one column per kind of
// value the load must carry behind the integer key.
void CreateValueTable(Connection& c, const std::string& name) {
  c.execSQL("CREATE OR REPLACE TABLE " + name +
            " (K INT PRIMARY KEY, T LONGTEXT, B LONGBLOB, I BIGINT, D DOUBLE, N DECIMAL(18,4),"
            " DT DATETIME(6), DD DATE, TM TIME(6))");
}

std::vector<std::vector<Value>> ReadAll(Connection& c, const std::string& table) {
  // ORDER BY K lines up row k with cases[k], because the keys are handed out 1, 2, 3 in case
  // order.
  auto q = c.createQuery("SELECT " + std::string(kColumns) + " FROM " + table + " ORDER BY K");
  std::vector<std::vector<Value>> rows;
  for (q->open(); !q->eof(); q->next()) {
    std::vector<Value> row;
    for (int i = 0; i < q->fieldCount(); ++i) row.push_back(q->field(i).value());
    rows.push_back(std::move(row));
  }
  return rows;
}

// Returns the 256 bytes 0 through 255 in ascending order, the zero byte included.
std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

std::string ControlCharacters() {
  std::string text;
  // Bytes 1 through 31 are added here and 0x7F is appended, 32 bytes in all; the zero byte is left
  // to the caller, which prepends it.
  for (char c = 1; c < 0x20; ++c) text += c;
  return text + '\x7F';
}

// A large value with every byte LOAD treats specially spread through it.
std::string LargeText() {
  // A fixed seed gives the same text on every run, so a failure can be repeated.
  std::mt19937 gen(7);
  // {'\0'} makes a one-byte string holding a zero byte, which a string literal would not give. The
  // pieces hold the escape, tab, newline, carriage return, NULL's escaped form, a two-byte UTF-8
  // letter and a further control byte.
  const std::string pieces[] = {"abc", " ", "\\", "\t", "\n", "\r", "\x1A", "ä", "\\N", {'\0'}};
  // Pieces are appended until the text holds at least 3 << 20 = 3,145,728 bytes, so it can end a
  // few bytes past that.
  std::string text;
  while (text.size() < (3 << 20)) text += pieces[gen() % std::size(pieces)];
  return text;
}

std::string LargeBytes() {
  std::mt19937 gen(8);
  // 3 << 20 bytes, each taken from the low eight bits of the generator, so any byte value can
  // occur; seed 8 keeps this content apart from LargeText.
  std::string bytes(3 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
  return bytes;
}

// Every awkward value arrives byte for byte, and as the prepared insert of the batches stores it.
TEST_F(Servers, LocalLoadStoresEveryValueAsTheInsertDoes) {
  // One value per column after the key; each case becomes one row, and what names it in failure
  // messages.
  struct Case {
    const char* what;
    Value text, bytes, integer, real, decimal, dateTime, date, time;
  };
  // The default Value, the NULL that any column of a row can take.
  const Value null;
  const Case cases[] = {
      {"NULL everywhere", null, null, null, null, null, null, null, null},
      {"empty values are no NULL", std::string(), Binary{}, 0, 0.0, std::string("0"), null, null,
       null},
      {"NULL's escaped form as text", std::string("\\N"), Binary{"\\N"}, null, null, null, null,
       null, null},
      {"the word NULL and a lone N", std::string("NULL"), Binary{"N"}, null, null, null, null, null,
       null},
      {"terminators and the escape", std::string("a\tb\nc\\d\r\n\\"), Binary{"\t\n\\\r"}, null,
       null, null, null, null, null},
      {"escape sequences as text", std::string("\\t\\n\\0\\\\N\\Z"), Binary{"\\"}, null, null, null,
       null, null, null},
      {"every control character", std::string(1, '\0') + ControlCharacters(),
       Binary{std::string(3, '\0')}, null, null, null, null, null, null},
      {"every byte as binary", std::string("Größe ä ß 🚒"), Binary{EveryByte()}, null, null, null,
       null, null, null},
      {"bytes that are no UTF-8", null, Binary{"\xFF\xFE\xC3\t\xC3"}, null, null, null, null, null,
       null},
      {"trailing blanks", std::string("Wache 1   "), Binary{"  "}, null, null, null, null, null,
       null},
      {"large values", LargeText(), Binary{LargeBytes()}, null, null, null, null, null, null},
      {"integer limits", null, null, std::int64_t{-9223372036854775807LL - 1}, 0.1,
       std::string("-99999999999999.9999"), null, null, null},
      {"integer and real limits", null, null, std::int64_t{9223372036854775807LL},
       1.7976931348623157e308, 0.1, null, null, null},
      {"small and negative reals", null, null, -1, 4.9e-324, -1234.5678, null, null, null},
      {"dates and times", null, null, null, -0.0, std::int64_t{42},
       DateTime{{2024, 2, 29}, {23, 59, 59, 999999}}, Date{1, 1, 1}, Time{-838, 59, 59, 0}},
      {"midnight", null, null, null, null, null, DateTime{{1970, 1, 1}, {0, 0, 0, 0}},
       Date{9999, 12, 31}, Time{0, 0, 0, 1}},
  };

  // Two tables of equal shape: one is filled by the load, the other by a prepared insert, so the
  // two stored forms can be compared column by column.
  CreateValueTable(*my, "loaded");
  CreateValueTable(*my, "inserted");
  // One chunk gathers every case's row and goes to the server in a single load after the loop.
  LoadChunk chunk;
  auto insert =
      my->createQuery("INSERT INTO inserted VALUES (:k, :t, :b, :i, :d, :n, :dt, :dd, :tm)");
  int key = 0;
  for (const Case& c : cases) {
    // Keys run from 1 up to the number of cases, by pre-increment.
    const std::vector<Value> row = {std::int64_t{++key}, c.text,     c.bytes, c.integer, c.real,
                                    c.decimal,           c.dateTime, c.date,  c.time};
    for (std::size_t i = 0; i < row.size(); ++i) {
      chunk.add(row[i]);
      // Parameters are set by position, in the insert's marker order. Column 2 is bound as a blob
      // so its bytes are stored as binary; the other columns take their type from the value.
      insert->params()[i].setValue(row[i], i == 2 ? FieldType::ftBlob : FieldType::ftUnknown);
    }
    // Closes the row in the chunk before the next case's values are added.
    chunk.endRow();
    insert->execute();
  }
  // The column list tells the server which column each field of a row fills.
  const LoadResult result = LoadLocal(*my, "loaded", kColumns, chunk);
  // Stops here if the server did not take the chunk, and prints the server's text.
  ASSERT_EQ(result.outcome, LoadOutcome::Loaded) << result.serverText;

  const auto loaded = ReadAll(*my, "loaded");
  const auto inserted = ReadAll(*my, "inserted");
  ASSERT_EQ(loaded.size(), std::size(cases));
  ASSERT_EQ(inserted.size(), std::size(cases));
  for (std::size_t k = 0; k < loaded.size(); ++k) {
    const Case& c = cases[k];
    EXPECT_EQ(loaded[k][1], c.text) << c.what;
    // A NULL case expects NULL back; otherwise the byte column must come back as a Binary value
    // holding the case's bytes.
    const Value bytes = IsNull(c.bytes) ? null : Value(Binary{std::get<Binary>(c.bytes)});
    EXPECT_EQ(loaded[k][2], bytes) << c.what;
    // Every column, the key included, must match what the insert stored for the same case.
    for (std::size_t i = 0; i < loaded[k].size(); ++i)
      EXPECT_EQ(loaded[k][i], inserted[k][i]) << c.what << ", column " << i;
  }
}

// Reads the single COUNT(*) row as a 64-bit integer.
std::int64_t Rows(Connection& c, const std::string& table) {
  auto q = c.createQuery("SELECT COUNT(*) FROM " + table);
  q->open();
  return q->field(0).asInt64();
}

// What the batches would refuse, the load does not take either: the whole chunk is undone, inside
// the caller's transaction only back to where the chunk began, and the connection goes on.
TEST_F(Servers, LocalLoadUndoesAChunkThatTheServerRefusesOrWarnsAbout) {
  // Each case supplies a second row that the table refuses, placed after a first row that fits.
  struct Case {
    const char* what;
    std::vector<Value> bad;
  };
  // Key 1 collides with the chunk's own first row; 1 << 40 is 1,099,511,627,776, which is beyond
  // INT; 'abcd' is longer than VARCHAR(3); the NULL goes into N, which is NOT NULL.
  const Case cases[] = {
      {"text too long", {std::int64_t{3}, std::string("abcd"), std::int64_t{1}}},
      {"duplicate key", {std::int64_t{1}, std::string("x"), std::int64_t{1}}},
      {"text into a number", {std::int64_t{3}, std::string("x"), std::string("eins")}},
      {"NULL into NOT NULL", {std::int64_t{3}, std::string("x"), Value{}}},
      {"number out of range", {std::int64_t{3}, std::string("x"), std::int64_t{1} << 40}},
  };
  // Each case runs once under autocommit and once inside an open transaction of the caller.
  for (const bool callersTransaction : {false, true}) {
    for (const Case& c : cases) {
      const std::string what =
          std::string(c.what) + (callersTransaction ? " in the caller's transaction" : "");
      // The table is recreated for every run so that no row of an earlier case stays, and InnoDB
      // makes the undo possible.
      my->execSQL(
          "CREATE OR REPLACE TABLE refusing (K INT PRIMARY KEY, V VARCHAR(3), N INT NOT "
          "NULL) ENGINE=InnoDB");
      if (callersTransaction) my->execSQL("START TRANSACTION");
      // Row 100 goes in before the chunk. Inside the caller's transaction it is still uncommitted,
      // so the undo must stop short of it.
      my->execSQL("INSERT INTO refusing VALUES (100, 'vor', 0)");
      LoadChunk chunk;
      // The good row comes first, so a count of 1 afterwards proves it was undone along with the
      // bad one.
      for (const std::vector<Value>& row :
           {std::vector<Value>{std::int64_t{1}, std::string("gut"), std::int64_t{7}}, c.bad}) {
        for (const Value& v : row) chunk.add(v);
        chunk.endRow();
      }
      const LoadResult result = LoadLocal(*my, "refusing", "K,V,N", chunk);
      EXPECT_EQ(result.outcome, LoadOutcome::Refused) << what;
      EXPECT_FALSE(result.serverText.empty()) << what;
      // Committing makes row 100 permanent, so the count also shows that the transaction stayed
      // usable.
      if (callersTransaction) my->execSQL("COMMIT");
      EXPECT_EQ(Rows(*my, "refusing"), 1) << what;  // the row before the chunk alone
    }
  }
}

// Whatever file the server asks for, it gets the stream, and while no load runs it gets nothing:
// neither a file of that name nor the file named in a statement reaches the server.
TEST_F(Servers, LocalLoadNeverSendsAFileOfTheDisk) {
  // The process id in the name keeps concurrent runs apart.
  const std::filesystem::path secret =
      std::filesystem::temp_directory_path() / ("vyndb-secret-" + std::to_string(getpid()));
  std::ofstream(secret) << "999\tGEHEIM\n";
  // A file of the name the load's statement uses, in the working directory.
  std::ofstream("vyndb-stream") << "998\tGEHEIM\n";
  my->execSQL("CREATE OR REPLACE TABLE hostile (K INT PRIMARY KEY, V TEXT)");

  // A plain statement that names a disk file fails while no load runs, so the file's row never
  // arrives.
  EXPECT_THROW(
      my->execSQL("LOAD DATA LOCAL INFILE '" + secret.string() + "' INTO TABLE hostile (K, V)"),
      DatabaseError);
  LoadChunk chunk;
  chunk.add(std::int64_t{1});
  chunk.add(std::string("Strom"));
  chunk.endRow();
  // During LoadLocal, the server's request is answered with the chunk's row.
  EXPECT_EQ(LoadLocal(*my, "hostile", "K,V", chunk).outcome, LoadOutcome::Loaded);
  // Once the load has ended, a file request is again answered with nothing, even for a file of the
  // name the load's statement uses in the working directory.
  EXPECT_THROW(my->execSQL("LOAD DATA LOCAL INFILE 'vyndb-stream' INTO TABLE hostile (K, V)"),
               DatabaseError);

  auto q = my->createQuery("SELECT K, V FROM hostile");
  q->open();
  // Exactly one row must be there, key 1 with 'Strom'; neither 999 nor 998 appears.
  ASSERT_FALSE(q->eof());
  EXPECT_EQ(q->field(0).asInt64(), 1);
  EXPECT_EQ(q->field(1).asString(), "Strom");
  q->next();
  EXPECT_TRUE(q->eof());
  std::filesystem::remove(secret);
  std::filesystem::remove("vyndb-stream");
}

// A server with local_infile=OFF is told apart from a refused chunk, so that the caller can send
// its rows in batches; nothing arrives and the connection goes on.
TEST_F(Servers, LocalLoadTellsAServerWithoutLocalData) {
  // A second connection, used only to switch the server-wide setting.
  auto root = Connection::Create(test::MariaDBParams(""));
  root->open();
  // GLOBAL changes the setting for the whole server, so it must be put back for the tests that
  // follow.
  root->execSQL("SET GLOBAL local_infile = OFF");
  // The destructor switches local_infile back on however the test ends, including an early return
  // from a failed ASSERT or an exception.
  struct Restore {
    Connection& c;
    ~Restore() { c.execSQL("SET GLOBAL local_infile = ON"); }
  } restore{*root};

  my->execSQL("CREATE OR REPLACE TABLE switched_off (K INT PRIMARY KEY)");
  LoadChunk chunk;
  chunk.add(std::int64_t{1});
  chunk.endRow();
  const LoadResult result = LoadLocal(*my, "switched_off", "K", chunk);
  // NotAllowed, not Refused, is how the caller can tell that it should fall back to batches.
  EXPECT_EQ(result.outcome, LoadOutcome::NotAllowed) << result.serverText;
  // Nothing arrived, and the connection still answers a query.
  EXPECT_EQ(Rows(*my, "switched_off"), 0);
}

}  // namespace
}  // namespace vyndb
