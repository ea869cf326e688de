// Values, parameters and results through both drivers against the local servers.
#include <set>
#include <sstream>

#include "ServerFixture.h"

namespace vyndb {
namespace {

using test::kFbFile;
using test::kSchema;
using test::Servers;

// One column to check: its declaration, the literal of the single row, and what the driver must
// report for it.
struct TypeCase {
  const char* ddl;      // column type as declared
  const char* literal;  // value of the one row
  FieldType type;
  // Bytes the driver reports for the column; in the cases this is 0 for blob and text blob
  // columns.
  int dataSize;
  std::string text;  // the value as text
};

// Creates table `table` with one column per case, inserts one row and checks what the one-row
// probe of each column reports.
void CheckTypes(Connection& c, bool firebird, const std::string& table,
                const std::vector<TypeCase>& cases) {
  // Builds the three lists side by side with columns named C0, C1 and so on. For example, the
  // cases SMALLINT -7 and INTEGER 2147483647 give "CREATE TABLE t (C0 SMALLINT, C1 INTEGER" and
  // the values "-7,2147483647".
  std::string ddl = "CREATE TABLE " + table + " (", cols, values;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "C" + std::to_string(i);
    ddl += (i ? ", " : "") + name + " " + cases[i].ddl;
    cols += (i ? "," : "") + name;
    values += std::string(i ? "," : "") + cases[i].literal;
  }
  c.execSQL(ddl + ")");
  c.execSQL("INSERT INTO " + table + " (" + cols + ") VALUES (" + values + ")");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "C" + std::to_string(i);
    const TypeCase& tc = cases[i];
    // Each column is read on its own: Firebird uses FIRST 1 and a double-quoted name, MariaDB uses
    // LIMIT 1 and a backquoted one.
    const std::string probe = firebird ? "SELECT FIRST 1 \"" + name + "\" FROM " + table + ";"
                                       : "SELECT `" + name + "` FROM " + table + " LIMIT 1;";
    auto q = c.createQuery(probe);
    q->open();
    ASSERT_EQ(q->fieldCount(), 1) << tc.ddl;
    ASSERT_FALSE(q->eof()) << tc.ddl;
    const Field& f = q->field(0);
    EXPECT_EQ(f.name(), name);
    // Comparing the names of the types makes a failure print readable names rather than enum
    // numbers.
    EXPECT_STREQ(FieldTypeName(f.type()), FieldTypeName(tc.type)) << tc.ddl;
    EXPECT_EQ(f.dataSize(), tc.dataSize) << tc.ddl;
    EXPECT_EQ(f.asString(), tc.text) << tc.ddl;
    // On MariaDB the same column is also read through a prepared statement, and that result must
    // give the same type and value.
    if (!firebird) {
      // The same column read through a prepared statement gives the same value.
      auto p = c.createQuery("SELECT `" + name + "` FROM " + table + " WHERE 1 = :one");
      p->param("one").setInteger(1);
      p->open();
      ASSERT_FALSE(p->eof());
      EXPECT_EQ(p->field(0).type(), tc.type) << tc.ddl;
      EXPECT_EQ(p->field(0).value(), f.value()) << tc.ddl;
    }
  }
}

