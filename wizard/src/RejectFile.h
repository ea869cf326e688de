#pragma once

#include <QString>
#include <optional>

// The summary that ends Datenumzug's reject file "Datenumzug_Abgewiesen.log":
// "Abgewiesene Datensätze: <N> in <M> Tabellen; Tabellen mit abweichender Zeilenzahl: <K>".
struct RejectSummary {
  qint64 rows = 0;         // N: refused rows
  qint64 tables = 0;       // M: tables with refused rows
  qint64 countTables = 0;  // K: tables whose row count differs from the expected one
  bool anything() const { return rows > 0 || countTables > 0; }
};

// The summary of the file's last line; none when the file or the line is missing or malformed.
// Only the file's end is read, however long the file is.
std::optional<RejectSummary> ReadRejectSummary(const QString& path);
