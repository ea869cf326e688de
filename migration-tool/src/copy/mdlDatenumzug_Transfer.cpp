// The structure and data phase: table lists, comparison, the row copy and the version update.
#include <deque>

#include "mdlDatenumzug.h"
#include "mdlInsertBatch.h"
#include "mdlWerte.h"
#include "mdlZielkatalog.h"
#include "toolkit/Dateisystem.h"
#include "toolkit/QueryFields.h"

using TL = TMessageLevel;

namespace {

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
  auto query = mariadb.createQuery("SELECT 1 FROM " + QuotedName(mariadb, table) + " LIMIT 1;");
  query->open();
  const bool rows = !query->eof();
  query->close();
  return rows;
}

}  // namespace

void TDatenumzug::ClearTables(const TStringList& tablesMDB) {
  // TRUNCATE also resets the auto-increment counter, so rows that triggers add without a key get
  // the same keys on every run. The foreign key checks are off while the copy runs. It makes the
  // table anew, a file and a flush on the server for each; the tables of a fresh target, empty
  // with the counter at its start, are left as they are.
  const std::map<std::string, std::int64_t> counters = AutoIncrementCounters(*conMDB);
  for (const std::string& table : tablesMDB) {
    const auto counter = counters.find(UpperCaseAscii(table));
    const bool counterAtStart = counter == counters.end() || counter->second <= 1;
    if (counterAtStart && !HoldsRows(*conMDB, table)) continue;
    conMDB->execSQL("TRUNCATE TABLE " + QuotedName(*conMDB, table) + ";");
  }
}

void TDatenumzug::LoadTableLists(TStringList& tablesFDB, TStringList& tablesMDB) {
  Message(TL::lvlText, "Firebird - Lade Tabellenstruktur");
  tablesFDB = GetTablesFDB();
  if (bDebug) WriteTableListFile(toolkit::AppFile(oFiles.SourceTables), tablesFDB);

  Message(TL::lvlText, "MariaDB - Lade Tabellenstruktur");
  tablesMDB = GetTablesMDB();
  if (bDebug) WriteTableListFile(toolkit::AppFile(oFiles.TargetTables), tablesMDB);
}

void TDatenumzug::MigrateDatabase() {
  TStringList tablesFDB, tablesMDB;
  LoadTableLists(tablesFDB, tablesMDB);
  CompareTableStructure(tablesFDB, tablesMDB);
  ReadSourceInUtf8();

  conMDB->execSQL("SET FOREIGN_KEY_CHECKS=0");
  try {
    TransferData(tablesMDB);
  } catch (...) {
    // The checks are switched on again before the failure ends the run.
    conMDB->execSQL("SET FOREIGN_KEY_CHECKS=1");
    throw;
  }
  conMDB->execSQL("SET FOREIGN_KEY_CHECKS=1");

  UpdateDatabaseVersion();
  ReportDifferences();
}

void TDatenumzug::TransferData(const TStringList& tablesMDB) {
  Message(TL::lvlText, "Migrieren der Daten ...");
  oLedger = std::make_unique<TTransferLedger>(toolkit::AppFile(oFiles.Report));
  for (const TColumnLeftBehind& column : vColumnsLeftBehind) oLedger->ColumnLeftBehind(column);
  iMaxAllowedPacket = MaxAllowedPacket(*conMDB);
  try {
    // Every table is emptied before the first is copied: the triggers that fire during the copy
    // read other tables (the journal option in OPTIONEN, the numbers already given), and these
    // must not hold what an earlier run left there, or a second run gives another database.
    ClearTables(tablesMDB);
    const int count = static_cast<int>(tablesMDB.size());
    for (int p = 1; p <= count; ++p) TransferTable(tablesMDB[p - 1], p, count);
    CheckRowCounts();
  } catch (...) {
    // A copy that ends early still leaves a reject file with its summary line.
    oLedger->Finish();
    throw;
  }
  oLedger->Finish();
  Message(TL::lvlOK, "Migrieren der Daten abgeschlossen");
  Message(TL::lvlText, "");
}

namespace {

// A value that the target type changes, waiting until the target has taken or refused its row.
struct TPendingChange {
  std::int64_t row;
  std::size_t column;
  std::string note;
  std::string example;
};

}  // namespace