// Sizes as this driver reports them: CHAR(10) gives 11 and VARCHAR(150) gives 151, one more than
// the declared length, and every exact numeric gives 34 whatever its precision.
TEST_F(Servers, FirebirdColumnCategories) {
  using enum FieldType;
  CheckTypes(*fb, true, "TYPES",
             {
                 {"SMALLINT", "-7", ftSmallint, 2, "-7"},
                 {"INTEGER", "2147483647", ftInteger, 4, "2147483647"},
                 {"BIGINT", "9007199254740993", ftLargeint, 8, "9007199254740993"},
                 // The float's exact value, not its shortest decimal form.
                 {"FLOAT", "1.1", ftSingle, 4, "1.100000023841858"},
                 {"DOUBLE PRECISION", "0.1", ftFloat, 8, "0.1"},
                 {"NUMERIC(15,2)", "1234.5", ftBCD, 34, "1234.50"},
                 {"DECIMAL(18,4)", "-0.0012", ftBCD, 34, "-0.0012"},
                 {"NUMERIC(4,1)", "-12.3", ftBCD, 34, "-12.3"},
                 {"DATE", "'2023-01-05'", ftDate, 4, "2023-01-05"},
                 {"TIME", "'10:11:12.3456'", ftTime, 4, "10:11:12.345600"},
                 {"TIMESTAMP", "'2023-01-05 10:11:12'", ftTimeStamp, 16, "2023-01-05 10:11:12"},
                 {"BOOLEAN", "TRUE", ftBoolean, 2, "1"},
                 {"CHAR(10)", "'  AB'", ftFixedChar, 11, "  AB"},
                 {"VARCHAR(150)", "'Grüße  '", ftString, 151, "Grüße  "},
                 // Text reaches this connection in its character set ISO8859_1.
                 {"VARCHAR(150) CHARACTER SET UTF8", "'ä'", ftString, 151, "ä"},
                 {"BLOB SUB_TYPE TEXT", "'Notiz: ä'", ftMemo, 0, "Notiz: ä"},
                 {"BLOB SUB_TYPE BINARY", "x'00FF41'", ftBlob, 0,
                  std::string("\0\xFF"
                              "A",
                              3)},
             });
}

// Text columns come out as wide types, with sizes of twice the declared length plus one: CHAR(10)
// gives 2 × 11 = 22, VARCHAR(150) gives 2 × 151 = 302, and the latin1 VARCHAR(40) gives 2 × 41 =
// 82. MariaDB's FLOAT reads back as "1.1", where Firebird's gives the float's exact value.
TEST_F(Servers, MariaDBColumnCategories) {
  using enum FieldType;
  CheckTypes(
      *my, false, "types",
      {
          {"INT AUTO_INCREMENT PRIMARY KEY", "5", ftAutoInc, 4, "5"},
          {"INT", "-2147483648", ftInteger, 4, "-2147483648"},
          {"SMALLINT", "-7", ftSmallint, 2, "-7"},
          {"BOOLEAN", "TRUE", ftBoolean, 2, "1"},
          {"TINYINT(1)", "0", ftBoolean, 2, "0"},
          {"BIGINT", "9007199254740993", ftLargeint, 8, "9007199254740993"},
          {"FLOAT", "1.1", ftSingle, 4, "1.1"},
          {"DOUBLE", "0.1", ftFloat, 8, "0.1"},
          {"DECIMAL(15,2)", "1234.5", ftBCD, 34, "1234.50"},
          {"DATE", "'2023-01-05'", ftDate, 4, "2023-01-05"},
          {"TIME", "'10:11:12'", ftTime, 4, "10:11:12"},
          {"DATETIME", "'2023-01-05 10:11:12'", ftDateTime, 8, "2023-01-05 10:11:12"},
          {"DATETIME(6)", "'2023-01-05 10:11:12.5'", ftDateTime, 8, "2023-01-05 10:11:12.500000"},
          {"TIMESTAMP NULL", "'2023-01-05 10:11:12'", ftDateTime, 8, "2023-01-05 10:11:12"},
          {"CHAR(10)", "'  AB'", ftFixedWideChar, 22, "  AB"},
          {"VARCHAR(150)", "'Grüße  '", ftWideString, 302, "Grüße  "},
          {"VARCHAR(40) CHARACTER SET latin1", "'ä'", ftWideString, 82, "ä"},
          {"TEXT", "'t'", ftWideMemo, 0, "t"},
          {"MEDIUMTEXT", "'m'", ftWideMemo, 0, "m"},
          {"LONGTEXT", "'Notiz: ä'", ftWideMemo, 0, "Notiz: ä"},
          {"MEDIUMBLOB", "x'00FF41'", ftBlob, 0,
           std::string("\0\xFF"
                       "A",
                       3)},
      });
}

