/*
 * Lists the source tables with rows that the target does not take, on the console and in the table
 * report. The tables are sorted in source order into missing and deprecated ones; ignored tables
 * and tables without rows are skipped. The console shows bare names, while the report file adds
 * the case-twin note from ReportName. The report file is constructed only when at least one line
 * exists.
 */
#include "mdlSourceOnlyTables.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "mdlReportFile.h"

using TL = TMessageLevel;

namespace {

struct TSourceOnlyTable {
  std::string name;
  std::int64_t rows;
};

// The report line's name: a case twin with the table taken instead and its rows left behind.
std::string ReportName(const TNamePairing& tables, const TSourceOnlyTable& table) {
  // Only a case twin finds a pairing under its own letters; a table with no target at all gets
  // nullopt and keeps its plain name.
  const std::optional<std::string> taken = tables.SourceOf(table.name);
  if (!taken) return table.name;
  return table.name + " (unterscheidet sich von " + *taken +
         " nur in Groß-/Kleinschreibung, übernommen wird " + *taken + "; " +
         std::to_string(table.rows) + " Datensätze)";
}

}  // namespace

void ReportSourceOnlyTables(TKatalog& catalogue, vyndb::Connection& source,
                            const TSourceOnlyTables& options, const TMessageFunction& message) {
  const TNamePairing& tables = catalogue.Tables();
  // Source order (by name), under the source's own spelling; a table that differs from a
  // copied one only in case is not copied either.
  std::vector<TSourceOnlyTable> missing;
  TStringList deprecated;
  for (const std::string& table : catalogue.SourceTables()) {
    // Only a source table that is paired under exactly its own spelling counts as copied; for a
    // case twin SourceOf yields the other spelling, so the twin falls through and is reported.
    if (tables.SourceOf(table) == table) continue;
    if (ContainsName(options.TablesIgnore, table)) continue;
    const std::int64_t rows = RecordCount(source, table);
    // Skips tables that are empty and tables whose count came back as -1.
    if (rows <= 0) continue;
    if (ContainsName(options.TablesDeprecated, table)) {
      deprecated.push_back(table);
    } else {
      missing.push_back({table, rows});
    }
  }
  // Names only the report's file name, without its directory.
  const std::string details = "Details können Sie in der Datei \"" +
                              std::filesystem::path(options.TableReport).filename().string() +
                              "\" finden ...";

  TStringList report;
  if (!missing.empty()) {
    TStringList names;
    for (const TSourceOnlyTable& table : missing) names.push_back(table.name);
    message(TL::lvlHint,
            "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
            "MariaDB:");
    // The console gets the bare names in one comma list; the case-twin details appear only in the
    // report file.
    message(TL::lvlHint, CommaText(names));
    message(TL::lvlHint, details);
    message(TL::lvlHint, "Bei Fragen/Problemen wenden Sie sich bitte an den VYN-Support.");
    message(TL::lvlText, "");
    report.push_back(
        "Folgende Tabellen sind in der Firebird-Datenbank vorhanden, aber nicht in der "
        "MariaDB:");
    for (const TSourceOnlyTable& table : missing)
      report.push_back("- " + ReportName(tables, table));
    report.push_back("");
  }
  if (!deprecated.empty()) {
    message(TL::lvlHint,
            "In der Firebird-Datenbank sind abgekündigte Tabellen mit Daten vorhanden.");
    message(TL::lvlHint, "Diese werden nicht automatisch in die MariaDB übernommen.");
    message(TL::lvlHint, details);
    message(TL::lvlHint, "Bei Fragen/Problemen wenden Sie sich bitte an den VYN-Support.");
    message(TL::lvlText, "");
    report.push_back(
        "Folgende abgekündigte Tabellen in der Firebird-Datenbank enthalten noch Daten.");
    report.push_back("Diese werden nicht automatisch in die MariaDB übernommen:");
    for (const std::string& table : deprecated) report.push_back("- " + table);
  }
  // With no lines, TReportFile is never constructed.
  if (report.empty()) return;
  TReportFile file(options.TableReport);
  for (const std::string& line : report) file.Add(line);
}
