// MariaDB driver: preparing a statement, running it and streaming its result.
#include "MariaDBDriver.h"

namespace vyndb::mariadb {

void MyQuery::release() noexcept {
  endStream();
  buffered_.clear();
  stmt_.reset();
  inBound_ = false;
  eof_ = true;
}

void MyQuery::endStream() noexcept {
  if (streaming_) {
    if (prepared_) {
      if (stmt_ && mysql_stmt_free_result(stmt_.get())) mysql_stmt_reset(stmt_.get());
    } else if (res_) {
      res_.reset();  // reads what is left of the result
      try {
        conn_->drainResults();
      } catch (...) {
      }
    }
    streaming_ = false;
    if (conn_ && conn_->streaming() == this) conn_->setStreaming(nullptr);
  }
  res_.reset();
}

void MyQuery::prepare() {
  if (stmt_) return;
  MYSQL* m = conn().handle();
  OwnedStatement stmt(mysql_stmt_init(m));
  if (!stmt) conn_->fail();
  if (mysql_stmt_prepare(stmt.get(), parsed_.sql.data(), parsed_.sql.size())) {
    throw ErrorOf(stmt.get());
  }
  stmt_ = std::move(stmt);
  if (mysql_stmt_param_count(stmt_.get()) != parsed_.placeholders.size()) {
    throw DatabaseError("Die Anzahl der Parameter (" + std::to_string(parsed_.placeholders.size()) +
                        ") passt nicht zur Anweisung (" +
                        std::to_string(mysql_stmt_param_count(stmt_.get())) + ")");
  }
  inSlots_.assign(params_.size(), InSlot{});
  inBinds_.assign(parsed_.placeholders.size(), MYSQL_BIND{});
  inBound_ = false;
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
// text protocol without parameters, else as prepared statement with the current values (large
// ones in pieces ahead of it).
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
    sendLongData();
    if (mysql_stmt_execute(stmt_.get())) {
      const MariaDBError error = ErrorOf(stmt_.get());
      // A value that the server refused in pieces leaves the statement refusing every later run
      // with the same error until it is reset; the reset forgets the bound values too.
      if (longData_) {
        mysql_stmt_reset(stmt_.get());
        inBound_ = false;
      }
      throw error;
    }
  }
  return m;
}

void MyQuery::open() {
  MYSQL* m = run();
  MyConnection& c = conn();
  if (!prepared_) {
    res_.reset(mysql_use_result(m));
    if (!res_) {
      if (mysql_field_count(m) != 0) c.fail();
      affected_ = static_cast<std::int64_t>(mysql_affected_rows(m));
      fields_.clear();
      c.drainResults();
      eof_ = true;
      return;
    }
    describe(res_.get());
  } else {
    res_.reset(mysql_stmt_result_metadata(stmt_.get()));
    if (!res_) {
      affected_ = static_cast<std::int64_t>(mysql_stmt_affected_rows(stmt_.get()));
      fields_.clear();
      eof_ = true;
      return;
    }
    describe(res_.get());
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
    c.discardResult();
    return;
  }
  affected_ = static_cast<std::int64_t>(mysql_stmt_affected_rows(stmt_.get()));
  if (mysql_stmt_field_count(stmt_.get()) != 0 && mysql_stmt_free_result(stmt_.get())) failStmt();
}

}  // namespace vyndb::mariadb
