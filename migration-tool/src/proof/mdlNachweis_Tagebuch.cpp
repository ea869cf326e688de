// The proof of the journal rows that the target's triggers write: for every copied row of
// MASSNAHMEN and RUECKMELDUNGEN one row of EINSATZVERLAUF, whose content follows from the source
// row under the copy's value rules.
#include <algorithm>

#include "mdlNachweis.h"

namespace {

bool TriggerWrites(const std::string& column) {
  if (column == kJournalTypeColumn) return true;
  for (const TJournalSource& source : kJournalSources) {
    if (JournalSourceColumn(source, column) != nullptr) return true;
  }
  return false;
}

std::int64_t PositionIn(const TStringList& list, const std::string& name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (SameName(list[i], name)) return static_cast<std::int64_t>(i);
  }
  return -1;
}

}  // namespace

std::int64_t TProofRun::JournalSourceMaxId() {
  if (iJournalSourceMaxId < 0) {
    auto query = conSource.createQuery(
        "SELECT MAX(" + QuotedFirebirdName(oCatalogue.SourceColumn(kJournalTable, "ID")) +
        ") FROM " + QuotedFirebirdName(oCatalogue.SourceTableName(kJournalTable)) + ";");
    query->open();
    iJournalSourceMaxId = query->field(0).isNull() ? 0 : query->field(0).asInt64();
    query->close();
  }
  return iJournalSourceMaxId;
}

bool TProofRun::JournalTriggerFired(const std::string& table, const TStringList& copyOrder) {
  const std::int64_t position = PositionIn(copyOrder, table);
  if (position < 0) return false;
  // The copy empties every table before the first is copied: before OPTIONEN was copied the
  // trigger found no option.
  const std::int64_t options = PositionIn(copyOrder, "OPTIONEN");
  if (options < 0 || options > position) return false;
  return JournalTriggersActive(conTarget);
}

std::vector<TZielspalte> TProofRun::JournalColumns(const TZieltabelle& journal) {
  // A column with a default of its own receives that default, not NULL: it is left out.
  TStringList withDefault;
  auto query = conTarget.createQuery(
      "SELECT UPPER(COLUMN_NAME) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
      "AND UPPER(TABLE_NAME) = :tabelle AND COLUMN_DEFAULT IS NOT NULL AND COLUMN_DEFAULT <> "
      "'NULL';");
  query->param("tabelle").setText(kJournalTable);
  for (query->open(); !query->eof(); query->next())
    withDefault.push_back(query->field(0).asString());
  query->close();
  std::vector<TZielspalte> columns;
  for (const TZielspalte& column : journal.Columns) {
    if (column.Name == "ID" || TriggerWritten(kJournalTable, column.Name) != TTriggerArt::None)
      continue;
    if (!TriggerWrites(column.Name) && ContainsName(withDefault, column.Name)) continue;
    columns.push_back(column);
  }
  return columns;
}

void TProofRun::ReadJournalRows(const std::vector<TZielspalte>& columns, bool named,
                                const TRowSink& sink) {
  std::string sql = "SELECT `ID`";
  for (const TZielspalte& column : columns) {
    // The text protocol shows FLOAT with six digits only; as DOUBLE it arrives exactly.
    const std::string name = QuotedMariaDBName(column.Name);
    sql += "," + (column.Art == TZielArt::Float ? "CAST(" + name + " AS DOUBLE)" : name);
  }
  sql += " FROM " + QuotedMariaDBName(kJournalTable) + " WHERE `ID` > " +
         std::to_string(JournalSourceMaxId()) + " AND CAST(`TYP` AS BINARY) IN (";
  for (std::size_t i = 0; i < kJournalSources.size(); ++i) {
    sql += std::string(i > 0 ? "," : "") + "'" + kJournalSources[i].Typ + "'";
  }
  auto rows = conTarget.createQuery(sql + ");");
  for (rows->open(); !rows->eof(); rows->next()) {
    TRowForms row;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      row.Values.push_back(StoredForm(columns[c], rows->field(static_cast<int>(c) + 1).value()));
    }
    if (named) row.Name = "ID=" + rows->field(0).asString();
    sink(std::move(row));
  }
  rows->close();
}

void TProofRun::ReadDerivedRows(const std::vector<TZielspalte>& columns,
                                const TStringList& firedTables, bool named, const TRowSink& sink) {
  for (const TJournalSource& source : kJournalSources) {
    if (!ContainsName(firedTables, source.Table)) continue;
    // The trigger read the values that the copy bound into the copied table: its row plan says
    // which, from the source rows as the copy read them.
    TZieltabelle copied = ReadTargetTable(conTarget, source.Table);
    oCatalogue.PairWithSource(copied);
    const auto inSource = [](const std::string& column) { return !column.empty(); };
    // A table with a column the source lacks was not copied, and fired no trigger.
    if (copied.Columns.empty() ||
        !std::all_of(copied.SourceColumns.begin(), copied.SourceColumns.end(), inSource))
      continue;
    std::vector<int> position;  // per journal column: its column in the copied table, or -1
    for (const TZielspalte& column : columns) {
      const char* name = JournalSourceColumn(source, column.Name);
      position.push_back(name == nullptr ? -1 : copied.IndexOf(name));
    }
    TRowPlan plan(copied, -1, false);
    TSourceReader rows(conSource, SourceRowsSql(copied, std::nullopt, false));
    while (const TSourceRow* read = rows.Next()) {
      plan.Plan(*read);
      TRowForms row;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].Name == kJournalTypeColumn) {
          row.Values.push_back(StoredForm(columns[c], std::string(source.Typ)));
        } else {
          row.Values.push_back(
              position[c] < 0
                  ? std::nullopt
                  : StoredForm(columns[c], plan[static_cast<std::size_t>(position[c])].Wert));
        }
      }
      if (named) {
        row.Name = std::string("Tagebucheintrag zu ") + source.Table + " " +
                   plan.Namer().Key([&](std::size_t i) { return plan.StoredForm(i); });
      }
      sink(std::move(row));
    }
  }
}

void TProofRun::ProveJournal(const TStringList& copyOrder) {
  if (!ContainsName(copyOrder, kJournalTable)) return;
  const TZieltabelle journal = ReadTargetTable(conTarget, kJournalTable);
  for (const char* needed : {"ID", "TYP"}) {
    if (journal.IndexOf(needed) < 0) return;
  }
  TStringList fired;
  for (const TJournalSource& source : kJournalSources) {
    if (JournalTriggerFired(source.Table, copyOrder)) fired.push_back(source.Table);
  }
  const std::vector<TZielspalte> columns = JournalColumns(journal);
  iJournalRows += CompareMultisets(
      kJournalTable, columns,
      [&](bool named, const TRowSink& sink) { ReadDerivedRows(columns, fired, named, sink); },
      [&](bool named, const TRowSink& sink) { ReadJournalRows(columns, named, sink); },
      [](std::size_t, const std::optional<std::string>& expected,
         const std::optional<std::string>& actual) { return expected == actual; },
      [](const TRowForms& expected, const TRowForms& actual) {
        return actual.Name + " (" + expected.Name + ")";
      },
      ", Tagebucheintrag ohne Datensatz in MASSNAHMEN oder RUECKMELDUNGEN",
      // The derived rows read the target's catalogue on the way.
      TSidesRead::OneAfterTheOther);
}
