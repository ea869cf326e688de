#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mdlNamePairing.h"
#include "vyndb/Connection.h"

// A source column with values that a copy leaves behind: the target lacks it, or it differs
// only in case from the source column that the target's column takes ("Ort" beside "ORT").
struct TColumnLeftBehind {
  std::string table;   // the target table
  std::string column;  // the source column, as the source spells it
  std::int64_t values = 0;
  std::string takenInstead;  // for a case twin: the source column copied in its place

  // Why it stays behind: "fehlt in der MariaDB", or for a case twin "unterscheidet sich von ORT
  // nur in Groß-/Kleinschreibung, übernommen wird ORT".
  std::string Reason() const;
};

// The source columns of SourceTable with values that a copy into Table leaves behind, where
// Columns pairs the target table's columns (as the copy will find them) with the source's.
std::vector<TColumnLeftBehind> ColumnsLeftBehind(vyndb::Connection& source,
                                                 const std::string& table,
                                                 const std::string& sourceTable,
                                                 const TNamePairing& columns);
