#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Schema.h"

namespace Firebird {
class IMaster;
class IUtil;
class IAttachment;
class ITransaction;
class IStatement;
class IMessageMetadata;
}  // namespace Firebird

namespace sourcegen {

struct DateVal {
  int year, month, day;
};
struct TimeVal {
  int hour, minute, second;
};
struct StampVal {
  DateVal date;
  TimeVal time;
};
struct Bytes {
  std::string data;
};

// One value to insert. Text is ISO 8859-1 encoded (the connection's character set).
using Val = std::variant<std::monostate, std::int64_t, double, std::string, Bytes, DateVal, TimeVal,
                         StampVal>;

struct ConnectInfo {
  std::string server = "127.0.0.1";
  int port = 3050;
  std::string user = "SYSDBA";
  std::string password = "quillbent";
  std::string database;  // file path on the server
};

// A connection to one Firebird database through the client library's object interface.
class FbSession {
 public:
  ~FbSession();
  FbSession(const FbSession&) = delete;
  FbSession& operator=(const FbSession&) = delete;

  // Drops an existing database of that path (if any) and creates an empty one with
  // default character set ISO8859_1.
  static std::unique_ptr<FbSession> CreateFresh(const ConnectInfo& info);
  static std::unique_ptr<FbSession> Attach(const ConnectInfo& info);
  // Drops the database; false when it could not be attached (e.g. it does not exist).
  static bool Drop(const ConnectInfo& info);

  // Runs one statement in its own transaction (DDL or DML without parameters).
  void execute(const std::string& sql);
  // Runs a query and returns every row, each value as text (nullopt for NULL).
  std::vector<std::vector<std::optional<std::string>>> query(const std::string& sql);

  Firebird::IAttachment* attachment() { return att_; }
  Firebird::IUtil* util() { return util_; }
  Firebird::IMaster* master() { return master_; }

 private:
  FbSession() = default;
  // Attaches to the database, or creates it (default character set ISO8859_1) when create is set.
  static std::unique_ptr<FbSession> Open(const ConnectInfo& info, bool create);

  Firebird::IMaster* master_ = nullptr;
  Firebird::IUtil* util_ = nullptr;
  Firebird::IAttachment* att_ = nullptr;
};

// Streams rows into one table with one prepared INSERT statement, committing in batches.
// Keeps a running checksum over the values it was given.
class TableInserter {
 public:
  TableInserter(FbSession& session, const Table& table, int batchSize = 20000);
  ~TableInserter();
  TableInserter(const TableInserter&) = delete;
  TableInserter& operator=(const TableInserter&) = delete;

  void add(const std::vector<Val>& row);
  void finish();  // commits the open batch
  std::int64_t rows() const { return rows_; }
  std::uint64_t checksum() const { return checksum_; }

 private:
  struct Layout;
  void fill(Layout& layout, const std::vector<Val>& row);
  FbSession& session_;
  const Table& table_;
  int batchSize_;
  Firebird::ITransaction* tra_ = nullptr;
  Firebird::IStatement* stmt_ = nullptr;
  std::unique_ptr<Layout> direct_;   // blob columns as blob ids
  std::unique_ptr<Layout> inlined_;  // blob columns as VARCHAR, converted by the server
  std::int64_t rows_ = 0;
  int pending_ = 0;
  std::uint64_t checksum_ = 1469598103934665603ULL;
};

// Checksum of one value, as TableInserter accumulates it.
void HashValue(std::uint64_t& hash, const Val& value);

}  // namespace sourcegen
