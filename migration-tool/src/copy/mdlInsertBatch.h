#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vyndb/Connection.h"

// The rows of one table on their way into the target. By default they travel in batches: one
// INSERT with many rows, in source order, so that the target's triggers see them in the same
// order as one by one. When the server refuses a batch, the batch is sent again row by row, so
// that exactly the refused rows are left out. In row-by-row mode every row is its own INSERT.
// Either way the rows are committed in groups (after each batch, every kGroupRows rows in
// row-by-row mode, and at the end) instead of one commit per row.
class TInsertBatch {
 public:
  // Called for each refused row with its position, its name and the server's text. It may
  // raise to end the copy; what was sent before is committed all the same.
  using TRefused = std::function<void(std::int64_t position, const std::string& name,
                                      const std::string& serverText)>;
  // The value of column i of a row as it was bound.
  using TValueAt = std::function<const vyndb::Value&(std::size_t column)>;
  // Names a row from its bound values; asked for refused rows only.
  using TNamer = std::function<std::string(const TValueAt& valueAt)>;
  // Called for each row that the target took, with its position, in source order (optional).
  using TAccepted = std::function<void(std::int64_t position)>;

  static constexpr int kGroupRows = 1000;

  // The statements go to table with these columns (target names, target order). Accepted rows
  // are added to written.
  TInsertBatch(vyndb::Connection& target, const std::string& table,
               const std::vector<std::string>& columns, bool rowByRow, std::int64_t& written,
               TNamer namer, TRefused refused, TAccepted accepted = {});
  // Commits what was sent, also when a failure ends the copy of the table.
  ~TInsertBatch();
  TInsertBatch(const TInsertBatch&) = delete;
  TInsertBatch& operator=(const TInsertBatch&) = delete;

  // The parameter of target column i for the next row; bound by the caller before Add.
  vyndb::Param& Param(std::size_t column) { return *rowParams_[column]; }
  // Takes the row bound to the parameters.
  void Add(std::int64_t position);
  // Takes the row bound to the parameters on its own, after the rows before it, and returns
  // the value that the target stored in column Returned (after its triggers); nothing when
  // the row was refused.
  std::optional<vyndb::Value> AddReturning(std::int64_t position, const std::string& returned);
  // Refuses the row bound to the parameters without sending it, with Reason as its text.
  void Refuse(std::int64_t position, const std::string& reason);
  // Sends the rows still waiting and commits.
  void Finish();

 private:
  // Runs Statement (bound to the row's values); refusal by the server goes to refused_.
  bool RunOne(vyndb::Query& statement, bool withResult, std::int64_t position);
  void InsertOne(std::int64_t position);
  // The name of the row bound to the row's parameters.
  std::string BoundRowName() const;
  void Send();
  void SendRowByRow();
  vyndb::Query& BatchStatement(std::size_t rows);
  void Begin();
  void Commit();

  vyndb::Connection& target_;
  std::string table_;
  std::vector<std::string> columns_;
  bool rowByRow_;
  std::int64_t& written_;
  TNamer namer_;
  TRefused refused_;
  TAccepted accepted_;
  std::string insertHead_;  // INSERT INTO table (columns) VALUES
  std::unique_ptr<vyndb::Query> rowInsert_, returningInsert_;
  std::vector<vyndb::Param*> rowParams_;
  std::size_t batchRows_;
  std::size_t batchBytes_;  // a batch is sent once its values reach this size
  std::unique_ptr<vyndb::Query> fullBatch_, lastBatch_;
  vyndb::Query* lastSent_ = nullptr;
  std::vector<std::int64_t> pending_;        // positions of the rows waiting
  std::vector<vyndb::Value> pendingValues_;  // pending_.size() x columns_.size()
  std::vector<vyndb::FieldType> pendingTypes_;
  std::size_t pendingBytes_ = 0;
  int uncommitted_ = 0;
  bool inTransaction_ = false;
};
