// Connection parameters of the local test servers and scratch databases for the tests.
#pragma once

#include <string>
#include <vector>

#include "TestServerConfig.h"

namespace vyndb::test {

// Builds the connection parameters of the Firebird test server over TCP/IP; the database entry
// comes from testservers::FirebirdFile, so callers pass only the bare file name.
inline std::vector<std::string> FirebirdParams(const std::string& file) {
  return {"DriverID=FB",
          "Protocol=TCPIP",
          "Database=" + testservers::FirebirdFile(file),
          "Server=127.0.0.1",
          "Port=" + std::to_string(testservers::kFirebirdPort),
          "User_Name=SYSDBA",
          "Password=quillbent",
          "CharacterSet=ISO8859_1"};
}

// An empty database name leaves out the Database entry, so a caller can connect to the server
// alone, for example to create or drop a schema.
inline std::vector<std::string> MariaDBParams(const std::string& database,
                                              int port = testservers::kMariaDbPort) {
  std::vector<std::string> p = {
      "DriverID=MySQL", "Server=127.0.0.1", "Port=" + std::to_string(port),
      "User_Name=root", "Password=QXW",     "CharacterSet=utf8"};
  if (!database.empty()) p.push_back("Database=" + database);
  return p;
}

}  // namespace vyndb::test
