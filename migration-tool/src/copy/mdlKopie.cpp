#include "mdlKopie.h"

#include <deque>
#include <map>
#include <stdexcept>

#include "mdlDatenumzug.h"
#include "mdlInsertBatch.h"

using TL = TMessageLevel;

namespace {

constexpr int kFirstRows = 100;  // of each table in quick mode

// The next auto-increment value of each target table that has such a column, by upper-case name.
std::map<std::string, std::int64_t> AutoIncrementCounters(vyndb::Connection& mariadb) {
  std::map<std::string, std::int64_t> counters;
  auto query = mariadb.createQuery(
      "SELECT TABLE_NAME, AUTO_INCREMENT FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
      "DATABASE() AND AUTO_INCREMENT IS NOT NULL;");
  for (query->open(); !query->eof(); query->next())
    counters[UpperCaseAscii(query->field(0).asString())] = query->field(1).asInt64();
  query->close();
  return counters;
}

bool HoldsRows(vyndb::Connection& mariadb, const std::string& table) {
  auto query = mariadb.createQuery("SELECT 1 FROM " + QuotedMariaDBName(table) + " LIMIT 1;");
  query->open();
  const bool rows = !query->eof();
  query->close();
  return rows;
}

// A value that the target type changes, waiting until the target has taken or refused its row.
struct TPendingChange {
  std::int64_t row;
  std::size_t column;
  std::string note;
  std::string example;  // only while the column's first change is not counted yet
};

std::string FileNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TCopyRun::TCopyRun(vyndb::Connection& source, vyndb::Connection& target, TSettings settings,
                   const std::string& rejectFile, TTableFunction targetTable,
                   TCountFunction countRows, TMessageFunction message, TLogFunction logOnly)
    : conSource(source),
      conTarget(target),
      oSettings(settings),
      fTargetTable(std::move(targetTable)),
      fCountRows(std::move(countRows)),
      fMessage(std::move(message)),
      fLogOnly(std::move(logOnly)),
      sRejectFile(FileNameOf(rejectFile)),
      oLedger(rejectFile),
      oLoadPath(target, fLogOnly),
      iMaxAllowedPacket(MaxAllowedPacket(target)) {}

void TCopyRun::Run(const TStringList& tables, const std::vector<TColumnLeftBehind>& leftBehind) {
  fMessage(TL::lvlText, "Migrieren der Daten ...");
  for (const TColumnLeftBehind& column : leftBehind) oLedger.ColumnLeftBehind(column);
  try {
    // Every table is emptied before the first is copied: the triggers that fire during the copy
    // read other tables (the journal option in OPTIONEN, the numbers already given), and these
    // must not hold what an earlier run left there, or a second run gives another database.
    ClearTables(tables);
    const int count = static_cast<int>(tables.size());
    for (int p = 1; p <= count; ++p) CopyTable(tables[p - 1], p, count);
    CheckRowCounts();
  } catch (...) {
    // A copy that ends early still leaves a reject file with its summary line.
    oLedger.Finish();
    throw;
  }
  oLedger.Finish();
  fMessage(TL::lvlOK, "Migrieren der Daten abgeschlossen");
  fMessage(TL::lvlText, "");
}

void TCopyRun::ClearTables(const TStringList& tables) {
  // TRUNCATE also resets the auto-increment counter, so rows that triggers add without a key get
  // the same keys on every run. The foreign key checks are off while the copy runs. It makes the
  // table anew, a file and a flush on the server for each; the tables of a fresh target, empty
  // with the counter at its start, are left as they are.
  const std::map<std::string, std::int64_t> counters = AutoIncrementCounters(conTarget);
  for (const std::string& table : tables) {
    const auto counter = counters.find(UpperCaseAscii(table));
    const bool counterAtStart = counter == counters.end() || counter->second <= 1;
    if (counterAtStart && !HoldsRows(conTarget, table)) continue;
    conTarget.execSQL("TRUNCATE TABLE " + QuotedMariaDBName(table) + ";");
  }
}

void TCopyRun::CopyTable(const std::string& table, int position, int count) {
  const std::string tablePart = "[" + PadNumber(position, 3) + "/" + PadNumber(count, 3) + "]";
  const std::string namePart = " Bearbeite Tabelle " + table + " ...";
  ShowProgress(tablePart + "[     /     ]" + namePart);

  const std::int64_t sourceRows = fCountRows(conSource, table);
  TTableTally& tally = oLedger.BeginTable(table);
  const TZieltabelle& target = fTargetTable(table);
  for (std::size_t i = 0; i < target.Columns.size(); ++i) {
    if (!target.SourceColumns[i].empty()) continue;
    // No source column fills the target column: a table without rows loses nothing.
    if (sourceRows == 0) return FlushProgress();
    throw std::runtime_error("Tabelle " + table + " Spalte " + target.Columns[i].Name +
                             " fehlt in der Firebird-Datenbank");
  }
  {
    TSourceReader source(
        conSource,
        SourceRowsSql(target,
                      oSettings.FirstRowsOnly ? std::optional<int>(kFirstRows) : std::nullopt,
                      false));
    if (!source.Empty()) CopyRows(target, source, tally, tablePart, namePart, sourceRows);
  }
  FlushProgress();
  CountJournalRowsOfTriggers(tally);
}

void TCopyRun::CopyRows(const TZieltabelle& table, TSourceReader& source, TTableTally& tally,
                        const std::string& tablePart, const std::string& namePart,
                        std::int64_t sourceRows) {
  TRowPlan plan(table, iMaxAllowedPacket, false);

  // Changes count once the target has taken their row; rows are settled in source order.
  TChangeTally changes;
  std::deque<TPendingChange> pendingChanges;
  const auto settle = [&](std::int64_t row, bool accepted) {
    while (!pendingChanges.empty() && pendingChanges.front().row <= row) {
      TPendingChange& change = pendingChanges.front();
      if (accepted && change.row == row) {
        changes.Count(change.column, table.Columns[change.column].Name, change.note,
                      [&] { return std::move(change.example); });
      }
      pendingChanges.pop_front();
    }
  };
  TInsertBatch insert(
      conTarget, table.Name, table.Columns,
      oSettings.RowByRow ? TInsertBatch::TSending::RowByRow
                         : TInsertBatch::TSending::ChunksAlongside,
      tally.written,
      [&](const TInsertBatch::TValueAt& valueAt) {
        return plan.Namer().Key(
            [&](std::size_t i) { return StoredForm(table.Columns[i], valueAt(i)); });
      },
      [&](std::int64_t refusedRow, const std::string& key, const std::string& serverText) {
        settle(refusedRow, false);
        RowRefused(tally, refusedRow, key, serverText);
      },
      [&](std::int64_t acceptedRow) { settle(acceptedRow, true); }, &oLoadPath);

  const std::string countPart = "/" + PadNumber(sourceRows, 5) + "]";
  const int replacedKey = plan.ReplacedKey();
  std::int64_t row = 0;
  while (const TSourceRow* read = source.Next()) {
    ++row;
    ShowProgress(tablePart + "[" + PadNumber(row, 5) + countPart + namePart);
    plan.Plan(*read);
    ++tally.read;
    for (std::size_t i = 0; plan.Changed() && i < plan.Size(); ++i) {
      if (plan[i].Ausgang != TWertAusgang::Geaendert) continue;
      // An example is kept only from the changes before the column's first one counts.
      pendingChanges.push_back({row, i, std::move(plan[i].Grund),
                                changes.Counted(i) ? "" : plan.ChangeExample(i, *read)});
    }
    std::string sourceKey;
    if (plan.KeyReplaced()) {
      sourceKey = plan.Namer().Key([&](std::size_t i) { return plan.StoredForm(i); });
    }
    for (std::size_t i = 0; i < plan.Size(); ++i)
      insert.Param(i).setValue(std::move(plan[i].Wert), plan[i].Typ);
    if (!plan.Refusal().empty()) {
      insert.Refuse(row, plan.Refusal());
    } else if (plan.KeyReplaced()) {
      const std::string& keyName = table.Columns[static_cast<std::size_t>(replacedKey)].Name;
      if (const auto stored = insert.AddReturning(row, keyName)) {
        KeyReplaced(tally, {row, sourceKey, keyName + "=" + vyndb::ValueToText(*stored)});
      }
    } else {
      insert.Add(row, plan.PacketBytes());
    }
  }
  insert.Finish();
  tally.changes = changes.Columns();
  for (const TColumnChanges& changed : tally.changes) {
    oLedger.ColumnChanged(tally, changed);
    fMessage(TL::lvlHint, ChangedValuesLine(tally.table, changed));
  }
}

void TCopyRun::KeyReplaced(TTableTally& tally, const TKeyReplaced& key) {
  oLedger.KeyReplaced(tally, key);
  fLogOnly("Tabelle " + tally.table + ", Zeile " + std::to_string(key.position) + " (" +
           key.sourceKey + "): Schlüssel vom Trigger neu vergeben: " + key.targetKey);
}

void TCopyRun::RowRefused(TTableTally& tally, std::int64_t position, const std::string& key,
                          const std::string& serverText) {
  oLedger.RowRefused(tally, position, key, serverText);
  fLogOnly("Tabelle " + tally.table + ", Zeile " + std::to_string(position) + " (" + key +
           ") abgewiesen:");
  fMessage(TL::lvlError, serverText);
}

void TCopyRun::CountJournalRowsOfTriggers(const TTableTally& tally) {
  const bool hasTrigger = JournalSourceOf(tally.table) != nullptr;
  // The journal's rows are counted from its own copy on; the table list is in name order, so
  // its copy comes before those of the tables whose triggers write to it.
  TTableTally* journal = oLedger.Find(kJournalTable);
  if (!hasTrigger || journal == nullptr || tally.written == 0) return;
  if (JournalTriggersActive(conTarget)) journal->addedByTriggers += tally.written;
}

void TCopyRun::CheckRowCounts() {
  for (const TTableTally& tally : oLedger.Tables()) {
    const std::int64_t targetRows = fCountRows(conTarget, tally.table);
    if (targetRows == tally.Expected()) continue;
    oLedger.CountDiffers(tally, targetRows);
    fMessage(TL::lvlError, "Tabelle " + tally.table + " enthält " + std::to_string(targetRows) +
                               " Zeilen, erwartet: " + std::to_string(tally.Expected()) +
                               " (gelesen: " + std::to_string(tally.read) +
                               ", abgewiesen: " + std::to_string(tally.refused) + ")");
  }
}

void TCopyRun::ReportDifferences() {
  if (!oLedger.AnyDifference()) return;
  // Rows that are missing in red, values and columns that arrived otherwise or not in yellow.
  const bool rowsMissing = oLedger.RefusedRows() > 0 || oLedger.TablesWithDifferentCount() > 0;
  const TL level = rowsMissing ? TL::lvlError : TL::lvlHint;
  fMessage(level, oLedger.SummaryLine());
  fMessage(level,
           "Die Einzelheiten stehen in der Datei \"" + sRejectFile + "\" neben dem Programm.");
}

void TCopyRun::Summarize(TRunSummary& summary) const {
  namespace key = summary_key;
  summary.SetNumber(key::kRefusedRows, oLedger.RefusedRows());
  summary.SetNumber(key::kTablesWithRefusedRows, oLedger.TablesWithRefusedRows());
  summary.SetNumber(key::kTablesWithDifferentCount, oLedger.TablesWithDifferentCount());
  summary.SetNumber(key::kColumnsLeftBehind, oLedger.ColumnsLeftBehind());
  summary.SetNumber(key::kChangedValues, oLedger.ChangedValues());
  summary.SetNumber(key::kChangedColumns, oLedger.ChangedColumns());
  summary.SetNumber(key::kKeysReplaced, oLedger.KeysReplaced());
  summary.SetText(key::kSummaryLine, oLedger.SummaryLine());
}