// Runs the same parameter checks on either server.
void CheckNamedParameters(Connection& c, const std::string& table) {
  // One table serves both the inserts and the query below.
  c.execSQL("CREATE TABLE " + table + " (ID INTEGER, TXT VARCHAR(50))");
  auto ins = c.createQuery("INSERT INTO " + table + " (ID, TXT) VALUES (:id, :txt)");
  // Two markers give two parameters.
  ASSERT_EQ(ins->params().size(), 2u);
  // Parameter lookup ignores case, so "ID" finds the marker :id.
  ins->param("ID").setInteger(1);
  // A colon inside a bound value is data and is stored as it is.
  ins->param("txt").setText("a:b");
  ins->execute();
  EXPECT_EQ(ins->rowsAffected(), 1);
  ins->param("id").setInteger(2);
  ins->param("txt").setNull();
  ins->execute();
  ins->param("id").setInteger(3);
  // Row 3 holds an empty string, which must read back as not NULL, unlike row 2.
  ins->param("txt").setText("");
  ins->execute();

  // :lo appears twice but counts once, and neither the colon in 'x:y' nor the :nope in either
  // comment is a marker, which leaves two parameters.
  auto q = c.createQuery("SELECT ID, TXT, 'x:y' AS LIT FROM " + table +
                         " /* :nope */ WHERE (ID = :lo OR ID = :hi) AND ID >= :lo -- :nope\n"
                         "ORDER BY ID");
  ASSERT_EQ(q->params().size(), 2u);
  q->param("lo").setInteger(2);
  q->param("hi").setInteger(3);
  q->open();
  // lo = 2 and hi = 3 select rows 2 and 3, in ID order.
  ASSERT_FALSE(q->eof());
  // Field lookup ignores case as well.
  EXPECT_EQ(q->fieldByName("id").asInt64(), 2);
  EXPECT_TRUE(q->fieldByName("TXT").isNull());
  EXPECT_EQ(q->fieldByName("LIT").asString(), "x:y");
  q->next();
  ASSERT_FALSE(q->eof());
  EXPECT_EQ(q->fieldByName("ID").asInt64(), 3);
  EXPECT_FALSE(q->fieldByName("TXT").isNull());
  EXPECT_EQ(q->fieldByName("TXT").asString(), "");
  q->next();
  EXPECT_TRUE(q->eof());
  // The same query object is used again after close, with new parameter values.
  q->close();

  // Reopened with other values, the same statement finds the colon text of row 1.
  q->param("lo").setInteger(1);
  q->param("hi").setInteger(1);
  q->open();
  ASSERT_FALSE(q->eof());
  EXPECT_EQ(q->fieldByName("TXT").asString(), "a:b");

  // findField answers a missing name with nullptr, while fieldByName throws a DatabaseError whose
  // text names the field.
  EXPECT_EQ(q->findField("MISSING"), nullptr);
  try {
    q->fieldByName("MISSING");
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("MISSING"), std::string::npos);
  }
  // An unknown parameter name throws as well.
  EXPECT_THROW(q->param("nope"), DatabaseError);
}

TEST_F(Servers, FirebirdNamedParameters) { CheckNamedParameters(*fb, "PARAMS"); }
TEST_F(Servers, MariaDBNamedParameters) { CheckNamedParameters(*my, "params"); }

TEST_F(Servers, FirebirdCatalogueNamesComeWithoutPadding) {
  fb->execSQL("CREATE TABLE KATALOG (NAME VARCHAR(10), WERT INTEGER)");
  // RDB$FIELD_NAME is a fixed-length CHAR column; asString must return the names without their
  // trailing blanks, while the field still reports ftFixedChar.
  auto q = fb->createQuery(
      "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE (UPPER(RDB$RELATION_NAME) = "
      ":tabelle) ORDER BY RDB$FIELD_POSITION;");
  q->param("tabelle").setText("KATALOG");
  std::vector<std::string> names;
  for (q->open(); !q->eof(); q->next()) names.push_back(q->field(0).asString());
  EXPECT_EQ(names, (std::vector<std::string>{"NAME", "WERT"}));
  EXPECT_EQ(q->field(0).type(), FieldType::ftFixedChar);
}

