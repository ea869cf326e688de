#pragma once

#include <string>

#include "vyndb/Connection.h"

// A temporary table of the connection's session, for the check run's trials on the target
// server: it shadows no table of the target and is dropped again when the object goes away.
class TTemporaryTable {
 public:
  // Creates the table Name: "CREATE TEMPORARY TABLE Name " followed by Definition (e.g.
  // "LIKE `T`" or "SELECT ... LIMIT 0").
  TTemporaryTable(vyndb::Connection& connection, const char* name, const std::string& definition);
  ~TTemporaryTable();
  TTemporaryTable(const TTemporaryTable&) = delete;
  TTemporaryTable& operator=(const TTemporaryTable&) = delete;

  // The quoted name.
  const std::string& Name() const { return name_; }

 private:
  vyndb::Connection& connection_;
  std::string name_;
};
