#include "mdlColumnsLeftBehind.h"

std::string TColumnLeftBehind::Reason() const {
  if (takenInstead.empty()) return "fehlt in der MariaDB";
  return "unterscheidet sich von " + takenInstead +
         " nur in Groß-/Kleinschreibung, übernommen wird " + takenInstead;
}

namespace {

std::int64_t ValueCount(vyndb::Connection& source, const std::string& table,
                        const std::string& column) {
  auto query = source.createQuery("SELECT COUNT(" + QuotedFirebirdName(column) + ") FROM " +
                                  QuotedFirebirdName(table) + ";");
  query->open();
  const std::int64_t values = query->field(0).asInt64();
  query->close();
  return values;
}

}  // namespace

std::vector<TColumnLeftBehind> ColumnsLeftBehind(vyndb::Connection& source,
                                                 const std::string& table,
                                                 const std::string& sourceTable,
                                                 const TNamePairing& columns) {
  std::vector<TColumnLeftBehind> left;
  const auto add = [&](const std::string& column, const std::string& takenInstead) {
    const std::int64_t values = ValueCount(source, sourceTable, column);
    if (values > 0) left.push_back({table, column, values, takenInstead});
  };
  for (const std::string& column : columns.SourceOnly) add(column, "");
  for (const TNamePair& twin : columns.CaseTwins) add(twin.Source, twin.Target);
  return left;
}
