// MariaDB driver: the connection, its TLS choice and the commands it runs itself.
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "MariaDBDriver.h"

namespace vyndb {

namespace mariadb {

namespace {

// Error numbers of a connection that broke, was killed or timed out; client-side read and write
// time-outs end as CR_SERVER_LOST.
bool IsConnectionLoss(unsigned code) {
  // Both client-library codes (CR_) and server codes (ER_) are listed, because ErrorOf receives
  // whichever number mysql_errno or mysql_stmt_errno reports.
  switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case CR_ERR_NET_READ:
    case CR_ERR_NET_WRITE:
    case ER_SERVER_SHUTDOWN:
    case ER_ABORTING_CONNECTION:
    case ER_NET_READ_ERROR:
    case ER_NET_READ_INTERRUPTED:
    case ER_NET_ERROR_ON_WRITE:
    case ER_NET_WRITE_INTERRUPTED:
    case ER_NEW_ABORTING_CONNECTION:
    case ER_CONNECTION_KILLED:
      return true;
    default:
      return false;
  }
}

// The third argument marks the error as a lost connection, derived from the number alone.
MariaDBError ErrorOf(const char* message, unsigned code) {
  return MariaDBError(message, static_cast<long>(code), IsConnectionLoss(code));
}

}  // namespace

MariaDBError ErrorOf(MYSQL* m) { return ErrorOf(mysql_error(m), mysql_errno(m)); }
MariaDBError ErrorOf(MYSQL_STMT* stmt) {
  // A row that the server refuses while it sends a statement's result (INSERT ... RETURNING)
  // leaves its error on the connection, not on the statement.
  if (mysql_stmt_errno(stmt) == 0 && stmt->mysql != nullptr && mysql_errno(stmt->mysql) != 0) {
    return ErrorOf(stmt->mysql);
  }
  // When the statement has its own error number, that number and message take precedence over the
  // connection's.
  return ErrorOf(mysql_stmt_error(stmt), mysql_stmt_errno(stmt));
}

namespace {

// Reads the server's greeting on a connection of its own and tells whether the server offers
// TLS (capability CLIENT_SSL). Without an answer it says "offers", and the real connection
// attempt reports what is wrong.
bool ServerOffersTls(const std::string& host, unsigned port) {
  // ai_family stays zero (AF_UNSPEC), so both IPv4 and IPv6 addresses of the host are tried.
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return true;
  bool offers = true;
  for (addrinfo* a = list; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    // The 15-second send and receive limits keep a silent server from blocking the probe.
    timeval timeout{15, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // An address that refuses the connection is skipped; the loop only moves on while no address
    // has accepted.
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      ::close(fd);
      continue;
    }
    unsigned char buf[512];
    std::size_t got = 0;
    while (got < sizeof buf) {
      const ssize_t n = ::recv(fd, buf + got, sizeof buf - got, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      // The first packet's length is the 3-byte little-endian header plus 4, so header bytes 0x4A
      // 0x00 0x00 give 78, and reading stops once 78 bytes, or 512, have arrived.
      const std::size_t packet = 4 + (buf[0] | (buf[1] << 8) | (buf[2] << 16));
      if (got >= 4 && got >= std::min(packet, sizeof buf)) break;
    }
    ::close(fd);
    // Greeting: header (4), protocol 10, server version + NUL, thread id (4), scramble (8),
    // filler (1), lower capability flags (2).
    if (got > 5 && buf[4] == 10) {
      const auto* end = static_cast<unsigned char*>(std::memchr(buf + 5, 0, got - 5));
      if (end) {
        // Offset trace: with version "10.6" at bytes 5 to 8 and its NUL at 9, caps = 9 + 1 + 4 + 8
        // + 1 = 23, so the flags need got of at least 25.
        const std::size_t caps = static_cast<std::size_t>(end - buf) + 1 + 4 + 8 + 1;
        // A greeting too short for the flags leaves offers at true.
        if (caps + 2 <= got) offers = ((buf[caps] | (buf[caps + 1] << 8)) & CLIENT_SSL) != 0;
      }
    }
    // Only the first address that accepted is read, whether or not its greeting could be parsed.
    break;
  }
  ::freeaddrinfo(list);
  return offers;
}

bool IsLoopback(const std::string& host) {
  return host.empty() || host == "127.0.0.1" || host == "::1" || EqualsNoCase(host, "localhost");
}

std::string NoTlsMessage(const std::string& host) {
  return "Der MariaDB-Server " + host +
         " bietet keine verschlüsselte Verbindung (TLS) an; ohne TLS wird nur zu einem Server auf "
         "diesem Rechner verbunden";
}

}  // namespace

// Each call builds a fresh handle; the retry below passes withTls false, so it recurses at most
// once.
OwnedConnection MyConnection::connect(bool withTls) {
  // A Socket parameter names the server's local socket; everything else goes over TCP.
  const std::string socket = param("Socket");
  std::string host = socket.empty() ? param("Server") : "localhost";
  // An empty Server parameter falls back to the IPv4 loopback address.
  if (host.empty()) host = "127.0.0.1";
  const unsigned port = detail::ConnectionPort(*this, 3306);
  OwnedConnection owned(mysql_init(nullptr));
  MYSQL* m = owned.get();
  if (!m) throw MariaDBError("Zu wenig Speicher für die MariaDB-Verbindung");
  std::string charset = param("CharacterSet");
  // An empty or "utf8" CharacterSet becomes utf8mb4, the four-byte form.
  if (charset.empty() || EqualsNoCase(charset, "utf8")) charset = "utf8mb4";
  mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, charset.c_str());
  // Built once and kept for the process's lifetime.
  static const std::string kInitCommand =
      std::string("SET SESSION sql_mode='") + kMariaDBSessionMode + "'";
  mysql_optionsv(m, MYSQL_INIT_COMMAND, kInitCommand.c_str());
  const unsigned protocol = socket.empty() ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
  mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
  // LOAD DATA LOCAL is enabled, and its data is served from stream_.
  const unsigned localData = 1;
  mysql_optionsv(m, MYSQL_OPT_LOCAL_INFILE, &localData);
  ServeLocalDataFrom(m, &stream_);
  if (!socket.empty()) withTls = false;  // the socket never leaves the machine
  const detail::Timeouts timeouts = detail::ConnectionTimeouts(*this);
  mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeouts.login);
  mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &timeouts.read);
  mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &timeouts.write);
  if (withTls) {
    // TLS is enforced, but the server certificate is not verified.
    const my_bool no = 0, yes = 1;
    mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &no);
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &yes);
  }
  // Remote hosts are probed first, so a server without TLS gets a clear message; loopback hosts
  // skip the probe.
  if (withTls && !IsLoopback(host) && !ServerOffersTls(host, port)) {
    throw MariaDBError(NoTlsMessage(host));
  }
  const std::string user = param("User_Name"), password = param("Password"), db = param("Database");
  if (!mysql_real_connect(m, host.c_str(), user.c_str(), password.c_str(),
                          db.empty() ? nullptr : db.c_str(), port,
                          socket.empty() ? nullptr : socket.c_str(), CLIENT_MULTI_RESULTS)) {
    // The message and error are taken before owned.reset frees the handle they come from.
    const bool serverWithoutTls = withTls && mysql_errno(m) == CR_SSL_CONNECTION_ERROR &&
                                  (m->server_capabilities & CLIENT_SSL) == 0;
    const std::string message = mysql_error(m);
    const MariaDBError error = ErrorOf(m);
    owned.reset();
    if (serverWithoutTls) {
      // Only a loopback server lacking CLIENT_SSL gets a second, unencrypted attempt.
      if (IsLoopback(host)) return connect(false);
      throw MariaDBError("Der MariaDB-Server " + host +
                         " bietet keine verschlüsselte Verbindung (TLS) an; unverschlüsselt wird "
                         "nur zu einem Server auf diesem Rechner verbunden (" +
                         message + ")");
    }
    throw error;
  }
  // A remote connection that ended up without a cipher is refused even though the login succeeded.
  if (withTls && !IsLoopback(host) && !mysql_get_ssl_cipher(m)) {
    throw MariaDBError(NoTlsMessage(host));
  }
  return owned;
}

