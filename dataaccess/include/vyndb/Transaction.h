#pragma once

#include <cstdint>
#include <optional>

#include "vyndb/Connection.h"

namespace vyndb {

// An explicit transaction on a connection. What has not been committed when it ends (also by
// an exception) is rolled back, so a failed run leaves nothing half written.
class Transaction {
 public:
  explicit Transaction(Connection& conn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();

 private:
  Connection* conn_;  // nullptr once committed
};

// Commits a long run of statements in groups of `size`: neither a commit per statement nor
// one transaction that grows with the run. Rolls back the open group when it ends uncommitted.
class GroupedCommit {
 public:
  GroupedCommit(Connection& conn, std::int64_t size);

  // Counts one statement of the run; a full group is committed and the next one begun.
  void count();
  // Commits the last group.
  void commit();

 private:
  Connection& conn_;
  std::int64_t size_;
  std::int64_t pending_ = 0;
  std::optional<Transaction> group_;
};

}  // namespace vyndb
