/*
 * Reads a MariaDB-style table script line by line into Table and Column records and renders them
 * back as Firebird CREATE TABLE statements. ParseTargetSchema keeps a pointer to the table whose
 * block is open and hands each column line to ParseColumn and each PRIMARY KEY line to SplitNames.
 * Backquotes are stripped and names uppercased, so callers must look up columns through
 * columnIndex and isKey by uppercase names. FirebirdType maps each ColType to a type clause, which
 * FirebirdCreateTable combines with identity, default, NOT NULL and key clauses.
 */
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sourcegen {

// Linear search by exact, case-sensitive name; the first match wins.
int Table::columnIndex(const std::string& column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == column) return static_cast<int>(i);
  return -1;
}

bool Table::isKey(const std::string& column) const {
  return std::find(primaryKey.begin(), primaryKey.end(), column) != primaryKey.end();
}

namespace {

// ASCII-only uppercasing; bytes outside a to z, including ISO-8859-1 letters, stay as they are.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Removes backquotes anywhere in the name and then uppercases it, so a quoted Meldender becomes
// MELDENDER.
std::string StripQuotes(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '`'), s.end());
  return Upper(s);
}

// Every byte up to and including the space, which covers control characters, counts as whitespace.
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The part of a column line before its COMMENT "..." element.
std::string WithoutComment(const std::string& line) {
  // The spaces on both sides keep a column whose name merely contains COMMENT, such as X_COMMENT,
  // from being cut.
  auto pos = line.find(" COMMENT ");
  return pos == std::string::npos ? line : line.substr(0, pos);
}

// Splits a key list on commas: a quoted a and b give {A, B}. An empty piece between two commas is
// kept as an empty name; only a blank tail is dropped.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : list) {
    if (c == ',') {
      out.push_back(StripQuotes(Trim(cur)));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!Trim(cur).empty()) out.push_back(StripQuotes(Trim(cur)));
  return out;
}

// Parses one column line such as a quoted name, then varchar(30) NOT NULL, into NAME, Varchar,
// length 30 and notNull. The type is chosen by the first prefix that matches the uppercased rest
// of the line.
Column ParseColumn(const std::string& rawLine) {
  std::string line = Trim(WithoutComment(rawLine));
  // Drops the comma that separates column definitions before parsing.
  if (!line.empty() && line.back() == ',') line.pop_back();
  Column col;
  size_t sp = line.find(' ');
  if (sp == std::string::npos) throw std::runtime_error("Spaltendefinition ohne Typ: " + line);
  col.name = StripQuotes(line.substr(0, sp));
  std::string rest = Trim(line.substr(sp + 1));
  std::string upper = Upper(rest);

  // Reads the number between the first '(' and the first ')', e.g. 30 from VARCHAR(30); stoi
  // throws on a non-numeric length.
  auto lengthOf = [&](const std::string& u) {
    auto open = u.find('('), close = u.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
      throw std::runtime_error("Länge fehlt: " + line);
    return std::stoi(u.substr(open + 1, close - open - 1));
  };
  auto starts = [&](const char* prefix) { return upper.rfind(prefix, 0) == 0; };
  if (starts("VARCHAR")) {
    col.type = ColType::Varchar;
    col.length = lengthOf(upper);
  } else if (starts("CHAR")) {
    col.type = ColType::Char;
    col.length = lengthOf(upper);
  } else if (starts("INTEGER") || starts("INT ") || upper == "INT") {
    col.type = ColType::Integer;
  } else if (starts("SMALLINT")) {
    col.type = ColType::Smallint;
  } else if (starts("BOOLEAN")) {
    col.type = ColType::Boolean;
  } else if (starts("DOUBLE")) {
    col.type = ColType::Double;
  } else if (starts("FLOAT")) {
    col.type = ColType::Float;
  } else if (starts("DATETIME")) {
    col.type = ColType::Timestamp;
  } else if (starts("DATE")) {
    col.type = ColType::Date;
  } else if (starts("TIME")) {
    col.type = ColType::Time;
  } else if (starts("MEDIUMTEXT") || starts("LONGTEXT")) {
    col.type = ColType::LargeText;
  } else if (starts("TEXT")) {
    col.type = ColType::Text;
  } else if (starts("MEDIUMBLOB")) {
    col.type = ColType::Blob;
  } else {
    throw std::runtime_error("Unbekannter Spaltentyp: " + line);
  }
  // Both flags are found anywhere in the type text, not at a fixed position.
  col.notNull = upper.find("NOT NULL") != std::string::npos;
  col.identity = upper.find("AUTO_INCREMENT") != std::string::npos;
  return col;
}

}  // namespace

