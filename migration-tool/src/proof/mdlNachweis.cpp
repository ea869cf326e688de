/*
 * TProofRun checks a copied MariaDB target against its Firebird source, one table at a time.
 * ProveTable pairs the target table with the catalogue and points pPlan at a TRowPlan for that
 * table. It then compares rows by merging both sides along the primary key, or as multisets of row
 * digests when the table has no key. Every difference is written to the report and counted.
 * Expected deviations (keys replaced by a trigger, the wizard's template row, trigger journal
 * rows, inherited orphans and values changed by the type) are noted or counted apart.
 * ProveForeignKeys runs afterwards on the tables collected by ProveTable, and Finish writes the
 * summary and the verdict.
 */
#include "mdlNachweis.h"

#include <algorithm>
#include <functional>
#include <future>
#include <iterator>
#include <optional>

#include "mdlOrphanRows.h"

using TL = TMessageLevel;

namespace {

const TZielspalte& ColumnAt(const TZieltabelle& table, std::size_t index) {
  return table.Columns[index];
}

std::size_t IndexOf(const TZieltabelle& table, const std::string& column) {
  return static_cast<std::size_t>(table.IndexOf(column));
}

// Field i of the target query is column i, because OpenTarget selects the columns in table order.
// The raw value is turned into the stored form that the comparison uses.
std::optional<std::string> ActualForm(const TZieltabelle& table, const vyndb::Query& target,
                                      std::size_t index) {
  return StoredForm(ColumnAt(table, index), target.field(static_cast<int>(index)).value());
}

// The copy's version update rewrites the identification rows of OPTIONEN after the copy.
std::optional<std::string> RewrittenIdentification(const TZieltabelle& table,
                                                   const TSourceRow& source,
                                                   const std::string& column) {
  // Only the WERT column of OPTIONEN qualifies, and only if the table has a NAME column to tell
  // the rows apart.
  if (!SameName(table.Name, "OPTIONEN") || !SameName(column, "WERT") || table.IndexOf("NAME") < 0)
    return std::nullopt;
  const std::string name =
      vyndb::ValueToText(source.Value(static_cast<std::size_t>(table.IndexOf("NAME"))));
  // The identification rows are expected to carry the target's identity, not the copied text.
  // Other NAME values yield nullopt, so ExpectedValues falls back to the plan's stored form.
  if (name == kIdentityNameOption) return kTargetIdentity.Name;
  if (name == kIdentityVersionOption) return kTargetIdentity.Version;
  return std::nullopt;
}

// Whether a column's stored values agree, where the target's trigger (of that kind) may have
// replaced the copy's value.
bool SameStoredValue(TTriggerArt trigger, const std::optional<std::string>& expected,
                     const std::optional<std::string>& actual) {
  switch (trigger) {
    case TTriggerArt::Renumbered:
    case TTriggerArt::Overwritten:
      return true;
    // A source NULL may be filled by the trigger with any value, so it matches whatever the target
    // holds. For example, expected null and actual "7" agree here, but not under the default rule.
    case TTriggerArt::FilledWhenNull:
      return !expected || expected == actual;
    default:
      return expected == actual;
  }
}

// The values of a changed row for one report line: "Spalte X: ..." of each differing column.
std::string DifferingValues(const std::vector<TZielspalte>& columns, const TRowValues& expected,
                            const TRowValues& actual, const TSameValue& same) {
  // All differing columns are joined with "; " into one text, so a changed row gives one report
  // line. An empty result means every column agrees under same.
  std::string text;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (same(i, expected[i], actual[i])) continue;
    text += (text.empty() ? "Spalte " : "; Spalte ") + columns[i].Name + ": " +
            DifferenceText(columns[i], expected[i], actual[i]);
  }
  return text;
}

}  // namespace

TProofRun::TProofRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
                     TMessageFunction message, TKatalog& catalogue)
    : conSource(source),
      conTarget(target),
      oReport(report),
      fMessage(std::move(message)),
      oCatalogue(catalogue) {}

