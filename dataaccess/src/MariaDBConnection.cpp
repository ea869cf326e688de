// MariaDB driver over Connector/C.
//
// Statements without parameters go over the text protocol; their results are streamed
// (mysql_use_result). Statements with parameters are server-side prepared statements, prepared
// at their first run and executed again with new values; their results are streamed as well
// (mysql_stmt_fetch without mysql_stmt_store_result). While a result streams, the server
// accepts no other command on the connection: when another statement is started on the same
// connection, the rest of the open result is read into memory first, so both can go on.
//
// Character set: "CharacterSet=utf8" is sent as utf8mb4, because utf8 means the three-byte
// utf8mb3 on MariaDB and would lose every character outside the Basic Multilingual Plane.
//
// TLS: "UseSSL=True" requests an encrypted connection without verifying the server's
// certificate (no certificate authority is configured). A server on the local machine
// (127.0.0.1, ::1, localhost) that offers no TLS is used unencrypted; any other host that offers
// no TLS is refused. Without UseSSL no TLS option is set.
// clang-format off
#include <mysql.h>
// these two need mysql.h first
#include <errmsg.h>
#include <mariadb_ctype.h>
#include <mysqld_error.h>
// clang-format on

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>

#include "Internal.h"
#include "vyndb/Connection.h"