// Lines outside a block are skipped until one starts with CREATE TABLE. Inside a block, blank and
// -- lines are skipped, a line starting with ')' closes it, and every line not starting with a
// key, index or constraint keyword becomes a column.
std::vector<Table> ParseTargetSchema(std::istream& ddl) {
  std::vector<Table> tables;
  std::string raw;
  Table* current = nullptr;
  while (std::getline(ddl, raw)) {
    // Removes the CR of CRLF line endings so such scripts parse like LF ones.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = Trim(raw);
    std::string upper = Upper(line);
    if (!current) {
      if (upper.rfind("CREATE TABLE ", 0) == 0) {
        // 13 is the length of "CREATE TABLE "; the text up to '(' is the name, so a quoted
        // einsaetze followed by ( gives EINSAETZE.
        std::string name = line.substr(13);
        auto paren = name.find('(');
        if (paren != std::string::npos) name = name.substr(0, paren);
        tables.push_back(Table{StripQuotes(Trim(name)), {}, {}});
        // The pointer stays valid because tables only grows while current is null.
        current = &tables.back();
      }
      continue;
    }
    if (line.empty() || line.rfind("--", 0) == 0) continue;
    if (line[0] == ')') {
      current = nullptr;
    } else if (upper.rfind("PRIMARY KEY", 0) == 0) {
      // The key list is the text between the first '(' and the last ')' of the line.
      auto open = line.find('('), close = line.rfind(')');
      current->primaryKey = SplitNames(line.substr(open + 1, close - open - 1));
    } else if (upper.rfind("CONSTRAINT ", 0) == 0 || upper.rfind("KEY ", 0) == 0 ||
               upper.rfind("INDEX ", 0) == 0 || upper.rfind("UNIQUE ", 0) == 0 ||
               upper.rfind("FOREIGN KEY", 0) == 0) {
      // Foreign keys and indexes are not part of the source database.
    } else {
      current->columns.push_back(ParseColumn(line));
    }
  }
  // A script that ends inside a block is rejected instead of returning a half-read table.
  if (current) throw std::runtime_error("Tabellendefinition ohne Ende: " + current->name);
  return tables;
}

// Boolean becomes SMALLINT and both text kinds share one BLOB text type, so only the ColType keeps
// these apart.
std::string FirebirdType(const Column& c) {
  switch (c.type) {
    case ColType::Varchar:
      return "VARCHAR(" + std::to_string(c.length) + ")";
    case ColType::Char:
      return "CHAR(" + std::to_string(c.length) + ")";
    case ColType::Integer:
      return "INTEGER";
    case ColType::Smallint:
    case ColType::Boolean:
      return "SMALLINT";
    case ColType::Bigint:
      return "BIGINT";
    case ColType::Float:
      return "FLOAT";
    case ColType::Double:
      return "DOUBLE PRECISION";
    case ColType::Date:
      return "DATE";
    case ColType::Time:
      return "TIME";
    case ColType::Timestamp:
      return "TIMESTAMP";
    case ColType::Text:
    case ColType::LargeText:
      return "BLOB SUB_TYPE TEXT";
    case ColType::Blob:
      return "BLOB SUB_TYPE BINARY";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::string FirebirdCreateTable(const Table& t) {
  // For a table T with an identity key ID this yields CREATE TABLE T ("ID" INTEGER GENERATED BY
  // DEFAULT AS IDENTITY NOT NULL, PRIMARY KEY ("ID")).
  std::string sql = "CREATE TABLE " + t.name + " (";
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    if (i) sql += ", ";
    // Column names are double-quoted, so Firebird keeps them exactly as stored; the table name is
    // not quoted.
    sql += "\"" + c.name + "\" " + FirebirdType(c);
    if (c.identity) sql += " GENERATED BY DEFAULT AS IDENTITY";
    if (!c.defaultClause.empty()) sql += " " + c.defaultClause;
    // Key columns always get NOT NULL, even when the script left it out.
    if (c.notNull || t.isKey(c.name)) sql += " NOT NULL";
  }
  if (!t.primaryKey.empty()) {
    sql += ", PRIMARY KEY (";
    for (size_t i = 0; i < t.primaryKey.size(); ++i)
      sql += (i ? ", \"" : "\"") + t.primaryKey[i] + "\"";
    sql += ")";
  }
  return sql + ")";
}

}  // namespace sourcegen
