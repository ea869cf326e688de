/*
 * Proves a copy by reading each table from the Firebird source and the MariaDB target and
 * comparing them under the copy's value rules. ProveTable runs once per table. It checks for
 * columns that exist on one side only, then compares rows in one of two ways: tables with a
 * primary key are merged by key in ProveRowsByKey, and tables without one are matched as multisets
 * of row digests. Afterwards it reports values whose type changed and checks renumbered columns.
 * Counters for rows, values and differences build up across all calls. ProveForeignKeys needs the
 * tables that ProveTable remembered, and Finish turns the counters into the verdict.
 */
#include "mdlNachweis.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

using TL = TMessageLevel;

namespace {

const TZielspalte& ColumnAt(const TZieltabelle& table, std::size_t index) {
  return table.Columns[index];
}

// Callers pass only names from the table's own primary key or foreign keys, so the result is
// expected to be non-negative before the cast.
std::size_t IndexOf(const TZieltabelle& table, const std::string& column) {
  return static_cast<std::size_t>(table.IndexOf(column));
}

// The value of the source row as the copy stores it.
std::optional<std::string> ExpectedForm(const TZieltabelle& table, const vyndb::Query& source,
                                        std::size_t index) {
  // Index i addresses the same column in the source query and the target column list, because
  // OpenSource selects the columns in the target table's order. The source value is first
  // converted by CopiedValue and then formatted like a target value.
  const vyndb::Field& field = source.field(static_cast<int>(index));
  const TZielspalte& column = ColumnAt(table, index);
  return StoredForm(column, CopiedValue(field.type(), field.value(), column));
}

std::optional<std::string> ActualForm(const TZieltabelle& table, const vyndb::Query& target,
                                      std::size_t index) {
  // Target values already carry the target type, so only StoredForm applies; the two forms can
  // then be compared as text.
  return StoredForm(ColumnAt(table, index), target.field(static_cast<int>(index)).value());
}

// The copy's version update rewrites the identification rows of OPTIONEN after the copy.
std::optional<std::string> RewrittenIdentification(const TZieltabelle& table,
                                                   const vyndb::Query& source,
                                                   const std::string& column) {
  // Only the WERT of OPTIONEN rows named DBNAME or DBVERSION gets a fixed expectation, whatever
  // the source held. For example, NAME='DBVERSION' expects "2022.00.00". Any other row, or a table
  // without NAME, gives nullopt, and the caller then falls back to the normal copied value.
  if (!SameName(table.Name, "OPTIONEN") || !SameName(column, "WERT") || table.IndexOf("NAME") < 0)
    return std::nullopt;
  const std::string name = source.field(table.IndexOf("NAME")).asString();
  if (name == "DBNAME") return "VYN4MDB";
  if (name == "DBVERSION") return "2022.00.00";
  return std::nullopt;
}

}  // namespace

// The connections and the report are held by reference, so they must outlive the run.
TProofRun::TProofRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
                     TMessageFunction message, TColumnsFunction sourceColumns)
    : conSource(source),
      conTarget(target),
      oReport(report),
      fMessage(std::move(message)),
      fSourceColumns(std::move(sourceColumns)) {}

// Each difference is written to the report and counted; Finish decides pass or fail from this
// counter.
void TProofRun::Difference(const std::string& line) {
  oReport.Add(line);
  ++iDifferences;
}

std::unique_ptr<vyndb::Query> TProofRun::OpenSource(const TZieltabelle& table) {
  // The columns follow the target table's order so that field indices match OpenTarget's. The
  // primary-key ORDER BY is what lets ProveRowsByKey merge both streams; without a key no ORDER BY
  // is added.
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    sql += (i > 0 ? "," : "") + QuotedFirebirdName(table.Columns[i].Name);
  }
  sql += " FROM " + QuotedFirebirdName(table.Name);
  for (std::size_t i = 0; i < table.PrimaryKey.size(); ++i) {
    sql += (i > 0 ? "," : " ORDER BY ") + QuotedFirebirdName(table.PrimaryKey[i]);
  }
  auto query = conSource.createQuery(sql + ";");
  query->open();
  return query;
}