namespace vyndb {

namespace {

class MyQuery;

// Error numbers of a connection that broke, was killed or timed out; client-side read and write
// time-outs end as CR_SERVER_LOST.
bool IsConnectionLoss(unsigned code) {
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

MariaDBError ErrorOf(const char* message, unsigned code) {
  return MariaDBError(message, static_cast<long>(code), IsConnectionLoss(code));
}
MariaDBError ErrorOf(MYSQL* m) { return ErrorOf(mysql_error(m), mysql_errno(m)); }
MariaDBError ErrorOf(MYSQL_STMT* stmt) {
  return ErrorOf(mysql_stmt_error(stmt), mysql_stmt_errno(stmt));
}

class MyConnection final : public Connection {
 public:
  explicit MyConnection(std::vector<std::string> params) : Connection(std::move(params)) {}
  ~MyConnection() override { close(); }

  void open() override;
  void close() override;
  bool connected() const override { return mysql_ != nullptr; }
  void execSQL(const std::string& sql) override;
  std::unique_ptr<Query> createQuery(const std::string& sql) override;

  MYSQL* handle() {
    if (!mysql_) throw DatabaseError("Keine Verbindung zur MariaDB-Datenbank");
    return mysql_;
  }
  [[noreturn]] void fail() { throw ErrorOf(mysql_); }
  // Makes the connection free for a command of q (nullptr: of the connection itself).
  void claim(MyQuery* q);
  void setStreaming(MyQuery* q) { streaming_ = q; }
  MyQuery* streaming() const { return streaming_; }
  void forget(MyQuery* q) {
    queries_.forget(q);
    if (streaming_ == q) streaming_ = nullptr;
  }
  // Reads and frees the further results of a multi-result statement.
  void drainResults();

 private:
  MYSQL* connect(bool withTls);

  MYSQL* mysql_ = nullptr;
  detail::QueryRegistry<MyQuery> queries_;
  MyQuery* streaming_ = nullptr;
};

struct Column {
  enum_field_types type = MYSQL_TYPE_NULL;
  bool isUnsigned = false;
  bool binary = false;
};

struct InSlot {
  enum_field_types type = MYSQL_TYPE_NULL;
  std::string buf;
  long long i = 0;
  double d = 0;
  MYSQL_TIME t{};
  unsigned long length = 0;
  my_bool isNull = 1;
};

struct OutSlot {
  std::vector<char> buf;
  std::string big;
  long long i = 0;
  double d = 0;
  float f = 0;
  MYSQL_TIME t{};
  unsigned long length = 0;
  my_bool isNull = 0;
  my_bool error = 0;
};

bool IsInteger(enum_field_types t) {
  return t == MYSQL_TYPE_TINY || t == MYSQL_TYPE_SHORT || t == MYSQL_TYPE_INT24 ||
         t == MYSQL_TYPE_LONG || t == MYSQL_TYPE_LONGLONG || t == MYSQL_TYPE_YEAR;
}
bool IsDateLike(enum_field_types t) {
  return t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_NEWDATE || t == MYSQL_TYPE_TIME ||
         t == MYSQL_TYPE_DATETIME || t == MYSQL_TYPE_TIMESTAMP;
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// "YYYY-MM-DD"
Date ParseDate(std::string_view s) {
  Date d;
  if (s.size() >= 10) {
    ParseNumber(s.substr(0, 4), d.year);
    ParseNumber(s.substr(5, 2), d.month);
    ParseNumber(s.substr(8, 2), d.day);
  }
  return d;
}

// "[-]HHH:MM:SS[.ffffff]"
Time ParseTime(std::string_view s) {
  Time t;
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  const auto c1 = s.find(':');
  if (c1 == std::string_view::npos) return t;
  ParseNumber(s.substr(0, c1), t.hour);
  if (s.size() >= c1 + 6) {
    ParseNumber(s.substr(c1 + 1, 2), t.minute);
    ParseNumber(s.substr(c1 + 4, 2), t.second);
    if (s.size() > c1 + 7 && s[c1 + 6] == '.') {
      std::string frac(s.substr(c1 + 7, 6));
      frac.resize(6, '0');
      ParseNumber(std::string_view(frac), t.microsecond);
    }
  }
  if (negative) t.hour = -t.hour;
  return t;
}

std::int64_t BitsToInt(std::string_view bytes) {
  std::uint64_t v = 0;
  for (const char c : bytes) v = (v << 8) | static_cast<unsigned char>(c);
  return static_cast<std::int64_t>(v);
}

// A column value from its text form (text protocol) or from a string buffer (prepared).
Value FromText(const Column& c, const char* p, unsigned long len) {
  const std::string_view s(p, len);
  if (IsInteger(c.type)) {
    std::int64_t n = 0;
    if (ParseNumber(s, n)) return n;
    return std::string(s);  // an unsigned BIGINT beyond the signed range keeps its digits
  }
  switch (c.type) {
    case MYSQL_TYPE_FLOAT: {
      float f = 0;
      ParseNumber(s, f);
      return detail::FloatToDouble(f);
    }
    case MYSQL_TYPE_DOUBLE: {
      double d = 0;
      ParseNumber(s, d);
      return d;
    }
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      return ParseDate(s);
    case MYSQL_TYPE_TIME:
      return ParseTime(s);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
      return DateTime{ParseDate(s), s.size() > 11 ? ParseTime(s.substr(11)) : Time{}};
    case MYSQL_TYPE_BIT:
      return BitsToInt(s);
    default:
      if (c.binary) return Binary{std::string(s)};
      return std::string(s);
  }
}

Value FromTime(const Column& c, const MYSQL_TIME& t) {
  const Date d{static_cast<int>(t.year), static_cast<int>(t.month), static_cast<int>(t.day)};
  const int hour = static_cast<int>(t.hour) * (t.neg ? -1 : 1);
  const Time tm{hour, static_cast<int>(t.minute), static_cast<int>(t.second),
                static_cast<int>(t.second_part)};
  switch (c.type) {
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
      return d;
    case MYSQL_TYPE_TIME:
      return tm;
    default:
      return DateTime{d, tm};
  }
}

void ToMysqlTime(const Date& d, MYSQL_TIME& t) {
  t.year = static_cast<unsigned>(d.year);
  t.month = static_cast<unsigned>(d.month);
  t.day = static_cast<unsigned>(d.day);
}
void ToMysqlTime(const Time& tm, MYSQL_TIME& t) {
  t.neg = tm.hour < 0;
  t.hour = static_cast<unsigned>(tm.hour < 0 ? -tm.hour : tm.hour);
  t.minute = static_cast<unsigned>(tm.minute);
  t.second = static_cast<unsigned>(tm.second);
  t.second_part = static_cast<unsigned long>(tm.microsecond);
}

class MyQuery final : public detail::DriverQuery<MyConnection> {
 public:
  MyQuery(MyConnection* conn, const std::string& sql) : DriverQuery(conn) {
    parsed_ = detail::ParseSql(sql, detail::SqlDialect::MariaDB);
    for (const auto& name : parsed_.names) params_.emplace_back(name);
    prepared_ = !parsed_.names.empty();
  }
  ~MyQuery() override {
    if (conn_) {
      release();
      conn_->forget(this);
    }
  }

  void open() override;
  void next() override;
  void close() override;
  void execute() override;

  // Reads the rest of the streaming result into memory, so the connection is free again.
  void bufferRest();
  void release() noexcept override;

 private:
  [[noreturn]] void failStmt() { throw ErrorOf(stmt_); }
  MYSQL* run();
  void prepare();
  void bindParams();
  void describe(MYSQL_RES* meta);
  void bindResult();
  bool readRow(std::vector<Value>& row);
  void fetch();
  void endStream() noexcept;

  detail::ParsedSql parsed_;
  bool prepared_ = false;
  MYSQL_STMT* stmt_ = nullptr;
  MYSQL_RES* res_ = nullptr;
  std::vector<Column> cols_;
  std::vector<InSlot> inSlots_;
  std::vector<MYSQL_BIND> inBinds_;
  bool inBound_ = false;
  std::vector<OutSlot> outSlots_;
  std::vector<MYSQL_BIND> outBinds_;
  std::vector<Value> row_;
  std::deque<std::vector<Value>> buffered_;
  bool streaming_ = false;
};

// ---------------------------------------------------------------------------------------------

// Reads the server's greeting on a connection of its own and tells whether the server offers
// TLS (capability CLIENT_SSL). Without an answer it says "offers", and the real connection
// attempt reports what is wrong.
bool ServerOffersTls(const std::string& host, unsigned port) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return true;
  bool offers = true;
  for (addrinfo* a = list; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    timeval timeout{15, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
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
      const std::size_t packet = 4 + (buf[0] | (buf[1] << 8) | (buf[2] << 16));
      if (got >= 4 && got >= std::min(packet, sizeof buf)) break;
    }
    ::close(fd);
    // Greeting: header (4), protocol 10, server version + NUL, thread id (4), scramble (8),
    // filler (1), lower capability flags (2).
    if (got > 5 && buf[4] == 10) {
      const auto* end = static_cast<unsigned char*>(std::memchr(buf + 5, 0, got - 5));
      if (end) {
        const std::size_t caps = static_cast<std::size_t>(end - buf) + 1 + 4 + 8 + 1;
        if (caps + 2 <= got) offers = ((buf[caps] | (buf[caps + 1] << 8)) & CLIENT_SSL) != 0;
      }
    }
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

MYSQL* MyConnection::connect(bool withTls) {
  MYSQL* m = mysql_init(nullptr);
  if (!m) throw MariaDBError("Zu wenig Speicher für die MariaDB-Verbindung");
  std::string charset = param("CharacterSet");
  if (charset.empty() || EqualsNoCase(charset, "utf8")) charset = "utf8mb4";
  mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, charset.c_str());
  const unsigned protocol = MYSQL_PROTOCOL_TCP;
  mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
  const detail::Timeouts timeouts = detail::ConnectionTimeouts(*this);
  mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeouts.login);
  mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &timeouts.read);
  mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &timeouts.write);
  if (withTls) {
    const my_bool no = 0, yes = 1;
    mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &no);
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &yes);
  }
  std::string host = param("Server");
  if (host.empty()) host = "127.0.0.1";
  const std::string portText = param("Port");
  unsigned port = 3306;
  if (!portText.empty() && !ParseNumber(std::string_view(portText), port)) {
    mysql_close(m);
    throw DatabaseError("Ungültiger Port '" + portText + "'");
  }
  if (withTls && !IsLoopback(host) && !ServerOffersTls(host, port)) {
    mysql_close(m);
    throw MariaDBError(NoTlsMessage(host));
  }
  const std::string user = param("User_Name"), password = param("Password"), db = param("Database");
  if (!mysql_real_connect(m, host.c_str(), user.c_str(), password.c_str(),
                          db.empty() ? nullptr : db.c_str(), port, nullptr, CLIENT_MULTI_RESULTS)) {
    const bool serverWithoutTls = withTls && mysql_errno(m) == CR_SSL_CONNECTION_ERROR &&
                                  (m->server_capabilities & CLIENT_SSL) == 0;
    const std::string message = mysql_error(m);
    const MariaDBError error = ErrorOf(m);
    mysql_close(m);
    if (serverWithoutTls) {
      if (IsLoopback(host)) return connect(false);
      throw MariaDBError("Der MariaDB-Server " + host +
                         " bietet keine verschlüsselte Verbindung (TLS) an; unverschlüsselt wird "
                         "nur zu einem Server auf diesem Rechner verbunden (" +
                         message + ")");
    }
    throw error;
  }
  if (withTls && !IsLoopback(host) && !mysql_get_ssl_cipher(m)) {
    mysql_close(m);
    throw MariaDBError(NoTlsMessage(host));
  }
  return m;
}