// Every difference passes through here. The count in iDifferences decides the verdict in Finish
// and Summarize.
void TProofRun::Difference(const std::string& line) {
  oReport.Add(line);
  ++iDifferences;
}

// The merge in ProveRowsByKey needs these rows in the same key order that OpenTarget uses to sort
// the target.
std::unique_ptr<TSourceReader> TProofRun::OpenSource(const TZieltabelle& table) {
  return std::make_unique<TSourceReader>(conSource, SourceRowsSql(table, std::nullopt, true));
}

std::unique_ptr<vyndb::Query> TProofRun::OpenTarget(const TZieltabelle& table) {
  // Every column is selected in table order, so ActualForm and TargetKey can read column i as
  // field i.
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
    // For a key of a text column A and an integer column B, the tail is " ORDER BY CAST(A AS
    // BINARY),B", each name quoted.
    sql += (i > 0 ? "," : " ORDER BY ") +
           (text ? "CAST(" + QuotedMariaDBName(column) + " AS BINARY)" : QuotedMariaDBName(column));
  }
  auto query = conTarget.createQuery(sql + ";");
  query->open();
  return query;
}

// Compares the key columns in primary key order and returns the first nonzero result. A negative
// result means the expected row sorts first, which is the sign ProveRowsByKey uses to decide which
// side to advance.
int TProofRun::CompareKeys(const TZieltabelle& table, const TRowValues& expected,
                           const TRowValues& actual) const {
  // By the key the target stores: a decimal key arrives rounded into an integer key.
  for (const std::string& column : table.PrimaryKey) {
    const auto index = IndexOf(table, column);
    const int order = CompareStoredForms(ColumnAt(table, index), expected[index], actual[index]);
    if (order != 0) return order;
  }
  return 0;
}

std::string TProofRun::TargetKey(const TZieltabelle& table, const vyndb::Query& target,
                                 std::int64_t position) const {
  // The plan's namer builds the report name of a target row from its position and a lookup of the
  // row's stored forms.
  return pPlan->Namer().Name(position,
                             [&](std::size_t index) { return ActualForm(table, target, index); });
}

TRowValues TProofRun::ExpectedValues(const TZieltabelle& table, const TSourceRow& source) {
  // The row is planned before anything else. pPlan->StoredForm(i) then gives each column as the
  // copy would store it, and KeyReplaced and oChanges.Count in ProveRowsByKey are asked after this
  // call for the same row.
  pPlan->Plan(source);
  TRowValues values;
  values.reserve(table.Columns.size());
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    auto rewritten = RewrittenIdentification(table, source, table.Columns[i].Name);
    values.push_back(rewritten ? std::move(rewritten) : pPlan->StoredForm(i));
  }
  return values;
}

std::string TProofRun::SourceName(const TRowValues& expected, std::int64_t position) const {
  return pPlan->Namer().Name(position, [&](std::size_t index) { return expected[index]; });
}

TRowValues TProofRun::ActualValues(const TZieltabelle& table, const vyndb::Query& target) const {
  TRowValues values;
  values.reserve(table.Columns.size());
  for (std::size_t i = 0; i < table.Columns.size(); ++i)
    values.push_back(ActualForm(table, target, i));
  return values;
}

// Counts one row, then one value per compared column. ignored is a column index to skip:
// SettleReplacedKeys passes the key column, while ProveRowsByKey passes Columns.size(), which
// matches no column. Columns that a trigger renumbers or overwrites are neither compared nor
// counted. Each differing column is its own difference, and name is only called when a difference
// is reported.
void TProofRun::CompareValues(const TZieltabelle& table, const TRowValues& expected,
                              const TRowValues& actual, std::size_t ignored,
                              const std::function<std::string()>& name) {
  ++iRows;
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    const TTriggerArt trigger = pPlan->Trigger(i);
    if (i == ignored || trigger == TTriggerArt::Renumbered || trigger == TTriggerArt::Overwritten)
      continue;
    ++iValues;
    if (SameStoredValue(trigger, expected[i], actual[i])) continue;
    Difference("Wert abweichend: " + table.Name + "; " + name() + "; Spalte " +
               table.Columns[i].Name + ": " +
               DifferenceText(table.Columns[i], expected[i], actual[i]));
  }
}