TEST_F(Servers, FirebirdUmlautsThroughIso8859_1) {
  fb->execSQL("CREATE TABLE UMLAUT (ID INTEGER, TXT VARCHAR(20), C CHAR(8), M BLOB SUB_TYPE TEXT)");
  // One marker used three times binds the same text to the VARCHAR, the CHAR and the text blob.
  auto ins = fb->createQuery("INSERT INTO UMLAUT (ID, TXT, C, M) VALUES (:id, :t, :t, :t)");
  ins->param("id").setInteger(1);
  ins->param("t").setText("äöüß ÄÖÜ");
  ins->execute();
  fb->execSQL("INSERT INTO UMLAUT (ID, TXT) VALUES (2, 'Straße')");

  auto q =
      fb->createQuery("SELECT TXT, C, M, OCTET_LENGTH(TXT) AS BYTES FROM UMLAUT WHERE ID = :id");
  q->param("id").setInteger(1);
  q->open();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "äöüß ÄÖÜ");
  EXPECT_EQ(q->fieldByName("C").asString(), "äöüß ÄÖÜ");
  EXPECT_EQ(q->fieldByName("M").asString(), "äöüß ÄÖÜ");
  // The eight characters, the space included, take eight bytes, one each in ISO8859_1.
  EXPECT_EQ(q->fieldByName("BYTES").asInt64(), 8);  // one byte per character in the database
  q->close();
  q->param("id").setInteger(2);
  q->open();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "Straße");

  // A character outside ISO8859_1 is refused instead of being stored as something else.
  ins->param("t").setText("5 €");
  EXPECT_THROW(ins->execute(), DatabaseError);
}

TEST_F(Servers, MariaDBUmlautsThroughUtf8) {
  my->execSQL("CREATE TABLE umlaut (ID INT, TXT VARCHAR(20))");
  auto ins = my->createQuery("INSERT INTO umlaut (ID, TXT) VALUES (:id, :t)");
  ins->param("id").setInteger(1);
  ins->param("t").setText("äöüß ÄÖÜ");
  ins->execute();
  // utf8 is spoken as utf8mb4, so characters beyond three UTF-8 bytes survive as well.
  ins->param("id").setInteger(2);
  ins->param("t").setText("Einsatz 🚒");
  ins->execute();
  my->execSQL("INSERT INTO umlaut (ID, TXT) VALUES (3, 'Straße')");

  auto q = my->createQuery("SELECT ID, TXT, CHAR_LENGTH(TXT) AS N FROM umlaut ORDER BY ID");
  q->open();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "äöüß ÄÖÜ");
  // CHAR_LENGTH counts characters, so the result is 8 even though the UTF-8 text has more bytes.
  EXPECT_EQ(q->fieldByName("N").asInt64(), 8);
  q->next();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "Einsatz 🚒");
  // Seven letters, a space and the four-byte emoji make 9 characters.
  EXPECT_EQ(q->fieldByName("N").asInt64(), 9);
  q->next();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "Straße");
}

