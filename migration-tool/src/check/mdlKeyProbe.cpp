#include "mdlKeyProbe.h"

#include "mdlNames.h"

namespace {

// Shadows no table of the target: the product has none of this name.
constexpr const char* kProbeTable = "Datenumzug_Schluesselpruefung";

std::string QuotedList(const TStringList& columns) {
  std::string list;
  for (const std::string& column : columns) {
    list += (list.empty() ? "" : ",") + QuotedMariaDBName(column);
  }
  return list;
}

}  // namespace

TKeyProbe::TKeyProbe(vyndb::Connection& target, const TZieltabelle& table,
                     TInsertBatch::TRefused refused) {
  TStringList keyColumns;
  auto addColumns = [&](const TStringList& key) {
    for (const std::string& column : key) {
      if (ContainsName(keyColumns, column)) continue;
      keyColumns.push_back(column);
      columns_.push_back(static_cast<std::size_t>(table.IndexOf(column)));
    }
  };
  addColumns(table.PrimaryKey);
  for (const TStringList& key : table.UniqueKeys) addColumns(key);
  if (keyColumns.empty()) return;

  // CREATE ... SELECT takes the columns' types, character sets and collations, not the keys.
  probe_ = std::make_unique<TTemporaryTable>(
      target, kProbeTable,
      "SELECT " + QuotedList(keyColumns) + " FROM " + QuotedMariaDBName(table.Name) + " LIMIT 0");
  std::string keys;
  if (!table.PrimaryKey.empty()) keys = "ADD PRIMARY KEY (" + QuotedList(table.PrimaryKey) + ")";
  for (const TStringList& key : table.UniqueKeys) {
    keys += (keys.empty() ? "" : ",") + ("ADD UNIQUE (" + QuotedList(key) + ")");
  }
  target.execSQL("ALTER TABLE " + probe_->Name() + " " + keys);
  batch_ = std::make_unique<TInsertBatch>(target, kProbeTable, keyColumns, false, accepted_,
                                          std::move(refused));
}

void TKeyProbe::Add(std::int64_t position, const std::vector<vyndb::Value>& values,
                    const std::vector<vyndb::FieldType>& types, const TInsertBatch::TKey& key) {
  if (!batch_) return;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    batch_->Param(i).setValue(values[columns_[i]], types[columns_[i]]);
  }
  batch_->Add(position, key);
}

void TKeyProbe::Finish() {
  if (batch_) batch_->Finish();
}
