// Tests against the local Firebird and MariaDB servers (see TestServers.h).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "TestServers.h"
#include "vyndb/Connection.h"
#include "vyndb/Firebird.h"

namespace vyndb {
namespace {

// Names carry the process id so that test runs of several build trees do not collide.
const std::string kSchema = "da_test_main_" + std::to_string(getpid());
const std::string kFbFile = kSchema + ".fdb";

class Servers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    DropFirebirdDatabase(test::FirebirdParams(kFbFile));
    CreateFirebirdDatabase(test::FirebirdParams(kFbFile), "ISO8859_1");
    fb = Connection::Create(test::FirebirdParams(kFbFile));
    fb->open();
    auto server = Connection::Create(test::MariaDBParams(""));
    server->open();
    server->execSQL(std::string("DROP DATABASE IF EXISTS ") + kSchema);
    server->execSQL(std::string("CREATE DATABASE ") + kSchema +
                    " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    my = Connection::Create(test::MariaDBParams(kSchema));
    my->open();
  }

  // Also runs after a failed set-up, when the connections may be missing.
  static void TearDownTestSuite() {
    fb.reset();
    if (my) my->execSQL("DROP DATABASE IF EXISTS " + kSchema);
    my.reset();
    DropFirebirdDatabase(test::FirebirdParams(kFbFile));
  }

  static std::int64_t Count(Connection& c, const std::string& table) {
    auto q = c.createQuery("SELECT COUNT(*) AS anzahl FROM " + table);
    q->open();
    return q->fieldByName("ANZAHL").asInt64();
  }

  static inline std::unique_ptr<Connection> fb, my;
};

struct TypeCase {
  const char* ddl;      // column type as declared
  const char* literal;  // value of the one row
  FieldType type;
  int dataSize;
  std::string text;  // the value as text
};

// Creates table `table` with one column per case, inserts one row and checks what the one-row
// probe of each column reports.
void CheckTypes(Connection& c, bool firebird, const std::string& table,
                const std::vector<TypeCase>& cases) {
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
    const std::string probe = firebird ? "SELECT FIRST 1 \"" + name + "\" FROM " + table + ";"
                                       : "SELECT `" + name + "` FROM " + table + " LIMIT 1;";
    auto q = c.createQuery(probe);
    q->open();
    ASSERT_EQ(q->fieldCount(), 1) << tc.ddl;
    ASSERT_FALSE(q->eof()) << tc.ddl;
    const Field& f = q->field(0);
    EXPECT_EQ(f.name(), name);
    EXPECT_STREQ(FieldTypeName(f.type()), FieldTypeName(tc.type)) << tc.ddl;
    EXPECT_EQ(f.dataSize(), tc.dataSize) << tc.ddl;
    EXPECT_EQ(f.asString(), tc.text) << tc.ddl;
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
  c.execSQL("CREATE TABLE " + table + " (ID INTEGER, TXT VARCHAR(50))");
  auto ins = c.createQuery("INSERT INTO " + table + " (ID, TXT) VALUES (:id, :txt)");
  ASSERT_EQ(ins->params().size(), 2u);
  ins->param("ID").setInteger(1);
  ins->param("txt").setText("a:b");
  ins->execute();
  EXPECT_EQ(ins->rowsAffected(), 1);
  ins->param("id").setInteger(2);
  ins->param("txt").setNull();
  ins->execute();
  ins->param("id").setInteger(3);
  ins->param("txt").setText("");
  ins->execute();

  auto q = c.createQuery("SELECT ID, TXT, 'x:y' AS LIT FROM " + table +
                         " /* :nope */ WHERE (ID = :lo OR ID = :hi) AND ID >= :lo -- :nope\n"
                         "ORDER BY ID");
  ASSERT_EQ(q->params().size(), 2u);
  q->param("lo").setInteger(2);
  q->param("hi").setInteger(3);
  q->open();
  ASSERT_FALSE(q->eof());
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
  q->close();

  // Reopened with other values, the same statement finds the colon text of row 1.
  q->param("lo").setInteger(1);
  q->param("hi").setInteger(1);
  q->open();
  ASSERT_FALSE(q->eof());
  EXPECT_EQ(q->fieldByName("TXT").asString(), "a:b");

  EXPECT_EQ(q->findField("MISSING"), nullptr);
  try {
    q->fieldByName("MISSING");
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("MISSING"), std::string::npos);
  }
  EXPECT_THROW(q->param("nope"), DatabaseError);
}

