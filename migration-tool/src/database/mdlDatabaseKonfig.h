#pragma once

#include <cstdint>
#include <string>

// Settings of one database connection.
struct TDatabaseKonfig {
  std::string Server;
  std::int32_t Port = 0;
  std::string Database;
  std::string UserName;
  std::string Password;
};