std::unique_ptr<vyndb::Query> TProofRun::OpenTarget(const TZieltabelle& table) {
  // The column list and the key order mirror OpenSource, so that field i and the row order
  // correspond on both sides.
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    // The text protocol shows FLOAT with six digits only; as DOUBLE it arrives exactly.
    const std::string& column = table.Columns[i].Name;
    sql += (i > 0 ? "," : "") + (table.Columns[i].Art == TZielArt::Float
                                     ? "CAST(" + QuotedMariaDBName(column) + " AS DOUBLE)"
                                     : QuotedMariaDBName(column));
  }
  sql += " FROM " + QuotedMariaDBName(table.Name);
  for (std::size_t i = 0; i < table.PrimaryKey.size(); ++i) {
    // Text keys in code point order, as Firebird sorts them.
    const std::string& column = table.PrimaryKey[i];
    const bool text = ColumnAt(table, IndexOf(table, column)).Art == TZielArt::Text;
    sql += (i > 0 ? "," : " ORDER BY ") +
           (text ? "CAST(" + QuotedMariaDBName(column) + " AS BINARY)" : QuotedMariaDBName(column));
  }
  auto query = conTarget.createQuery(sql + ";");
  query->open();
  return query;
}

int TProofRun::CompareKeys(const TZieltabelle& table, const vyndb::Query& source,
                           const vyndb::Query& target) const {
  // Compares the key columns in primary-key order, and the first unequal column decides. The
  // source value is converted to its copied form first, so both sides are compared as the target
  // stores them. A negative result means the source row sorts first.
  for (const std::string& column : table.PrimaryKey) {
    const int index = table.IndexOf(column);
    const vyndb::Field& field = source.field(index);
    const int order =
        CompareKeyValues(CopiedValue(field.type(), field.value(), table.Columns[index]),
                         target.field(index).value());
    if (order != 0) return order;
  }
  return 0;
}

std::string TProofRun::RowKey(const TZieltabelle& table, const vyndb::Query& row,
                              std::int64_t position, bool fromSource) const {
  // RowText receives a function that formats one column by index, from the source in expected form
  // or from the target as stored.
  return RowText(table, position, [&](std::size_t index) {
    return fromSource ? ExpectedForm(table, row, index) : ActualForm(table, row, index);
  });
}

std::string TProofRun::SourceKey(const TZieltabelle& table, const vyndb::Query& source,
                                 std::int64_t position) const {
  return RowKey(table, source, position, true);
}

std::string TProofRun::TargetKey(const TZieltabelle& table, const vyndb::Query& target,
                                 std::int64_t position) const {
  return RowKey(table, target, position, false);
}

void TProofRun::CompareRow(const TZieltabelle& table, const vyndb::Query& source,
                           const vyndb::Query& target, const std::string& key) {
  // Counts matched row pairs. Renumbered and overwritten columns are skipped and left out of
  // iValues; renumbered columns are checked separately by ProveNumbering.
  ++iRows;
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    const std::string& column = table.Columns[i].Name;
    const TTriggerArt trigger = TriggerWritten(table.Name, column);
    if (trigger == TTriggerArt::Renumbered || trigger == TTriggerArt::Overwritten) continue;
    ++iValues;
    // A rewritten identification replaces the copied value entirely, so no type change is recorded
    // for it.
    std::optional<std::string> expected = RewrittenIdentification(table, source, column);
    if (!expected) {
      const vyndb::Field& field = source.field(static_cast<int>(i));
      const vyndb::Value copied = CopiedValue(field.type(), field.value(), table.Columns[i]);
      expected = StoredForm(table.Columns[i], copied);
      if (auto note = ChangeNote(table.Columns[i], copied)) {
        TColumnChanges& changes = mChanges[i];
        // Only the first changed value of a column fills in the note and the example, and later
        // ones only raise the count. For example, three changed values in column 2 give count 3,
        // with the note and example taken from the first.
        if (changes.count++ == 0) {
          changes = {column, 1, std::move(*note),
                     ChangeExample(field.value(), table.Columns[i], copied)};
        }
      }
    }
    const std::optional<std::string> actual = ActualForm(table, target, i);
    // For a FilledWhenNull column a missing expected value accepts whatever the target holds;
    // otherwise any inequality, including nullopt against a value, is a difference.
    if (expected == actual || (trigger == TTriggerArt::FilledWhenNull && !expected)) continue;
    Difference("Wert abweichend: " + table.Name + "; " + key + "; Spalte " + column + ": " +
               DifferenceText(table.Columns[i], expected, actual));
  }
}

