/*
 * Builds the query that finds rows whose reference has no parent, and the text that names such a
 * row, from one shared column list. OrphanColumns puts the primary key first and the reference's
 * columns after it. Position i of a result row, of the :vi parameters and of the forms given to
 * OrphanText therefore all mean the same column. OrphanText splits the forms back apart at the
 * primary key's length.
 */
#include "mdlOrphanRows.h"

#include "mdlRowPlan.h"

TStringList OrphanColumns(const TZieltabelle& table, const TFremdschluessel& key) {
  TStringList columns = table.PrimaryKey;
  columns.insert(columns.end(), key.Columns.begin(), key.Columns.end());
  return columns;
}

std::string OrphanRowsSql(const TZieltabelle& table, const TFremdschluessel& key, TQuoteName quote,
                          bool forOneRow) {
  const TStringList columns = OrphanColumns(table, key);
  std::string sql = "SELECT ";
  if (forOneRow) {
    sql += "COUNT(*)";
  } else {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      sql += (i > 0 ? "," : "") + ("c." + quote(columns[i]));
    }
  }
  sql += " FROM " + quote(table.Name) + " c WHERE ";
  // With ForOneRow each column of OrphanColumns is pinned to :v0, :v1, ... in that order; without
  // it the loop condition is false and nothing is added.
  for (std::size_t i = 0; forOneRow && i < columns.size(); ++i) {
    sql += "c." + quote(columns[i]) + " = :v" + std::to_string(i) + " AND ";
  }
  std::string match;
  // Key.Columns and Key.ParentColumns are paired by position. The IS NOT NULL tests leave out
  // references that point nowhere, and Match ties the parent subquery to the outer row.
  for (std::size_t i = 0; i < key.Columns.size(); ++i) {
    sql += "c." + quote(key.Columns[i]) + " IS NOT NULL AND ";
    match += (i > 0 ? " AND " : "") +
             ("p." + quote(key.ParentColumns[i]) + " = c." + quote(key.Columns[i]));
  }
  return sql + "NOT EXISTS (SELECT 1 FROM " + quote(key.ParentTable) + " p WHERE " + match + ");";
}

std::optional<std::string> OrphanText(const TZieltabelle& table, const TFremdschluessel& key,
                                      const std::vector<std::optional<std::string>>& forms) {
  const TStringList columns = OrphanColumns(table, key);
  std::vector<const TZielspalte*> keyColumns, refColumns;
  std::vector<std::optional<std::string>> keyForms, refForms;
  for (std::size_t i = 0; i < columns.size() && i < forms.size(); ++i) {
    const TZielspalte* column = &table.Columns[static_cast<std::size_t>(table.IndexOf(columns[i]))];
    // Forms past the primary key's length belong to the reference. A NULL there means the row
    // refers to nothing, so it is no orphan and gets no text.
    const bool reference = i >= table.PrimaryKey.size();
    if (reference && !forms[i]) return std::nullopt;
    (reference ? refColumns : keyColumns).push_back(column);
    (reference ? refForms : keyForms).push_back(forms[i]);
  }
  const std::string rowKey = table.PrimaryKey.empty() ? std::string("ohne Primärschlüssel")
                                                      : KeyText(keyColumns, keyForms);
  return table.Name + "; " + rowKey + "; " + key.Name + ": " + KeyText(refColumns, refForms) +
         " ohne Datensatz in " + key.ParentTable;
}