void MyConnection::open() {
  if (mysql_) return;
  // Only "True" in any letter case turns TLS on.
  const bool tls = EqualsNoCase(param("UseSSL"), "True");
  OwnedConnection m = connect(tls);
  if (mysql_autocommit(m.get(), 1)) throw ErrorOf(m.get());
  // mysql_ is set only after autocommit succeeds, so a failure leaves the connection closed and
  // open can be tried again.
  mysql_ = std::move(m);
}

void MyConnection::close() {
  // Queries are detached while the handle still lives, so their release can still free what they
  // hold on the server.
  queries_.detachAll();
  streaming_ = nullptr;
  mysql_.reset();
}

void MyConnection::forget(detail::DriverQuery<MyConnection>* q) {
  queries_.forget(q);
  if (streaming_ == q) streaming_ = nullptr;
}

void MyConnection::claim(MyQuery* q) {
  handle();
  // Another query's unread streaming result is buffered in full first; execSQL passes nullptr, so
  // any streaming query gets buffered.
  if (streaming_ && streaming_ != q) streaming_->bufferRest();
}

void MyConnection::drainResults() {
  for (;;) {
    // mysql_next_result returns a positive value on error, -1 when no result is left, and 0 when
    // another result follows.
    const int rc = mysql_next_result(mysql_.get());
    if (rc > 0) fail();
    if (rc < 0) return;
    // The result is freed at the end of each pass, which reads it to its end.
    const OwnedResult further(mysql_use_result(mysql_.get()));  // freed here, read to its end
  }
}

void MyConnection::discardResult() {
  {
    const OwnedResult result(mysql_use_result(mysql_.get()));
    // A missing result set while the statement has columns means fetching it failed.
    if (!result && mysql_field_count(mysql_.get()) != 0) fail();
  }
  drainResults();
}

void MyConnection::execSQL(const std::string& sql) {
  claim(nullptr);
  if (mysql_real_query(mysql_.get(), sql.data(), sql.size())) fail();
  discardResult();
}

std::unique_ptr<Query> MyConnection::createQuery(const std::string& sql) {
  handle();
  auto q = std::make_unique<MyQuery>(this, sql);
  // Registering the query lets close detach it later.
  queries_.add(q.get());
  return q;
}

}  // namespace mariadb

std::unique_ptr<Connection> CreateMariaDBConnection(std::vector<std::string> params) {
  return std::make_unique<mariadb::MyConnection>(std::move(params));
}

}  // namespace vyndb