bool TProofRun::IsWizardTemplate(const TZieltabelle& table, const vyndb::Query& row,
                                 bool inTarget) {
  // A row counts only when the table is the template table, has BEZEICHNUNG, and that field is not
  // NULL.
  if (!SameName(table.Name, kWizardTemplateTable) || table.IndexOf("BEZEICHNUNG") < 0) return false;
  const vyndb::Field& field = row.field(table.IndexOf("BEZEICHNUNG"));
  if (field.isNull()) return false;
  const std::string name = field.asString();
  // The wizard stores its row exactly so, once, after deleting every row of that name as the
  // target's collation compares it.
  if (inTarget) return name == kWizardTemplateName && iWizardRows++ == 0;
  // On the source side the name is compared after trailing blanks are cut, using SameName, so
  // every matching source row is skipped. On the target side only an exact name is accepted, and
  // only the first such row in the whole run, because iWizardRows is never reset; a second one is
  // reported as a difference.
  return SameName(name.substr(0, name.find_last_not_of(' ') + 1), kWizardTemplateName);
}

bool TProofRun::IsJournalRow(const TZieltabelle& table, const vyndb::Query& target) {
  const int id = table.IndexOf("ID"), typ = table.IndexOf("TYP");
  // Only the journal table with both ID and TYP present can hold trigger rows.
  if (!SameName(table.Name, kJournalTable) || id < 0 || typ < 0) return false;
  const vyndb::Field& key = target.field(id);
  const vyndb::Field& kind = target.field(typ);
  // The triggers' rows follow the copied journal rows in the numbering of ID.
  return !key.isNull() && key.asInt64() > JournalSourceMaxId() && !kind.isNull() &&
         IsJournalType(kind.asString());
}

// Tables without the group column are not checked.
void TProofRun::ProveNumbering(const TZieltabelle& table, const std::string& column) {
  if (table.IndexOf(kRenumberGroup) < 0) return;
  auto query = conTarget.createQuery(
      "SELECT " + QuotedMariaDBName(kRenumberGroup) + "," + QuotedMariaDBName(column) + " FROM " +
      QuotedMariaDBName(table.Name) + " ORDER BY " + QuotedMariaDBName(kRenumberGroup) + "," +
      QuotedMariaDBName(column) + ";");
  query->open();
  std::optional<vyndb::Value> group;
  // Rows are read ordered by group and then by the number, so each group must show 1, 2, 3, and so
  // on. For example, numbers 1, 2, 4 give "erwartet 3, Ziel 4" on the third row; a duplicate such
  // as 1, 1 fails at the second row.
  std::int64_t expected = 0;
  bool reported = false;
  while (!query->eof()) {
    const vyndb::Value& current = query->field(0).value();
    // Rows without incident match no other row and are numbered 1 each.
    if (!group || vyndb::IsNull(current) || CompareKeyValues(*group, current) != 0) {
      group = current;
      expected = 0;
      reported = false;
    }
    ++expected;
    const vyndb::Field& number = query->field(1);
    // Only the first mismatch per group is reported, because later rows of a shifted group would
    // all differ too.
    if (!reported && (number.isNull() || number.asInt64() != expected)) {
      Difference("Nummerierung: " + table.Name + "; " + kRenumberGroup + "=" +
                 vyndb::ValueToText(current) + "; Spalte " + column + ": erwartet " +
                 std::to_string(expected) + ", Ziel " +
                 ReportValue(number.isNull() ? std::optional<std::string>() : number.asString()));
      reported = true;
    }
    query->next();
  }
  query->close();
}

