/*
 * Inserts rows into one MariaDB table with multi-row statements inside transactions. The caller
 * binds each row into the parameters of the single-row statement and calls Add, which either
 * executes it at once (row by row) or copies the values into a pending batch. Send executes the
 * batch and, when the server refuses it, replays its rows one at a time so that only the refused
 * rows are reported through the callback. Each sent batch is committed; Finish must be called to
 * send and commit the rest, as the destructor only commits.
 */
#include "mdlInsertBatch.h"

#include <algorithm>
#include <exception>

#include "mdlDBaux.h"
#include "mdlDatenumzug.h"

namespace {

// A batch holds at most this many rows, and no more parameters than a prepared statement can
// take; it is sent early once its values reach kBatchBytes, well below the server's packet
// limit.
constexpr std::size_t kBatchRows = 1000;
constexpr std::size_t kMaxParameters = 65535;
constexpr std::size_t kBatchBytes = 4 << 20;

// An estimate: texts and binaries count their bytes, any other value counts 8.
std::size_t ValueBytes(const vyndb::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->size();
  if (const auto* binary = std::get_if<vyndb::Binary>(&value)) return binary->bytes.size();
  return 8;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
  return joined;
}

std::string QuotedColumns(const std::vector<std::string>& columns) {
  std::vector<std::string> quoted;
  for (const std::string& column : columns) quoted.push_back(QuotedMariaDBName(column));
  return Join(quoted);
}

// Parameters are named by position, not by column: a column name may hold blanks or colons.
std::string ParamName(std::size_t row, std::size_t column) {
  // Example: row 2, column 5 is named p2_5.
  return "p" + std::to_string(row) + "_" + std::to_string(column);
}

std::string ParamTuple(std::size_t row, std::size_t columns) {
  std::vector<std::string> params;
  for (std::size_t i = 0; i < columns; ++i) params.push_back(":" + ParamName(row, i));
  return "(" + Join(params) + ")";
}

}  // namespace

TInsertBatch::TInsertBatch(vyndb::Connection& target, const std::string& table,
                           const std::vector<std::string>& columns, bool rowByRow,
                           std::int64_t& written, TRefused refused)
    : target_(target),
      table_(table),
      columns_(columns),
      rowByRow_(rowByRow),
      written_(written),
      refused_(std::move(refused)),
      batchRows_(std::clamp<std::size_t>(kMaxParameters / std::max<std::size_t>(columns.size(), 1),
                                         1, kBatchRows)) {
  rowInsert_ = target_.createQuery("INSERT INTO " + QuotedMariaDBName(table_) + " (" +
                                   QuotedColumns(columns_) + ") VALUES " +
                                   ParamTuple(0, columns_.size()) + ";");
  for (std::size_t i = 0; i < columns_.size(); ++i)
    rowParams_.push_back(&rowInsert_->param(ParamName(0, i)));
}

TInsertBatch::~TInsertBatch() {
  try {
    Commit();
  } catch (...) {
    // The failure that ends the copy is already on its way; a lost connection loses the group.
  }
}

void TInsertBatch::Add(std::int64_t position, const TKey& key) {
  Begin();
  if (rowByRow_) {
    InsertOne(position, key);
    // Row by row, a commit follows every kGroupRows rows.
    if (++uncommitted_ >= kGroupRows) Commit();
    return;
  }
  // The values are copied out of the row parameters, because the caller rebinds them for the next
  // row.
  pending_.push_back({position, key()});
  for (vyndb::Param* param : rowParams_) {
    pendingValues_.push_back(param->value());
    pendingTypes_.push_back(param->type());
    pendingBytes_ += ValueBytes(param->value());
  }
  if (pending_.size() >= batchRows_ || pendingBytes_ >= kBatchBytes) Send();
}

void TInsertBatch::Finish() {
  Send();
  Commit();
}

void TInsertBatch::InsertOne(std::int64_t position, const TKey& key) {
  try {
    rowInsert_->execute();
  } catch (const std::exception& e) {
    if (IsConnectionLoss(e)) throw;
    refused_(position, key(), e.what());
    return;
  }
  ++written_;
}

void TInsertBatch::Send() {
  if (pending_.empty()) return;
  vyndb::Query& batch = BatchStatement(pending_.size());
  std::vector<vyndb::Param>& params = batch.params();
  for (std::size_t k = 0; k < pendingValues_.size(); ++k)
    params[k].setValue(std::move(pendingValues_[k]), pendingTypes_[k]);
  try {
    batch.execute();
    written_ += static_cast<std::int64_t>(pending_.size());
  } catch (const std::exception& e) {
    // A lost connection ends the copy; any other failure is replayed row by row.
    if (IsConnectionLoss(e)) throw;
    // The server has undone the whole statement; row by row, only the refused rows stay out.
    SendRowByRow();
  }
  pending_.clear();
  pendingValues_.clear();
  pendingTypes_.clear();
  pendingBytes_ = 0;
  // Each batch is committed at once, so a later failure loses at most the rows not yet sent.
  Commit();
}

void TInsertBatch::SendRowByRow() {
  const std::vector<vyndb::Param>& values = lastSent_->params();
  for (std::size_t row = 0; row < pending_.size(); ++row) {
    for (std::size_t i = 0; i < rowParams_.size(); ++i) {
      const vyndb::Param& value = values[row * rowParams_.size() + i];
      rowParams_[i]->setValue(value.value(), value.type());
    }
    const TPendingRow& pending = pending_[row];
    InsertOne(pending.position, [&] { return pending.key; });
  }
}

vyndb::Query& TInsertBatch::BatchStatement(std::size_t rows) {
  // Full batches and a shorter one get separate statements, so the short last batch of a table
  // does not rebuild the full one; a statement is rebuilt only when its parameter count does not
  // fit.
  std::unique_ptr<vyndb::Query>& statement = rows == batchRows_ ? fullBatch_ : lastBatch_;
  if (!statement || statement->params().size() != rows * columns_.size()) {
    std::vector<std::string> tuples;
    for (std::size_t row = 0; row < rows; ++row) tuples.push_back(ParamTuple(row, columns_.size()));
    statement = target_.createQuery("INSERT INTO " + QuotedMariaDBName(table_) + " (" +
                                    QuotedColumns(columns_) + ") VALUES " + Join(tuples) + ";");
  }
  // SendRowByRow reads the values back from this statement after a refused execute.
  lastSent_ = statement.get();
  return *statement;
}

void TInsertBatch::Begin() {
  if (inTransaction_) return;
  target_.execSQL("START TRANSACTION");
  inTransaction_ = true;
}

void TInsertBatch::Commit() {
  if (!inTransaction_) return;
  // The flag drops before COMMIT, so a failing COMMIT is not tried again by the destructor.
  inTransaction_ = false;
  uncommitted_ = 0;
  target_.execSQL("COMMIT");
}
