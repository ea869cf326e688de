/*
 * Builds a fresh Firebird source database and describes it in a tab-separated manifest.
 * CreateSourceDatabase parses the target DDL into source tables and a Scale, drops and recreates
 * the database with the ConnectionParams strings, and lets Generate fill it. A callback collects
 * one manifest line per reported table.
 */
#include "Run.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Generator.h"
#include "Schema.h"
#include "vyndb/Firebird.h"

namespace sourcegen {

std::vector<std::string> ConnectionParams(const ConnectInfo& info) {
  return {"DriverID=FB",
          "Server=" + info.server,
          "Port=" + std::to_string(info.port),
          "Database=" + info.database,
          "User_Name=" + info.user,
          "Password=" + info.password,
          "CharacterSet=ISO8859_1",
          "PageSize=16384"};
}

std::string CreateSourceDatabase(const ConnectInfo& info, std::int64_t rows,
                                 const std::string& ddlPath, std::int64_t journalRows) {
  std::ifstream ddl(ddlPath, std::ios::binary);
  if (!ddl) throw std::runtime_error("Tabellendefinitionen nicht lesbar: " + ddlPath);
  auto tables = BuildSourceTables(ParseTargetSchema(ddl));
  Scale scale(rows, journalRows);

  // The header records scale.rows, the clamped count, so a request for 10 rows is written as 100.
  std::ostringstream manifest;
  manifest << "database\t" << info.database << "\n"
           << "rows\t" << scale.rows << "\n"
           << "charset\tISO8859_1\n"
           << "dbname\tVAZIZO\n"
           << "dbversion\t4.9.14\n"
           << "incidents\t" << scale.incidents << "\n"
           << "patients\t" << scale.patients << "\n";
  std::int64_t total = 0;
  const auto params = ConnectionParams(info);
  // Dropping before creating replaces any database already at that path.
  vyndb::DropFirebirdDatabase(params);
  vyndb::CreateFirebirdDatabase(params, "ISO8859_1");
  auto conn = vyndb::Connection::Create(params);
  conn->open();
  Generate(*conn, tables, scale, [&](const ManifestEntry& e) {
    char sum[17];
    // Sixteen zero-padded hex digits plus the terminator fill sum exactly.
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(e.checksum));
    manifest << "table\t" << e.name << "\t" << e.kind << "\t" << e.rows << "\t" << sum << "\n";
    // Views get a manifest line with their rows but stay out of the total.
    if (e.kind != "view") total += e.rows;
  });
  manifest << "total\t" << total << "\n";
  return manifest.str();
}

}  // namespace sourcegen
