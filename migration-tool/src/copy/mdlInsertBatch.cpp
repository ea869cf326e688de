#include "mdlInsertBatch.h"

#include <algorithm>
#include <exception>

#include "mdlNames.h"
#include "mdlDatenumzug.h"
#include "mdlWerte.h"

namespace {

// A batch holds at most this many rows, and no more parameters than a prepared statement can
// take; it is sent early once its values reach kBatchBytes, or half the server's packet limit
// where that is smaller: the statement must fit into one packet, with room for its text and the
// length and type of every parameter.
constexpr std::size_t kBatchRows = 1000;
constexpr std::size_t kMaxParameters = 65535;
constexpr std::size_t kBatchBytes = 4 << 20;

std::size_t BatchBytes(std::int64_t maxAllowedPacket) {
  if (maxAllowedPacket < 0) return kBatchBytes;
  return std::min(kBatchBytes, static_cast<std::size_t>(maxAllowedPacket) / 2);
}

// Rows of a batch: the statement's text, "(?,?,…)," per row, goes to the server in one packet
// as well.
std::size_t BatchRows(std::size_t columns, std::int64_t maxAllowedPacket) {
  const std::size_t rows =
      std::clamp<std::size_t>(kMaxParameters / std::max<std::size_t>(columns, 1), 1, kBatchRows);
  const std::size_t tupleText = 2 * columns + 3;
  return std::clamp<std::size_t>(BatchBytes(maxAllowedPacket) / tupleText, 1, rows);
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
                           std::int64_t& written, TNamer namer, TRefused refused,
                           TAccepted accepted)
    : target_(target),
      table_(table),
      columns_(columns),
      rowByRow_(rowByRow),
      written_(written),
      namer_(std::move(namer)),
      refused_(std::move(refused)),
      accepted_(std::move(accepted)),
      batchRows_(BatchRows(columns.size(), MaxAllowedPacket(target))),
      batchBytes_(BatchBytes(MaxAllowedPacket(target))) {
  insertHead_ =
      "INSERT INTO " + QuotedMariaDBName(table_) + " (" + QuotedColumns(columns_) + ") VALUES ";
  rowInsert_ = target_.createQuery(insertHead_ + ParamTuple(0, columns_.size()) + ";");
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

void TInsertBatch::Add(std::int64_t position) {
  Begin();
  if (rowByRow_) {
    InsertOne(position);
    if (++uncommitted_ >= kGroupRows) Commit();
    return;
  }
  std::size_t rowBytes = 0;
  for (const vyndb::Param* param : rowParams_) rowBytes += ValueBytesInStatement(param->value());
  // A large row goes without the rows before it, so that no statement grows beyond the limit.
  if (!pending_.empty() && pendingBytes_ + rowBytes > batchBytes_) Send();
  pending_.push_back(position);
  for (vyndb::Param* param : rowParams_) {
    pendingValues_.push_back(param->value());
    pendingTypes_.push_back(param->type());
  }
  pendingBytes_ += rowBytes;
  if (pending_.size() >= batchRows_ || pendingBytes_ >= batchBytes_) Send();
}

void TInsertBatch::Finish() {
  Send();
  Commit();
}

std::string TInsertBatch::BoundRowName() const {
  return namer_(
      [&](std::size_t column) -> const vyndb::Value& { return rowParams_[column]->value(); });
}

bool TInsertBatch::RunOne(vyndb::Query& statement, bool withResult, std::int64_t position) {
  try {
    if (withResult) {
      statement.open();
    } else {
      statement.execute();
    }
  } catch (const std::exception& e) {
    if (EndsTheRun(e)) throw;
    refused_(position, BoundRowName(), e.what());
    return false;
  }
  ++written_;
  if (accepted_) accepted_(position);
  return true;
}

void TInsertBatch::InsertOne(std::int64_t position) { RunOne(*rowInsert_, false, position); }

std::optional<vyndb::Value> TInsertBatch::AddReturning(std::int64_t position,
                                                       const std::string& returned) {
  Send();
  Begin();
  if (!returningInsert_) {
    returningInsert_ = target_.createQuery(insertHead_ + ParamTuple(0, columns_.size()) +
                                           " RETURNING " + QuotedMariaDBName(returned) + ";");
  }
  std::vector<vyndb::Param>& params = returningInsert_->params();
  for (std::size_t i = 0; i < rowParams_.size(); ++i)
    params[i].setValue(rowParams_[i]->value(), rowParams_[i]->type());
  if (!RunOne(*returningInsert_, true, position)) return std::nullopt;
  vyndb::Value stored =
      returningInsert_->eof() ? vyndb::Value{} : returningInsert_->field(0).value();
  returningInsert_->close();
  return stored;
}

void TInsertBatch::Refuse(std::int64_t position, const std::string& reason) {
  // The rows before it are settled first, so that every row is settled in source order.
  Send();
  refused_(position, BoundRowName(), reason);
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
    if (accepted_) {
      for (const std::int64_t row : pending_) accepted_(row);
    }
  } catch (const std::exception& e) {
    if (EndsTheRun(e)) throw;
    // The server has undone the whole statement; row by row, only the refused rows stay out.
    SendRowByRow();
  }
  pending_.clear();
  pendingValues_.clear();
  pendingTypes_.clear();
  pendingBytes_ = 0;
  Commit();
}

void TInsertBatch::SendRowByRow() {
  // The row bound now waits for its own statement (Refuse, AddReturning): it is bound again after.
  std::vector<vyndb::Param> bound;
  for (const vyndb::Param* param : rowParams_) bound.push_back(*param);
  const std::vector<vyndb::Param>& values = lastSent_->params();
  for (std::size_t row = 0; row < pending_.size(); ++row) {
    for (std::size_t i = 0; i < rowParams_.size(); ++i) {
      const vyndb::Param& value = values[row * rowParams_.size() + i];
      rowParams_[i]->setValue(value.value(), value.type());
    }
    InsertOne(pending_[row]);
  }
  for (std::size_t i = 0; i < rowParams_.size(); ++i)
    rowParams_[i]->setValue(bound[i].value(), bound[i].type());
}

vyndb::Query& TInsertBatch::BatchStatement(std::size_t rows) {
  std::unique_ptr<vyndb::Query>& statement = rows == batchRows_ ? fullBatch_ : lastBatch_;
  if (!statement || statement->params().size() != rows * columns_.size()) {
    std::vector<std::string> tuples;
    for (std::size_t row = 0; row < rows; ++row) tuples.push_back(ParamTuple(row, columns_.size()));
    statement = target_.createQuery(insertHead_ + Join(tuples) + ";");
  }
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
  inTransaction_ = false;
  uncommitted_ = 0;
  target_.execSQL("COMMIT");
}
