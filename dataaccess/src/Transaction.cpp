/*
 * Scopes transactions on a connection: a Transaction begins one when built and rolls it back when
 * destroyed unless commit ran. GroupedCommit keeps one open and, after every size calls of count,
 * commits it and begins the next.
 */
#include "vyndb/Transaction.h"

namespace vyndb {

Transaction::Transaction(Connection& conn) : conn_(&conn) { conn.beginTransaction(); }

Transaction::~Transaction() {
  if (!conn_) return;
  try {
    conn_->rollbackTransaction();
  } catch (const DatabaseError&) {
    // The server discards an unfinished transaction when the connection ends.
  }
}

void Transaction::commit() {
  if (!conn_) return;
  conn_->commitTransaction();
  conn_ = nullptr;
}

GroupedCommit::GroupedCommit(Connection& conn, std::int64_t size)
    : conn_(conn), size_(size), group_(std::in_place, conn) {}

void GroupedCommit::count() {
  if (++pending_ < size_) return;
  commit();
  group_.emplace(conn_);
}

void GroupedCommit::commit() {
  pending_ = 0;
  if (group_) group_->commit();
  group_.reset();
}

}  // namespace vyndb
