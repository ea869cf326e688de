// Table and column lists of both databases.
#include "mdlDatenumzug.h"
#include "toolkit/QueryFields.h"

namespace {

// Every row's first column as text, trailing blanks removed, a-z in upper case.
TStringList FirstColumnUpper(vyndb::Query& query) {
  TStringList names;
  query.open();
  while (!query.eof()) {
    // Trailing blanks are cut before upper-casing, so a name padded to its column's fixed width
    // matches the same name read from the other database.
    std::string name = query.field(0).asString();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    names.push_back(UpperCaseAscii(name));
    query.next();
  }
  query.close();
  return names;
}

}  // namespace

// RDB$SYSTEM_FLAG=0 leaves out Firebird's own system relations. The sort makes both the returned
// list and slTablesFDBNames come out in name order.
TStringList TDatenumzug::GetTablesFDB() {
  auto query = CreateQuery(*conFDB,
                           "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG=0 "
                           "ORDER BY RDB$RELATION_NAME;");
  TStringList tables;
  // slTablesFDBNames is rebuilt in step with the returned list, so index i of both names the same
  // table: in upper case here, in the source's own spelling there.
  slTablesFDBNames.clear();
  query->open();
  while (!query->eof()) {
    tables.push_back(toolkit::FieldAsUpperDef(*query, "RDB$RELATION_NAME", ""));
    std::string name = toolkit::FieldAsStringDef(*query, "RDB$RELATION_NAME", "");
    while (!name.empty() && name.back() == ' ') name.pop_back();
    slTablesFDBNames.push_back(name);
    query->next();
  }
  query->close();
  return tables;
}

TStringList TDatenumzug::GetTablesMDB() {
  auto query = CreateQuery(*conMDB, "SHOW TABLES;");
  return FirstColumnUpper(*query);
}

TStringList TDatenumzug::GetColumnsFDB(const std::string& table) {
  auto query = CreateQuery(*conFDB,
                           "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE "
                           "(UPPER(RDB$RELATION_NAME) = :tabelle);");
  // Both sides are upper-cased, so a table stored in lower case still finds its columns.
  query->param("tabelle").setText(UpperCaseAscii(table));
  return FirstColumnUpper(*query);
}

TStringList TDatenumzug::GetColumnsMDB(const std::string& table) {
  auto query =
      CreateQuery(*conMDB, "SHOW COLUMNS FROM " + QuotedMariaDBName(UpperCaseAscii(table)) + ";");
  return FirstColumnUpper(*query);
}

void TDatenumzug::WriteTableListFile(const std::string& fileName, const TStringList& list) {
  WriteLinesFile(fileName, list);
}
