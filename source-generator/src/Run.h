#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sourcegen {

struct ConnectInfo {
  std::string server = "127.0.0.1";
  int port = 3050;
  std::string user = "SYSDBA";
  std::string password = "quillbent";
  std::string database;  // file path on the server
};

// Connection parameters of the data-access layer for the source database: ISO8859_1 as the
// connection's character set, 16 KiB pages when the database is created.
std::vector<std::string> ConnectionParams(const ConnectInfo& info);

// Creates the source database described by `info` (replacing an existing one) from the target
// table definitions in `ddlPath` at the given scale and returns the manifest text.
// `journalRows` >= 0 fixes the journal's share of the bulk rows.
std::string CreateSourceDatabase(const ConnectInfo& info, std::int64_t rows,
                                 const std::string& ddlPath, std::int64_t journalRows = -1);

}  // namespace sourcegen
