#pragma once

#include <string>

#include "mdlConsole.h"
#include "mdlKatalog.h"
#include "vyndb/Connection.h"

// The source tables with rows that no target table takes, named alike by the copy, the check
// run and the proof: on the console and in the run's table report. A source table that differs
// from a copied one only in case is named with the one taken instead and its count of rows.
struct TSourceOnlyTables {
  TStringList TablesDeprecated;  // source tables the product no longer has
  TStringList TablesIgnore;      // source tables never reported
  std::string TableReport;       // path of the report of source-only tables
};

void ReportSourceOnlyTables(TKatalog& catalogue, vyndb::Connection& source,
                            const TSourceOnlyTables& options, const TMessageFunction& message);
