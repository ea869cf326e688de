#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vyndb/Connection.h"

// One source row as read: the values of the statement's columns, in its order, with the
// categories of its columns.
struct TSourceRow {
  const std::vector<vyndb::FieldType>* Types = nullptr;
  std::vector<vyndb::Value> Values;

  vyndb::FieldType Type(std::size_t column) const { return (*Types)[column]; }
  const vyndb::Value& Value(std::size_t column) const { return Values[column]; }
};

// The reader of the source that the copy, the check run and the proof share: runs a statement
// on the source and reads its rows on a thread of its own, a bounded number ahead of the caller
// (chunks of rows, at most kChunksAhead of them and, beyond the first, at most kBytesAhead of
// values, so that rows with large objects are not held many at a time), so that the source's server
// and the client library decode the next rows while the caller plans, sends or compares the rows
// before. Rows come in the statement's order. The source connection belongs to the reader while it
// exists.
class TSourceReader {
 public:
  // Opens the statement on the calling thread: an error of the statement is raised here.
  TSourceReader(vyndb::Connection& source, const std::string& sql);
  // Stops the reading (after the fetch under way) and closes the statement.
  ~TSourceReader();
  TSourceReader(const TSourceReader&) = delete;
  TSourceReader& operator=(const TSourceReader&) = delete;

  // Whether the statement gave no row at all.
  bool Empty() const { return empty_; }
  // The next row, valid until the next call; nullptr after the last. Raises the error that
  // ended the reading, in its place among the rows.
  const TSourceRow* Next();

  static constexpr std::size_t kChunkRows = 512;
  static constexpr std::size_t kChunkBytes = 1 << 20;
  static constexpr std::size_t kChunksAhead = 4;
  static constexpr std::size_t kBytesAhead = 4 << 20;

 private:
  struct TChunk {
    std::vector<TSourceRow> Rows;
    std::size_t Bytes = 0;
  };

  void Read();
  // Reads one chunk; false at the end of the result.
  bool ReadChunk(TChunk& chunk);

  std::unique_ptr<vyndb::Query> query_;
  std::vector<vyndb::FieldType> types_;
  bool empty_ = true;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TChunk> ready_;
  std::size_t bytesReady_ = 0;  // of the values in ready_
  std::vector<TChunk> spare_;   // chunks the caller is done with, for their room
  bool ended_ = false;
  bool stop_ = false;
  std::exception_ptr error_;

  TChunk current_;
  std::size_t next_ = 0;
  std::thread thread_;
};
