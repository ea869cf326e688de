/*
 * Creates a temporary table in the connection's session from a caller's definition, and drops it
 * on destruction, swallowing any std::exception the drop raises.
 */
#include "mdlTemporaryTable.h"

#include "mdlNames.h"

TTemporaryTable::TTemporaryTable(vyndb::Connection& connection, const char* name,
                                 const std::string& definition)
    : connection_(connection), name_(QuotedMariaDBName(name)) {
  connection_.execSQL("CREATE TEMPORARY TABLE " + name_ + " " + definition);
}

TTemporaryTable::~TTemporaryTable() {
  try {
    connection_.execSQL("DROP TEMPORARY TABLE IF EXISTS " + name_);
  } catch (const std::exception&) {
    // A lost connection has dropped it with the session.
  }
}
