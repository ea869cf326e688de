#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vyndb/Error.h"
#include "vyndb/FieldType.h"
#include "vyndb/Value.h"

namespace vyndb {

// A MariaDB server takes text and binary values of this size or more in pieces, apart from the
// statement that carries them: each such value is bounded by its max_allowed_packet on its own.
inline constexpr std::size_t kMariaDBPiecedValueBytes = 64 * 1024;

// One column of the current row of an open query.
class Field {
 public:
  const std::string& name() const { return name_; }
  FieldType type() const { return type_; }
  // Data size by category: text "declared length + 1" (wide text 2 x that), fixed sizes per
  // category, 0 for large objects (see FieldTypeDataSize).
  int dataSize() const { return dataSize_; }

  const Value& value() const { return value_; }
  bool isNull() const { return IsNull(value_); }
  std::string asString() const { return ValueToText(value_); }
  // Integer value; text is converted, anything else that is no integer raises DatabaseError.
  std::int64_t asInt64() const;

  // Used by the drivers to describe and fill the column.
  Field(std::string name, FieldType type, int dataSize)
      : name_(std::move(name)), type_(type), dataSize_(dataSize) {}
  void setValue(Value v) { value_ = std::move(v); }
  // Moves the value out; the field holds NULL until the next row.
  Value takeValue() { return std::exchange(value_, Value{}); }

 private:
  std::string name_;
  FieldType type_;
  int dataSize_;
  Value value_;
};

// A named parameter of a query (":name" in the SQL text); names compare without regard to case.
class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // The category decides how the value is sent (e.g. ftBlob as binary, ftMemo as text).
  void setValue(Value v, FieldType type) {
    value_ = std::move(v);
    type_ = type;
  }
  void setText(std::string text) { setValue(std::move(text), FieldType::ftWideString); }
  void setInteger(std::int64_t n) { setValue(n, FieldType::ftLargeint); }
  void setNull() { setValue(std::monostate{}, type_); }

  const Value& value() const { return value_; }
  // Moves the value out; the parameter is NULL until it is set again.
  Value takeValue() {
    Value taken = std::move(value_);
    value_.emplace<std::monostate>();
    return taken;
  }
  FieldType type() const { return type_; }

 private:
  std::string name_;
  Value value_;
  FieldType type_ = FieldType::ftUnknown;
};

// A statement on a connection. The SQL text is sent as written; ":name" outside literals,
// quoted identifiers and comments marks a parameter bound by name. A statement with
// parameters is prepared on the server at its first run and reused for every later run.
class Query {
 public:
  virtual ~Query() = default;

  // Parameters in order of first appearance; the same name twice is one parameter.
  std::vector<Param>& params() { return params_; }
  // The parameter of that name (case-insensitive); raises DatabaseError when there is none.
  Param& param(std::string_view name);

  // Runs the statement and positions on the first row of its result (forward-only).
  virtual void open() = 0;
  virtual bool eof() const = 0;
  virtual void next() = 0;
  // Ends reading the result; the query can be opened or executed again afterwards.
  virtual void close() = 0;
  // Runs the statement without reading a result; may be repeated with new parameter values.
  virtual void execute() = 0;
  // Rows changed by the last execute().
  virtual std::int64_t rowsAffected() const = 0;

  // Columns of the open result (valid after open(), also when the result has no row).
  virtual int fieldCount() const = 0;
  virtual const Field& field(int index) const = 0;
  // The current row's value of a column, for a reader that keeps the row: the drivers move it
  // out (the field holds NULL until the next row).
  virtual Value takeValue(int index) { return field(index).value(); }
  // Index of the first column of that name (case-insensitive); raises DatabaseError naming the
  // column when there is none.
  int fieldIndex(std::string_view name) const;
  // The first column of that name (case-insensitive), or nullptr.
  const Field* findField(std::string_view name) const;
  // Like findField; raises DatabaseError naming the column when there is none.
  const Field& fieldByName(std::string_view name) const;

 protected:
  std::vector<Param> params_;
};

// A connection described by "Name=Value" parameters, e.g. DriverID=FB or DriverID=MySQL,
// Protocol, Server, Port, Database, User_Name, Password, CharacterSet, UseSSL; for MySQL also
// Socket, the path of the server's local socket, which replaces Server and Port (and TLS).
// Every statement commits on its own (auto-commit). A MariaDB session runs in the SQL mode
// kMariaDBSessionMode, whatever the server's global mode: the server refuses a value that does
// not fit instead of changing it, a key 0 in an auto-increment column stays 0, and statements
// are read the same everywhere.
inline constexpr const char* kMariaDBSessionMode =
    "STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_VALUE_ON_ZERO,NO_ENGINE_SUBSTITUTION";

class Connection {
 public:
  virtual ~Connection() = default;

  // A connection of the driver that the parameter DriverID names (FB or MySQL).
  static std::unique_ptr<Connection> Create(std::vector<std::string> params);

  // The parameter list; may be changed while the connection is closed.
  std::vector<std::string>& params() { return params_; }
  // Value of parameter Name (case-insensitive name), or empty.
  std::string param(std::string_view name) const;

  virtual void open() = 0;
  virtual void close() = 0;
  virtual bool connected() const = 0;

  // Executes one statement directly, without parameters and without result.
  virtual void execSQL(const std::string& sql) = 0;
  virtual std::unique_ptr<Query> createQuery(const std::string& sql) = 0;

  // An explicit transaction (held by a Transaction): from begin to commit or rollback the
  // statements that execSQL and Query::execute run are not committed one by one. By default
  // these are the standard statements START TRANSACTION, COMMIT and ROLLBACK. On Firebird,
  // Query::open keeps reading in a transaction of its own, which sees committed rows only.
  virtual void beginTransaction() { execSQL("START TRANSACTION"); }
  virtual void commitTransaction() { execSQL("COMMIT"); }
  // Does nothing when the connection has closed.
  virtual void rollbackTransaction() {
    if (connected()) execSQL("ROLLBACK");
  }

 protected:
  explicit Connection(std::vector<std::string> params) : params_(std::move(params)) {}
  std::vector<std::string> params_;
};

}  // namespace vyndb
