// Large objects through both drivers against the local servers.
#include <random>
#include <string>
#include <vector>

#include "ServerFixture.h"

namespace vyndb {
namespace {

using test::kFbFile;
using test::kSchema;
using test::Servers;

std::string RandomBytes(std::size_t n) {
  std::mt19937 gen(42);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

TEST_F(Servers, LargeObjectsOver64KiBRoundTrip) {
  const std::string bytes = RandomBytes(200000);
  std::string text;
  while (text.size() < 150000) text += "Einsatzbericht Größe äöü ß\n";

  fb->execSQL("CREATE TABLE LOBS (ID INTEGER, B BLOB SUB_TYPE BINARY, M BLOB SUB_TYPE TEXT)");
  auto fi = fb->createQuery("INSERT INTO LOBS (ID, B, M) VALUES (1, :b, :m)");
  fi->param("b").setValue(Binary{bytes}, FieldType::ftBlob);
  fi->param("m").setValue(text, FieldType::ftMemo);
  fi->execute();
  auto fq = fb->createQuery("SELECT B, M FROM LOBS");
  fq->open();
  ASSERT_FALSE(fq->eof());
  EXPECT_EQ(fq->fieldByName("B").value(), Value(Binary{bytes}));
  EXPECT_EQ(fq->fieldByName("M").asString(), text);

  my->execSQL("CREATE TABLE lobs (ID INT, B MEDIUMBLOB, M LONGTEXT)");
  auto mi = my->createQuery("INSERT INTO lobs (ID, B, M) VALUES (:id, :b, :m)");
  mi->param("id").setInteger(1);
  // Binary text bound with the large-object category goes as bytes.
  mi->param("b").setValue(bytes, FieldType::ftBlob);
  mi->param("m").setValue(text, FieldType::ftWideMemo);
  mi->execute();
  auto streamed = my->createQuery("SELECT B, M, LENGTH(B) AS L FROM lobs");
  streamed->open();
  EXPECT_EQ(streamed->fieldByName("L").asInt64(), 200000);
  EXPECT_EQ(streamed->fieldByName("B").value(), Value(Binary{bytes}));
  EXPECT_EQ(streamed->fieldByName("M").asString(), text);
  streamed->close();
  auto prepared = my->createQuery("SELECT B, M FROM lobs WHERE ID = :id");
  prepared->param("id").setInteger(1);
  prepared->open();
  EXPECT_EQ(prepared->fieldByName("B").value(), Value(Binary{bytes}));
  EXPECT_EQ(prepared->fieldByName("M").asString(), text);
}

// Large values go to MariaDB in pieces. The server takes each value up to its
// max_allowed_packet, also two of them in one row that no single packet could hold; a value one
// byte larger it refuses with error 1105, in pieces as much as in one packet, and the connection
// and the statement go on.
TEST_F(Servers, MariaDBTakesValuesUpToThePacketLimitAndRefusesALargerOne) {
  auto query = my->createQuery("SELECT @@max_allowed_packet");
  query->open();
  const auto limit = static_cast<std::size_t>(query->field(0).asInt64());
  query->close();
  if (limit > (64u << 20)) GTEST_SKIP() << "max_allowed_packet " << limit << " is too large";

  my->execSQL("CREATE TABLE packets (ID INT, B LONGBLOB, M LONGTEXT)");
  auto insert = my->createQuery("INSERT INTO packets (ID, B, M) VALUES (:id, :b, :m)");
  const std::string bytes = RandomBytes(limit);
  insert->param("id").setInteger(1);
  insert->param("b").setValue(Binary{bytes}, FieldType::ftBlob);
  insert->param("m").setValue(std::string(limit, 'x'), FieldType::ftWideMemo);
  insert->execute();

  insert->param("id").setInteger(2);
  insert->param("b").setValue(Binary{bytes + "!"}, FieldType::ftBlob);
  try {
    insert->execute();
    ADD_FAILURE() << "a value over max_allowed_packet was taken";
  } catch (const MariaDBError& e) {
    EXPECT_EQ(e.code(), 1105);
    EXPECT_STREQ(e.what(),
                 "Parameter of prepared statement which is set through mysql_send_long_data() is "
                 "longer than 'max_allowed_packet' bytes");
    EXPECT_FALSE(e.connectionLost());
  }
  insert->param("id").setInteger(3);
  insert->param("b").setValue(Binary{"klein"}, FieldType::ftBlob);
  insert->param("m").setText("klein");
  insert->execute();

  auto rows = my->createQuery("SELECT ID, LENGTH(B), LENGTH(M) FROM packets ORDER BY ID");
  std::vector<std::string> stored;
  for (rows->open(); !rows->eof(); rows->next()) {
    stored.push_back(rows->field(0).asString() + " " + rows->field(1).asString() + " " +
                     rows->field(2).asString());
  }
  const std::string full = std::to_string(limit);
  EXPECT_EQ(stored, (std::vector<std::string>{"1 " + full + " " + full, "3 5 5"}));
  // Byte for byte, read in slices: a result row cannot be larger than the limit either.
  constexpr std::size_t kSlice = 1 << 20;
  auto slice = my->createQuery("SELECT SUBSTRING(B, :at, :n) FROM packets WHERE ID = 1");
  for (std::size_t at = 0; at < limit; at += kSlice) {
    slice->param("at").setInteger(static_cast<std::int64_t>(at + 1));
    slice->param("n").setInteger(kSlice);
    slice->open();
    ASSERT_EQ(slice->field(0).value(), Value(Binary{bytes.substr(at, kSlice)})) << "at " << at;
    slice->close();
  }
}

// BLOB values come byte for byte as stored, whether they are short enough to travel inside the
// row or are read by their id: NULL, empty, short and long ones, binary, single-byte and UTF8
// text, also through a statement with a parameter.
TEST_F(Servers, FirebirdLargeObjectsInlineOrByIdAlike) {
  fb->execSQL(
      "CREATE TABLE LOBMIX (ID INTEGER, B BLOB SUB_TYPE BINARY, M BLOB SUB_TYPE TEXT, "
      "U BLOB SUB_TYPE TEXT CHARACTER SET UTF8, N VARCHAR(10))");
  auto textOf = [](std::size_t chars) {
    std::string t;
    for (std::size_t i = 0; i < chars; ++i) t += (i % 7 == 3) ? "ä" : (i % 11 == 5 ? "\n" : "x");
    return t;
  };
  const std::vector<std::size_t> sizes = {0,    1,    86,   1999,  2000, 2001,
                                          7999, 8000, 8001, 20000, 70000};
  auto ins = fb->createQuery("INSERT INTO LOBMIX (ID, B, M, U, N) VALUES (:id, :b, :m, :u, 'n')");
  std::map<std::int64_t, std::vector<Value>> expected;
  ins->param("id").setInteger(0);
  for (const char* p : {"b", "m", "u"}) ins->param(p).setNull();
  ins->execute();
  expected[0] = {Value{}, Value{}, Value{}};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto id = static_cast<std::int64_t>(i + 1);
    Binary bytes{RandomBytes(sizes[i])};
    ins->param("id").setInteger(id);
    ins->param("b").setValue(bytes, FieldType::ftBlob);
    ins->param("m").setValue(textOf(sizes[i]), FieldType::ftMemo);
    ins->param("u").setValue(textOf(sizes[i]), FieldType::ftMemo);
    ins->execute();
    // Size 0 is an empty BLOB, which reads back empty and not as NULL.
    expected[id] = {Value{bytes}, Value{textOf(sizes[i])}, Value{textOf(sizes[i])}};
  }

  // Read through the test's ISO8859_1 connection and through a UTF8 one, as the copy reads:
  // stored and connection character sets differ in both directions.
  auto utf8Params = test::FirebirdParams(kFbFile);
  utf8Params.push_back("CharacterSet=UTF8");
  auto utf8 = Connection::Create(utf8Params);
  utf8->open();
  for (Connection* reader : {fb.get(), utf8.get()}) {
    SCOPED_TRACE(reader == fb.get() ? "ISO8859_1" : "UTF8");
    auto all = reader->createQuery("SELECT * FROM LOBMIX;");
    std::size_t rows = 0;
    for (all->open(); !all->eof(); all->next(), ++rows) {
      const std::int64_t id = all->fieldByName("ID").asInt64();
      SCOPED_TRACE(id);
      EXPECT_EQ(all->fieldByName("B").value(), expected.at(id)[0]);
      EXPECT_EQ(all->fieldByName("M").value(), expected.at(id)[1]);
      EXPECT_EQ(all->fieldByName("U").value(), expected.at(id)[2]);
      EXPECT_EQ(all->fieldByName("N").asString(), "n");
      if (rows == 0) {
        // The columns are described as written; the server runs the wrapped statement (the
        // search text is split so that this query does not find itself).
        EXPECT_EQ(all->fieldCount(), 5);
        EXPECT_EQ(all->fieldByName("B").type(), FieldType::ftBlob);
        // Text in a UTF8 connection is described as wide text.
        EXPECT_EQ(all->fieldByName("M").type(),
                  reader == fb.get() ? FieldType::ftMemo : FieldType::ftWideMemo);
        auto wrapped = reader->createQuery(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
            "AND MON$SQL_TEXT CONTAINING 'OCTET_' || 'LENGTH'");
        wrapped->open();
        EXPECT_EQ(wrapped->field(0).asInt64(), 1);
      }
    }
    EXPECT_EQ(rows, sizes.size() + 1);

    auto one = reader->createQuery("SELECT U, B FROM LOBMIX WHERE ID = :id");
    for (const auto& [id, values] : expected) {
      one->param("id").setInteger(id);
      one->open();
      ASSERT_FALSE(one->eof());
      EXPECT_EQ(one->field(0).value(), values[2]) << id;
      EXPECT_EQ(one->field(1).value(), values[0]) << id;
      one->close();
    }
  }
}

// Text BLOBs of character sets other than the connection's arrive as the same text inline and
// by id: NONE holding Latin-1 bytes (not UTF-8) and WIN1252 holding the euro sign, read through
// a UTF8 connection as the copy reads.
TEST_F(Servers, FirebirdForeignCharsetBlobsInlineOrByIdAlike) {
  fb->execSQL(
      "CREATE TABLE LOBCS (ID INTEGER, N BLOB SUB_TYPE TEXT CHARACTER SET NONE, "
      "W BLOB SUB_TYPE TEXT CHARACTER SET WIN1252)");
  auto utf8Params = test::FirebirdParams(kFbFile);
  utf8Params.push_back("CharacterSet=UTF8");
  auto utf8 = Connection::Create(utf8Params);
  utf8->open();
  auto repeated = [](const std::string& piece, std::size_t times) {
    std::string t;
    for (std::size_t i = 0; i < times; ++i) t += piece;
    return t;
  };
  const std::vector<std::size_t> sizes = {1, 500, 5000};  // inline, inline, by id
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // NONE through the ISO8859_1 connection stores one byte per umlaut, which is no UTF-8.
    auto none = fb->createQuery("INSERT INTO LOBCS (ID, N) VALUES (:id, :n)");
    none->param("id").setInteger(static_cast<std::int64_t>(i));
    none->param("n").setValue(repeated("Größe ", sizes[i]), FieldType::ftMemo);
    none->execute();
    auto win = utf8->createQuery("UPDATE LOBCS SET W = :w WHERE ID = :id");
    win->param("id").setInteger(static_cast<std::int64_t>(i));
    win->param("w").setValue(repeated("5 € ", sizes[i]), FieldType::ftMemo);
    win->execute();
  }
  auto all = utf8->createQuery("SELECT ID, N, W FROM LOBCS ORDER BY ID");
  std::size_t rows = 0;
  for (all->open(); !all->eof(); all->next(), ++rows) {
    const auto id = static_cast<std::size_t>(all->fieldByName("ID").asInt64());
    SCOPED_TRACE(sizes.at(id));
    EXPECT_EQ(all->fieldByName("N").asString(), repeated("Größe ", sizes[id]));
    EXPECT_EQ(all->fieldByName("W").asString(), repeated("5 € ", sizes[id]));
  }
  EXPECT_EQ(rows, sizes.size());
}

}  // namespace
}  // namespace vyndb