void TDatenumzug::TransferTable(const std::string& table, int position, int count) {
  const std::string tablePart = "[" + PadNumber(position, 3) + "/" + PadNumber(count, 3) + "]";
  const std::string namePart = " Bearbeite Tabelle " + table + " ...";
  ShowProgress(tablePart + "[     /     ]" + namePart);

  const std::int32_t recordCount = GetRecordCount(*conFDB, table);
  TTableTally& tally = oLedger->BeginTable(table);

  auto source = CreateQuery(*conFDB, std::string(bShortTest ? "SELECT FIRST 100" : "SELECT") +
                                         " * FROM " + QuotedFirebirdName(table) + ";");
  source->open();
  if (!source->eof()) {
    const std::vector<TZielspalte> columns = TargetTable(table).Columns;
    std::vector<std::string> columnNames;
    for (const TZielspalte& column : columns) columnNames.push_back(column.Name);

    // Changes count once the target has taken their row; rows are settled in source order.
    std::deque<TPendingChange> pendingChanges;
    std::vector<int> changeSlot(columns.size(), -1);  // position in tally.changes
    const auto settle = [&](std::int64_t row, bool accepted) {
      while (!pendingChanges.empty() && pendingChanges.front().row <= row) {
        TPendingChange& change = pendingChanges.front();
        if (accepted && change.row == row) {
          int& slot = changeSlot[change.column];
          if (slot < 0) {
            slot = static_cast<int>(tally.changes.size());
            tally.changes.push_back({columns[change.column].Name, 0, std::move(change.note),
                                     std::move(change.example)});
          }
          ++tally.changes[static_cast<std::size_t>(slot)].count;
        }
        pendingChanges.pop_front();
      }
    };
    TInsertBatch insert(
        *conMDB, table, columnNames, bRowByRow, tally.written,
        [&](std::int64_t refusedRow, const std::string& key, const std::string& serverText) {
          settle(refusedRow, false);
          RowRefused(tally, refusedRow, key, serverText);
        },
        [&](std::int64_t acceptedRow) { settle(acceptedRow, true); });

    // Source column of each target column, looked up at the first row.
    std::vector<int> sourceIndex;
    std::vector<int> keyColumns;  // looked up when a row's key is first asked for
    const auto rowKey = [&] {
      if (keyColumns.empty()) keyColumns = KeyColumns(table, *source);
      return RowKey(*source, keyColumns);
    };
    const int replacedKey = ReplacedKeyColumn(table, columns);
    const std::string countPart = "/" + PadNumber(recordCount, 5) + "]";

    std::int32_t row = 1;
    while (!source->eof()) {
      ShowProgress(tablePart + "[" + PadNumber(row, 5) + countPart + namePart);
      if (sourceIndex.empty() && !columns.empty()) {
        for (const TZielspalte& column : columns) {
          sourceIndex.push_back(source->fieldIndex(column.Name));
        }
      }
      TRowPacket packet;
      bool keyReplaced = false;
      for (std::size_t i = 0; i < sourceIndex.size(); ++i) {
        const vyndb::Field& field = source->field(sourceIndex[i]);
        vyndb::Value copied = CopiedValue(field.type(), field.value(), columns[i]);
        if (auto note = ChangeNote(columns[i], copied)) {
          // An example is kept only from the changes before the column's first one counts.
          std::string example =
              changeSlot[i] < 0 ? ChangeExample(field.value(), columns[i], copied) : "";
          pendingChanges.push_back({row, i, std::move(*note), std::move(example)});
        }
        packet.Add(copied);
        keyReplaced |=
            static_cast<int>(i) == replacedKey && TriggerReplaces(table, columns[i], copied);
        insert.Param(i).setValue(std::move(copied), field.type());
      }
      ++tally.read;
      if (const auto tooLarge = PacketRefusal(packet, iMaxAllowedPacket)) {
        insert.Refuse(row, rowKey, *tooLarge);
      } else if (keyReplaced) {
        const std::string& keyName = columns[static_cast<std::size_t>(replacedKey)].Name;
        if (const auto stored = insert.AddReturning(row, rowKey, keyName)) {
          KeyReplaced(tally, {row, rowKey(), keyName + "=" + vyndb::ValueToText(*stored)});
        }
      } else {
        insert.Add(row, rowKey);
      }
      source->next();
      ++row;
    }
    insert.Finish();
    for (const TColumnChanges& changes : tally.changes) {
      oLedger->ColumnChanged(tally, changes);
      Message(TL::lvlHint, "Tabelle " + table + " Spalte " + changes.column + ": " +
                               std::to_string(changes.count) + " Werte vom Zieltyp geändert (" +
                               changes.note + "), z. B. " + changes.example);
    }
  }
  source->close();
  FlushProgress();
  CountJournalRowsOfTriggers(tally);
}