TEST_F(Servers, MariaDBPreparedInsertReusedForManyRows) {
  my->execSQL(
      "CREATE TABLE many (ID INT PRIMARY KEY, TXT VARCHAR(50), D DATETIME, F DOUBLE, N INT)");
  auto ins = my->createQuery("INSERT INTO many (ID, TXT, D, F, N) VALUES (:id, :txt, :d, :f, :n)");
  // Enough rows to reuse one prepared insert many times.
  constexpr int kRows = 3000;
  for (int i = 1; i <= kRows; ++i) {
    ins->param("id").setInteger(i);
    // Every third row has a NULL text, so ID 3 below reads NULL.
    if (i % 3 == 0) {
      ins->param("txt").setNull();
    } else {
      // The text length follows i % 40, from "Zeile " alone up to 39 x's.
      ins->param("txt").setText("Zeile " + std::string(static_cast<std::size_t>(i % 40), 'x'));
    }
    // Month 1 + i % 12 lies in 1..12 and day 1 + i % 28 in 1..28, which is a valid date in every
    // month.
    ins->param("d").setValue(DateTime{{2023, 1 + i % 12, 1 + i % 28}, {i % 24, i % 60, 0, 0}},
                             FieldType::ftDateTime);
    ins->param("f").setValue(i / 4.0, FieldType::ftFloat);
    // The server converts the text to INT. Since N = 2i, SUM(N) = 2 × (1 + ... + 3000) = 3000 ×
    // 3001 = 9,003,000, which is compared as text below.
    ins->param("n").setText(std::to_string(i * 2));  // text into an integer column
    ins->execute();
    ASSERT_EQ(ins->rowsAffected(), 1);
  }
  EXPECT_EQ(Count(*my, "many"), kRows);

  auto q = my->createQuery("SELECT SUM(N) AS S, SUM(F) AS SF FROM many");
  q->open();
  EXPECT_EQ(q->fieldByName("S").asString(), std::to_string(kRows * (kRows + 1)));
  // F = i / 4 is a multiple of 0.25 and exact in a double, so SUM(F) = 3000 × 3001 / 8 =
  // 1,125,375.
  EXPECT_DOUBLE_EQ(std::get<double>(q->fieldByName("SF").value()), kRows * (kRows + 1) / 8.0);
  q->close();

  auto one = my->createQuery("SELECT * FROM many WHERE ID = :id");
  one->param("id").setInteger(1234);
  one->open();
  EXPECT_EQ(one->fieldByName("TXT").asString(), "Zeile " + std::string(1234 % 40, 'x'));
  // For ID 1234: month 1 + 1234 % 12 = 11, day 1 + 1234 % 28 = 3, hour 1234 % 24 = 10, minute 1234
  // % 60 = 34.
  EXPECT_EQ(one->fieldByName("D").value(),
            Value(DateTime{{2023, 1 + 1234 % 12, 1 + 1234 % 28}, {1234 % 24, 1234 % 60, 0, 0}}));
  // The query is opened again for ID 3, a multiple of 3, so its text is NULL.
  one->param("id").setInteger(3);
  one->open();
  EXPECT_TRUE(one->fieldByName("TXT").isNull());

  // A refused row raises the server's text; the statement stays usable for the next row.
  ins->param("id").setInteger(1);
  try {
    ins->execute();
    FAIL() << "duplicate accepted";
  } catch (const MariaDBError& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicate entry '1'"), std::string::npos) << e.what();
  }
  ins->param("id").setInteger(kRows + 1);
  ins->execute();
  // 3001 rows: the refused row added nothing.
  EXPECT_EQ(Count(*my, "many"), kRows + 1);
}

// Every session runs in the tool's own strict mode, whatever the server's global mode: a value
// that does not fit is refused instead of changed, and a key 0 stays 0.
TEST_F(Servers, MariaDBSessionRefusesInsteadOfChanging) {
  // Reads the session's modes to compare them with the mode the tool sets.
  auto mode = my->createQuery("SELECT @@SESSION.sql_mode");
  mode->open();
  // The server lists the same modes in an order of its own.
  const auto modes = [](const std::string& list) {
    std::set<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) names.insert(name);
    return names;
  };
  EXPECT_EQ(modes(mode->field(0).asString()), modes(kMariaDBSessionMode));
  mode->close();

  my->execSQL(
      "CREATE TABLE strict_mode (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
      "T TINYINT, S VARCHAR(3) NOT NULL)");
  auto ins = my->createQuery("INSERT INTO strict_mode (ID, T, S) VALUES (:id, :t, :s)");
  struct Case {
    std::int64_t t;
    Value s;
  } refused[] = {{300, std::string("abc")}, {1, std::string("abcd")}, {1, std::monostate{}}};
  for (const Case& c : refused) {
    ins->param("id").setInteger(7);
    ins->param("t").setInteger(c.t);
    ins->param("s").setValue(c.s, FieldType::ftString);
    EXPECT_THROW(ins->execute(), MariaDBError) << c.t << " " << ValueToText(c.s);
  }
  // An explicit 0 into the AUTO_INCREMENT key must be stored as 0 rather than replaced by a
  // generated key.
  ins->param("id").setInteger(0);
  ins->param("t").setInteger(1);
  ins->param("s").setText("abc");
  ins->execute();
  auto ids = my->createQuery("SELECT GROUP_CONCAT(ID) FROM strict_mode");
  ids->open();
  // Only this row exists, so the concatenation is just "0".
  EXPECT_EQ(ids->field(0).asString(), "0");
}

