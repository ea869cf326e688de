#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mdlColumnDefinition.h"
#include "mdlConsole.h"
#include "mdlFieldTypes.h"
#include "mdlKatalog.h"
#include "mdlSourceOnlyTables.h"
#include "mdlTemporaryTable.h"
#include "mdlZielkatalog.h"

// What the structure comparison may repair, and how.
struct TStrukturOptionen {
  bool FixWidths = false;          // widen target text columns narrower than the source's
  bool FixMissingColumns = false;  // add source columns that the target lacks
  // Try every repair on a temporary copy of the table instead, so that nothing changes and the
  // server judges each statement as it would judge the copy's.
  bool CheckRun = false;
  bool Debug = false;
  TSourceOnlyTables SourceOnly;  // how the source tables that the target lacks are reported
};

// Compares every target table and column with the source and repairs what the options allow;
// reports source tables and columns whose values a copy would leave behind.
class TStrukturabgleich {
 public:
  TStrukturabgleich(vyndb::Connection& source, vyndb::Connection& target, TKatalog& catalogue,
                    TStrukturOptionen options, TMessageFunction message);

  void Run();
  // For a check run: the target tables as the repairs would leave them.
  const TGeplanteStruktur& Planned() const { return oPlanned; }
  // Source columns with values that the target lacks after the repairs.
  const std::vector<TColumnLeftBehind>& ColumnsLeftBehind() const { return vColumnsLeftBehind; }

 private:
  // Where the repairs of one table go: the table itself, or its temporary copy in a check run.
  class TRepairTable {
   public:
    // Trial: the repairs go to a temporary copy named by its Number.
    TRepairTable(vyndb::Connection& target, const std::string& table, bool trial, int number);
    // The quoted name of the table that repair statements change.
    std::string Name();
    // The quoted name of the table whose columns a copy reads after the repairs so far.
    std::string Repaired() const;
    // The temporary copy, when a repair was tried on one.
    const std::shared_ptr<TTemporaryTable>& Trial() const { return oTrial; }

   private:
    vyndb::Connection& conTarget;
    std::string sTable;
    bool bTrial;
    int iNumber;
    std::shared_ptr<TTemporaryTable> oTrial;
  };

  vyndb::Connection& conSource;
  vyndb::Connection& conTarget;
  TKatalog& oCatalogue;
  TStrukturOptionen oOptions;
  TMessageFunction fMessage;
  TGeplanteStruktur oPlanned;
  std::vector<TColumnLeftBehind> vColumnsLeftBehind;
  int iTables = 0;  // tables compared so far

  void CompareColumns(const std::string& table);
  // Adds the missing source columns; returns the target's columns after the repair.
  TStringList AddMissingColumns(const std::string& table, const TNamePairing& columns,
                                TRepairTable& repair);
  void ReportColumnsLeftBehind(const std::string& table, const TNamePairing& columns);
  // Compares a target column with its source column, by the types the two databases show.
  void CompareColumn(const std::string& table, const std::string& column, TFieldTypeSize sourceType,
                     TFieldTypeSize targetType, const std::vector<TZielspalte>& described,
                     TRepairTable& repair);

  // A source column that the target lacks, and the definition that the repair gives it
  // ("`Name` TYPE [NOT NULL] [DEFAULT ...]"); raises when it has no MariaDB counterpart.
  struct TAddedColumn {
    TFirebirdColumn source;
    std::string definition;
  };
  TAddedColumn MissingColumnDefinition(const std::string& table, const std::string& column);
  // False, with the error reported, when the server refuses the column.
  bool AddMissingColumn(const std::string& table, const std::string& column, TRepairTable& repair);
  // Widens a target text column to Width characters and keeps the rest of its definition;
  // false, with the error reported, when the server refuses it (a key grown too long).
  bool WidenTextColumn(const std::string& table, const std::string& column, std::int32_t width,
                       TRepairTable& repair);
  void Message(TMessageLevel level, const std::string& text) { fMessage(level, text); }
};