void TProofRun::ProveColumnsLeftBehind(const TZieltabelle& table,
                                       const TStringList& sourceColumns) {
  // Each source column missing from the target is checked with COUNT(column), which counts
  // non-NULL values. A column holding only NULLs is passed over silently; one with values is
  // reported and counted as a column left behind rather than as a difference.
  for (const std::string& column : sourceColumns) {
    if (table.IndexOf(column) >= 0) continue;
    auto count = conSource.createQuery("SELECT COUNT(" + QuotedFirebirdName(column) + ") FROM " +
                                       QuotedFirebirdName(table.Name) + ";");
    count->open();
    const std::int64_t values = count->field(0).asInt64();
    count->close();
    if (values == 0) continue;
    oReport.Add("Nicht übernommen: " + table.Name + "; Spalte " + column +
                " fehlt in der MariaDB; " + std::to_string(values) + " Werte");
    ++iColumnsLeftBehind;
  }
}

void TProofRun::ReportChanges(const TZieltabelle& table) {
  // Adds the counts of the current table to iValuesChanged. Clearing the map afterwards makes the
  // next table start empty, so this must run once per table after its rows are compared.
  for (const auto& [index, changes] : mChanges) {
    oReport.Add("Vom Zieltyp geändert: " + table.Name + "; Spalte " + changes.column + ": " +
                std::to_string(changes.count) + " Werte (" + changes.note + "), z. B. " +
                changes.example);
    iValuesChanged += changes.count;
  }
  mChanges.clear();
}

void TProofRun::ProveTable(const std::string& name) {
  const TZieltabelle table = ReadTargetTable(conTarget, name);
  // Comparing by index requires every target column to exist in the source, so the first column
  // missing there is reported once and the rest of the table is skipped.
  const TStringList sourceColumns = fSourceColumns(table.Name);
  ProveColumnsLeftBehind(table, sourceColumns);
  for (const TZielspalte& column : table.Columns) {
    if (ContainsName(sourceColumns, column.Name)) continue;
    Difference("Nicht vergleichbar: " + table.Name + "; Spalte " + column.Name +
               " fehlt in der Firebird-Datenbank");
    return;
  }
  // A table without columns has nothing to compare.
  if (table.Columns.empty()) return;

  if (table.PrimaryKey.empty()) {
    ProveRowsAsMultiset(table);
  } else {
    ProveRowsByKey(table);
  }
  ReportChanges(table);
  for (const TZielspalte& column : table.Columns) {
    if (TriggerWritten(table.Name, column.Name) == TTriggerArt::Renumbered) {
      ProveNumbering(table, column.Name);
    }
  }
  // A copy of the table is kept, so ProveForeignKeys can check the foreign keys after all tables
  // are proved.
  if (!table.ForeignKeys.empty()) vTablesWithForeignKeys.push_back(table);
}

