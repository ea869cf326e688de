#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mdlInsertBatch.h"
#include "mdlRowPlan.h"
#include "mdlTemporaryTable.h"
#include "mdlZielkatalog.h"

// The target's primary and unique keys, judged by the target server itself. A temporary table of
// the check run's own session holds the key columns of the target table, with their types,
// character sets and collations, and the same keys. Each row that the copy would insert adds its
// key values, in the copy's order and in batches like the copy's, so that the server refuses
// exactly the rows that repeat a key as its collation compares them (under a case- and accent-
// insensitive collation 'Müller' repeats 'MÜLLER' and 'Muller'), and names the same row as the
// copy: the later one. Nothing is written to the target's own tables.
class TKeyProbe {
 public:
  // Shape: the quoted table whose key columns the probe copies (the table as the repair would
  // leave it). Refused is called for every row whose key the server refuses, with the row's
  // name (by Namer) and the server's text.
  TKeyProbe(vyndb::Connection& target, const TZieltabelle& table, const std::string& shape,
            const TRowNamer& namer, TInsertBatch::TRefused refused);

  // Adds the key values of a planned row that the copy would insert.
  void Add(std::int64_t position, const TRowPlan& plan);
  // Sends the rows still waiting.
  void Finish();

 private:
  // Positions in the table's columns of the probe's columns: the key columns, then the columns
  // that name a row.
  std::vector<std::size_t> columns_;
  std::int64_t accepted_ = 0;
  // None for a table without keys; the batch is destroyed before its table.
  std::unique_ptr<TTemporaryTable> probe_;
  std::unique_ptr<TInsertBatch> batch_;
};
