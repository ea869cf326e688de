#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mdlPacket.h"
#include "mdlSourceReader.h"
#include "mdlStoredForm.h"
#include "mdlValueRules.h"
#include "mdlZielkatalog.h"
#include "vyndb/Connection.h"

// The way of one source row into one target table, decided once for the copy, the check run and
// the proof: for each target column the value to bind, the form the target stores and what
// becomes of the value; for the row its name, its packet and whether the target's trigger gives
// it a new key.

// The statement that reads the source rows of a target table: the target's columns by name, in
// the target's order, so that column i of the result is target column i. FirstRows limits the
// rows (quick mode); InKeyOrder sorts them by the target's primary key (the proof).
std::string SourceRowsSql(const TZieltabelle& table, std::optional<int> firstRows, bool inKeyOrder);

// One value as a row's name shows it: NAME=value, text in single quotes with inner quotes
// doubled, binary content as x'HEX', numbers and dates as they stand, NULL as NULL; a value
// longer than 100 characters is cut there and ends in "...". Form is the stored form.
std::string KeyValueText(const TZielspalte& column, const std::optional<std::string>& form);
// "NAME=value" of each column, joined by ", ".
std::string KeyText(const std::vector<const TZielspalte*>& columns,
                    const std::vector<std::optional<std::string>>& forms);

// How every report, reject file and run log names a row of one target table: its primary key,
// or, in a table without one, its position in the source and its first three columns.
class TRowNamer {
 public:
  using TFormAt = std::function<std::optional<std::string>(std::size_t column)>;

  // Keeps references to the table's columns: the table outlives the namer.
  explicit TRowNamer(const TZieltabelle& table);
  // The key part alone ("ID=4"; without a primary key the first three columns).
  std::string Key(const TFormAt& formAt) const;
  // The row's name: the key, or "Zeile n, " and the first three columns.
  std::string Name(std::int64_t position, const TFormAt& formAt) const;
  // The row's name from its key part (see Key).
  std::string Name(std::int64_t position, const std::string& key) const;
  // The positions in the table's columns of the columns that name a row.
  const std::vector<std::size_t>& Columns() const { return columns_; }

 private:
  std::vector<const TZielspalte*> named_;
  std::vector<std::size_t> columns_;
  bool byPosition_ = false;
};

// Whether the target's trigger replaces the value that the copy binds in that column.
bool TriggerReplaces(const std::string& table, const TZielspalte& column,
                     const vyndb::Value& copied);
// Position of the column in Columns whose value the target's trigger may replace (a key that
// it assigns anew), or -1.
int ReplacedKeyColumn(const std::string& table, const std::vector<TZielspalte>& columns);

// What becomes of one source value in its target column.
using TPlannedValue = TWertBefund;

class TRowPlan {
 public:
  // JudgeRefusals: whether the plan also finds the values that the target refuses (the check
  // run); the copy leaves that to the server, whose own text names the refusal. Plan and table
  // live together: the plan keeps a reference to the table.
  TRowPlan(const TZieltabelle& table, std::int64_t maxAllowedPacket, bool judgeRefusals);

  // Plans a source row read by SourceRowsSql.
  void Plan(const TSourceRow& source);

  const TZieltabelle& Table() const { return table_; }
  std::size_t Size() const { return values_.size(); }
  const TPlannedValue& operator[](std::size_t column) const { return values_[column]; }
  // The copy moves the values out to bind them; the plan is done with the row then.
  TPlannedValue& operator[](std::size_t column) { return values_[column]; }

  // Why the target refuses the row ("Spalte C: reason; ..." and the packet), or empty.
  const std::string& Refusal() const { return refusal_; }
  // Whether a value of the row arrives changed by its column's type.
  bool Changed() const { return changed_; }
  // Whether the target's trigger gives the row a new key (see ReplacedKeyColumn).
  bool KeyReplaced() const { return keyReplaced_; }
  // Position of the key column that the trigger may give anew, or -1.
  int ReplacedKey() const { return replacedKey_; }
  // How the target's trigger writes a column (looked up once per table).
  TTriggerArt Trigger(std::size_t column) const { return triggers_[column]; }
  // The bytes the row puts into the statement's packet.
  std::size_t PacketBytes() const { return packet_.StatementBytes; }

  // The form in which the target stores the planned value of a column; nothing for NULL.
  std::optional<std::string> StoredForm(std::size_t column) const;
  // The row's name from its planned values (before they are moved out).
  std::string Name(std::int64_t position) const;
  const TRowNamer& Namer() const { return namer_; }
  // A changed value for a report: "'source' → 'stored'"; Source is on the planned row still.
  std::string ChangeExample(std::size_t column, const TSourceRow& source) const;

 private:
  const TZieltabelle& table_;
  std::int64_t maxAllowedPacket_;
  bool judgeRefusals_;
  TRowNamer namer_;
  std::vector<TTriggerArt> triggers_;  // per column
  int replacedKey_ = -1;
  std::vector<TPlannedValue> values_;
  TRowPacket packet_;
  std::string refusal_;
  bool changed_ = false;
  bool keyReplaced_ = false;
};

// Values of one target column that arrived changed by the column's type.
struct TColumnChanges {
  std::string column;
  std::int64_t count = 0;
  std::string note;     // how the type changes them (of the first one)
  std::string example;  // the first one: 'source' → 'stored'
};

// How every run names the changed values of one column, in the reject file, the run log and the
// reports of the check run and the proof:
// "Tabelle T; Spalte C; vom Zieltyp geändert: N Werte (how), z. B. 'a' → 'b'".
std::string ChangedValuesLine(const std::string& table, const TColumnChanges& changes);

// The values of target columns that arrived changed by their column's type, counted per column
// by the copy, the check run and the proof alike.
class TChangeTally {
 public:
  // Counts the changed values of a planned row that arrives; Source is still on the row.
  void Count(const TRowPlan& plan, const TSourceRow& source);
  // Counts one changed value of the column at Position; Example is asked for the first only.
  void Count(std::size_t position, const std::string& column, const std::string& note,
             const std::function<std::string()>& example);
  // Whether a value of the column at Position is counted already.
  bool Counted(std::size_t position) const;
  // The changed columns in column order.
  std::vector<TColumnChanges> Columns() const;
  std::int64_t Values() const;
  void Clear() { columns_.clear(); }

 private:
  std::vector<TColumnChanges> columns_;  // by column position; count 0 where none changed
};