void TProofRun::ProveRowsByKey(const TZieltabelle& table) {
  auto source = OpenSource(table);
  auto target = OpenTarget(table);
  // Positions are 1-based counts of rows read on each side and appear in the row keys of the
  // report.
  std::int64_t sourcePosition = 1, targetPosition = 1;
  // Merges two streams sorted by the same key order. For example, source keys 1, 2, 4 and target
  // keys 1, 3, 4 give: 1 compared, 2 missing in the target, 3 only in the target, 4 compared. Once
  // one side reaches its end, every remaining row of the other side falls into one category.
  while (!source->eof() || !target->eof()) {
    int order = 0;
    if (source->eof()) {
      order = 1;
    } else if (target->eof()) {
      order = -1;
    } else {
      order = CompareKeys(table, *source, *target);
    }
    if (order < 0) {
      if (!IsWizardTemplate(table, *source, false)) {
        Difference("Fehlt im Ziel: " + table.Name + "; " +
                   SourceKey(table, *source, sourcePosition));
      }
    } else if (order > 0) {
      // The triggers' journal rows are proved on their own (ProveJournal).
      if (!IsWizardTemplate(table, *target, true) && !IsJournalRow(table, *target)) {
        Difference("Nur im Ziel: " + table.Name + "; " + TargetKey(table, *target, targetPosition));
      }
    } else {
      CompareRow(table, *source, *target, SourceKey(table, *source, sourcePosition));
    }
    // Equal keys advance both sides; otherwise only the side with the smaller key moves on.
    if (order <= 0) {
      source->next();
      ++sourcePosition;
    }
    if (order >= 0) {
      target->next();
      ++targetPosition;
    }
  }
  source->close();
  target->close();
}

std::string TProofRun::RowForm(const TZieltabelle& table, const vyndb::Query& row,
                               bool fromSource) const {
  std::string form;
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    // The source's identification rows of OPTIONEN hold what the version update writes.
    std::optional<std::string> value =
        fromSource ? RewrittenIdentification(table, row, table.Columns[i].Name) : std::nullopt;
    if (!value) value = fromSource ? ExpectedForm(table, row, i) : ActualForm(table, row, i);
    // Length-prefixed, so that no two rows run together into the same text.
    form += value ? std::to_string(value->size()) + ":" + *value : std::string("-");
  }
  return form;
}

std::vector<std::uint64_t> TProofRun::RowDigests(const TZieltabelle& table, bool fromSource) {
  auto rows = fromSource ? OpenSource(table) : OpenTarget(table);
  std::vector<std::uint64_t> digests;
  for (; !rows->eof(); rows->next()) {
    digests.push_back(std::hash<std::string>{}(RowForm(table, *rows, fromSource)));
  }
  rows->close();
  // Sorting is needed for the set_difference calls in ProveRowsAsMultiset.
  std::sort(digests.begin(), digests.end());
  return digests;
}

void TProofRun::ProveRowsAsMultiset(const TZieltabelle& table) {
  // Without a key the rows have no order that both databases share: each side is reduced to
  // one 64-bit digest per row, and the sorted lists are compared as multisets.
  const std::vector<std::uint64_t> source = RowDigests(table, true);
  const std::vector<std::uint64_t> target = RowDigests(table, false);
  std::multiset<std::uint64_t> missing, extra;
  // set_difference on sorted ranges keeps duplicates by count. For example, source {a,a,b} and
  // target {a,b,b} give missing {a} and extra {b}.
  std::set_difference(source.begin(), source.end(), target.begin(), target.end(),
                      std::inserter(missing, missing.end()));
  std::set_difference(target.begin(), target.end(), source.begin(), source.end(),
                      std::inserter(extra, extra.end()));
  // Every source row not left over in missing has a match, and each match counts all of its
  // columns as compared values.
  const auto matched = static_cast<std::int64_t>(source.size() - missing.size());
  iRows += matched;
  iValues += matched * static_cast<std::int64_t>(table.Columns.size());
  if (!missing.empty()) NameUnmatchedRows(table, true, missing);
  if (!extra.empty()) NameUnmatchedRows(table, false, extra);
}

