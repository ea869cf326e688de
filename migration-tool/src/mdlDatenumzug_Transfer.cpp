// The structure and data phase: table lists, comparison, the row copy and the version update.
#include "mdlDatenumzug.h"
#include "mdlInsertBatch.h"
#include "mdlWerte.h"
#include "toolkit/Dateisystem.h"

using TL = TMessageLevel;

void TDatenumzug::ClearTable(vyndb::Connection& connection, const std::string& table) {
  auto query = CreateQuery(connection, "DELETE FROM " + table + ";");
  query->execute();
}

void TDatenumzug::LoadTableLists(TStringList& tablesFDB, TStringList& tablesMDB) {
  Message(TL::lvlText, "Firebird - Lade Tabellenstruktur");
  tablesFDB = GetTablesFDB();
  if (bDebug) WriteTableListFile(toolkit::AppFile("Datenumzug_FDBtables.log"), tablesFDB);

  Message(TL::lvlText, "MariaDB - Lade Tabellenstruktur");
  tablesMDB = GetTablesMDB();
  if (bDebug) WriteTableListFile(toolkit::AppFile("Datenumzug_MDBtables.log"), tablesMDB);
}

void TDatenumzug::MigrateDatabase() {
  TStringList tablesFDB, tablesMDB;
  LoadTableLists(tablesFDB, tablesMDB);
  CompareTableStructure(tablesFDB, tablesMDB);

  // Foreign key checks are off during the copy, so tables can be filled in list order even when a
  // row refers to a table not yet copied.
  conMDB->execSQL("SET FOREIGN_KEY_CHECKS=0");
  try {
    TransferData(tablesMDB);
  } catch (...) {
    // The checks are switched on again before the failure ends the run.
    conMDB->execSQL("SET FOREIGN_KEY_CHECKS=1");
    throw;
  }
  conMDB->execSQL("SET FOREIGN_KEY_CHECKS=1");

  // Reached only when the whole copy succeeded.
  UpdateDatabaseVersion();
}

void TDatenumzug::TransferData(const TStringList& tablesMDB) {
  Message(TL::lvlText, "Migrieren der Daten ...");
  const int count = static_cast<int>(tablesMDB.size());
  // Positions count from 1 for the progress display, e.g. [  3/ 42].
  for (int p = 1; p <= count; ++p) TransferTable(tablesMDB[p - 1], p, count);
  Message(TL::lvlOK, "Migrieren der Daten abgeschlossen");
  Message(TL::lvlText, "");
}

namespace {

// Binds one source value by the copy's value rule, with the source column's category as type.
void BindValue(vyndb::Param& param, const vyndb::Field& source) {
  param.setValue(CopiedValue(source.type(), source.value()), source.type());
}

}  // namespace

void TDatenumzug::TransferTable(const std::string& table, int position, int count) {
  const std::string tablePart = "[" + PadNumber(position, 3) + "/" + PadNumber(count, 3) + "]";
  const std::string namePart = " Bearbeite Tabelle " + table + " ...";
  ShowProgress(tablePart + "[     /     ]" + namePart);

  // The count only feeds the progress display.
  const std::int32_t recordCount = GetRecordCount(*conFDB, table);
  // The target table is emptied first, also when the source holds no rows, so a repeated run
  // leaves no duplicates.
  ClearTable(*conMDB, table);

  // A short test copies at most 100 rows of each table.
  auto source = CreateQuery(*conFDB, bShortTest ? "SELECT FIRST 100 * FROM " + table + ";"
                                                : "SELECT * FROM " + table + ";");
  source->open();
  if (!source->eof()) {
    const TStringList columns = GetColumnsMDB(table);
    std::int64_t written = 0;
    TInsertBatch insert(*conMDB, table, columns, bRowByRow, written,
                        [this](std::int64_t, const std::string&, const std::string& serverText) {
                          Message(TL::lvlError, serverText);
                        });

    // Source column of each target column, looked up at the first row.
    std::vector<int> sourceIndex;
    const std::string countPart = "/" + PadNumber(recordCount, 5) + "]";

    std::int32_t row = 1;
    while (!source->eof()) {
      ShowProgress(tablePart + "[" + PadNumber(row, 5) + countPart + namePart);
      // The lookup waits for the first row and runs once; a table without target columns binds
      // nothing.
      if (sourceIndex.empty() && !columns.empty()) {
        for (const std::string& column : columns) {
          sourceIndex.push_back(source->fieldIndex(column));
        }
      }
      for (std::size_t i = 0; i < sourceIndex.size(); ++i) {
        // Values are bound in target column order, matching the column list the batch was built
        // with.
        BindValue(insert.Param(i), source->field(sourceIndex[i]));
      }
      // The key callback returns an empty text, so a refused row is reported with the server's
      // text alone.
      insert.Add(row, [] { return std::string(); });
      source->next();
      ++row;
    }
    // Sends the last partial batch and commits it.
    insert.Finish();
  }
  source->close();
  // Draws the last progress text that the thinned-out output held back.
  FlushProgress();
}
