#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The reports that Datenumzug's check run and proof write beside the tool, as the wizard shows
// them. Each reader reads only what it shows, however long the file is.

// The last line of the file that holds anything but blanks, without its line end; empty when
// the file is missing or holds none. Only the file's last 4 KiB are read.
QString LastLineOfFile(const QString& path);

// What the check run's report "Datenumzug_Pruefung.log" predicts. Its last line is the summary
// "Abgewiesene Datensätze: <N> in <M> Tabellen; …" with the other counts after it.
struct CheckPrediction {
  QString summary;          // the summary line as the tool wrote it
  qint64 refusedRows = 0;   // N
  QStringList firstLosses;  // the first lines naming a refused row or a column left behind
};

// The prediction of the report at `path`, with at most `lines` of its refusals; none when the
// file or its summary is missing (a check that ended early).
std::optional<CheckPrediction> ReadCheckReport(const QString& path, int lines);

// The verdict that ends the proof's report "Datenumzug_Nachweis.log":
// "Nachweis bestanden: <R> Zeilen und <V> Werte verglichen, keine Abweichung" or
// "Nachweis mit Abweichungen: <R> Zeilen und <V> Werte verglichen, <N> Abweichungen".
struct ProofVerdict {
  bool passed = false;
  qint64 rows = 0, values = 0, differences = 0;
};

// The verdict of the report at `path`; none when the file or its verdict line is missing.
std::optional<ProofVerdict> ReadProofVerdict(const QString& path);