void TProofRun::NameUnmatchedRows(const TZieltabelle& table, bool fromSource,
                                  std::multiset<std::uint64_t>& unmatched) {
  // The side is read again because only digests were kept. For each row whose digest is still
  // listed, one occurrence is removed, so a digest listed once is named for the first matching row
  // only. Reading stops once nothing is left.
  auto rows = fromSource ? OpenSource(table) : OpenTarget(table);
  std::int64_t position = 0;
  for (; !rows->eof() && !unmatched.empty(); rows->next()) {
    ++position;
    const auto found = unmatched.find(std::hash<std::string>{}(RowForm(table, *rows, fromSource)));
    if (found == unmatched.end()) continue;
    unmatched.erase(found);
    const std::string key =
        fromSource ? SourceKey(table, *rows, position) : TargetKey(table, *rows, position);
    Difference((fromSource ? "Fehlt im Ziel: " : "Nur im Ziel: ") + table.Name + "; " + key);
  }
  rows->close();
}

void TProofRun::ProveForeignKeys() {
  for (const TZieltabelle& table : vTablesWithForeignKeys) {
    for (const TFremdschluessel& key : table.ForeignKeys) {
      // The selected fields are the primary key followed by the foreign-key columns;
      // OrphanInSource binds its parameters by these same positions.
      TStringList shown = table.PrimaryKey;
      shown.insert(shown.end(), key.Columns.begin(), key.Columns.end());
      std::string sql = "SELECT ";
      for (std::size_t i = 0; i < shown.size(); ++i) {
        sql += (i > 0 ? "," : "") + ("c." + QuotedMariaDBName(shown[i]));
      }
      std::string join, filter;
      for (std::size_t i = 0; i < key.Columns.size(); ++i) {
        join += (i > 0 ? " AND " : "") + ("p." + QuotedMariaDBName(key.ParentColumns[i]) + " = c." +
                                          QuotedMariaDBName(key.Columns[i]));
        // Each condition ends with " AND ", which the parent test appended below completes. Rows
        // with any NULL key column are excluded, and with the LEFT JOIN a NULL first parent column
        // means no parent matched.
        filter += "c." + QuotedMariaDBName(key.Columns[i]) + " IS NOT NULL AND ";
      }
      sql += " FROM " + QuotedMariaDBName(table.Name) + " c LEFT JOIN " +
             QuotedMariaDBName(key.ParentTable) + " p ON " + join + " WHERE " + filter + "p." +
             QuotedMariaDBName(key.ParentColumns[0]) + " IS NULL;";
      auto query = conTarget.createQuery(sql);
      query->open();
      while (!query->eof()) {
        std::vector<std::optional<std::string>> values;
        for (std::size_t i = 0; i < shown.size(); ++i) {
          values.push_back(StoredForm(ColumnAt(table, IndexOf(table, shown[i])),
                                      query->field(static_cast<int>(i)).value()));
        }
        // The first PrimaryKey.size() values belong to the row's key and the rest to the foreign
        // key.
        const auto split = values.begin() + static_cast<std::ptrdiff_t>(table.PrimaryKey.size());
        const std::string rowKey = table.PrimaryKey.empty()
                                       ? std::string("ohne Primärschlüssel")
                                       : KeyText(table.PrimaryKey, {values.begin(), split});
        const std::string line = table.Name + "; " + rowKey + "; " + key.Name + ": " +
                                 KeyText(key.Columns, {split, values.end()}) +
                                 " ohne Datensatz in " + key.ParentTable;
        // An orphan that the source already holds is reported but not counted as a difference.
        if (OrphanInSource(table, key, *query)) {
          oReport.Add("Verwaist wie in der Quelle: " + line);
          ++iInheritedOrphans;
        } else {
          Difference("Verwaist: " + line);
        }
        query->next();
      }
      query->close();
    }
  }
}

