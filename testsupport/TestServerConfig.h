#pragma once
// Where the project's own test servers listen: the values of scripts/test-servers.conf, which
// CMake passes in (cmake/TestServers.cmake).

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace testservers {

inline constexpr int kFirebirdPort = VYN_TEST_FIREBIRD_PORT;
inline constexpr int kMariaDbPort = VYN_TEST_MARIADB_PORT;              // TLS, case-sensitive names
inline constexpr int kMariaDbLowerCasePort = VYN_TEST_MARIADB_LC_PORT;  // lower_case_table_names=1

// The path of a database file NAME on the Firebird test server.
inline std::string FirebirdFile(const std::string& name) {
  return std::string(VYN_TEST_FIREBIRD_DATA_DIR) + "/" + name;
}

// The MariaDB servers that the suites parameterised by server run on: the two test servers, or
// the ports that VYN_TEST_MARIADB_PORTS lists ("20123" or "20123,20124"), e.g. a server of a
// test's own set up otherwise; root logs in there with the test servers' password.
inline std::vector<int> MariaDbPorts() {
  const char* listed = std::getenv("VYN_TEST_MARIADB_PORTS");
  if (listed == nullptr || *listed == '\0') return {kMariaDbPort, kMariaDbLowerCasePort};
  std::vector<int> ports;
  std::istringstream list(listed);
  std::string port;
  while (std::getline(list, port, ',')) ports.push_back(std::stoi(port));
  return ports;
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