TEST_F(Servers, FirebirdNamedParameters) { CheckNamedParameters(*fb, "PARAMS"); }
TEST_F(Servers, MariaDBNamedParameters) { CheckNamedParameters(*my, "params"); }

TEST_F(Servers, FirebirdCatalogueNamesComeWithoutPadding) {
  fb->execSQL("CREATE TABLE KATALOG (NAME VARCHAR(10), WERT INTEGER)");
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
  EXPECT_EQ(q->fieldByName("N").asInt64(), 8);
  q->next();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "Einsatz 🚒");
  EXPECT_EQ(q->fieldByName("N").asInt64(), 9);
  q->next();
  EXPECT_EQ(q->fieldByName("TXT").asString(), "Straße");
}

TEST_F(Servers, RefusedConnectionsRaiseTheDriversText) {
  struct Case {
    std::vector<std::string> params;
    const char* className;
    const char* text;
  };
  auto badFbPassword = test::FirebirdParams(kFbFile);
  badFbPassword.push_back("Password=wrong");
  auto missingFbFile = test::FirebirdParams("da_test_does_not_exist.fdb");
  auto badMyPassword = test::MariaDBParams("");
  badMyPassword.push_back("Password=wrong");
  auto closedPort = test::MariaDBParams("", 1);
  auto missingSchema = test::MariaDBParams("da_test_does_not_exist");
  const std::vector<Case> cases = {
      {badFbPassword, "EFirebirdError", "Your user name and password are not defined"},
      {missingFbFile, "EFirebirdError", "I/O error"},
      {badMyPassword, "EMariaDBError", "Access denied for user 'root'"},
      {closedPort, "EMariaDBError", "Can't connect to server on '127.0.0.1'"},
      {missingSchema, "EMariaDBError", "Unknown database 'da_test_does_not_exist'"},
  };
  for (const Case& c : cases) {
    auto conn = Connection::Create(c.params);
    try {
      conn->open();
      ADD_FAILURE() << "opened: " << c.text;
    } catch (const DatabaseError& e) {
      EXPECT_STREQ(e.className(), c.className);
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
    EXPECT_FALSE(conn->connected());
  }
}

std::string SslCipher(Connection& c) {
  auto q = c.createQuery("SHOW STATUS LIKE 'Ssl_cipher'");
  q->open();
  return q->eof() ? "?" : q->field(1).asString();
}

TEST_F(Servers, UseSslEncryptsWhereTheServerOffersTls) {
  auto params = test::MariaDBParams("");
  params.push_back("UseSSL=True");
  auto tls = Connection::Create(params);
  tls->open();
  EXPECT_NE(SslCipher(*tls), "");

  auto plain = Connection::Create(test::MariaDBParams(""));
  plain->open();
  EXPECT_EQ(SslCipher(*plain), "");

  // The second local server has no TLS: a loopback connection goes on unencrypted.
  auto noTlsParams = test::MariaDBParams("", testservers::kMariaDbLowerCasePort);
  noTlsParams.push_back("UseSSL=True");
  auto noTls = Connection::Create(noTlsParams);
  noTls->open();
  EXPECT_TRUE(noTls->connected());
  EXPECT_EQ(SslCipher(*noTls), "");
}

// Forwards TCP connections from an address of this machine to 127.0.0.1:port, one at a time.
// freeze() stops forwarding with the connections kept open, the way a stopped server behaves;
// cut() closes them, the way a killed server's connections end.
class Forwarder {
 public:
  Forwarder(const std::string& address, int targetPort) : target_(targetPort) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 4) != 0)
      return;
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~Forwarder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listen_);
  }
  int port() const { return port_; }
  void freeze() { frozen_ = true; }
  void cut() { cut_ = true; }

 private:
  void run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const int client = ::accept(listen_, nullptr, nullptr);
      const int server = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<std::uint16_t>(target_));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) pump(client, server);
      ::close(server);
      ::close(client);
    }
  }
  void pump(int a, int b) {
    char buf[16384];
    while (!stop_ && !cut_) {
      if (frozen_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      pollfd p[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
      if (::poll(p, 2, 100) <= 0) continue;
      for (int i = 0; i < 2; ++i) {
        if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(p[i].fd, buf, sizeof buf);
        if (n <= 0 || ::write(p[1 - i].fd, buf, static_cast<std::size_t>(n)) != n) return;
      }
    }
  }
  int listen_ = -1, port_ = 0, target_;
  std::atomic<bool> stop_{false}, frozen_{false}, cut_{false};
  std::thread thread_;
};

std::string NonLoopbackAddress() {
  ifaddrs* list = nullptr;
  std::string found;
  if (::getifaddrs(&list) != 0) return found;
  for (ifaddrs* i = list; i && found.empty(); i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN];
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr, text, sizeof text);
    if (std::string(text).rfind("127.", 0) != 0) found = text;
  }
  ::freeifaddrs(list);
  return found;
}

