// Helpers shared by the two drivers; not part of the public interface.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vyndb/Connection.h"
#include "vyndb/FieldType.h"
#include "vyndb/Text.h"

namespace vyndb::detail {

// SQL text with its ":name" markers replaced by "?".
struct ParsedSql {
  std::string sql;
  std::vector<std::string> names;  // distinct parameter names in order of first appearance
  std::vector<int> placeholders;   // for each "?" in sql: index into names
};

enum class SqlDialect { Firebird, MariaDB };

// Finds ":name" parameters outside literals, quoted identifiers and comments and rewrites them
// to "?". "::" is no parameter. On MariaDB a backslash escapes the next character inside '...'
// and "...", and "#" starts a comment as "--" does.
ParsedSql ParseSql(std::string_view sql, SqlDialect dialect);

// Time-outs in seconds of one connection: for the connection attempt (parameter LoginTimeout,
// default 30) and for each wait on an answer or on sending (ReadTimeout and WriteTimeout,
// default 900, longer than any single statement of a migration takes). The environment
// variable VYNDB_IO_TIMEOUT replaces the read and write defaults; tests of frozen servers use it.
struct Timeouts {
  unsigned login = 30;
  unsigned read = 900;
  unsigned write = 900;
};
Timeouts ConnectionTimeouts(const Connection& connection);

// The TCP port of a connection (parameter Port, defaultPort when it is empty); raises
// DatabaseError for anything but a number from 1 to 65535, so that no port wraps around or
// stands for the client library's default.
unsigned ConnectionPort(const Connection& connection, unsigned defaultPort);

// The double nearest to the float's shortest decimal form, so that 1.1f reads back as 1.1.
double FloatToDouble(float f);

// Single-byte character sets that the layer converts to and from UTF-8.
enum class ByteCharset { Latin1, Cp1252 };
std::string ToUtf8(std::string_view bytes, ByteCharset cs);
// Raises DatabaseError for characters the target character set cannot represent.
void FromUtf8(std::string_view utf8, ByteCharset cs, std::string& out);

// Category and data size of a result column.
struct ColumnType {
  FieldType type = FieldType::ftUnknown;
  int dataSize = 0;
};

// Firebird: SQL type code of the message (without the nullable bit), sub type, scale, length
// in bytes and the bytes per character of the column's character set (0 for OCTETS).
ColumnType FirebirdColumnType(unsigned sqlType, int subType, int scale, unsigned length,
                              unsigned bytesPerChar);

// MariaDB: enum_field_types value, field flags, length in bytes, character set number and
// the bytes per character of that character set.
ColumnType MariaDBColumnType(int mysqlType, unsigned flags, unsigned long length,
                             unsigned charsetNr, unsigned bytesPerChar);

// What the queries of both drivers share: the connection they run on (nullptr once it has
// closed), the parsed SQL text, and the columns, end flag and changed-row count of the last run.
template <class Conn>
class DriverQuery : public Query {
 public:
  bool eof() const override { return eof_; }
  std::int64_t rowsAffected() const override { return affected_; }
  int fieldCount() const override { return static_cast<int>(fields_.size()); }
  const Field& field(int index) const override {
    if (index < 0 || index >= fieldCount())
      throw DatabaseError("Feldindex " + std::to_string(index) + " außerhalb des Bereichs");
    return fields_[static_cast<std::size_t>(index)];
  }
  Value takeValue(int index) override {
    field(index);  // raises for an index out of range
    return fields_[static_cast<std::size_t>(index)].takeValue();
  }

  // Frees everything on the server; called when the connection closes before the query.
  virtual void release() noexcept = 0;
  void detach() noexcept {
    release();
    conn_ = nullptr;
  }

 protected:
  DriverQuery(Conn* conn, const std::string& sql, SqlDialect dialect)
      : conn_(conn), parsed_(ParseSql(sql, dialect)) {
    for (const auto& name : parsed_.names) params_.emplace_back(name);
  }
  // For the destructor of each driver's query, while its release() can still run.
  void leaveConnection() noexcept {
    if (!conn_) return;
    release();
    conn_->forget(this);
  }
  Conn& conn() {
    if (!conn_) throw DatabaseError("Die Verbindung der Abfrage wurde geschlossen");
    return *conn_;
  }

  Conn* conn_;
  ParsedSql parsed_;
  std::vector<Field> fields_;
  bool eof_ = true;
  std::int64_t affected_ = 0;
};

// The live queries of one connection. Closing the connection detaches them: each frees what it
// holds on the server, and any later use of it reports the closed connection.
template <class Q>
class QueryRegistry {
 public:
  void add(Q* query) { queries_.insert(query); }
  void forget(Q* query) { queries_.erase(query); }
  void detachAll() noexcept {
    for (Q* query : std::exchange(queries_, {})) query->detach();
  }

 private:
  std::set<Q*> queries_;
};

}  // namespace vyndb::detail
