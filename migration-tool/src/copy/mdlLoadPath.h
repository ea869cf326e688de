#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mdlTargetColumn.h"
#include "vyndb/Connection.h"
#include "vyndb/LocalLoad.h"

// The server's bulk path for the rows of the copy: LOAD DATA LOCAL INFILE fed from memory, the
// tool's own stream and never a file. A chunk that the server refuses or warns about is undone
// and goes again in batches. A server that takes no local data (local_infile=OFF) is asked once:
// every later chunk of the run goes in batches, and the run log says so once.
class TLoadPath {
 public:
  using TNotice = std::function<void(const std::string&)>;

  TLoadPath(vyndb::Connection& target, TNotice notice)
      : target_(target), notice_(std::move(notice)) {}

  bool Available() const { return available_; }
  // True when every row of the chunk arrived in table (quoted) with columns (quoted, comma-
  // separated); false when the rows must go another way, with nothing of them left behind.
  bool Load(const std::string& table, const std::string& columns, const vyndb::LoadChunk& chunk);

 private:
  vyndb::Connection& target_;
  TNotice notice_;
  bool available_ = true;
};

// Whether the value arrives from LOAD's text form as it does bound to an insert: the server reads
// text, bytes, integers and NULL from text either way, numbers and dates alike in columns of
// their own kind; a floating or date value in a text or other column is written by the server
// in its own way when bound, so its row goes in batches.
bool TravelsAsText(const TZielspalte& column, const vyndb::Value& value);