void MyConnection::open() {
  if (mysql_) return;
  const bool tls = EqualsNoCase(param("UseSSL"), "True");
  mysql_ = connect(tls);
  if (mysql_autocommit(mysql_, 1)) {
    const MariaDBError error = ErrorOf(mysql_);
    mysql_close(mysql_);
    mysql_ = nullptr;
    throw error;
  }
}

void MyConnection::close() {
  queries_.detachAll();
  streaming_ = nullptr;
  if (mysql_) mysql_close(mysql_);
  mysql_ = nullptr;
}

void MyConnection::claim(MyQuery* q) {
  handle();
  if (streaming_ && streaming_ != q) streaming_->bufferRest();
}

void MyConnection::drainResults() {
  for (;;) {
    const int rc = mysql_next_result(mysql_);
    if (rc > 0) fail();
    if (rc < 0) return;
    if (MYSQL_RES* r = mysql_use_result(mysql_)) mysql_free_result(r);
  }
}

void MyConnection::execSQL(const std::string& sql) {
  claim(nullptr);
  if (mysql_real_query(mysql_, sql.data(), sql.size())) fail();
  if (MYSQL_RES* r = mysql_use_result(mysql_)) {
    mysql_free_result(r);
  } else if (mysql_field_count(mysql_) != 0) {
    fail();
  }
  drainResults();
}

