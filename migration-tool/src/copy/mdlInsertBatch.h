#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mdlLoadPath.h"
#include "mdlTargetColumn.h"
#include "vyndb/Connection.h"

// The rows of one table on their way into the target, in source order, so that the target's
// triggers see them in the same order as one by one. By default they travel in chunks; sent
// alongside, a chunk goes on a thread of its own while the caller reads and plans the next, with
// at most one chunk on its way and one being filled, so memory stays bounded. A chunk goes by
// the server's bulk path (TLoadPath) where it is available; a chunk that the server refuses
// there, or that has no bulk path, goes in batches: one INSERT with many rows. When the server
// refuses a batch, the batch is sent again row by row, so that exactly the refused rows are left
// out; the rows after a refused row wait until the caller has taken it. What became of each row
// is told to the caller on its own thread, in source order. In row-by-row mode every row is its
// own INSERT. Either way the rows are committed in groups (after each chunk, every kGroupRows
// rows in row-by-row mode, and at the end) instead of one commit per row.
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

  // How the rows travel: one INSERT each; in chunks sent as they fill; in chunks sent on a thread
  // of their own while the caller goes on.
  enum class TSending { RowByRow, Chunks, ChunksAlongside };

  // The statements go to table with these columns (target order). Accepted rows are added to
  // written. Without load (nullptr) the chunks go in batches.
  TInsertBatch(vyndb::Connection& target, const std::string& table,
               const std::vector<TZielspalte>& columns, TSending sending, std::int64_t& written,
               TNamer namer, TRefused refused, TAccepted accepted = {}, TLoadPath* load = nullptr);
  // Commits what was sent, also when a failure ends the copy of the table.
  ~TInsertBatch();
  TInsertBatch(const TInsertBatch&) = delete;
  TInsertBatch& operator=(const TInsertBatch&) = delete;

  // The parameter of target column i for the next row; bound by the caller before Add.
  vyndb::Param& Param(std::size_t column) { return *rowParams_[column]; }
  // Takes the row bound to the parameters; StatementBytes is what its values put into a
  // statement's packet (TRowPacket::StatementBytes, as its row plan counted it).
  void Add(std::int64_t position, std::size_t statementBytes);
  // Takes the row bound to the parameters on its own, after the rows before it, and returns
  // the value that the target stored in column Returned (after its triggers); nothing when
  // the row was refused.
  std::optional<vyndb::Value> AddReturning(std::int64_t position, const std::string& returned);
  // Refuses the row bound to the parameters without sending it, with Reason as its text.
  void Refuse(std::int64_t position, const std::string& reason);
  // Sends the rows still waiting and commits.
  void Finish();

 private:
  struct TPendingRow {
    std::int64_t position;
    std::size_t bytes;                   // of its values in a statement
    std::optional<std::string> refusal;  // the server's text, once it refused the row
  };
  // Rows of the source in their order, with their values (rows x columns).
  struct TChunk {
    std::vector<TPendingRow> rows;
    std::vector<vyndb::Value> values;
    std::vector<vyndb::FieldType> types;
    std::size_t bytes = 0;
    bool travelsAsText = true;
    std::size_t sent = 0;      // rows sent, the last of them possibly refused
    std::size_t reported = 0;  // rows told to the caller
    bool Empty() const { return rows.empty(); }
  };

  // Runs Statement (bound to a row's values); returns the server's text when it refused.
  std::optional<std::string> RunOne(vyndb::Query& statement, bool withResult);
  // Tells the caller what became of a row, named by its values when refused.
  void Report(std::int64_t position, const std::optional<std::string>& refusal,
              const TValueAt& valueAt);
  void ReportBound(std::int64_t position, const std::optional<std::string>& refusal);
  // On the caller's thread: hands the filled chunk on, after the chunk before it has arrived and
  // its rows have been told.
  void Post();
  void Settle();
  void Flush();
  // On the sending thread.
  void SendChunk(TChunk& chunk);
  bool LoadChunk(const TChunk& chunk);
  void SendInBatches(TChunk& chunk);
  // False when a row was refused: the rows after it wait until the caller has taken it.
  bool SendBatch(TChunk& chunk, std::size_t first, std::size_t end);
  vyndb::Query& BatchStatement(std::size_t rows);
  void Begin();
  void Commit();

  vyndb::Connection& target_;
  std::string table_;
  std::vector<TZielspalte> columns_;
  TSending sending_;
  std::int64_t& written_;
  TNamer namer_;
  TRefused refused_;
  TAccepted accepted_;
  TLoadPath* load_;
  std::string quotedColumns_;
  std::string insertHead_;  // INSERT INTO table (columns) VALUES
  std::unique_ptr<vyndb::Query> rowInsert_, returningInsert_;
  std::unique_ptr<vyndb::Query> retryInsert_;  // the sending side's one-row insert
  std::vector<vyndb::Param*> rowParams_;
  std::size_t batchRows_;
  std::size_t batchBytes_;  // a batch is sent once its values reach this size
  std::size_t chunkRows_, chunkBytes_;
  std::unique_ptr<vyndb::Query> fullBatch_, lastBatch_;
  TChunk filling_, posted_;
  std::future<void> sent_;  // the sending of posted_
  int uncommitted_ = 0;
  bool inTransaction_ = false;
};
