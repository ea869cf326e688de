#include "mdlPruefung.h"

#include <optional>

#include "mdlKeyProbe.h"

using TL = TMessageLevel;

TCheckRun::TCheckRun(vyndb::Connection& source, vyndb::Connection& target, TReportFile& report,
                     TMessageFunction message, TColumnsFunction sourceColumns,
                     TGeplanteStruktur planned)
    : conSource(source),
      conTarget(target),
      oReport(report),
      fMessage(std::move(message)),
      fSourceColumns(std::move(sourceColumns)),
      oPlanned(std::move(planned)),
      iMaxAllowedPacket(MaxAllowedPacket(target)) {}

void TCheckRun::ColumnsLeftBehind(const std::vector<TColumnLeftBehind>& columns) {
  for (const TColumnLeftBehind& column : columns) {
    oReport.Add("Nicht übernommen: " + column.table + "; Spalte " + column.column +
                " fehlt in der "
                "MariaDB; " +
                std::to_string(column.values) + " Werte");
    ++iColumnsLeftBehind;
  }
}

void TCheckRun::Refuse(const std::string& table, const std::string& key,
                       const std::string& reason) {
  oReport.Add("Abgewiesen: " + table + "; " + key + "; " + reason);
}

std::unique_ptr<vyndb::Query> TCheckRun::OpenSource(const TZieltabelle& table) {
  // No order of its own: the rows come in the order in which the copy reads them.
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    sql += (i > 0 ? "," : "") + QuotedFirebirdName(table.Columns[i].Name);
  }
  sql += " FROM " + QuotedFirebirdName(table.Name);
  auto query = conSource.createQuery(sql + ";");
  query->open();
  return query;
}

TCheckRun::TRowResult TCheckRun::ReadRow(const TZieltabelle& table, const vyndb::Query& source) {
  TRowResult row;
  std::vector<std::string> notes;
  TRowPacket packet;
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    const TZielspalte& column = table.Columns[i];
    const vyndb::Field& field = source.field(static_cast<int>(i));
    TWertBefund befund = JudgeValue(field.type(), field.value(), column);
    row.Values.push_back(std::move(befund.Wert));
    row.Types.push_back(field.type());
    // A NULL that a trigger of the target replaces is no refusal.
    const bool triggerFills = TriggerWritten(table.Name, column.Name) != TTriggerArt::None &&
                              vyndb::IsNull(row.Values.back());
    row.KeyReplaced |= TriggerWritten(table.Name, column.Name) == TTriggerArt::AssignedWhenEmpty &&
                       TriggerReplaces(table.Name, column, row.Values.back());
    packet.Add(row.Values.back());
    if (befund.Ausgang == TWertAusgang::Abgewiesen && !triggerFills) {
      row.Reasons +=
          (row.Reasons.empty() ? "" : "; ") + ("Spalte " + column.Name + ": " + befund.Grund);
    } else if (befund.Ausgang == TWertAusgang::Geaendert || befund.Ausgang == TWertAusgang::Null) {
      notes.push_back("Spalte " + column.Name + ": " + befund.Grund);
    }
  }
  if (const auto tooLarge = PacketRefusal(packet, iMaxAllowedPacket)) {
    row.Reasons += (row.Reasons.empty() ? "" : "; ") + *tooLarge;
  }
  // Only a row that arrives has its values changed.
  if (row.Reasons.empty()) {
    for (const std::string& note : notes) ++mChanges[note];
  }
  return row;
}

std::string TCheckRun::RowKey(const TZieltabelle& table, const TRowResult& row,
                              std::int64_t position) const {
  return RowText(table, position, [&](std::size_t index) {
    return StoredForm(table.Columns[index], row.Values[index]);
  });
}

std::int64_t TCheckRun::CheckRows(const TZieltabelle& table) {
  std::int64_t refused = 0, position = 0;
  TKeyProbe keys(conTarget, table,
                 [&](std::int64_t, const std::string& key, const std::string& serverText) {
                   Refuse(table.Name, key, "Schlüssel: " + serverText);
                   ++refused;
                 });
  auto source = OpenSource(table);
  while (!source->eof()) {
    ++position;
    if (position % 1000 == 0) {
      ShowProgress("Prüfe Tabelle " + table.Name + " [" + std::to_string(position) + "] ...");
    }
    const TRowResult row = ReadRow(table, *source);
    if (!row.Reasons.empty()) {
      // A row refused for its values takes no key.
      Refuse(table.Name, RowKey(table, row, position), row.Reasons);
      ++refused;
    } else if (row.KeyReplaced) {
      // The trigger gives the row a new key, so its source key takes no place among the keys.
      oReport.Add("Neuer Schlüssel: " + table.Name + "; " + RowKey(table, row, position) +
                  "; der Trigger der MariaDB vergibt eine neue Nummer");
      ++iKeysReplaced;
    } else {
      keys.Add(position, row.Values, row.Types, [&] { return RowKey(table, row, position); });
    }
    source->next();
  }
  source->close();
  keys.Finish();
  iRowsRead += position;
  return refused;
}