std::unique_ptr<Query> MyConnection::createQuery(const std::string& sql) {
  handle();
  auto q = std::make_unique<MyQuery>(this, sql);
  queries_.add(q.get());
  return q;
}

// ---------------------------------------------------------------------------------------------

void MyQuery::release() noexcept {
  endStream();
  buffered_.clear();
  if (stmt_) mysql_stmt_close(stmt_);
  stmt_ = nullptr;
  inBound_ = false;
  eof_ = true;
}

void MyQuery::endStream() noexcept {
  if (streaming_) {
    if (prepared_) {
      if (stmt_ && mysql_stmt_free_result(stmt_)) mysql_stmt_reset(stmt_);
    } else if (res_) {
      mysql_free_result(res_);  // reads what is left of the result
      res_ = nullptr;
      try {
        conn_->drainResults();
      } catch (...) {
      }
    }
    streaming_ = false;
    if (conn_ && conn_->streaming() == this) conn_->setStreaming(nullptr);
  }
  if (res_) mysql_free_result(res_);
  res_ = nullptr;
}

void MyQuery::prepare() {
  if (stmt_) return;
  MYSQL* m = conn().handle();
  stmt_ = mysql_stmt_init(m);
  if (!stmt_) conn_->fail();
  if (mysql_stmt_prepare(stmt_, parsed_.sql.data(), parsed_.sql.size())) {
    const MariaDBError error = ErrorOf(stmt_);
    mysql_stmt_close(stmt_);
    stmt_ = nullptr;
    throw error;
  }
  if (mysql_stmt_param_count(stmt_) != parsed_.placeholders.size()) {
    throw DatabaseError("Die Anzahl der Parameter (" + std::to_string(parsed_.placeholders.size()) +
                        ") passt nicht zur Anweisung (" +
                        std::to_string(mysql_stmt_param_count(stmt_)) + ")");
  }
  inSlots_.assign(params_.size(), InSlot{});
  inBinds_.assign(parsed_.placeholders.size(), MYSQL_BIND{});
  inBound_ = false;
}