bool TProofRun::IsWizardTemplate(const TZieltabelle& table, const TRowValues& row,
                                 bool inTarget) const {
  if (!SameName(table.Name, kWizardTemplateTable) || table.IndexOf(kWizardTemplateNameColumn) < 0)
    return false;
  // The stored form of a text is the text itself.
  const auto& stored = row[static_cast<std::size_t>(table.IndexOf(kWizardTemplateNameColumn))];
  if (!stored) return false;
  const std::string& name = *stored;
  // The wizard stores its row exactly so, after deleting every row of that name as the target's
  // collation compares it.
  if (inTarget) return name == kWizardTemplateName;
  // A source row also counts after its trailing blanks are cut and the name is compared by
  // SameName, so a template name padded with blanks in the source is treated as a template row
  // too.
  return SameName(name.substr(0, name.find_last_not_of(' ') + 1), kWizardTemplateName);
}

// Only journal rows with an ID above the source's highest ID and a TYP that IsJournalType accepts
// count as trigger rows. Any other journal row found only in the target stays a difference.
bool TProofRun::IsJournalRow(const TZieltabelle& table, const vyndb::Query& target) {
  const int id = table.IndexOf("ID"), typ = table.IndexOf("TYP");
  if (!SameName(table.Name, kJournalTable) || id < 0 || typ < 0) return false;
  const vyndb::Field& key = target.field(id);
  const vyndb::Field& kind = target.field(typ);
  // The triggers' rows follow the copied journal rows in the numbering of ID.
  return !key.isNull() && key.asInt64() > JournalSourceMaxId() && !kind.isNull() &&
         IsJournalType(kind.asString());
}