TEST_F(Servers, UseSslRefusesARemoteServerWithoutTls) {
  const std::string address = NonLoopbackAddress();
  if (address.empty()) GTEST_SKIP() << "no non-loopback IPv4 address";
  Forwarder forwarder(address, testservers::kMariaDbLowerCasePort);
  ASSERT_NE(forwarder.port(), 0);
  auto params = test::MariaDBParams("", forwarder.port());
  params.push_back("Server=" + address);

  auto plain = Connection::Create(params);  // the way through works without TLS
  plain->open();
  EXPECT_TRUE(plain->connected());
  plain->close();

  params.push_back("UseSSL=True");
  auto tls = Connection::Create(params);
  try {
    tls->open();
    FAIL() << "connected unencrypted to " << address;
  } catch (const MariaDBError& e) {
    EXPECT_NE(std::string(e.what()).find("TLS"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(address), std::string::npos) << e.what();
  }
  EXPECT_FALSE(tls->connected());
}

TEST_F(Servers, ReopensWithADatabaseAddedAfterClosing) {
  auto params = test::MariaDBParams("");
  params.push_back("UseSSL=True");
  auto c = Connection::Create(params);
  c->open();
  c->close();
  EXPECT_FALSE(c->connected());
  c->params().push_back(std::string("Database=") + kSchema);
  c->open();
  auto q = c->createQuery("SELECT DATABASE() AS DB");
  q->open();
  EXPECT_EQ(q->fieldByName("DB").asString(), kSchema);
}

TEST_F(Servers, MariaDBPreparedInsertReusedForManyRows) {
  my->execSQL(
      "CREATE TABLE many (ID INT PRIMARY KEY, TXT VARCHAR(50), D DATETIME, F DOUBLE, N INT)");
  auto ins = my->createQuery("INSERT INTO many (ID, TXT, D, F, N) VALUES (:id, :txt, :d, :f, :n)");
  constexpr int kRows = 3000;
  for (int i = 1; i <= kRows; ++i) {
    ins->param("id").setInteger(i);
    if (i % 3 == 0) {
      ins->param("txt").setNull();
    } else {
      ins->param("txt").setText("Zeile " + std::string(static_cast<std::size_t>(i % 40), 'x'));
    }
    ins->param("d").setValue(DateTime{{2023, 1 + i % 12, 1 + i % 28}, {i % 24, i % 60, 0, 0}},
                             FieldType::ftDateTime);
    ins->param("f").setValue(i / 4.0, FieldType::ftFloat);
    ins->param("n").setText(std::to_string(i * 2));  // text into an integer column
    ins->execute();
    ASSERT_EQ(ins->rowsAffected(), 1);
  }
  EXPECT_EQ(Count(*my, "many"), kRows);

  auto q = my->createQuery("SELECT SUM(N) AS S, SUM(F) AS SF FROM many");
  q->open();
  EXPECT_EQ(q->fieldByName("S").asString(), std::to_string(kRows * (kRows + 1)));
  EXPECT_DOUBLE_EQ(std::get<double>(q->fieldByName("SF").value()), kRows * (kRows + 1) / 8.0);
  q->close();

  auto one = my->createQuery("SELECT * FROM many WHERE ID = :id");
  one->param("id").setInteger(1234);
  one->open();
  EXPECT_EQ(one->fieldByName("TXT").asString(), "Zeile " + std::string(1234 % 40, 'x'));
  EXPECT_EQ(one->fieldByName("D").value(),
            Value(DateTime{{2023, 1 + 1234 % 12, 1 + 1234 % 28}, {1234 % 24, 1234 % 60, 0, 0}}));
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
  EXPECT_EQ(Count(*my, "many"), kRows + 1);
}

TEST_F(Servers, FirebirdPreparedInsertReusedForManyRows) {
  fb->execSQL(
      "CREATE TABLE MANY (ID INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(50), "
      "D TIMESTAMP, AMOUNT NUMERIC(15,2), FLAG BOOLEAN)");
  auto ins = fb->createQuery(
      "INSERT INTO MANY (ID, TXT, D, AMOUNT, FLAG) VALUES (:id, :txt, :d, :amount, :flag)");
  constexpr int kRows = 500;
  for (int i = 1; i <= kRows; ++i) {
    ins->param("id").setText(std::to_string(i));
    ins->param("txt").setText(std::string(static_cast<std::size_t>(i % 50), 'y'));
    ins->param("d").setValue(DateTime{{2020, 2, 29}, {12, 0, i % 60, 123400}},
                             FieldType::ftTimeStamp);
    ins->param("amount").setValue(std::string(std::to_string(i) + ".25"), FieldType::ftBCD);
    ins->param("flag").setValue(std::int64_t{i % 2}, FieldType::ftBoolean);
    ins->execute();
  }
  EXPECT_EQ(Count(*fb, "MANY"), kRows);
  auto q = fb->createQuery("SELECT * FROM MANY WHERE ID = :id");
  q->param("id").setInteger(77);
  q->open();
  EXPECT_EQ(q->fieldByName("TXT").asString(), std::string(27, 'y'));
  EXPECT_EQ(q->fieldByName("D").value(), Value(DateTime{{2020, 2, 29}, {12, 0, 17, 123400}}));
  EXPECT_EQ(q->fieldByName("AMOUNT").asString(), "77.25");
  EXPECT_EQ(q->fieldByName("FLAG").asInt64(), 1);

  ins->param("id").setInteger(77);
  try {
    ins->execute();
    FAIL() << "duplicate accepted";
  } catch (const FirebirdError& e) {
    EXPECT_NE(std::string(e.what()).find("PRIMARY or UNIQUE KEY"), std::string::npos) << e.what();
  }
}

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

  auto all = fb->createQuery("SELECT * FROM LOBMIX;");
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
      EXPECT_EQ(all->fieldByName("M").type(), FieldType::ftMemo);
      auto wrapped = fb->createQuery(
          "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION AND "
          "MON$SQL_TEXT CONTAINING 'OCTET_' || 'LENGTH'");
      wrapped->open();
      EXPECT_EQ(wrapped->field(0).asInt64(), 1);
    }
  }
  EXPECT_EQ(rows, sizes.size() + 1);

  auto one = fb->createQuery("SELECT U, B FROM LOBMIX WHERE ID = :id");
  for (const auto& [id, values] : expected) {
    one->param("id").setInteger(id);
    one->open();
    ASSERT_FALSE(one->eof());
    EXPECT_EQ(one->field(0).value(), values[2]) << id;
    EXPECT_EQ(one->field(1).value(), values[0]) << id;
    one->close();
  }
}

