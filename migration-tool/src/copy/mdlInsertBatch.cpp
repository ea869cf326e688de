#include "mdlInsertBatch.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "mdlDatenumzug.h"
#include "mdlNames.h"

namespace {

// A batch holds at most this many rows, and no more parameters than a prepared statement can
// take; it is sent early once its values reach kBatchBytes, or half the server's packet limit
// where that is smaller: the statement must fit into one packet, with room for its text and the
// length and type of every parameter.
constexpr std::size_t kBatchRows = 1000;
constexpr std::size_t kMaxParameters = 65535;
constexpr std::size_t kBatchBytes = 4 << 20;
// A chunk for the server's bulk path holds more rows: each LOAD costs a transaction of its own.
// Its values are held twice (one chunk on its way, one being filled), so a wide table's chunk
// takes fewer rows.
constexpr std::size_t kLoadRows = 10000;
constexpr std::size_t kLoadValues = 100000;
constexpr std::size_t kLoadBytes = 4 << 20;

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

std::string QuotedColumns(const std::vector<TZielspalte>& columns) {
  std::vector<std::string> quoted;
  for (const TZielspalte& column : columns) quoted.push_back(QuotedMariaDBName(column.Name));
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
                           const std::vector<TZielspalte>& columns, TSending sending,
                           std::int64_t& written, TNamer namer, TRefused refused,
                           TAccepted accepted, TLoadPath* load)
    : target_(target),
      table_(table),
      columns_(columns),
      sending_(sending),
      written_(written),
      namer_(std::move(namer)),
      refused_(std::move(refused)),
      accepted_(std::move(accepted)),
      load_(load),
      quotedColumns_(QuotedColumns(columns)),
      batchRows_(BatchRows(columns.size(), MaxAllowedPacket(target))),
      batchBytes_(BatchBytes(MaxAllowedPacket(target))) {
  const bool loads = load_ && load_->Available();
  chunkRows_ = loads ? std::clamp(kLoadValues / std::max<std::size_t>(columns_.size(), 1),
                                  batchRows_, kLoadRows)
                     : batchRows_;
  chunkBytes_ = loads ? kLoadBytes : batchBytes_;
  insertHead_ = "INSERT INTO " + QuotedMariaDBName(table_) + " (" + quotedColumns_ + ") VALUES ";
  rowInsert_ = target_.createQuery(insertHead_ + ParamTuple(0, columns_.size()) + ";");
  retryInsert_ = target_.createQuery(insertHead_ + ParamTuple(0, columns_.size()) + ";");
  for (std::size_t i = 0; i < columns_.size(); ++i)
    rowParams_.push_back(&rowInsert_->param(ParamName(0, i)));
}

TInsertBatch::~TInsertBatch() {
  try {
    if (sent_.valid()) sent_.get();
    Commit();
  } catch (...) {
    // The failure that ends the copy is already on its way; a lost connection loses the group.
  }
}

void TInsertBatch::Add(std::int64_t position, std::size_t statementBytes) {
  if (sending_ == TSending::RowByRow) {
    Begin();
    ReportBound(position, RunOne(*rowInsert_, false));
    if (++uncommitted_ >= kGroupRows) Commit();
    return;
  }
  bool travelsAsText = true;
  for (std::size_t i = 0; i < rowParams_.size(); ++i) {
    travelsAsText = travelsAsText && TravelsAsText(columns_[i], rowParams_[i]->value());
  }
  // A large row goes without the rows before it, so that no statement grows beyond the limit.
  if (!filling_.Empty() && filling_.bytes + statementBytes > chunkBytes_) Post();
  filling_.rows.push_back({position, statementBytes, std::nullopt});
  // The chunk takes the row's values: the parameters are set afresh for the next row.
  for (vyndb::Param* param : rowParams_) {
    filling_.types.push_back(param->type());
    filling_.values.push_back(param->takeValue());
  }
  filling_.bytes += statementBytes;
  filling_.travelsAsText = filling_.travelsAsText && travelsAsText;
  if (filling_.rows.size() >= chunkRows_ || filling_.bytes >= chunkBytes_) Post();
}

void TInsertBatch::Finish() {
  Flush();
  Commit();
}

std::optional<std::string> TInsertBatch::RunOne(vyndb::Query& statement, bool withResult) {
  try {
    if (withResult) {
      statement.open();
    } else {
      statement.execute();
    }
  } catch (const std::exception& e) {
    if (EndsTheRun(e)) throw;
    return e.what();
  }
  return std::nullopt;
}

void TInsertBatch::Report(std::int64_t position, const std::optional<std::string>& refusal,
                          const TValueAt& valueAt) {
  if (refusal) {
    refused_(position, namer_(valueAt), *refusal);
    return;
  }
  ++written_;
  if (accepted_) accepted_(position);
}

void TInsertBatch::ReportBound(std::int64_t position, const std::optional<std::string>& refusal) {
  Report(position, refusal,
         [&](std::size_t column) -> const vyndb::Value& { return rowParams_[column]->value(); });
}

std::optional<vyndb::Value> TInsertBatch::AddReturning(std::int64_t position,
                                                       const std::string& returned) {
  Flush();
  Begin();
  if (!returningInsert_) {
    returningInsert_ = target_.createQuery(insertHead_ + ParamTuple(0, columns_.size()) +
                                           " RETURNING " + QuotedMariaDBName(returned) + ";");
  }
  std::vector<vyndb::Param>& params = returningInsert_->params();
  for (std::size_t i = 0; i < rowParams_.size(); ++i)
    params[i].setValue(rowParams_[i]->value(), rowParams_[i]->type());
  const std::optional<std::string> refusal = RunOne(*returningInsert_, true);
  ReportBound(position, refusal);
  if (refusal) return std::nullopt;
  vyndb::Value stored =
      returningInsert_->eof() ? vyndb::Value{} : returningInsert_->field(0).value();
  returningInsert_->close();
  return stored;
}

void TInsertBatch::Refuse(std::int64_t position, const std::string& reason) {
  // The rows before it are settled first, so that every row is settled in source order.
  Flush();
  ReportBound(position, reason);
}

void TInsertBatch::Post() {
  if (filling_.Empty()) return;
  Settle();
  posted_ = std::exchange(filling_, TChunk{});
  const bool alongside = sending_ == TSending::ChunksAlongside;
  sent_ = std::async(alongside ? std::launch::async : std::launch::deferred,
                     [this] { SendChunk(posted_); });
  if (!alongside) Settle();
}

void TInsertBatch::Settle() {
  if (!sent_.valid()) return;
  sent_.get();  // raises the failure that ended the sending
  const std::size_t columns = columns_.size();
  for (;;) {
    for (; posted_.reported < posted_.sent; ++posted_.reported) {
      const std::size_t row = posted_.reported;
      Report(posted_.rows[row].position, posted_.rows[row].refusal,
             [&](std::size_t column) -> const vyndb::Value& {
               return posted_.values[row * columns + column];
             });
    }
    if (posted_.sent == posted_.rows.size()) break;
    // The caller has taken a refused row and goes on: the rows after it follow.
    SendChunk(posted_);
  }
  posted_ = TChunk{};
}

void TInsertBatch::Flush() {
  Post();
  Settle();
}

void TInsertBatch::SendChunk(TChunk& chunk) {
  Begin();
  if (chunk.sent == 0 && load_ && chunk.travelsAsText && LoadChunk(chunk)) {
    chunk.sent = chunk.rows.size();
  } else {
    SendInBatches(chunk);
  }
  Commit();
}

bool TInsertBatch::LoadChunk(const TChunk& chunk) {
  vyndb::LoadChunk text;
  const std::size_t columns = columns_.size();
  for (std::size_t row = 0; row < chunk.rows.size(); ++row) {
    for (std::size_t i = 0; i < columns; ++i) text.add(chunk.values[row * columns + i]);
    text.endRow();
  }
  return load_->Load(QuotedMariaDBName(table_), quotedColumns_, text);
}

void TInsertBatch::SendInBatches(TChunk& chunk) {
  while (chunk.sent < chunk.rows.size()) {
    const std::size_t first = chunk.sent;
    std::size_t end = first, bytes = 0;
    for (; end < chunk.rows.size() && end - first < batchRows_; ++end) {
      if (end > first && bytes + chunk.rows[end].bytes > batchBytes_) break;
      bytes += chunk.rows[end].bytes;
    }
    if (!SendBatch(chunk, first, end)) return;
  }
}

bool TInsertBatch::SendBatch(TChunk& chunk, std::size_t first, std::size_t end) {
  const std::size_t columns = columns_.size();
  vyndb::Query& batch = BatchStatement(end - first);
  std::vector<vyndb::Param>& params = batch.params();
  for (std::size_t k = 0; k < params.size(); ++k) {
    const std::size_t at = first * columns + k;
    params[k].setValue(std::move(chunk.values[at]), chunk.types[at]);
  }
  if (!RunOne(batch, false)) {
    chunk.sent = end;
    return true;
  }
  // The server has undone the whole statement; row by row, only the refused rows stay out. The
  // first one ends the sending until the caller has taken it, since it may end the copy.
  for (std::size_t k = 0; k < params.size(); ++k)
    chunk.values[first * columns + k] = params[k].value();
  std::vector<vyndb::Param>& retry = retryInsert_->params();
  for (std::size_t row = first; row < end; ++row) {
    for (std::size_t i = 0; i < columns; ++i) {
      const std::size_t at = row * columns + i;
      retry[i].setValue(chunk.values[at], chunk.types[at]);
    }
    chunk.rows[row].refusal = RunOne(*retryInsert_, false);
    chunk.sent = row + 1;
    if (chunk.rows[row].refusal) return false;
  }
  return true;
}

vyndb::Query& TInsertBatch::BatchStatement(std::size_t rows) {
  std::unique_ptr<vyndb::Query>& statement = rows == batchRows_ ? fullBatch_ : lastBatch_;
  if (!statement || statement->params().size() != rows * columns_.size()) {
    std::vector<std::string> tuples;
    for (std::size_t row = 0; row < rows; ++row) tuples.push_back(ParamTuple(row, columns_.size()));
    statement = target_.createQuery(insertHead_ + Join(tuples) + ";");
  }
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