void TCheckRun::CheckTable(const std::string& name) {
  TZieltabelle table = ReadTargetTable(conTarget, name);
  oPlanned.ApplyTo(table);

  const TStringList sourceColumns = fSourceColumns(table.Name);
  for (const TZielspalte& column : table.Columns) {
    if (ContainsName(sourceColumns, column.Name)) continue;
    Refuse(table.Name, "alle Datensätze",
           "Spalte " + column.Name +
               " fehlt in der Firebird-Datenbank; ein Lauf endet bei dieser Tabelle");
    fMessage(TL::lvlHint, "Tabelle " + table.Name + ": Spalte " + column.Name +
                              " fehlt in der Firebird-Datenbank, die Tabelle kann nicht "
                              "übernommen werden");
    ++iTablesNotCopied;
    return;
  }
  if (table.Columns.empty()) return;

  mChanges.clear();
  const std::int64_t refused = CheckRows(table);

  for (const auto& [change, count] : mChanges) {
    oReport.Add("Geändert: " + table.Name + "; " + change + " (" + std::to_string(count) +
                " Werte)");
    iValuesChanged += count;
  }
  if (refused > 0) {
    fMessage(TL::lvlHint, "Tabelle " + table.Name + ": " + std::to_string(refused) +
                              " Datensätze würden abgewiesen");
    iRowsRefused += refused;
    ++iTablesWithRefusals;
  }
  for (const TFremdschluessel& key : table.ForeignKeys) vForeignKeys.push_back({table, key});
}

void TCheckRun::CheckForeignKeys() {
  for (const TCheckedKey& checked : vForeignKeys) {
    const TZieltabelle& table = checked.Table;
    const TFremdschluessel& key = checked.Key;
    TStringList shown = table.PrimaryKey;
    shown.insert(shown.end(), key.Columns.begin(), key.Columns.end());
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      sql += (i > 0 ? "," : "") + ("c." + QuotedFirebirdName(shown[i]));
    }
    sql += " FROM " + QuotedFirebirdName(table.Name) + " c WHERE ";
    std::string match;
    for (std::size_t i = 0; i < key.Columns.size(); ++i) {
      sql += "c." + QuotedFirebirdName(key.Columns[i]) + " IS NOT NULL AND ";
      match += (i > 0 ? " AND " : "") + ("p." + QuotedFirebirdName(key.ParentColumns[i]) + " = c." +
                                         QuotedFirebirdName(key.Columns[i]));
    }
    sql += "NOT EXISTS (SELECT 1 FROM " + QuotedFirebirdName(key.ParentTable) + " p WHERE " +
           match + ");";
    auto query = conSource.createQuery(sql);
    query->open();
    while (!query->eof()) {
      std::vector<std::optional<std::string>> values;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto index = static_cast<std::size_t>(table.IndexOf(shown[i]));
        const vyndb::Field& field = query->field(static_cast<int>(i));
        values.push_back(StoredForm(
            table.Columns[index], CopiedValue(field.type(), field.value(), table.Columns[index])));
      }
      const std::size_t keyCount = table.PrimaryKey.size();
      const std::vector<std::optional<std::string>> keyValues(values.begin(),
                                                              values.begin() + keyCount);
      const std::vector<std::optional<std::string>> refValues(values.begin() + keyCount,
                                                              values.end());
      query->next();
      // A blank reference becomes NULL on the way and then refers to nothing.
      bool blank = false;
      for (const auto& value : refValues) blank = blank || !value;
      if (blank) continue;
      const std::string rowKey = table.PrimaryKey.empty() ? std::string("ohne Primärschlüssel")
                                                          : KeyText(table.PrimaryKey, keyValues);
      oReport.Add("Verwaist: " + table.Name + "; " + rowKey + "; " + key.Name + ": " +
                  KeyText(key.Columns, refValues) + " ohne Datensatz in " + key.ParentTable);
      ++iOrphans;
    }
    query->close();
  }
}

bool TCheckRun::Finish() {
  FlushProgress();
  const std::string summary =
      "Abgewiesene Datensätze: " + std::to_string(iRowsRefused) + " in " +
      std::to_string(iTablesWithRefusals) +
      " Tabellen; nicht übernehmbare Tabellen: " + std::to_string(iTablesNotCopied) +
      "; Verweise ohne Elterndatensatz: " + std::to_string(iOrphans) +
      "; geänderte Werte: " + std::to_string(iValuesChanged) +
      "; nicht übernommene Spalten: " + std::to_string(iColumnsLeftBehind) +
      "; vom Trigger neu vergebene Schlüssel: " + std::to_string(iKeysReplaced);
  oReport.Add("Gelesene Datensätze: " + std::to_string(iRowsRead));
  oReport.Add(summary);
  fMessage(TL::lvlOK,
           "Prüfen der Daten abgeschlossen: " + std::to_string(iRowsRead) + " Datensätze gelesen");
  fMessage(TL::lvlText, summary);
  // Rows without parent are copied all the same: they are named, but do not fail the check.
  // Values left behind in source-only columns are lost to a copy as refused rows are.
  const bool clean = iRowsRefused == 0 && iTablesNotCopied == 0 && iColumnsLeftBehind == 0;
  if (clean) {
    fMessage(TL::lvlOK, "Ein Datenumzug würde alle Datensätze übernehmen.");
  } else {
    fMessage(TL::lvlHint, "Ein Datenumzug würde nicht alle Datensätze übernehmen.");
  }
  if (iColumnsLeftBehind > 0) {
    fMessage(TL::lvlHint, std::to_string(iColumnsLeftBehind) +
                              " Spalten mit Werten fehlen in der MariaDB und würden nicht "
                              "übernommen.");
  }
  if (iOrphans > 0) {
    fMessage(TL::lvlHint, std::to_string(iOrphans) +
                              " Datensätze verweisen auf einen fehlenden Elterndatensatz.");
  }
  if (!clean || iOrphans > 0 || iValuesChanged > 0 || iKeysReplaced > 0) {
    fMessage(TL::lvlHint, "Details können Sie in der Datei \"Datenumzug_Pruefung.log\" finden ...");
  }
  fMessage(TL::lvlText, "");
  return clean;
}