void TDatenumzug::KeyReplaced(TTableTally& tally, const TKeyReplaced& key) {
  oLedger->KeyReplaced(tally, key);
  oConsole->LogOnly("Tabelle " + tally.table + ", Zeile " + std::to_string(key.position) + " (" +
                    key.sourceKey + "): Schlüssel vom Trigger neu vergeben: " + key.targetKey);
}

void TDatenumzug::RowRefused(TTableTally& tally, std::int64_t position, const std::string& key,
                             const std::string& serverText) {
  oLedger->RowRefused(tally, position, key, serverText);
  oConsole->LogOnly("Tabelle " + tally.table + ", Zeile " + std::to_string(position) + " (" + key +
                    ") abgewiesen:");
  Message(TL::lvlError, serverText);
}

std::vector<int> TDatenumzug::KeyColumns(const std::string& table, const vyndb::Query& source) {
  std::vector<int> positions;
  auto query = CreateQuery(
      *conFDB,
      "SELECT s.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS c JOIN RDB$INDEX_SEGMENTS s ON "
      "s.RDB$INDEX_NAME = c.RDB$INDEX_NAME WHERE c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
      "UPPER(c.RDB$RELATION_NAME) = :tabelle ORDER BY s.RDB$FIELD_POSITION;");
  query->param("tabelle").setText(UpperCaseAscii(table));
  for (query->open(); !query->eof(); query->next()) {
    const std::string name = TrimControl(query->field(0).asString());
    for (int i = 0; i < source.fieldCount(); ++i) {
      if (SameName(source.field(i).name(), name)) positions.push_back(i);
    }
  }
  query->close();
  if (positions.empty()) {
    constexpr int kFirstColumns = 3;
    for (int i = 0; i < source.fieldCount() && i < kFirstColumns; ++i) positions.push_back(i);
  }
  return positions;
}

std::string TDatenumzug::RowKey(const vyndb::Query& source, const std::vector<int>& keyColumns) {
  std::string key;
  for (int index : keyColumns) {
    const vyndb::Field& field = source.field(index);
    if (!key.empty()) key += ", ";
    key += KeyValueText(field.name(), field.value());
  }
  return key;
}

void TDatenumzug::CountJournalRowsOfTriggers(const TTableTally& tally) {
  const bool hasTrigger = JournalSourceOf(tally.table) != nullptr;
  // The journal's rows are counted from its own copy on; the table list is in name order, so
  // its copy comes before those of the tables whose triggers write to it.
  TTableTally* journal = oLedger->Find(kJournalTable);
  if (!hasTrigger || journal == nullptr || tally.written == 0) return;
  if (JournalTriggersActive(*conMDB)) journal->addedByTriggers += tally.written;
}

void TDatenumzug::CheckRowCounts() {
  for (const TTableTally& tally : oLedger->Tables()) {
    const std::int64_t targetRows = GetRecordCount(*conMDB, tally.table);
    if (targetRows == tally.Expected()) continue;
    oLedger->CountDiffers(tally, targetRows);
    Message(TL::lvlError, "Tabelle " + tally.table + " enthält " + std::to_string(targetRows) +
                              " Zeilen, erwartet: " + std::to_string(tally.Expected()) +
                              " (gelesen: " + std::to_string(tally.read) +
                              ", abgewiesen: " + std::to_string(tally.refused) + ")");
  }
}

void TDatenumzug::ReportDifferences() {
  if (!oLedger->AnyDifference()) return;
  // Rows that are missing in red, values and columns that arrived otherwise or not in yellow.
  const bool rowsMissing = oLedger->RefusedRows() > 0 || oLedger->TablesWithDifferentCount() > 0;
  const TL level = rowsMissing ? TL::lvlError : TL::lvlHint;
  Message(level, oLedger->SummaryLine());
  Message(level,
          "Die Einzelheiten stehen in der Datei \"" + oFiles.Report + "\" neben dem Programm.");
}
