// Connections against the local servers: refusals, TLS, closing, errors and lost connections.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ServerFixture.h"

namespace vyndb {
namespace {

using test::kFbFile;
using test::kSchema;
using test::Servers;

// Each case builds a fresh connection and expects open() to throw a DatabaseError whose class name
// matches exactly and whose message contains the expected text anywhere. A connection that opens
// only records a failure, so the remaining cases still run; in every case the connection must
// report itself as not connected afterwards.
TEST_F(Servers, RefusedConnectionsRaiseTheDriversText) {
  struct Case {
    std::vector<std::string> params;
    const char* className;
    const char* text;
  };
  // Every Server and Port variant below starts from this wrong password, so a variant that opens
  // at all shows that no password was checked.
  auto badFbPassword = test::FirebirdParams(kFbFile);
  badFbPassword.push_back("Password=wrong");
  auto missingFbFile = test::FirebirdParams("da_test_does_not_exist.fdb");
  auto badMyPassword = test::MariaDBParams("");
  badMyPassword.push_back("Password=wrong");
  // Port 1 is a valid port number with nothing listening, so the refusal comes from the MariaDB
  // client and not from the port check.
  auto closedPort = test::MariaDBParams("", 1);
  auto missingSchema = test::MariaDBParams("da_test_does_not_exist");
  // The Firebird client must never open the file in-process, where no password is checked and
  // the port is ignored: the server is always reached over TCP, or the host is refused.
  auto withWrongFbPassword = [&](std::vector<std::string> more) {
    auto params = badFbPassword;
    params.insert(params.end(), more.begin(), more.end());
    return params;
  };
  // The cases keep only c_str() pointers into this string, so it has to be declared before the
  // case list and live at least as long as it.
  const std::string badHost = "Ungültiger Firebird-Server";
  const std::vector<Case> cases = {
      {badFbPassword, "EFirebirdError", "Your user name and password are not defined"},
      {withWrongFbPassword({"Server="}), "EFirebirdError",
       "Your user name and password are not defined"},
      {withWrongFbPassword({"Server=LOCALHOST"}), "EFirebirdError",
       "Your user name and password are not defined"},
      {withWrongFbPassword({"Server=:"}), "EFirebirdError", badHost.c_str()},
      {withWrongFbPassword({"Server=/"}), "EFirebirdError", badHost.c_str()},
      {withWrongFbPassword({"Server=127.0.0.1/13050"}), "EFirebirdError", badHost.c_str()},
      {withWrongFbPassword({"Server=inet://127.0.0.1"}), "EFirebirdError", badHost.c_str()},
      // The test server listens on IPv4 only: an IPv6 address is tried over the network.
      {withWrongFbPassword({"Server=::1"}), "EFirebirdError", "network request to host \"::1\""},
      {withWrongFbPassword({"Server=[::1]"}), "EFirebirdError", "network request to host \"::1\""},
      {withWrongFbPassword({"Port=1"}), "EFirebirdError", "network request to host \"127.0.0.1\""},
      {withWrongFbPassword({"Port=0"}), "EDatabaseError", "Ungültiger Port '0'"},
      {withWrongFbPassword({"Port=68586"}), "EDatabaseError", "Ungültiger Port '68586'"},
      {test::MariaDBParams("", 0), "EDatabaseError", "Ungültiger Port '0'"},
      {test::MariaDBParams("", 93997), "EDatabaseError", "Ungültiger Port '93997'"},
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

// Returns the Value column (index 1) of the status row, which is empty for an unencrypted session,
// or "?" when the server returns no row.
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
  // The address has port 0 because the struct is zeroed, so the system picks a free port, and
  // getsockname reads it back. If bind or listen fails, no thread is started and port() stays 0,
  // which the tests check before using the forwarder.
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
  // Setting stop_ makes run() and pump() leave their loops within one 100 ms poll or 50 ms sleep.
  // The thread is joined before the listening socket is closed, so it never polls a closed
  // descriptor.
  ~Forwarder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listen_);
  }
  int port() const { return port_; }
  // These flags are atomics read by the forwarding thread and never reset. After cut(), every
  // later connection is closed as soon as it is accepted. While frozen, pump() never returns, so
  // no further connection is accepted.
  void freeze() { frozen_ = true; }
  void cut() { cut_ = true; }

