// MariaDB driver over Connector/C: what its units share. Not part of the public interface.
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
#pragma once

// clang-format off
#include <mysql.h>
// these two need mysql.h first
#include <errmsg.h>
#include <mariadb_ctype.h>
#include <mysqld_error.h>
// clang-format on

#include <charconv>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Internal.h"
#include "vyndb/Connection.h"
#include "vyndb/LocalLoad.h"

namespace vyndb::mariadb {

class MyQuery;

// Owners of the client library's handles: each is given back exactly once, with the call the
// library names for it, however its owner ends. Freeing a streaming result reads its rest.
struct CloseConnection {
  void operator()(MYSQL* m) const { mysql_close(m); }
};
struct CloseStatement {
  void operator()(MYSQL_STMT* stmt) const { mysql_stmt_close(stmt); }
};
struct FreeResult {
  void operator()(MYSQL_RES* res) const { mysql_free_result(res); }
};
using OwnedConnection = std::unique_ptr<MYSQL, CloseConnection>;
using OwnedStatement = std::unique_ptr<MYSQL_STMT, CloseStatement>;
using OwnedResult = std::unique_ptr<MYSQL_RES, FreeResult>;

MariaDBError ErrorOf(MYSQL* m);
MariaDBError ErrorOf(MYSQL_STMT* stmt);

// The text that the connection hands the server for LOAD DATA LOCAL INFILE while a load runs.
struct LocalStream {
  std::string_view text;
  std::size_t sent = 0;
  bool active = false;
};

// Makes m hand the server the stream alone for every request of local data, whatever file it
// names, and refuse a request while no load runs; before the connection is made, so that no
// answer of the server, not even to the session's first command, can reach a file.
void ServeLocalDataFrom(MYSQL* m, LocalStream* stream);

class MyConnection final : public Connection {
 public:
  explicit MyConnection(std::vector<std::string> params) : Connection(std::move(params)) {}
  ~MyConnection() override { close(); }

  void open() override;
  void close() override;
  bool connected() const override { return mysql_ != nullptr; }
  void execSQL(const std::string& sql) override;
  std::unique_ptr<Query> createQuery(const std::string& sql) override;
  // Runs statement, a LOAD DATA LOCAL INFILE of rows rows, with text as the local data.
  LoadResult loadLocal(const std::string& statement, std::string_view text, std::size_t rows);

  MYSQL* handle() {
    if (!mysql_) throw DatabaseError("Keine Verbindung zur MariaDB-Datenbank");
    return mysql_.get();
  }
  [[noreturn]] void fail() { throw ErrorOf(mysql_.get()); }
  // Makes the connection free for a command of q (nullptr: of the connection itself).
  void claim(MyQuery* q);
  void setStreaming(MyQuery* q) { streaming_ = q; }
  MyQuery* streaming() const { return streaming_; }
  void forget(detail::DriverQuery<MyConnection>* q);
  // Reads and frees the further results of a multi-result statement.
  void drainResults();
  // Reads and frees the result of the text statement just sent and its further results.
  void discardResult();

 private:
  OwnedConnection connect(bool withTls);
  std::string firstWarning();

  OwnedConnection mysql_;
  LocalStream stream_;
  detail::QueryRegistry<detail::DriverQuery<MyConnection>> queries_;
  MyQuery* streaming_ = nullptr;
};

struct Column {
  enum_field_types type = MYSQL_TYPE_NULL;
  bool isUnsigned = false;
  bool binary = false;
};

// Text and binary values of this size or more are sent ahead of the run in pieces of this size
// (mysql_stmt_send_long_data), not inside the run's packet: no packet grows with the value, and
// the server's refusal of a value over its max_allowed_packet (error 1105) leaves the connection
// usable, where a packet over the limit would end it.
inline constexpr std::size_t kLongDataPiece = kMariaDBPiecedValueBytes;

struct InSlot {
  enum_field_types type = MYSQL_TYPE_NULL;
  bool longData = false;  // the value goes by sendLongData, buf stays empty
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

inline bool IsInteger(enum_field_types t) {
  return t == MYSQL_TYPE_TINY || t == MYSQL_TYPE_SHORT || t == MYSQL_TYPE_INT24 ||
         t == MYSQL_TYPE_LONG || t == MYSQL_TYPE_LONGLONG || t == MYSQL_TYPE_YEAR;
}
inline bool IsDateLike(enum_field_types t) {
  return t == MYSQL_TYPE_DATE || t == MYSQL_TYPE_NEWDATE || t == MYSQL_TYPE_TIME ||
         t == MYSQL_TYPE_DATETIME || t == MYSQL_TYPE_TIMESTAMP;
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

class MyQuery final : public detail::DriverQuery<MyConnection> {
 public:
  MyQuery(MyConnection* conn, const std::string& sql)
      : DriverQuery(conn, sql, detail::SqlDialect::MariaDB), prepared_(!parsed_.names.empty()) {}
  ~MyQuery() override { leaveConnection(); }

  void open() override;
  void next() override;
  void close() override;
  void execute() override;

  // Reads the rest of the streaming result into memory, so the connection is free again.
  void bufferRest();
  void release() noexcept override;

 private:
  [[noreturn]] void failStmt() { throw ErrorOf(stmt_.get()); }
  MYSQL* run();
  void prepare();
  void bindParams();
  void sendLongData();
  void describe(MYSQL_RES* meta);
  void bindResult();
  bool readRow(std::vector<Value>& row);
  void fetch();
  void endStream() noexcept;

  bool prepared_ = false;
  OwnedStatement stmt_;
  OwnedResult res_;
  std::vector<Column> cols_;
  std::vector<InSlot> inSlots_;
  std::vector<MYSQL_BIND> inBinds_;
  bool inBound_ = false;
  bool longData_ = false;  // a value of the current run goes in pieces
  std::vector<OutSlot> outSlots_;
  std::vector<MYSQL_BIND> outBinds_;
  std::vector<Value> row_;
  std::deque<std::vector<Value>> buffered_;
  bool streaming_ = false;
};

}  // namespace vyndb::mariadb
