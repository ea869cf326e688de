/*
 * Reads a source statement on a thread of its own and hands the rows over in chunks, through a
 * queue guarded by one mutex and one condition variable. Read fills chunks with ReadChunk and
 * pushes them onto ready_. Next pops them and returns its finished chunk to spare_, so its row
 * vectors are reused. It raises a reading error only after the rows read before that error. The
 * destructor sets stop_ and joins the thread before closing the query.
 */
#include "mdlSourceReader.h"

#include "mdlPacket.h"

TSourceReader::TSourceReader(vyndb::Connection& source, const std::string& sql)
    : query_(source.createQuery(sql)) {
  query_->open();
  for (int i = 0; i < query_->fieldCount(); ++i) types_.push_back(query_->field(i).type());
  // Eof right after open means no row. This is settled before the thread starts reading.
  empty_ = query_->eof();
  thread_ = std::thread([this] { Read(); });
}

TSourceReader::~TSourceReader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
  try {
    query_->close();
  } catch (...) {
    // A reading that failed has said so to the caller already.
  }
}

bool TSourceReader::ReadChunk(TChunk& chunk) {
  std::size_t rows = 0;
  std::size_t& bytes = chunk.Bytes;
  bytes = 0;
  try {
    // A chunk ends at kChunkRows rows or once its values reach kChunkBytes. The byte test runs
    // between rows, so one large row can push a chunk past the limit.
    while (!query_->eof() && rows < kChunkRows && bytes < kChunkBytes) {
      if (chunk.Rows.size() <= rows) chunk.Rows.emplace_back();
      TSourceRow& row = chunk.Rows[rows];
      row.Types = &types_;
      row.Values.resize(types_.size());
      for (std::size_t i = 0; i < types_.size(); ++i) {
        row.Values[i] = query_->takeValue(static_cast<int>(i));
        bytes += ValueBytes(row.Values[i]);
      }
      ++rows;
      query_->next();
    }
  } catch (...) {
    // The rows read before the failure go to the caller before the error does.
    chunk.Rows.resize(rows);
    throw;
  }
  chunk.Rows.resize(rows);
  return !query_->eof();
}

void TSourceReader::Read() {
  for (bool more = true; more;) {
    TChunk chunk;
    {
      std::unique_lock lock(mutex_);
      // Waits while no more room is ahead. An empty queue always lets the reader go on, so a
      // single chunk larger than kBytesAhead still passes.
      changed_.wait(lock, [&] {
        return stop_ || ready_.empty() ||
               (ready_.size() < kChunksAhead && bytesReady_ < kBytesAhead);
      });
      if (stop_) return;
      if (!spare_.empty()) {
        chunk = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    std::exception_ptr error;
    try {
      more = ReadChunk(chunk);
    } catch (...) {
      error = std::current_exception();
      more = false;
    }
    std::lock_guard lock(mutex_);
    bytesReady_ += chunk.Bytes;
    ready_.push_back(std::move(chunk));
    error_ = error;
    ended_ = !more;
    changed_.notify_all();
  }
}

const TSourceRow* TSourceReader::Next() {
  if (next_ < current_.Rows.size()) return &current_.Rows[next_++];
  // A chunk done with keeps its room for rows, not its values.
  for (TSourceRow& row : current_.Rows) row.Values.clear();
  std::unique_lock lock(mutex_);
  // At most kChunksAhead spares are kept, and an empty current_, as on the first call, is not
  // stored.
  if (!current_.Rows.empty() && spare_.size() < kChunksAhead) spare_.push_back(std::move(current_));
  current_ = {};
  next_ = 0;
  // Ended_ with an empty queue means the last chunk has been used up; only then is a stored error
  // raised.
  changed_.wait(lock, [&] { return !ready_.empty() || ended_; });
  if (ready_.empty()) {
    if (error_) std::rethrow_exception(error_);
    return nullptr;
  }
  current_ = std::move(ready_.front());
  ready_.pop_front();
  bytesReady_ -= current_.Bytes;
  // Wakes the reader, which may now have room ahead.
  changed_.notify_all();
  return current_.Rows.empty() ? nullptr : &current_.Rows[next_++];
}
