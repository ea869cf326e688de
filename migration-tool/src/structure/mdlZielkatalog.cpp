/*
 * Reads a target table's description from the target's information_schema: its columns in ordinal
 * order, its primary and unique key columns, and its foreign keys, with parent table names spelled
 * as the runs spell tables. The field helpers turn NULL into empty text or -1, and the describers
 * take -1 as "not given". DescribeColumns parses SHOW FULL COLUMNS into the same values an
 * information_schema row would give. For a check run, TGeplanteStruktur lays the columns of
 * repaired temporary copies over a table read here and names the copy that a copy statement meets.
 */
#include "mdlZielkatalog.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

std::string Text(const vyndb::Query& query, const char* name) {
  const vyndb::Field& field = query.fieldByName(name);
  return field.isNull() ? std::string() : field.asString();
}

// NULL becomes -1, as CHARACTER_MAXIMUM_LENGTH is for an INT column.
std::int64_t Number(const vyndb::Query& query, const char* name) {
  const vyndb::Field& field = query.fieldByName(name);
  return field.isNull() ? -1 : field.asInt64();
}

// Calls Row for each row that a view of the target's information_schema holds about Table:
// Select names the columns and the view, Rest adds conditions and the order.
void ForEachCatalogueRow(vyndb::Connection& connection, const std::string& select,
                         const std::string& rest, const std::string& table,
                         const std::function<void(const vyndb::Query&)>& row) {
  // Both sides are compared in upper case, so the match ignores the case the server stored; Rest
  // follows the WHERE clause directly, so it must start with AND or ORDER BY.
  auto query = connection.createQuery(
      select + " WHERE TABLE_SCHEMA = DATABASE() AND UPPER(TABLE_NAME) = :tabelle " + rest + ";");
  query->param("tabelle").setText(UpperCaseAscii(table));
  for (query->open(); !query->eof(); query->next()) row(*query);
  query->close();
}

void ReadColumns(vyndb::Connection& connection, TZieltabelle& target) {
  ForEachCatalogueRow(
      connection,
      "SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, IS_NULLABLE, EXTRA, "
      "CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
      "DATETIME_PRECISION, CHARACTER_SET_NAME FROM information_schema.COLUMNS",
      "ORDER BY ORDINAL_POSITION", target.Name, [&](const vyndb::Query& query) {
        // Type, extra and character set are lowered so that later tests against lower-case type
        // names hold; a NULL number stays -1 after the narrowing to int.
        target.Columns.push_back(DescribeTargetColumn(
            Text(query, "COLUMN_NAME"), LowerCaseAscii(Text(query, "DATA_TYPE")),
            LowerCaseAscii(Text(query, "COLUMN_TYPE")), Text(query, "IS_NULLABLE") == "YES",
            LowerCaseAscii(Text(query, "EXTRA")), Number(query, "CHARACTER_MAXIMUM_LENGTH"),
            Number(query, "CHARACTER_OCTET_LENGTH"),
            static_cast<int>(Number(query, "NUMERIC_PRECISION")),
            static_cast<int>(Number(query, "NUMERIC_SCALE")),
            static_cast<int>(Number(query, "DATETIME_PRECISION")),
            LowerCaseAscii(Text(query, "CHARACTER_SET_NAME"))));
      });
}

void ReadUniqueIndexes(vyndb::Connection& connection, TZieltabelle& target) {
  // The name of the unique index whose columns are being gathered; this relies on the rows
  // arriving ordered by index name, then by position within the index.
  std::string current;
  ForEachCatalogueRow(connection,
                      "SELECT INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS",
                      "AND NON_UNIQUE = 0 ORDER BY INDEX_NAME, SEQ_IN_INDEX", target.Name,
                      [&](const vyndb::Query& query) {
                        const std::string index = Text(query, "INDEX_NAME");
                        const std::string column = Text(query, "COLUMN_NAME");
                        // The primary key is listed as the unique index PRIMARY; it goes to
                        // PrimaryKey and leaves current as it was.
                        if (index == "PRIMARY") {
                          target.PrimaryKey.push_back(column);
                          return;
                        }
                        // A new index name opens a new list: rows (A,x), (A,y), (B,z) give
                        // UniqueKeys {{x,y},{z}}.
                        if (index != current) target.UniqueKeys.emplace_back();
                        target.UniqueKeys.back().push_back(column);
                        current = index;
                      });
}

void ReadForeignKeys(vyndb::Connection& connection, TZieltabelle& target) {
  ForEachCatalogueRow(
      connection,
      "SELECT CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
      "FROM information_schema.KEY_COLUMN_USAGE",
      "AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY CONSTRAINT_NAME, ORDINAL_POSITION",
      target.Name, [&](const vyndb::Query& query) {
        const std::string name = Text(query, "CONSTRAINT_NAME");
        // Rows arrive by constraint name, then by position, so a change of name starts a new key;
        // Columns and ParentColumns then grow in pairs, one entry per row.
        if (target.ForeignKeys.empty() || target.ForeignKeys.back().Name != name) {
          target.ForeignKeys.push_back({name, {}, Text(query, "REFERENCED_TABLE_NAME"), {}});
        }
        target.ForeignKeys.back().Columns.push_back(Text(query, "COLUMN_NAME"));
        target.ForeignKeys.back().ParentColumns.push_back(Text(query, "REFERENCED_COLUMN_NAME"));
      });
  if (target.ForeignKeys.empty()) return;
  // Asked only when some key exists; each parent name is respelled as TargetTableName gives it, so
  // it matches the runs' own table names.
  const bool folds = FoldsTableNames(connection);
  for (TFremdschluessel& key : target.ForeignKeys) {
    key.ParentTable = TargetTableName(key.ParentTable, folds);
  }
}

