/*
 * Builds and feeds the key probe. The constructor collects the key columns and the row-naming
 * columns of one target table, creates the temporary table from the shape, adds the table's
 * primary and unique keys to it and opens an insert batch on it. Add binds a planned row's values
 * to that batch, and Finish sends what is left. A table without keys leaves probe_ and batch_
 * empty, and Add and Finish then do nothing.
 */
#include "mdlKeyProbe.h"

#include "mdlNames.h"

namespace {

// Shadows no table of the target: the product has none of this name.
constexpr const char* kProbeTable = "Datenumzug_Schluesselpruefung";

// Joins the quoted names with commas, for example {A, B} becomes the quoted A, a comma and the
// quoted B; an empty list gives "".
std::string QuotedList(const TStringList& columns) {
  std::string list;
  for (const std::string& column : columns) {
    list += (list.empty() ? "" : ",") + QuotedMariaDBName(column);
  }
  return list;
}

}  // namespace

TKeyProbe::TKeyProbe(vyndb::Connection& target, const TZieltabelle& table, const std::string& shape,
                     const TRowNamer& namer, TInsertBatch::TRefused refused) {
  TStringList probeColumns;
  // Skips a name already taken, so a column in both the primary key and a unique key, or a naming
  // column that is also a key column, appears once; columns_ stays parallel to probeColumns.
  auto addColumns = [&](const TStringList& names) {
    for (const std::string& column : names) {
      if (ContainsName(probeColumns, column)) continue;
      probeColumns.push_back(column);
      columns_.push_back(static_cast<std::size_t>(table.IndexOf(column)));
    }
  };
  addColumns(table.PrimaryKey);
  for (const TStringList& key : table.UniqueKeys) addColumns(key);
  // Without keys it returns before the naming columns are added, so no table or batch is made.
  if (probeColumns.empty()) return;
  TStringList naming;
  for (std::size_t index : namer.Columns()) naming.push_back(table.Columns[index].Name);
  addColumns(naming);

  // CREATE ... SELECT takes the columns' types, character sets and collations, not the keys.
  probe_ = std::make_unique<TTemporaryTable>(
      target, kProbeTable, "SELECT " + QuotedList(probeColumns) + " FROM " + shape + " LIMIT 0");
  std::string keys;
  // A primary key on ID and a unique key on (A, B) give "ADD PRIMARY KEY (ID),ADD UNIQUE (A,B)",
  // with the names quoted.
  if (!table.PrimaryKey.empty()) keys = "ADD PRIMARY KEY (" + QuotedList(table.PrimaryKey) + ")";
  for (const TStringList& key : table.UniqueKeys) {
    keys += (keys.empty() ? "" : ",") + ("ADD UNIQUE (" + QuotedList(key) + ")");
  }
  target.execSQL("ALTER TABLE " + probe_->Name() + " " + keys);
  // A refused row is named from its values in the probe, as the copy names it.
  const auto name = [this, &table, &namer](const TInsertBatch::TValueAt& valueAt) {
    // The namer asks by table column; the loop finds that column's slot i in the probe and returns
    // the stored form of the batch's value there. A column outside the probe gives an empty
    // optional.
    return namer.Key([&](std::size_t column) {
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i] == column) return StoredForm(table.Columns[column], valueAt(i));
      }
      return std::optional<std::string>();
    });
  };
  std::vector<TZielspalte> probed;
  // Same order as columns_, so batch parameter i belongs to table column columns_[i].
  for (const std::size_t column : columns_) probed.push_back(table.Columns[column]);
  batch_ =
      std::make_unique<TInsertBatch>(target, kProbeTable, probed, TInsertBatch::TSending::Chunks,
                                     accepted_, name, std::move(refused));
}

void TKeyProbe::Add(std::int64_t position, const TRowPlan& plan) {
  if (!batch_) return;
  TRowPacket packet;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // The packet collects the same values, and its StatementBytes goes with the row to the batch,
    // which sends in chunks.
    batch_->Param(i).setValue(plan[columns_[i]].Wert, plan[columns_[i]].Typ);
    packet.Add(plan[columns_[i]].Wert);
  }
  batch_->Add(position, packet.StatementBytes);
}

void TKeyProbe::Finish() {
  if (batch_) batch_->Finish();
}