TEST_F(Servers, FirebirdResultStaysOpenWhileMariaDBInserts) {
  fb->execSQL("CREATE TABLE SRC (ID INTEGER, NAME VARCHAR(30), CODE CHAR(10))");
  auto fill = fb->createQuery("INSERT INTO SRC (ID, NAME, CODE) VALUES (:id, :name, 'AB')");
  constexpr int kRows = 400;
  for (int i = 1; i <= kRows; ++i) {
    fill->param("id").setInteger(i);
    fill->param("name").setText("Name " + std::to_string(i) + " ä");
    fill->execute();
  }
  fb->execSQL("CREATE TABLE SEEN (ID INTEGER)");
  my->execSQL("CREATE TABLE dst (ID INT, NAME VARCHAR(30), CODE CHAR(10))");

  auto other = Connection::Create(test::FirebirdParams(kFbFile));
  other->open();

  auto src = fb->createQuery("SELECT * FROM SRC");
  auto ins = my->createQuery("INSERT INTO dst (`ID`,`NAME`,`CODE`) VALUES (:id,:name,:code)");
  auto seen = fb->createQuery("INSERT INTO SEEN (ID) VALUES (:id)");
  int rows = 0;
  for (src->open(); !src->eof(); src->next()) {
    for (const char* col : {"ID", "NAME", "CODE"}) {
      const Field& f = src->fieldByName(col);
      std::string name(col);
      for (char& ch : name) ch = static_cast<char>(std::tolower(ch));
      ins->param(name).setValue(f.value(), f.type());
    }
    ins->execute();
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
  EXPECT_EQ(check->fieldByName("NAME").asString(), "Name 400 ä");
  EXPECT_EQ(check->fieldByName("CODE").asString(), "AB");
}

TEST_F(Servers, MariaDBStatementWhileAResultStreamsOnTheSameConnection) {
  my->execSQL("CREATE TABLE stream (ID INT)");
  my->execSQL("INSERT INTO stream SELECT seq FROM seq_1_to_500");  // sequence engine of MariaDB
  for (bool prepared : {false, true}) {
    auto q = my->createQuery(prepared ? "SELECT ID FROM stream WHERE ID > :z ORDER BY ID"
                                      : "SELECT ID FROM stream ORDER BY ID");
    if (prepared) q->param("z").setInteger(0);
    q->open();
    std::int64_t sum = 0;
    int rows = 0;
    for (; !q->eof(); q->next()) {
      sum += q->field(0).asInt64();
      if (++rows == 3) {
        my->execSQL("SET @x = 1");
        EXPECT_EQ(Count(*my, "stream"), 500);
      }
    }
    EXPECT_EQ(rows, 500);
    EXPECT_EQ(sum, 500 * 501 / 2);
  }
}

TEST_F(Servers, EmptyResultStillDescribesItsColumns) {
  for (Connection* c : {fb.get(), my.get()}) {
    c->execSQL("CREATE TABLE EMPTYT (ID INTEGER, TXT VARCHAR(12))");
    auto q = c->createQuery("SELECT * FROM EMPTYT");
    q->open();
    EXPECT_TRUE(q->eof());
    ASSERT_EQ(q->fieldCount(), 2);
    EXPECT_EQ(q->field(1).name(), "TXT");
    EXPECT_EQ(q->field(0).type(), FieldType::ftInteger);
  }
}

// Both drivers: queries with and without parameters, open on a result, outlive the close and
// the end of their connection without touching it again.
TEST_F(Servers, ClosingTheConnectionDetachesItsQueries) {
  struct Case {
    std::vector<std::string> params;
    std::string from;
  };
  const Case cases[] = {{test::FirebirdParams(kFbFile), " FROM RDB$DATABASE"},
                        {test::MariaDBParams(kSchema), " FROM DUAL"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.params.front());
    auto c = Connection::Create(k.params);
    c->open();
    auto q = c->createQuery("SELECT 1 AS X" + k.from);
    auto withParam = c->createQuery("SELECT 2 AS X" + k.from + " WHERE 1 = :n");
    withParam->param("n").setInteger(1);
    q->open();
    withParam->open();
    c->close();
    EXPECT_THROW(q->open(), DatabaseError);
    EXPECT_THROW(withParam->open(), DatabaseError);
    EXPECT_THROW(c->execSQL("SELECT 1" + k.from), DatabaseError);

    c->open();
    auto left = c->createQuery("SELECT 3 AS X" + k.from + " WHERE 1 = :n");
    left->param("n").setInteger(1);
    left->open();
    EXPECT_EQ(left->field(0).asInt64(), 3);
    c.reset();
    EXPECT_TRUE(left->eof());
    EXPECT_THROW(left->open(), DatabaseError);
  }
}

TEST_F(Servers, StatementErrorsKeepTheDriversCodeAndLeaveTheConnectionUsable) {
  struct Case {
    Connection* connection;
    std::string statement;
    long code;
  };
  fb->execSQL("CREATE TABLE UNIQ (ID INTEGER PRIMARY KEY)");
  fb->execSQL("INSERT INTO UNIQ VALUES (1)");
  my->execSQL("CREATE TABLE UNIQ (ID INT PRIMARY KEY)");
  my->execSQL("INSERT INTO UNIQ VALUES (1)");
  const std::vector<Case> cases = {
      {fb.get(), "INSERT INTO UNIQ VALUES (1)", 335544665L},  // isc_unique_key_violation
      {fb.get(), "SELEC 1 FROM RDB$DATABASE", 335544569L},    // isc_dsql_error
      {my.get(), "INSERT INTO UNIQ VALUES (1)", 1062},        // ER_DUP_ENTRY
      {my.get(), "SELEC 1", 1064},                            // ER_PARSE_ERROR
  };
  for (const Case& c : cases) {
    try {
      c.connection->execSQL(c.statement);
      ADD_FAILURE() << "accepted: " << c.statement;
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.code(), c.code) << c.statement << ": " << e.what();
      EXPECT_FALSE(e.connectionLost()) << c.statement;
    }
    EXPECT_EQ(Count(*c.connection, "UNIQ"), 1);
  }
}