void MyQuery::bindParams() {
  for (std::size_t j = 0; j < params_.size(); ++j) {
    const Param& p = params_[j];
    InSlot& s = inSlots_[j];
    const Value& v = p.value();
    s.isNull = IsNull(v) ? 1 : 0;
    if (IsNull(v)) {
      if (s.type == MYSQL_TYPE_NULL) s.type = MYSQL_TYPE_STRING;
    } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
      s.type = MYSQL_TYPE_LONGLONG;
      s.i = *n;
    } else if (const auto* d = std::get_if<double>(&v)) {
      s.type = MYSQL_TYPE_DOUBLE;
      s.d = *d;
    } else if (const auto* text = std::get_if<std::string>(&v)) {
      // Text goes as text whatever the column is; the server converts it. A value of the
      // binary large-object category goes as bytes.
      s.type = p.type() == FieldType::ftBlob ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
      s.buf.assign(*text);
      s.length = static_cast<unsigned long>(s.buf.size());
    } else if (const auto* bin = std::get_if<Binary>(&v)) {
      s.type = MYSQL_TYPE_BLOB;
      s.buf.assign(bin->bytes);
      s.length = static_cast<unsigned long>(s.buf.size());
    } else if (const auto* date = std::get_if<Date>(&v)) {
      s.type = MYSQL_TYPE_DATE;
      s.t = MYSQL_TIME{};
      ToMysqlTime(*date, s.t);
      s.t.time_type = MYSQL_TIMESTAMP_DATE;
    } else if (const auto* time = std::get_if<Time>(&v)) {
      s.type = MYSQL_TYPE_TIME;
      s.t = MYSQL_TIME{};
      ToMysqlTime(*time, s.t);
      s.t.time_type = MYSQL_TIMESTAMP_TIME;
    } else if (const auto* dt = std::get_if<DateTime>(&v)) {
      s.type = MYSQL_TYPE_DATETIME;
      s.t = MYSQL_TIME{};
      ToMysqlTime(dt->date, s.t);
      ToMysqlTime(dt->time, s.t);
      s.t.time_type = MYSQL_TIMESTAMP_DATETIME;
    }
  }
  // The bind array points into the slots; it is handed to the client library again only when
  // a type or a buffer address changed since the last run.
  bool changed = !inBound_;
  for (std::size_t k = 0; k < parsed_.placeholders.size(); ++k) {
    InSlot& s = inSlots_[static_cast<std::size_t>(parsed_.placeholders[k])];
    void* buffer = nullptr;
    switch (s.type) {
      case MYSQL_TYPE_LONGLONG:
        buffer = &s.i;
        break;
      case MYSQL_TYPE_DOUBLE:
        buffer = &s.d;
        break;
      case MYSQL_TYPE_DATE:
      case MYSQL_TYPE_TIME:
      case MYSQL_TYPE_DATETIME:
        buffer = &s.t;
        break;
      default:
        buffer = s.buf.data();
        break;
    }
    MYSQL_BIND& b = inBinds_[k];
    if (b.buffer_type != s.type || b.buffer != buffer) {
      changed = true;
      b = MYSQL_BIND{};
      b.buffer_type = s.type;
      b.buffer = buffer;
      b.length = &s.length;
      b.is_null = &s.isNull;
    }
    b.buffer_length = s.length;
  }
  if (changed) {
    if (mysql_stmt_bind_param(stmt_, inBinds_.data())) failStmt();
    inBound_ = true;
  }
}