// The maximal bytes of the text and binary object types, which SHOW COLUMNS does not show.
std::int64_t ObjectBytes(const std::string& dataType) {
  // The byte limits of the tiny, medium and long forms; anything else, plain text or blob, gets
  // 65535.
  if (dataType.starts_with("tiny")) return 255;
  if (dataType.starts_with("medium")) return 16777215;
  if (dataType.starts_with("long")) return 4294967295;
  return 65535;
}

// A column as SHOW FULL COLUMNS shows it (Type such as "decimal(9,2)", its collation), with the
// values that its row in information_schema.COLUMNS would hold.
TZielspalte DescribeShownColumn(const std::string& name, const std::string& type,
                                const std::string& collation, bool nullable,
                                const std::string& extra) {
  const std::string columnType = LowerCaseAscii(type);
  // The type up to the first parenthesis or blank: "decimal(9,2)" gives "decimal", "int(11)
  // unsigned" gives "int".
  const std::string dataType = columnType.substr(0, columnType.find_first_of("( "));
  std::vector<int> sizes;  // the numbers in parentheses
  const std::size_t open = columnType.find('(');
  if (open != std::string::npos) {
    // Only the text between the first '(' and the first ')' is split at commas, so "decimal(9,2)"
    // gives {9,2}; an entry that from_chars cannot read stays -1.
    std::istringstream list(columnType.substr(open + 1, columnType.find(')') - open - 1));
    std::string number;
    while (std::getline(list, number, ',')) {
      int size = -1;
      std::from_chars(number.data(), number.data() + number.size(), size);
      sizes.push_back(size);
    }
  }
  const int first = sizes.empty() ? -1 : sizes[0];
  // Char and varchar take their first number as the character length; text and blob types take
  // their bytes from ObjectBytes; the other types take the first number as their byte count.
  const bool textual = dataType.find("char") != std::string::npos;
  const bool object =
      dataType.find("text") != std::string::npos || dataType.find("blob") != std::string::npos;
  const std::int64_t octets = object ? ObjectBytes(dataType) : textual ? -1 : first;
  // The character set is the collation up to its first underscore: "utf8mb4_unicode_ci" gives
  // "utf8mb4", and an empty collation gives "".
  const std::string charSet = collation.substr(0, collation.find('_'));
  // Precision and datetime precision both take the first number, and scale takes the second or 0:
  // decimal(9,2) gives precision 9, scale 2.
  return DescribeTargetColumn(name, dataType, columnType, nullable, LowerCaseAscii(extra),
                              textual ? first : -1, octets, first, sizes.size() > 1 ? sizes[1] : 0,
                              first, LowerCaseAscii(charSet));
}

}  // namespace

// A planned column replaces the read column of the same name (ignoring case), or is appended at
// the end; a table without a plan stays as it was read.
void TGeplanteStruktur::ApplyTo(TZieltabelle& table) const {
  const auto planned = Columns.find(UpperCaseAscii(table.Name));
  if (planned == Columns.end()) return;
  for (const TZielspalte& column : planned->second) {
    const int at = table.IndexOf(column.Name);
    if (at >= 0) {
      table.Columns[static_cast<std::size_t>(at)] = column;
    } else {
      table.Columns.push_back(column);
    }
  }
}

std::string TGeplanteStruktur::Shape(const std::string& table) const {
  const auto trial = Trials.find(UpperCaseAscii(table));
  // Without a trial copy, this is the table's own quoted name.
  return trial == Trials.end() ? QuotedMariaDBName(table) : trial->second->Name();
}

std::vector<TZielspalte> DescribeColumns(vyndb::Connection& connection,
                                         const std::string& quotedTable) {
  std::vector<TZielspalte> columns;
  // Takes an already quoted name, so it serves a temporary copy as well as a real table.
  auto query = connection.createQuery("SHOW FULL COLUMNS FROM " + quotedTable);
  for (query->open(); !query->eof(); query->next()) {
    columns.push_back(DescribeShownColumn(Text(*query, "Field"), Text(*query, "Type"),
                                          Text(*query, "Collation"), Text(*query, "Null") == "YES",
                                          Text(*query, "Extra")));
  }
  query->close();
  return columns;
}

int TZieltabelle::IndexOf(const std::string& column) const {
  for (std::size_t i = 0; i < Columns.size(); ++i) {
    // The first match wins.
    if (SameName(Columns[i].Name, column)) return static_cast<int>(i);
  }
  return -1;
}

bool FoldsTableNames(vyndb::Connection& target) {
  auto query = target.createQuery("SELECT @@lower_case_table_names;");
  query->open();
  // Only the value 1 counts as folding; 0 and 2 keep the spelling the catalogue holds.
  const bool folds = query->field(0).asInt64() == 1;
  query->close();
  return folds;
}

std::string TargetTableName(const std::string& held, bool folds) {
  // On a folding server, "k" becomes "K"; otherwise it stays "k".
  return folds ? UpperCaseAscii(held) : held;
}

TZieltabelle ReadTargetTable(vyndb::Connection& connection, const std::string& table) {
  TZieltabelle target;
  // Name has to be set first because every read below filters by it; SourceName and SourceColumns
  // are left empty here.
  target.Name = table;
  ReadColumns(connection, target);
  ReadUniqueIndexes(connection, target);
  ReadForeignKeys(connection, target);
  return target;
}

std::string SourceColumnsFrom(const TZieltabelle& table) {
  std::string sql;
  for (std::size_t i = 0; i < table.SourceColumns.size(); ++i) {
    // A comma goes before every name but the first, so three columns give two commas.
    sql += (i > 0 ? "," : "") + QuotedFirebirdName(table.SourceColumns[i]);
  }
  return sql + " FROM " + QuotedFirebirdName(table.SourceName);
}
