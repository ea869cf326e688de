// Firebird driver: preparing a statement, running it and walking its result.
#include <algorithm>

#include "FirebirdDriver.h"

namespace vyndb::firebird {

// Gives back every server object of the query without throwing: the result set is closed, the
// cursor's transaction rolled back and the statement freed, in that order, under the watchdog. A
// step that fails only drops its reference.
void FbQuery::release() noexcept {
  if (!conn_) return;
  Status status;
  conn_->Call([&] {
    rs_.endQuietly([&](IResultSet* rs) { rs->close(status.get()); });
    conn_->rollback(tra_);
    stmt_.endQuietly([&](IStatement* stmt) { stmt->free(status.get()); });
  });
  for (Owned<IMessageMetadata>* m : {&inOrig_, &inMeta_, &outMeta_}) m->reset();
  // Marks the result as ended, so next() does nothing afterwards.
  eof_ = true;
}

// Prepares in a short read-only transaction of its own, committed at once, so the statement is not
// tied to any later transaction. Errors leave as FbException, which lets inlineShortBlobs fall
// back to the plain form.
Owned<IStatement> FbQuery::prepareEncoded(const std::string& text) {
  Owned<ITransaction> tra = conn_->startTransaction(true);
  Owned<IStatement> stmt;
  try {
    stmt.reset(conn_->attachment()->prepare(conn_->st(), tra.get(),
                                            static_cast<unsigned>(text.size()), text.c_str(),
                                            SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA));
  } catch (...) {
    conn_->rollback(tra);
    throw;
  }
  conn_->commit(tra);
  return stmt;
}

void FbQuery::prepare() {
  // The statement is prepared once and kept for every later open or execute.
  if (stmt_) return;
  auto* st = conn().st();
  std::string scratch;
  const std::string& text = conn_->encodeText(parsed_.sql, scratch);
  stmt_ = prepareEncoded(text);
  stmtType_ = stmt_->getType(st);
  outMeta_.reset(stmt_->getOutputMetadata(st));
  // Fields are built here from the statement as written. Wrapping afterwards only redescribes the
  // columns and adds the inline ones behind them.
  describeOutput(true);
  // Only a plain SELECT is wrapped; SELECT ... FOR UPDATE keeps its form.
  if (stmtType_ == isc_info_sql_stmt_select) inlineShortBlobs(text);
  // Read after any wrapping, since the wrapped statement keeps the inner statement's parameters.
  inOrig_.reset(stmt_->getInputMetadata(st));

  const unsigned inCount = inOrig_->getCount(st);
  if (inCount != parsed_.placeholders.size()) {
    throw DatabaseError("Die Anzahl der Parameter (" + std::to_string(parsed_.placeholders.size()) +
                        ") passt nicht zur Anweisung (" + std::to_string(inCount) + ")");
  }
  inOrigSlots_.resize(inCount);
  for (unsigned i = 0; i < inCount; ++i) {
    // The nullable bit is dropped from the type, and only the low byte of the character set, the
    // set's id, is kept.
    inOrigSlots_[i] = {inOrig_->getType(st, i) & ~1u, inOrig_->getSubType(st, i),
                       inOrig_->getScale(st, i), inOrig_->getLength(st, i),
                       inOrig_->getCharSet(st, i) & 0xFFu};
  }
  texts_.resize(inCount);
  // Short large-object values travel inside the message as VARCHAR; together they stay well
  // below the message's 64 KiB.
  const auto blobs = static_cast<unsigned>(std::count_if(
      inOrigSlots_.begin(), inOrigSlots_.end(), [](const Slot& s) { return s.type == SQL_BLOB; }));
  // For example, three BLOB parameters get min(16000, 32000 / 3) = 10666 bytes each, one gets
  // 16000 and none gets 0.
  inlineBlobLimit_ = blobs ? std::min(16000u, 32000u / blobs) : 0;
}

// Columns of the result as the statement describes them; the fields are described only from the
// statement as written, not from its wrapped form.
void FbQuery::describeOutput(bool withFields) {
  auto* st = conn_->st();
  const unsigned outCount = outMeta_->getCount(st);
  outCols_.resize(outCount);
  if (withFields) {
    fields_.clear();
    fields_.reserve(outCount);
    // Only the first describe resets this; inlineShortBlobs then fills the entries of the BLOB
    // columns it wraps.
    inlineCol_.assign(outCount, -1);
  }
  for (unsigned i = 0; i < outCount; ++i) {
    OutColumn& c = outCols_[i];
    c.type = outMeta_->getType(st, i) & ~1u;
    c.subType = outMeta_->getSubType(st, i);
    c.scale = outMeta_->getScale(st, i);
    c.length = outMeta_->getLength(st, i);
    c.offset = outMeta_->getOffset(st, i);
    c.nullOffset = outMeta_->getNullOffset(st, i);
    c.charset = outMeta_->getCharSet(st, i) & 0xFFu;
    if (!withFields) continue;
    const auto kind = detail::FirebirdColumnType(c.type, c.subType, c.scale, c.length,
                                                 conn_->bytesPerChar(c.charset));
    std::string name = outMeta_->getAlias(st, i);
    // A column without an alias is named after its field.
    if (name.empty()) name = outMeta_->getField(st, i);
    fields_.emplace_back(conn_->nameText(std::move(name)), kind.type, kind.dataSize);
  }
  // Sized anew on each describe, since the wrapped row message also holds the inline VARCHARs.
  outBuf_.assign(outMeta_->getMessageLength(st), 0);
}

// A failing close rolls the transaction back, and a failing commit is rolled back inside commit().
void FbQuery::finishCursor() {
  try {
    if (rs_) rs_.end([&](IResultSet* rs) { rs->close(conn_->st()); });
  } catch (...) {
    abandonCursor();
    throw;
  }
  conn_->commit(tra_);
}

void FbQuery::abandonCursor() noexcept {
  eof_ = true;
  rs_.reset();
  conn_->rollback(tra_);
}

void FbQuery::fetch() {
  // A single-row result was already decoded in open(), so the next fetch only ends it.
  if (singleRow_) {
    eof_ = true;
  } else {
    // Any result other than a row, such as no more data, ends the cursor.
    eof_ = rs_->fetchNext(conn_->st(), outBuf_.data()) != IStatus::RESULT_OK;
  }
  if (eof_) {
    finishCursor();
  } else {
    decodeRow();
  }
}

void FbQuery::open() {
  close();
  conn().Call([&] {
    prepare();
    auto* st = conn_->st();
    const bool select =
        stmtType_ == isc_info_sql_stmt_select || stmtType_ == isc_info_sql_stmt_select_for_upd;
    // FOR UPDATE needs a writable transaction; only a plain SELECT runs read-only.
    tra_ = conn_->startTransaction(stmtType_ == isc_info_sql_stmt_select);
    try {
      bind(tra_.get());
      // Without placeholders no input message is sent.
      IMessageMetadata* in = parsed_.placeholders.empty() ? nullptr : inMeta_.get();
      void* inData = parsed_.placeholders.empty() ? nullptr : inBuf_.data();
      if (select) {
        singleRow_ = false;
        rs_.reset(stmt_->openCursor(st, tra_.get(), in, inData, outMeta_.get(), 0));
        // The first row is fetched at once, so after open() the fields hold it or eof is set.
        fetch();
      } else {
        // EXECUTE PROCEDURE, INSERT ... RETURNING and the like give at most one row.
        const bool hasOut = !outCols_.empty();
        stmt_->execute(st, tra_.get(), in, inData, hasOut ? outMeta_.get() : nullptr,
                       hasOut ? outBuf_.data() : nullptr);
        affected_ = static_cast<std::int64_t>(stmt_->getAffectedRecords(st));
        singleRow_ = true;
        eof_ = !hasOut;
        if (hasOut) {
          decodeRow();
        } else {
          finishCursor();
        }
      }
    } catch (...) {
      // Any failure rolls the cursor's transaction back and ends the result.
      abandonCursor();
      throw;
    }
  });
}

void FbQuery::next() {
  if (eof_) return;
  conn().Call([&] {
    try {
      fetch();
    } catch (...) {
      abandonCursor();
      throw;
    }
  });
}

void FbQuery::close() {
  eof_ = true;
  if (!conn_ || (!rs_ && !tra_)) return;
  // Commits the read transaction when a result set or transaction is still open.
  conn().Call([&] { finishCursor(); });
}

void FbQuery::execute() {
  // Any open cursor is finished before the statement runs.
  close();
  conn().Call([&] {
    prepare();
    auto* st = conn_->st();
    conn_->write([&](ITransaction* tra) {
      bind(tra);
      const bool hasOut = !outCols_.empty();
      stmt_->execute(st, tra, parsed_.placeholders.empty() ? nullptr : inMeta_.get(),
                     parsed_.placeholders.empty() ? nullptr : inBuf_.data(),
                     hasOut ? outMeta_.get() : nullptr, hasOut ? outBuf_.data() : nullptr);
      affected_ = static_cast<std::int64_t>(stmt_->getAffectedRecords(st));
    });
  });
}

}  // namespace vyndb::firebird