void MyQuery::describe(MYSQL_RES* meta) {
  const unsigned count = mysql_num_fields(meta);
  const MYSQL_FIELD* fs = mysql_fetch_fields(meta);
  fields_.clear();
  fields_.reserve(count);
  cols_.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    const MYSQL_FIELD& f = fs[i];
    const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(f.charsetnr);
    const unsigned mbmaxlen = cs ? cs->char_maxlen : 1;
    const auto kind = detail::MariaDBColumnType(f.type, f.flags, f.length, f.charsetnr, mbmaxlen);
    cols_[i] = {f.type, (f.flags & UNSIGNED_FLAG) != 0, f.charsetnr == 63};
    fields_.emplace_back(std::string(f.name, f.name_length), kind.type, kind.dataSize);
  }
  row_.resize(count);
}

void MyQuery::bindResult() {
  const std::size_t count = cols_.size();
  outSlots_.resize(count);
  outBinds_.assign(count, MYSQL_BIND{});
  for (std::size_t i = 0; i < count; ++i) {
    const Column& c = cols_[i];
    OutSlot& s = outSlots_[i];
    MYSQL_BIND& b = outBinds_[i];
    if (IsInteger(c.type)) {
      b.buffer_type = MYSQL_TYPE_LONGLONG;
      b.buffer = &s.i;
      b.is_unsigned = c.isUnsigned;
    } else if (c.type == MYSQL_TYPE_FLOAT) {
      b.buffer_type = MYSQL_TYPE_FLOAT;
      b.buffer = &s.f;
    } else if (c.type == MYSQL_TYPE_DOUBLE) {
      b.buffer_type = MYSQL_TYPE_DOUBLE;
      b.buffer = &s.d;
    } else if (IsDateLike(c.type)) {
      b.buffer_type = c.type == MYSQL_TYPE_NEWDATE ? MYSQL_TYPE_DATE : c.type;
      b.buffer = &s.t;
    } else {
      // Text, decimals and bytes land in a reused buffer; longer values are fetched whole
      // after the row (mysql_stmt_fetch_column).
      if (s.buf.size() < 1024) s.buf.resize(1024);
      b.buffer_type = c.binary || c.type == MYSQL_TYPE_BIT ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
      b.buffer = s.buf.data();
      b.buffer_length = static_cast<unsigned long>(s.buf.size());
    }
    b.length = &s.length;
    b.is_null = &s.isNull;
    b.error = &s.error;
  }
  if (mysql_stmt_bind_result(stmt_, outBinds_.data())) failStmt();
}

bool MyQuery::readRow(std::vector<Value>& row) {
  row.resize(cols_.size());
  if (!prepared_) {
    MYSQL_ROW r = mysql_fetch_row(res_);
    if (!r) {
      if (mysql_errno(conn_->handle())) conn_->fail();
      return false;
    }
    const unsigned long* lengths = mysql_fetch_lengths(res_);
    for (std::size_t i = 0; i < cols_.size(); ++i) {
      if (!r[i]) {
        row[i] = std::monostate{};
      } else {
        row[i] = FromText(cols_[i], r[i], lengths[i]);
      }
    }
    return true;
  }
  const int rc = mysql_stmt_fetch(stmt_);
  if (rc == MYSQL_NO_DATA) return false;
  if (rc == 1) failStmt();
  for (std::size_t i = 0; i < cols_.size(); ++i) {
    const Column& c = cols_[i];
    OutSlot& s = outSlots_[i];
    if (s.isNull) {
      row[i] = std::monostate{};
    } else if (IsInteger(c.type)) {
      if (c.isUnsigned && s.i < 0) {
        row[i] = std::to_string(static_cast<unsigned long long>(s.i));
      } else {
        row[i] = static_cast<std::int64_t>(s.i);
      }
    } else if (c.type == MYSQL_TYPE_FLOAT) {
      row[i] = detail::FloatToDouble(s.f);
    } else if (c.type == MYSQL_TYPE_DOUBLE) {
      row[i] = s.d;
    } else if (IsDateLike(c.type)) {
      row[i] = FromTime(c, s.t);
    } else if (s.length > s.buf.size()) {
      s.big.resize(s.length);
      MYSQL_BIND b{};
      unsigned long got = 0;
      b.buffer_type = outBinds_[i].buffer_type;
      b.buffer = s.big.data();
      b.buffer_length = s.length;
      b.length = &got;
      if (mysql_stmt_fetch_column(stmt_, &b, static_cast<unsigned>(i), 0)) failStmt();
      row[i] = FromText(c, s.big.data(), s.length);
    } else {
      row[i] = FromText(c, s.buf.data(), s.length);
    }
  }
  return true;
}