bool TProofRun::OrphanInSource(const TZieltabelle& table, const TFremdschluessel& key,
                               const vyndb::Query& orphan) {
  TStringList columns = table.PrimaryKey;
  columns.insert(columns.end(), key.Columns.begin(), key.Columns.end());
  // Counts source rows that have the same primary key and foreign-key values and whose parent is
  // also missing. Parameter vi is bound to field i of the orphan row, so the column list must keep
  // the same order as in ProveForeignKeys.
  std::string sql = "SELECT COUNT(*) FROM " + QuotedFirebirdName(table.Name) + " c WHERE ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += "c." + QuotedFirebirdName(columns[i]) + " = :v" + std::to_string(i) + " AND ";
  }
  std::string match;
  for (std::size_t i = 0; i < key.Columns.size(); ++i) {
    match += (i > 0 ? " AND " : "") + ("p." + QuotedFirebirdName(key.ParentColumns[i]) + " = c." +
                                       QuotedFirebirdName(key.Columns[i]));
  }
  sql += "NOT EXISTS (SELECT 1 FROM " + QuotedFirebirdName(key.ParentTable) + " p WHERE " + match +
         ");";
  auto query = conSource.createQuery(sql);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const vyndb::Field& field = orphan.field(static_cast<int>(i));
    query->param("v" + std::to_string(i)).setValue(field.value(), field.type());
  }
  query->open();
  const bool found = query->field(0).asInt64() > 0;
  query->close();
  return found;
}

// Each category is reported only when its count is not zero. Columns left behind fail the proof
// alongside differences. For example, 2 differences and 1 column left behind report "3
// Abweichungen" and return false.
bool TProofRun::Finish() {
  FlushProgress();
  if (iInheritedOrphans > 0) {
    const std::string line = "Verweise ohne Elterndatensatz, die schon die Quelle enthält: " +
                             std::to_string(iInheritedOrphans);
    oReport.Add(line);
    fMessage(TL::lvlHint, line);
  }
  if (iJournalRows > 0) {
    const std::string line = "Tagebucheinträge der Trigger zu MASSNAHMEN und RUECKMELDUNGEN: " +
                             std::to_string(iJournalRows) + " wie erwartet";
    oReport.Add(line);
    fMessage(TL::lvlText, line);
  }
  if (iWizardRows > 0) {
    const std::string line = std::string("Vom Umzugsassistenten gespeicherte Vorlage: ") +
                             kWizardTemplateTable + " '" + kWizardTemplateName + "'";
    oReport.Add(line);
    fMessage(TL::lvlText, line);
  }
  if (iValuesChanged > 0) {
    const std::string line = "Vom Zieltyp geänderte Werte (nach den Regeln des Datenumzugs): " +
                             std::to_string(iValuesChanged);
    oReport.Add(line);
    fMessage(TL::lvlHint, line);
  }
  if (iColumnsLeftBehind > 0) {
    const std::string line = "Spalten mit Werten, die in der MariaDB fehlen (nicht übernommen): " +
                             std::to_string(iColumnsLeftBehind);
    oReport.Add(line);
    fMessage(TL::lvlHint, line);
  }
  const std::string counts =
      std::to_string(iRows) + " Zeilen und " + std::to_string(iValues) + " Werte verglichen";
  // Values left behind in source-only columns are missing in the target: the proof fails.
  if (iDifferences == 0 && iColumnsLeftBehind == 0) {
    const std::string line = "Nachweis bestanden: " + counts + ", keine Abweichung";
    oReport.Add(line);
    fMessage(TL::lvlOK, line);
  } else {
    const std::string line = "Nachweis mit Abweichungen: " + counts + ", " +
                             std::to_string(iDifferences + iColumnsLeftBehind) + " Abweichungen";
    oReport.Add(line);
    fMessage(TL::lvlHint, line);
    fMessage(TL::lvlHint, "Details können Sie in der Datei \"Datenumzug_Nachweis.log\" finden ...");
  }
  fMessage(TL::lvlText, "");
  return iDifferences == 0 && iColumnsLeftBehind == 0;
}