 private:
  // Serves one connection at a time: a second client waits in the listen backlog of 4 until pump()
  // returns for the first.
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
      // If the real server refuses, both sockets are closed at once, and the client sees its
      // connection dropped.
      if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) pump(client, server);
      ::close(server);
      ::close(client);
    }
  }
  // Copies whatever either socket has ready to the other one. It returns on end of file, a read
  // error or a short write, and run() then closes both sockets. POLLHUP and POLLERR count as
  // readiness, so a closed peer is noticed through read() returning 0 or -1.
  void pump(int a, int b) {
    char buf[16384];
    while (!stop_ && !cut_) {
      // Neither socket is read while frozen, so requests stay in the kernel buffers unanswered and
      // the client's own timeout has to end the call.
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

// Returns the first IPv4 interface address that does not start with "127.", or an empty string
// when getifaddrs fails or no such address exists. Entries without an address or of another family
// are skipped.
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

// Through a non-loopback address the client sees a remote server. Unlike the loopback connection
// in the previous test, UseSSL then refuses the second server, which has no TLS, with an error
// naming TLS and the address.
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

  // This is the same parameter list that just opened, so TLS is the only difference.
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

// params() stays writable after close() and is read again by the next open(), so the reopened
// session selects the added schema.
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

// Once the connection is closed, queries made on it, including one with a bound parameter, throw
// on open(), and so does execSQL(). The dual table in each FROM clause suits each server's
// dialect.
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
    // Here left outlives its connection. eof() being true shows that its open result went away
    // with the connection, and reopening it throws.
    c.reset();
    EXPECT_TRUE(left->eof());
    EXPECT_THROW(left->open(), DatabaseError);
  }
}

// The fb and my fixture connections run statements that fail. Each error keeps the server's
// numeric code and is not marked as a lost connection. Count() on the same connection then still
// works and finds the one row.
TEST_F(Servers, StatementErrorsKeepTheDriversCodeAndLeaveTheConnectionUsable) {
  struct Case {
    Connection* connection;
    std::string statement;
    long code;
  };
  // Both servers get the same table and row, so inserting 1 again is a duplicate on each of them.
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

// A row refused while the server sends the result of INSERT ... RETURNING is named with the
// server's code and text, and the statement takes the next row.
TEST_F(Servers, RefusedReturningInsertKeepsTheServersText) {
  my->execSQL("CREATE TABLE RET (ID INT PRIMARY KEY, V VARCHAR(3) NOT NULL)");
  my->execSQL("INSERT INTO RET VALUES (1, 'a')");
  auto insert = my->createQuery("INSERT INTO RET VALUES (:id, :v) RETURNING ID");
  const struct {
    std::int64_t id;
    std::string value;
    long code;
    std::string text;
  } refused[] = {{1, "b", 1062, "Duplicate entry"}, {2, "long", 1406, "Data too long"}};
  for (const auto& c : refused) {
    insert->param("id").setInteger(c.id);
    insert->param("v").setText(c.value);
    try {
      insert->open();
      ADD_FAILURE() << "accepted: " << c.id << ", " << c.value;
    } catch (const DatabaseError& e) {
      EXPECT_EQ(e.code(), c.code) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
      EXPECT_FALSE(e.connectionLost());
    }
  }
  // ID 2 is free because the "long" row was refused, so this insert shows the statement still
  // works after both errors.
  insert->param("id").setInteger(2);
  insert->param("v").setText("b");
  insert->open();
  ASSERT_FALSE(insert->eof());
  EXPECT_EQ(insert->field(0).asInt64(), 2);
  insert->close();
  // The table holds the initial row plus ID 2.
  EXPECT_EQ(Count(*my, "RET"), 2);
}

// The id of a connection as its server knows it, and the statement that ends it from another.
struct KillCase {
  std::vector<std::string> params;
  std::string idQuery;
  // The victim's id is appended to this as text to form the statement.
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
    // The id is read as text so it can be appended directly to killPrefix.
    const std::string victimId = id->field(0).asString();
    id->close();
    auto killer = Connection::Create(c.params);
    killer->open();
    // The connection is ended from a second session, so the victim finds out only on its next
    // call.
    killer->execSQL(c.killPrefix + victimId);
    try {
      auto q = victim->createQuery(c.idQuery);
      q->open();
      ADD_FAILURE() << "the ended connection still answers: " << c.idQuery;
    } catch (const DatabaseError& e) {
      // The loss must be flagged, and the error must still carry a nonzero driver code.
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
    // These timeouts limit how long the frozen case waits for an answer before the call ends.
    params.push_back("ReadTimeout=2");
    params.push_back("WriteTimeout=2");
    auto conn = Connection::Create(params);
    conn->open();
    auto q = conn->createQuery(c.statement);
    // One successful open and close first proves the path through the forwarder works before it is
    // broken.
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
    // After the loss is detected, the connection keeps refusing statements.
    EXPECT_THROW(conn->execSQL(c.statement), DatabaseError);
    // The query goes before its connection, and the connection goes before the forwarder, which
    // was declared first and is destroyed last, joining its thread at the end of each iteration.
    q.reset();
    conn.reset();
  }
}

}  // namespace
}  // namespace vyndb