TEST_F(Servers, FirebirdPreparedInsertReusedForManyRows) {
  fb->execSQL(
      "CREATE TABLE MANY (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(50), "
      "D TIMESTAMP, AMOUNT NUMERIC(15,2), FLAG BOOLEAN)");
  auto ins = fb->createQuery(
      "INSERT INTO MANY (ID, TXT, D, AMOUNT, FLAG) VALUES (:id, :txt, :d, :amount, :flag)");
  constexpr int kRows = 500;
  for (int i = 1; i <= kRows; ++i) {
    // The ID is given as text into an INTEGER column.
    ins->param("id").setText(std::to_string(i));
    ins->param("txt").setText(std::string(static_cast<std::size_t>(i % 50), 'y'));
    // 2020-02-29 is a leap day; seconds i % 60 and 123400 microseconds check that the fraction
    // survives.
    ins->param("d").setValue(DateTime{{2020, 2, 29}, {12, 0, i % 60, 123400}},
                             FieldType::ftTimeStamp);
    // The amount goes in as the decimal text "i.25", bound as BCD.
    ins->param("amount").setValue(std::string(std::to_string(i) + ".25"), FieldType::ftBCD);
    // 0 or 1 is bound as a boolean, and odd i gives true.
    ins->param("flag").setValue(std::int64_t{i % 2}, FieldType::ftBoolean);
    ins->execute();
  }
  EXPECT_EQ(Count(*fb, "MANY"), kRows);
  auto q = fb->createQuery("SELECT * FROM MANY WHERE ID = :id");
  q->param("id").setInteger(77);
  q->open();
  // Row 77 has 77 % 50 = 27 y's, second 77 % 60 = 17, amount 77.25, and flag 1 because 77 is odd.
  EXPECT_EQ(q->fieldByName("TXT").asString(), std::string(27, 'y'));
  EXPECT_EQ(q->fieldByName("D").value(), Value(DateTime{{2020, 2, 29}, {12, 0, 17, 123400}}));
  EXPECT_EQ(q->fieldByName("AMOUNT").asString(), "77.25");
  EXPECT_EQ(q->fieldByName("FLAG").asInt64(), 1);

  // Inserting ID 77 again must throw a FirebirdError carrying the server's key message.
  ins->param("id").setInteger(77);
  try {
    ins->execute();
    FAIL() << "duplicate accepted";
  } catch (const FirebirdError& e) {
    EXPECT_NE(std::string(e.what()).find("PRIMARY or UNIQUE KEY"), std::string::npos) << e.what();
  }
}