void MyQuery::fetch() {
  if (!buffered_.empty()) {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      fields_[i].setValue(std::move(buffered_.front()[i]));
    buffered_.pop_front();
    eof_ = false;
    return;
  }
  if (!streaming_) {
    eof_ = true;
    return;
  }
  try {
    if (!readRow(row_)) {
      endStream();
      eof_ = true;
      return;
    }
  } catch (...) {
    endStream();
    eof_ = true;
    throw;
  }
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].setValue(std::move(row_[i]));
  eof_ = false;
}

void MyQuery::bufferRest() {
  while (streaming_) {
    std::vector<Value> row;
    if (!readRow(row)) {
      endStream();
      break;
    }
    buffered_.push_back(std::move(row));
  }
}

// Ends the last run, takes the connection for this query and sends the statement: over the
// text protocol without parameters, else as prepared statement with the current values.
MYSQL* MyQuery::run() {
  close();
  MyConnection& c = conn();
  c.claim(this);
  MYSQL* m = c.handle();
  if (!prepared_) {
    if (mysql_real_query(m, parsed_.sql.data(), parsed_.sql.size())) c.fail();
  } else {
    prepare();
    bindParams();
    if (mysql_stmt_execute(stmt_)) failStmt();
  }
  return m;
}

void MyQuery::open() {
  MYSQL* m = run();
  MyConnection& c = conn();
  if (!prepared_) {
    res_ = mysql_use_result(m);
    if (!res_) {
      if (mysql_field_count(m) != 0) c.fail();
      affected_ = static_cast<std::int64_t>(mysql_affected_rows(m));
      fields_.clear();
      c.drainResults();
      eof_ = true;
      return;
    }
    describe(res_);
  } else {
    res_ = mysql_stmt_result_metadata(stmt_);
    if (!res_) {
      affected_ = static_cast<std::int64_t>(mysql_stmt_affected_rows(stmt_));
      fields_.clear();
      eof_ = true;
      return;
    }
    describe(res_);
    bindResult();
  }
  streaming_ = true;
  c.setStreaming(this);
  fetch();
}

void MyQuery::next() {
  if (eof_) return;
  fetch();
}

void MyQuery::close() {
  buffered_.clear();
  if (conn_) endStream();
  eof_ = true;
}

void MyQuery::execute() {
  MYSQL* m = run();
  MyConnection& c = conn();
  if (!prepared_) {
    affected_ = static_cast<std::int64_t>(mysql_affected_rows(m));
    if (MYSQL_RES* r = mysql_use_result(m)) {
      mysql_free_result(r);
    } else if (mysql_field_count(m) != 0) {
      c.fail();
    }
    c.drainResults();
    return;
  }
  affected_ = static_cast<std::int64_t>(mysql_stmt_affected_rows(stmt_));
  if (mysql_stmt_field_count(stmt_) != 0 && mysql_stmt_free_result(stmt_)) failStmt();
}

}  // namespace

std::unique_ptr<Connection> CreateMariaDBConnection(std::vector<std::string> params) {
  return std::make_unique<MyConnection>(std::move(params));
}

}  // namespace vyndb
