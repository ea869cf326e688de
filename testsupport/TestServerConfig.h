#pragma once
// Where the project's own test servers listen: the values of scripts/test-servers.conf, which
// CMake passes in (cmake/TestServers.cmake).

#include <string>

namespace testservers {

inline constexpr int kFirebirdPort = VYN_TEST_FIREBIRD_PORT;
inline constexpr int kMariaDbPort = VYN_TEST_MARIADB_PORT;              // TLS, case-sensitive names
inline constexpr int kMariaDbLowerCasePort = VYN_TEST_MARIADB_LC_PORT;  // lower_case_table_names=1

// The path of a database file NAME on the Firebird test server.
inline std::string FirebirdFile(const std::string& name) {
  return std::string(VYN_TEST_FIREBIRD_DATA_DIR) + "/" + name;
}

// The local socket of a MariaDB test server (for administration as root without a password).
inline std::string MariaDbSocket(int port) {
  return std::string(VYN_TEST_SERVER_DIR) +
         (port == kMariaDbLowerCasePort ? "/mariadb-lc" : "/mariadb") + "/mysqld.sock";
}

// The connection string of a database file on the Firebird test server ("host/port:path").
inline std::string FirebirdUrl(const std::string& path) {
  return "127.0.0.1/" + std::to_string(kFirebirdPort) + ":" + path;
}

}  // namespace testservers
