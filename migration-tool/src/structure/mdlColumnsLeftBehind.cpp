/*
 * Finds the source columns whose values a copy would not carry over: columns the target lacks, and
 * case twins whose other spelling is copied instead. All candidates are counted in a single SELECT
 * with one COUNT per column. Only those with at least one non-null value are returned.
 */
#include "mdlColumnsLeftBehind.h"

std::string TColumnLeftBehind::Reason() const {
  if (takenInstead.empty()) return "fehlt in der MariaDB";
  return "unterscheidet sich von " + takenInstead +
         " nur in Groß-/Kleinschreibung, übernommen wird " + takenInstead;
}

std::vector<TColumnLeftBehind> ColumnsLeftBehind(vyndb::Connection& source,
                                                 const std::string& table,
                                                 const std::string& sourceTable,
                                                 const TNamePairing& columns) {
  std::vector<TColumnLeftBehind> candidates;
  for (const std::string& column : columns.SourceOnly) candidates.push_back({table, column, 0, ""});
  for (const TNamePair& twin : columns.CaseTwins)
    candidates.push_back({table, twin.Source, 0, twin.Target});
  if (candidates.empty()) return {};
  // The values of all of them in one reading of the table.
  std::string sql;
  for (const TColumnLeftBehind& column : candidates) {
    sql += (sql.empty() ? "SELECT " : ",") + ("COUNT(" + QuotedFirebirdName(column.column) + ")");
  }
  auto query = source.createQuery(sql + " FROM " + QuotedFirebirdName(sourceTable) + ";");
  query->open();
  std::vector<TColumnLeftBehind> left;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Field i belongs to candidate i because the select list was built in candidate order. COUNT
    // skips NULLs, so a column that holds only NULLs drops out here.
    candidates[i].values = query->field(static_cast<int>(i)).asInt64();
    if (candidates[i].values > 0) left.push_back(std::move(candidates[i]));
  }
  query->close();
  return left;
}
