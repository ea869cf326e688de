#pragma once

#include <QString>
#include <optional>

// The summary that ends Datenumzug's reject file "Datenumzug_Abgewiesen.log":
// "Abgewiesene Datensätze: <N> in <M> Tabellen; Tabellen mit abweichender Zeilenzahl: <K>",
// since the tool counts them followed by "; nicht übernommene Spalten: <A>; vom Zieltyp
// geänderte Werte: <B> in <C> Spalten; vom Trigger neu vergebene Schlüssel: <D>".
struct RejectSummary {
  qint64 rows = 0;            // N: refused rows
  qint64 tables = 0;          // M: tables with refused rows
  qint64 countTables = 0;     // K: tables whose row count differs from the expected one
  qint64 columnsLeft = 0;     // A: source columns with values that the target lacks
  qint64 changedValues = 0;   // B: values changed by their target column's type
  qint64 changedColumns = 0;  // C: columns with such values
  qint64 keysReplaced = 0;    // D: keys that a trigger of the target replaced
  bool anything() const {
    return rows > 0 || countTables > 0 || columnsLeft > 0 || changedValues > 0 || keysReplaced > 0;
  }
};

// The summary of the file's last line; none when the file or the line is missing or malformed.
// Only the file's end is read, however long the file is.
std::optional<RejectSummary> ReadRejectSummary(const QString& path);
