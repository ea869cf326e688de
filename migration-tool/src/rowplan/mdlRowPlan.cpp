/*
 * Turns one source row into its planned target values, and names rows the same way for every
 * report. TRowPlan::Plan judges each column through JudgeValue and gathers refusals, the changed
 * flag and the packet size. It then asks whether the trigger replaces the key. StoredForm, Name
 * and ChangeExample read the planned values afterwards, so they must run before the copy moves the
 * values out. TRowNamer fixes once which columns name a row, and TChangeTally counts changed
 * values per column, keeping the first one as its example.
 */
#include "mdlRowPlan.h"

#include "mdlNames.h"

namespace {

constexpr std::size_t kMaxValueLength = 100;
constexpr std::size_t kNamingColumns = 3;  // of a table without primary key

std::string Cut(std::string text) {
  if (text.size() <= kMaxValueLength) return text;
  // Text[kMaxValueLength] is the first byte left out. While it is a continuation byte the cut
  // steps back to the start of its sequence. For example, a two-byte character at bytes 99 and 100
  // is dropped whole, leaving 99 bytes.
  std::size_t end = kMaxValueLength;
  // Never cut inside a UTF-8 sequence.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "...";
}

// Two uppercase hex digits per byte, high nibble first, so a byte 0x3A gives "3A".
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // The text is cut before quotes are doubled, so a '' pair is never split, though doubled quotes
  // can make the result longer than the limit.
  for (char ch : Cut(text)) {
    quoted += ch;
    if (ch == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace

std::string SourceRowsSql(const TZieltabelle& table, std::optional<int> firstRows,
                          bool inKeyOrder) {
  std::string sql = "SELECT ";
  // FIRST n is the Firebird form of a row limit and must stand right after SELECT.
  if (firstRows) sql += "FIRST " + std::to_string(*firstRows) + " ";
  // The source's own spelling of its table and columns (see TKatalog::PairWithSource).
  sql += SourceColumnsFrom(table);
  // The ORDER BY uses the source's spelling of each primary key column, found through the target
  // column's position in SourceColumns.
  for (std::size_t i = 0; inKeyOrder && i < table.PrimaryKey.size(); ++i) {
    const auto column = static_cast<std::size_t>(table.IndexOf(table.PrimaryKey[i]));
    sql += (i > 0 ? "," : " ORDER BY ") + QuotedFirebirdName(table.SourceColumns[column]);
  }
  return sql + ";";
}

std::string KeyValueText(const TZielspalte& column, const std::optional<std::string>& form) {
  std::string text;
  if (!form) {
    text = "NULL";
  } else if (column.Art == TZielArt::Binary) {
    text = "x'" + Cut(Hex(*form)) + "'";
  } else if (column.Art == TZielArt::Text || column.Art == TZielArt::Other) {
    text = Quoted(*form);
  } else {
    // Numbers and dates stand unquoted, as their stored form spells them.
    text = *form;
  }
  return column.Name + "=" + text;
}

std::string KeyText(const std::vector<const TZielspalte*>& columns,
                    const std::vector<std::optional<std::string>>& forms) {
  std::string text;
  for (std::size_t i = 0; i < columns.size() && i < forms.size(); ++i) {
    if (i > 0) text += ", ";
    text += KeyValueText(*columns[i], forms[i]);
  }
  return text;
}

TRowNamer::TRowNamer(const TZieltabelle& table) {
  for (const std::string& key : table.PrimaryKey) {
    const int index = table.IndexOf(key);
    if (index >= 0) columns_.push_back(static_cast<std::size_t>(index));
  }
  // The row is named by its first three columns (fewer in a narrower table) only when none of the
  // primary key's columns is found in the table; Name then adds the row's position.
  byPosition_ = columns_.empty();
  for (std::size_t i = 0; byPosition_ && i < table.Columns.size() && i < kNamingColumns; ++i) {
    columns_.push_back(i);
  }
  for (std::size_t index : columns_) named_.push_back(&table.Columns[index]);
}

std::string TRowNamer::Key(const TFormAt& formAt) const {
  std::vector<std::optional<std::string>> forms;
  for (std::size_t index : columns_) forms.push_back(formAt(index));
  return KeyText(named_, forms);
}

std::string TRowNamer::Name(std::int64_t position, const TFormAt& formAt) const {
  return Name(position, Key(formAt));
}

// With byPosition_ the row at position 7 of a keyless table reads "Zeile 7, A=1, B='x', C=NULL";
// otherwise the key alone, such as "ID=4".
std::string TRowNamer::Name(std::int64_t position, const std::string& key) const {
  return byPosition_ ? "Zeile " + std::to_string(position) + ", " + key : key;
}

bool TriggerReplaces(const std::string& table, const TZielspalte& column,
                     const vyndb::Value& copied) {
  // FilledWhenNull replaces only a NULL. AssignedWhenEmpty replaces a value whose stored form is
  // missing or is "0". Every other trigger kind keeps the bound value.
  switch (TriggerWritten(table, column.Name)) {
    case TTriggerArt::FilledWhenNull:
      return vyndb::IsNull(copied);
    case TTriggerArt::AssignedWhenEmpty: {
      // The trigger sees the value as the column stores it: 0.00 and 0.4 are 0 in an INT.
      const std::optional<std::string> stored = StoredForm(column, copied);
      return !stored || *stored == "0";
    }
    default:
      return false;
  }
}

// Only the first such column counts; a later one in the same table is not reported.
int ReplacedKeyColumn(const std::string& table, const std::vector<TZielspalte>& columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (TriggerWritten(table, columns[i].Name) == TTriggerArt::AssignedWhenEmpty)
      return static_cast<int>(i);
  }
  return -1;
}

TRowPlan::TRowPlan(const TZieltabelle& table, std::int64_t maxAllowedPacket, bool judgeRefusals)
    : table_(table),
      maxAllowedPacket_(maxAllowedPacket),
      judgeRefusals_(judgeRefusals),
      namer_(table),
      replacedKey_(ReplacedKeyColumn(table.Name, table.Columns)),
      values_(table.Columns.size()) {
  // Looked up once per column here, so Plan does not ask for each row.
  for (const TZielspalte& column : table.Columns)
    triggers_.push_back(TriggerWritten(table.Name, column.Name));
}

void TRowPlan::Plan(const TSourceRow& source) {
  // One plan serves every row of its table in turn, so the row's own state is reset first.
  packet_ = {};
  refusal_.clear();
  changed_ = false;
  const auto refuse = [&](const std::string& reason) {
    refusal_ += (refusal_.empty() ? "" : "; ") + reason;
  };
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const TZielspalte& column = table_.Columns[i];
    TPlannedValue& planned = values_[i];
    // A NULL that a trigger of the target fills is no refusal.
    const TJudging judging = !judgeRefusals_                     ? TJudging::ChangesOnly
                             : triggers_[i] != TTriggerArt::None ? TJudging::RefusalsButNullFilled
                                                                 : TJudging::Refusals;
    JudgeValue(source.Type(i), source.Value(i), column, judging, planned);
    if (planned.Ausgang == TWertAusgang::Abgewiesen) {
      refuse("Spalte " + column.Name + ": " + planned.Grund);
    }
    // Every value, refused or not, is added to the packet, so PacketBytes covers the whole row.
    changed_ |= planned.Ausgang == TWertAusgang::Geaendert;
    packet_.Add(planned.Wert);
  }
  // Decided after the loop because it needs the planned value of the key column, not the source
  // value.
  keyReplaced_ =
      replacedKey_ >= 0 &&
      TriggerReplaces(table_.Name, table_.Columns[static_cast<std::size_t>(replacedKey_)],
                      values_[static_cast<std::size_t>(replacedKey_)].Wert);
  // The packet check runs even when JudgeRefusals is false, so the copy also learns of rows the
  // server cannot take; the reason joins any column refusals after "; ".
  if (const auto tooLarge = PacketRefusal(packet_, maxAllowedPacket_)) refuse(*tooLarge);
}

std::optional<std::string> TRowPlan::StoredForm(std::size_t column) const {
  return ::StoredForm(table_.Columns[column], values_[column].Wert);
}

std::string TRowPlan::Name(std::int64_t position) const {
  // The namer gets the stored forms, so names show values as the target stores them.
  return namer_.Name(position, [&](std::size_t column) { return StoredForm(column); });
}

std::string TRowPlan::ChangeExample(std::size_t column, const TSourceRow& source) const {
  return ::ChangeExample(source.Value(column), table_.Columns[column], values_[column].Wert);
}

std::string ChangedValuesLine(const std::string& table, const TColumnChanges& changes) {
  return "Tabelle " + table + "; Spalte " + changes.column +
         "; vom Zieltyp geändert: " + std::to_string(changes.count) + " Werte (" + changes.note +
         "), z. B. " + changes.example;
}

void TChangeTally::Count(const TRowPlan& plan, const TSourceRow& source) {
  if (!plan.Changed()) return;
  for (std::size_t i = 0; i < plan.Size(); ++i) {
    if (plan[i].Ausgang != TWertAusgang::Geaendert) continue;
    Count(i, plan.Table().Columns[i].Name, plan[i].Grund,
          [&] { return plan.ChangeExample(i, source); });
  }
}

void TChangeTally::Count(std::size_t position, const std::string& column, const std::string& note,
                         const std::function<std::string()>& example) {
  // Columns_ grows up to Position on demand; the gaps keep count 0, and Columns leaves them out.
  if (columns_.size() <= position) columns_.resize(position + 1);
  TColumnChanges& changes = columns_[position];
  // Post-increment: the note and example are taken only at the first count, so Example is called
  // once per column.
  if (changes.count++ == 0) {
    changes.column = column;
    changes.note = note;
    changes.example = example();
  }
}

bool TChangeTally::Counted(std::size_t position) const {
  return position < columns_.size() && columns_[position].count > 0;
}

std::vector<TColumnChanges> TChangeTally::Columns() const {
  std::vector<TColumnChanges> changed;
  for (const TColumnChanges& changes : columns_) {
    if (changes.count > 0) changed.push_back(changes);
  }
  return changed;
}

// The sum over all positions; gaps add 0.
std::int64_t TChangeTally::Values() const {
  std::int64_t values = 0;
  for (const TColumnChanges& changes : columns_) values += changes.count;
  return values;
}
