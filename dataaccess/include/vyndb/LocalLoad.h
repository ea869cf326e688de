// The server's bulk path on MariaDB: rows streamed from memory by LOAD DATA LOCAL INFILE.
//
// The rows of a chunk are written in LOAD's escaped text form (fields ended by a tab, rows by a
// line feed, NULL as \N, the backslash, tab, line feed, carriage return and NUL escaped; every
// other byte, also of binary values, as it is). The connection hands the server this text
// alone: whatever file name the server asks for, no file of the disk is read or sent, and a
// request while no chunk is being loaded is refused.
//
// A LOAD of local data cannot be stopped halfway, so the server takes a value that does not fit
// or a duplicate key with a warning instead of an error. A chunk is therefore loaded inside a
// transaction (a savepoint within an explicit transaction) and undone when the server warned
// about anything or took fewer rows than were sent; the caller then sends its rows another way,
// where the server refuses exactly the rows that do not fit.
#pragma once

#include <cstddef>
#include <string>

#include "vyndb/Connection.h"
#include "vyndb/Value.h"

namespace vyndb {

// The rows of one LOAD in its escaped text form.
class LoadChunk {
 public:
  // The next value of the current row.
  void add(const Value& value);
  // Ends the current row.
  void endRow();
  void clear();

  std::size_t rows() const { return rows_; }
  std::size_t bytes() const { return text_.size(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::size_t rows_ = 0;
  bool rowStarted_ = false;
};

enum class LoadOutcome {
  Loaded,      // every row arrived, without a warning
  Refused,     // the server refused or warned; nothing of the chunk stays
  NotAllowed,  // the server does not take local data (local_infile=OFF); nothing was sent
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Loaded;
  std::string serverText;  // the server's error or first warning when not loaded
};

// Loads the chunk's rows, in their order, into table (SQL text, quoted by the caller) with
// columns (SQL text: the quoted column names, comma-separated) on a MariaDB connection. A lost
// connection and every other failure than the server's refusal raise DatabaseError.
LoadResult LoadLocal(Connection& mariadb, const std::string& table, const std::string& columns,
                     const LoadChunk& chunk);

}  // namespace vyndb