// Checks that, within each value of kRenumberGroup, the column runs 1, 2, 3 in sorted order. Each
// group is reported at most once, at its first wrong number. For example, a group G with numbers
// 1, 3, 4: 1 matches, the expected 2 against 3 is reported, and 4 is not reported again.
void TProofRun::ProveNumbering(const TZieltabelle& table, const std::string& column) {
  // Tables without the group column are not checked.
  if (table.IndexOf(kRenumberGroup) < 0) return;
  auto query = conTarget.createQuery(
      "SELECT " + QuotedMariaDBName(kRenumberGroup) + "," + QuotedMariaDBName(column) + " FROM " +
      QuotedMariaDBName(table.Name) + " ORDER BY " + QuotedMariaDBName(kRenumberGroup) + "," +
      QuotedMariaDBName(column) + ";");
  query->open();
  std::optional<vyndb::Value> group;
  std::int64_t expected = 0;
  bool reported = false;
  while (!query->eof()) {
    const vyndb::Value& current = query->field(0).value();
    // Rows without incident match no other row and are numbered 1 each.
    if (!group || vyndb::IsNull(current) || *group != current) {
      group = current;
      expected = 0;
      reported = false;
    }
    ++expected;
    const vyndb::Field& number = query->field(1);
    // A NULL number counts as wrong, just like any number other than the running count.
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

void TProofRun::ProveColumnsLeftBehind(const TZieltabelle& table) {
  // These lines are notes, not differences; they only feed the summary count in Finish.
  for (const TColumnLeftBehind& column : oCatalogue.ColumnsLeftBehind(table.Name)) {
    oReport.Add("Nicht übernommen: " + table.Name + "; Spalte " + column.column + " " +
                column.Reason() + "; " + std::to_string(column.values) + " Werte");
    ++iColumnsLeftBehind;
  }
}

void TProofRun::ReportChanges(const TZieltabelle& table) {
  // Writes one line per column whose values the target type changed and adds their total to the
  // summary. Clearing the collector lets the next table start from zero.
  for (const TColumnChanges& changes : oChanges.Columns()) {
    oReport.Add(ChangedValuesLine(table.Name, changes));
  }
  iValuesChanged += oChanges.Values();
  oChanges.Clear();
}

void TProofRun::ProveTable(const std::string& name) {
  // The catalogue pairing fills SourceColumns. Columns left behind are reported before the
  // comparability check, so they appear even for a table that is skipped.
  TZieltabelle table = ReadTargetTable(conTarget, name);
  oCatalogue.PairWithSource(table);
  ProveColumnsLeftBehind(table);
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    // A target column with no source column makes the whole table not comparable: one difference
    // is recorded, and rows, numbering and foreign keys are all skipped.
    if (!table.SourceColumns[i].empty()) continue;
    const TZielspalte& column = table.Columns[i];
    Difference("Nicht vergleichbar: " + table.Name + "; Spalte " + column.Name +
               " fehlt in der Firebird-Datenbank");
    return;
  }
  if (table.Columns.empty()) return;

  // The plan lives in this stack frame, and pPlan points at it only until the end of this method.
  // Every method that uses pPlan must therefore run inside ProveTable.
  TRowPlan plan(table, -1, false);
  pPlan = &plan;
  if (table.PrimaryKey.empty()) {
    ProveRowsAsMultiset(table);
  } else {
    ProveRowsByKey(table);
  }
  // Changes are reported only after the row comparison, because oChanges.Count is called while the
  // rows are read.
  ReportChanges(table);
  for (const TZielspalte& column : table.Columns) {
    if (TriggerWritten(table.Name, column.Name) == TTriggerArt::Renumbered) {
      ProveNumbering(table, column.Name);
    }
  }
  // pPlan is reset before the plan goes out of scope.
  pPlan = nullptr;
  // A copy is kept so that ProveForeignKeys can check the references after every table's rows have
  // been proved.
  if (!table.ForeignKeys.empty()) vTablesWithForeignKeys.push_back(table);
}

void TProofRun::ProveRowsByKey(const TZieltabelle& table) {
  // The journal's rows of the triggers are told by the source's highest ID, asked before the
  // source reader takes the source connection.
  if (SameName(table.Name, kJournalTable)) JournalSourceMaxId();
  auto target = OpenTarget(table);
  auto source = OpenSource(table);
  const TSourceRow* row = source->Next();
  TSetAside aside;
  // Positions are 1-based and name rows in the report.
  std::int64_t sourcePosition = 1, targetPosition = 1;
  // The source row's values as the copy stores them and the target row's values, each read
  // once per row.
  TRowValues expected, actual;
  // The flags make sure expected and actual are computed once per row. One side may wait for
  // several turns while the other side advances.
  bool planned = false, read = false;
  while (row != nullptr || !target->eof()) {
    if (row != nullptr && !planned) {
      expected = ExpectedValues(table, *row);
      planned = true;
    }
    if (!target->eof() && !read) {
      actual = ActualValues(table, *target);
      read = true;
    }
    // Such a source row is set aside without moving the target, because its target row sits
    // elsewhere in the key order.
    if (row != nullptr && pPlan->KeyReplaced()) {
      // Its target row has a key of the trigger's: it is looked for when all rows are read.
      oChanges.Count(*pPlan, *row);
      aside.keysReplaced.push_back({SourceName(expected, sourcePosition), std::move(expected)});
      row = source->Next();
      ++sourcePosition;
      planned = false;
      continue;
    }
    // A finished source leaves only target rows (order 1); a finished target leaves only source
    // rows (order -1). For example, source keys 1, 2, 4 against target keys 1, 3, 4: 1=1 compares
    // both sides and advances both; 2<3 is missing in the target and the source advances; 4>3 is
    // only in the target and the target advances; 4=4 compares both.
    int order = 0;
    if (row == nullptr) {
      order = 1;
    } else if (target->eof()) {
      order = -1;
    } else {
      order = CompareKeys(table, expected, actual);
    }
    if (order < 0) {
      if (IsWizardTemplate(table, expected, false)) {
        aside.templatesMissing.push_back(SourceName(expected, sourcePosition));
      } else {
        Difference("Fehlt im Ziel: " + table.Name + "; " + SourceName(expected, sourcePosition));
      }
    } else if (order > 0) {
      if (IsWizardTemplate(table, actual, true)) {
        aside.templatesOnlyInTarget.push_back(TargetKey(table, *target, targetPosition));
      } else if (pPlan->ReplacedKey() >= 0) {
        aside.onlyInTarget.push_back(
            {TargetKey(table, *target, targetPosition), std::move(actual)});
      } else if (!IsJournalRow(table, *target)) {
        // The triggers' journal rows are proved on their own (ProveJournal).
        Difference("Nur im Ziel: " + table.Name + "; " + TargetKey(table, *target, targetPosition));
      }
    } else {
      // Template rows matched by key are counted, which keeps SettleWizardTemplate from accepting
      // the wizard's row.
      if (IsWizardTemplate(table, actual, true)) ++aside.templatesCopied;
      oChanges.Count(*pPlan, *row);
      const std::int64_t position = sourcePosition;
      CompareValues(table, expected, actual, table.Columns.size(),
                    [&] { return SourceName(expected, position); });
    }
    if (order <= 0) {
      row = source->Next();
      ++sourcePosition;
      planned = false;
    }
    if (order >= 0) {
      target->next();
      ++targetPosition;
      read = false;
    }
  }
  target->close();
  // Settling waits until both sides are fully read, because the set-aside rows can only be paired
  // once they are all known.
  SettleReplacedKeys(table, pPlan->ReplacedKey(), aside);
  SettleWizardTemplate(table, aside);
}

void TProofRun::SettleReplacedKeys(const TZieltabelle& table, int keyColumn, TSetAside& aside) {
  if (aside.keysReplaced.empty() && aside.onlyInTarget.empty()) return;
  // The key differs by design: the rows are paired by the rest of their values.
  const auto key = static_cast<std::size_t>(keyColumn);
  for (auto* rows : {&aside.keysReplaced, &aside.onlyInTarget}) {
    // Clearing the key column on both sides makes it equal (both empty), so PairRows matches the
    // rows by their remaining columns.
    for (TRowForms& row : *rows) row.Values[key].reset();
  }
  const TRowPairing pairing =
      PairRows(aside.keysReplaced, aside.onlyInTarget,
               [&](std::size_t i, const std::optional<std::string>& expected,
                   const std::optional<std::string>& actual) {
                 return SameStoredValue(pPlan->Trigger(i), expected, actual);
               });
  for (const auto& [s, t] : pairing.Pairs) {
    const TRowForms& source = aside.keysReplaced[s];
    const TRowForms& target = aside.onlyInTarget[t];
    // Each pair is a note, not a difference, and its values are then compared without the key
    // column.
    oReport.Add("Schlüssel vom Trigger neu vergeben: " + table.Name + "; " + source.Name +
                "; im Ziel " + target.Name);
    ++iKeysReplaced;
    CompareValues(table, source.Values, target.Values, key, [&] { return source.Name; });
  }
  for (std::size_t s : pairing.ExpectedLeft) {
    Difference("Fehlt im Ziel: " + table.Name + "; " + aside.keysReplaced[s].Name);
  }
  for (std::size_t t : pairing.ActualLeft) {
    Difference("Nur im Ziel: " + table.Name + "; " + aside.onlyInTarget[t].Name);
  }
}

void TProofRun::SettleWizardTemplate(const TZieltabelle& table, const TSetAside& aside) {
  // The wizard leaves exactly one row of the name, its own, in place of the source's rows.
  if (aside.templatesOnlyInTarget.size() == 1 && aside.templatesCopied == 0) {
    iWizardRows = 1;
    return;
  }
  for (const std::string& key : aside.templatesMissing) {
    Difference("Fehlt im Ziel: " + table.Name + "; " + key);
  }
  for (const std::string& key : aside.templatesOnlyInTarget) {
    Difference("Nur im Ziel: " + table.Name + "; " + key);
  }
}

// Streams one side's rows to sink. Source rows pass through ExpectedValues, so they arrive in the
// form the copy would store. Names are built only when named is true, using 1-based positions.
void TProofRun::ReadRows(const TZieltabelle& table, bool fromSource, bool named,
                         const TRowSink& sink) {
  std::int64_t position = 0;
  const auto give = [&](TRowValues&& values) {
    TRowForms row{"", std::move(values)};
    if (named) row.Name = SourceName(row.Values, ++position);
    sink(std::move(row));
  };
  if (fromSource) {
    auto rows = OpenSource(table);
    while (const TSourceRow* source = rows->Next()) {
      TRowValues values = ExpectedValues(table, *source);
      // The type's changes are counted on the first reading only.
      if (!named) oChanges.Count(*pPlan, *source);
      give(std::move(values));
    }
    return;
  }
  auto rows = OpenTarget(table);
  for (; !rows->eof(); rows->next()) give(ActualValues(table, *rows));
  rows->close();
}

// The report name of a changed row is taken from the source row. No note is added to target-only
// rows, and both sides are read at the same time.
void TProofRun::ProveRowsAsMultiset(const TZieltabelle& table) {
  // Without a key the rows have no order that both databases share.
  CompareMultisets(
      table.Name, table.Columns,
      [&](bool named, const TRowSink& sink) { ReadRows(table, true, named, sink); },
      [&](bool named, const TRowSink& sink) { ReadRows(table, false, named, sink); },
      [&](std::size_t i, const std::optional<std::string>& expected,
          const std::optional<std::string>& actual) {
        return SameStoredValue(pPlan->Trigger(i), expected, actual);
      },
      [](const TRowForms& expected, const TRowForms&) { return expected.Name; }, "",
      TSidesRead::AtOnce);
}

std::int64_t TProofRun::CompareMultisets(
    const std::string& table, const std::vector<TZielspalte>& columns, const TRowStream& expected,
    const TRowStream& actual, const TSameValue& same,
    const std::function<std::string(const TRowForms&, const TRowForms&)>& pairName,
    const std::string& onlyInTargetNote, TSidesRead reading) {
  // Each side is reduced to one 64-bit digest per row; the sorted lists are compared.
  const auto digests = [](const TRowStream& rows) {
    std::vector<std::uint64_t> list;
    rows(false, [&](TRowForms&& row) { list.push_back(RowDigest(row.Values)); });
    std::sort(list.begin(), list.end());
    return list;
  };
  // Sides that share no connection are read at the same time, the target on a thread of its own.
  std::future<std::vector<std::uint64_t>> actualRead;
  // The target's digests are read on a separate thread while this thread reads the expected side,
  // and get() waits for them. Otherwise both sides are read here one after the other.
  if (reading == TSidesRead::AtOnce) actualRead = std::async(std::launch::async, digests, actual);
  const std::vector<std::uint64_t> expectedDigests = digests(expected);
  const std::vector<std::uint64_t> actualDigests =
      actualRead.valid() ? actualRead.get() : digests(actual);
  std::multiset<std::uint64_t> missing, extra;
  // set_difference on sorted lists keeps multiplicity. For example, expected {5,5,7} and actual
  // {5,7,9} leave missing {5} and extra {9}.
  std::set_difference(expectedDigests.begin(), expectedDigests.end(), actualDigests.begin(),
                      actualDigests.end(), std::inserter(missing, missing.end()));
  std::set_difference(actualDigests.begin(), actualDigests.end(), expectedDigests.begin(),
                      expectedDigests.end(), std::inserter(extra, extra.end()));
  // In that example, 3 expected rows minus 1 missing gives 2 alike rows. Each alike row counts as
  // many values as the table has columns.
  auto alike = static_cast<std::int64_t>(expectedDigests.size() - missing.size());
  iRows += alike;
  iValues += alike * static_cast<std::int64_t>(columns.size());

  // A second, named pass keeps only the rows whose digest is still unmatched. Each digest is taken
  // once, so duplicates keep one row per unmatched copy. The pass is skipped entirely when nothing
  // is unmatched.
  const auto unmatchedRows = [](const TRowStream& rows, std::multiset<std::uint64_t>& unmatched) {
    std::vector<TRowForms> kept;
    if (unmatched.empty()) return kept;
    rows(true, [&](TRowForms&& row) {
      const auto found = unmatched.find(RowDigest(row.Values));
      if (found == unmatched.end()) return;
      unmatched.erase(found);
      kept.push_back(std::move(row));
    });
    return kept;
  };
  const std::vector<TRowForms> missingRows = unmatchedRows(expected, missing);
  const std::vector<TRowForms> extraRows = unmatchedRows(actual, extra);
  // PairRows pairs the leftover rows that are close enough under same, so a changed row is
  // reported once instead of as both missing and extra.
  const TRowPairing pairing = PairRows(missingRows, extraRows, same);
  for (const auto& [e, a] : pairing.Pairs) {
    ++iRows;
    iValues += static_cast<std::int64_t>(columns.size());
    const std::string differing =
        DifferingValues(columns, missingRows[e].Values, extraRows[a].Values, same);
    // The digests differed, but same accepts every column (for example, a column written by a
    // trigger), so the row counts as alike.
    if (differing.empty()) {
      ++alike;
    } else {
      // One changed row is one difference.
      Difference("Wert abweichend: " + table + "; " + pairName(missingRows[e], extraRows[a]) +
                 "; " + differing);
    }
  }
  for (std::size_t e : pairing.ExpectedLeft) {
    Difference("Fehlt im Ziel: " + table + "; " + missingRows[e].Name);
  }
  for (std::size_t a : pairing.ActualLeft) {
    Difference("Nur im Ziel: " + table + "; " + extraRows[a].Name + onlyInTargetNote);
  }
  return alike;
}

void TProofRun::ProveForeignKeys() {
  for (const TZieltabelle& table : vTablesWithForeignKeys) {
    for (const TFremdschluessel& key : table.ForeignKeys) {
      // For each collected table and foreign key, the target's orphan query returns the key
      // columns in the order of columns.
      const TStringList columns = OrphanColumns(table, key);
      auto query = conTarget.createQuery(OrphanRowsSql(table, key, QuotedMariaDBName, false));
      for (query->open(); !query->eof(); query->next()) {
        std::vector<std::optional<std::string>> forms;
        for (std::size_t i = 0; i < columns.size(); ++i) {
          forms.push_back(StoredForm(ColumnAt(table, IndexOf(table, columns[i])),
                                     query->field(static_cast<int>(i)).value()));
        }
        // Rows for which OrphanText gives no text are skipped. Orphans that the source already had
        // become notes; all others are differences.
        const auto orphan = OrphanText(table, key, forms);
        if (!orphan) continue;
        if (OrphanInSource(table, key, *query)) {
          oReport.Add("Verwaist wie in der Quelle: " + *orphan);
          ++iInheritedOrphans;
        } else {
          Difference("Verwaist: " + *orphan);
        }
      }
      query->close();
    }
  }
}

bool TProofRun::OrphanInSource(const TZieltabelle& table, const TFremdschluessel& key,
                               const vyndb::Query& orphan) {
  // Looks for the same orphan in the source, using the source's names from the catalogue. Each
  // target value is bound as parameter v0, v1 and so on, and a positive first field counts as
  // found.
  auto query = conSource.createQuery(OrphanRowsSql(oCatalogue.InSourceNames(table),
                                                   oCatalogue.InSourceNames(table, key),
                                                   QuotedFirebirdName, true));
  for (std::size_t i = 0; i < OrphanColumns(table, key).size(); ++i) {
    const vyndb::Field& field = orphan.field(static_cast<int>(i));
    query->param("v" + std::to_string(i)).setValue(field.value(), field.type());
  }
  query->open();
  const bool found = query->field(0).asInt64() > 0;
  query->close();
  return found;
}

// Summary lines go both to the report and to the message function.
void TProofRun::Summary(TMessageLevel level, const std::string& line) {
  oReport.Add(line);
  fMessage(level, line);
}

// Summary lines appear only for nonzero counts, while the verdict line is always written. The
// method returns true only when no difference was counted.
bool TProofRun::Finish() {
  FlushProgress();
  if (iInheritedOrphans > 0) {
    Summary(TL::lvlHint, "Verweise ohne Elterndatensatz, die schon die Quelle enthält: " +
                             std::to_string(iInheritedOrphans));
  }
  if (iJournalRows > 0) {
    Summary(TL::lvlText, "Tagebucheinträge der Trigger zu MASSNAHMEN und RUECKMELDUNGEN: " +
                             std::to_string(iJournalRows) + " wie erwartet");
  }
  if (iWizardRows > 0) {
    Summary(TL::lvlText, std::string("Vom Umzugsassistenten gespeicherte Vorlage: ") +
                             kWizardTemplateTable + " '" + kWizardTemplateName + "'");
  }
  if (iKeysReplaced > 0) {
    Summary(TL::lvlHint,
            "Vom Trigger der MariaDB neu vergebene Schlüssel: " + std::to_string(iKeysReplaced));
  }
  if (iValuesChanged > 0) {
    Summary(TL::lvlHint, "Vom Zieltyp geänderte Werte (nach den Regeln des Datenumzugs): " +
                             std::to_string(iValuesChanged));
  }
  if (iColumnsLeftBehind > 0) {
    Summary(TL::lvlHint, "Spalten mit Werten, die in der MariaDB fehlen (nicht übernommen): " +
                             std::to_string(iColumnsLeftBehind));
  }
  const bool passed = Differences() == 0;
  Summary(passed ? TL::lvlOK : TL::lvlHint, VerdictLine());
  if (!passed) {
    fMessage(TL::lvlHint, "Details können Sie in der Datei \"Datenumzug_Nachweis.log\" finden ...");
  }
  fMessage(TL::lvlText, "");
  return passed;
}

std::string TProofRun::VerdictLine() const {
  // Rows and values are counted by CompareValues and CompareMultisets. Values compared against a
  // trigger's column are not included.
  const std::string counts =
      std::to_string(iRows) + " Zeilen und " + std::to_string(iValues) + " Werte verglichen";
  if (Differences() == 0) return "Nachweis bestanden: " + counts + ", keine Abweichung";
  return "Nachweis mit Abweichungen: " + counts + ", " + std::to_string(Differences()) +
         " Abweichungen";
}

// Writes the same verdict as Finish into the run summary: passed, the counts and the verdict line.
void TProofRun::Summarize(TRunSummary& summary) const {
  namespace key = summary_key;
  summary.SetFlag(key::kPassed, Differences() == 0);
  summary.SetNumber(key::kRowsCompared, iRows);
  summary.SetNumber(key::kValuesCompared, iValues);
  summary.SetNumber(key::kDifferences, Differences());
  summary.SetText(key::kSummaryLine, VerdictLine());
}