// The id of a connection as its server knows it, and the statement that ends it from another.
struct KillCase {
  std::vector<std::string> params;
  std::string idQuery;
  std::string killPrefix;
};

TEST_F(Servers, AConnectionEndedByTheServerIsReportedAsLost) {
  const std::vector<KillCase> cases = {
      {test::FirebirdParams(kFbFile), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE",
       "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "},
      {test::MariaDBParams(kSchema), "SELECT CONNECTION_ID()", "KILL CONNECTION "},
  };
  for (const KillCase& c : cases) {
    auto victim = Connection::Create(c.params);
    victim->open();
    auto id = victim->createQuery(c.idQuery);
    id->open();
    const std::string victimId = id->field(0).asString();
    id->close();
    auto killer = Connection::Create(c.params);
    killer->open();
    killer->execSQL(c.killPrefix + victimId);
    try {
      auto q = victim->createQuery(c.idQuery);
      q->open();
      ADD_FAILURE() << "the ended connection still answers: " << c.idQuery;
    } catch (const DatabaseError& e) {
      EXPECT_TRUE(e.connectionLost()) << e.code() << ": " << e.what();
      EXPECT_NE(e.code(), 0) << e.what();
    }
  }
}

// Each driver through a forwarder whose connection freezes or is cut in the middle of a run.
TEST_F(Servers, AFrozenOrCutConnectionEndsTheCallAsLost) {
  struct Case {
    std::vector<std::string> params;
    int port;
    std::string statement;
    bool freeze;
  };
  const std::vector<Case> cases = {
      {test::FirebirdParams(kFbFile), testservers::kFirebirdPort, "SELECT 1 FROM RDB$DATABASE",
       true},
      {test::FirebirdParams(kFbFile), testservers::kFirebirdPort, "SELECT 1 FROM RDB$DATABASE",
       false},
      {test::MariaDBParams(kSchema), testservers::kMariaDbPort, "SELECT 1", true},
      {test::MariaDBParams(kSchema), testservers::kMariaDbPort, "SELECT 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement + (c.freeze ? " (frozen)" : " (cut)"));
    Forwarder forwarder("127.0.0.1", c.port);
    ASSERT_NE(forwarder.port(), 0);
    auto params = c.params;
    params.push_back("Port=" + std::to_string(forwarder.port()));
    params.push_back("ReadTimeout=2");
    params.push_back("WriteTimeout=2");
    auto conn = Connection::Create(params);
    conn->open();
    auto q = conn->createQuery(c.statement);
    q->open();
    q->close();
    if (c.freeze) {
      forwarder.freeze();
    } else {
      forwarder.cut();
    }
    try {
      q->open();
      ADD_FAILURE() << "answered through a dead connection";
    } catch (const DatabaseError& e) {
      EXPECT_TRUE(e.connectionLost()) << e.code() << ": " << e.what();
    }
    EXPECT_THROW(conn->execSQL(c.statement), DatabaseError);
    q.reset();
    conn.reset();
  }
}

}  // namespace
}  // namespace vyndb