TEST_F(Servers, FirebirdResultStaysOpenWhileMariaDBInserts) {
  fb->execSQL("CREATE TABLE SRC (ID INTEGER, NAME VARCHAR(30), CODE CHAR(10))");
  auto fill = fb->createQuery("INSERT INTO SRC (ID, NAME, CODE) VALUES (:id, :name, 'AB')");
  // 400 rows to read while inserting on the other server.
  constexpr int kRows = 400;
  for (int i = 1; i <= kRows; ++i) {
    fill->param("id").setInteger(i);
    fill->param("name").setText("Name " + std::to_string(i) + " ä");
    fill->execute();
  }
  fb->execSQL("CREATE TABLE SEEN (ID INTEGER)");
  my->execSQL("CREATE TABLE dst (ID INT, NAME VARCHAR(30), CODE CHAR(10))");

  // A second Firebird connection sees only committed data, so it shows whether SEEN's row was
  // committed.
  auto other = Connection::Create(test::FirebirdParams(kFbFile));
  other->open();

  auto src = fb->createQuery("SELECT * FROM SRC");
  auto ins = my->createQuery("INSERT INTO dst (`ID`,`NAME`,`CODE`) VALUES (:id,:name,:code)");
  auto seen = fb->createQuery("INSERT INTO SEEN (ID) VALUES (:id)");
  int rows = 0;
  for (src->open(); !src->eof(); src->next()) {
    // Each source column goes to the parameter of the same name in lower case, with the source
    // field's value and type.
    for (const char* col : {"ID", "NAME", "CODE"}) {
      const Field& f = src->fieldByName(col);
      std::string name(col);
      for (char& ch : name) ch = static_cast<char>(std::tolower(ch));
      ins->param(name).setValue(f.value(), f.type());
    }
    ins->execute();
    // After the tenth row, one insert runs on the Firebird connection while SRC's result is still
    // open.
    if (++rows == 10) {
      // Statements on the source connection commit on their own while the result is open.
      seen->param("id").setInteger(10);
      seen->execute();
      EXPECT_EQ(Count(*other, "SEEN"), 1);
    }
  }
  EXPECT_EQ(rows, kRows);
  EXPECT_EQ(Count(*my, "dst"), kRows);
  auto check = my->createQuery("SELECT NAME, CODE FROM dst WHERE ID = 400");
  check->open();
  // The CHAR(10) value 'AB' arrives without padding after the copy.
  EXPECT_EQ(check->fieldByName("NAME").asString(), "Name 400 ä");
  EXPECT_EQ(check->fieldByName("CODE").asString(), "AB");
}

TEST_F(Servers, MariaDBStatementWhileAResultStreamsOnTheSameConnection) {
  my->execSQL("CREATE TABLE stream (ID INT)");
  my->execSQL("INSERT INTO stream SELECT seq FROM seq_1_to_500");  // sequence engine of MariaDB
  // The same walk runs once as a plain query and once prepared.
  for (bool prepared : {false, true}) {
    auto q = my->createQuery(prepared ? "SELECT ID FROM stream WHERE ID > :z ORDER BY ID"
                                      : "SELECT ID FROM stream ORDER BY ID");
    // Every ID exceeds 0, so both forms return all 500 rows.
    if (prepared) q->param("z").setInteger(0);
    q->open();
    std::int64_t sum = 0;
    int rows = 0;
    for (; !q->eof(); q->next()) {
      sum += q->field(0).asInt64();
      // After the third row, two more statements run on the same connection while the result is
      // still being read, and the walk must still go on to the end.
      if (++rows == 3) {
        my->execSQL("SET @x = 1");
        EXPECT_EQ(Count(*my, "stream"), 500);
      }
    }
    EXPECT_EQ(rows, 500);
    // 1 + ... + 500 = 125,250.
    EXPECT_EQ(sum, 500 * 501 / 2);
  }
}

TEST_F(Servers, EmptyResultStillDescribesItsColumns) {
  // The same check runs on both servers, each with its own EMPTYT.
  for (Connection* c : {fb.get(), my.get()}) {
    c->execSQL("CREATE TABLE EMPTYT (ID INTEGER, TXT VARCHAR(12))");
    auto q = c->createQuery("SELECT * FROM EMPTYT");
    q->open();
    EXPECT_TRUE(q->eof());
    // Even with no row, both columns are known with their names and types.
    ASSERT_EQ(q->fieldCount(), 2);
    EXPECT_EQ(q->field(1).name(), "TXT");
    EXPECT_EQ(q->field(0).type(), FieldType::ftInteger);
  }
}

// Both drivers: queries with and without parameters, open on a result, outlive the close and
// the end of their connection without touching it again.
}  // namespace
}  // namespace vyndb
