// A connection's parameters: the driver it names, its port and its time-outs.
#include "vyndb/Connection.h"

#include <charconv>
#include <cstdlib>

#include "Internal.h"

namespace vyndb {

std::unique_ptr<Connection> CreateFirebirdConnection(std::vector<std::string> params);
std::unique_ptr<Connection> CreateMariaDBConnection(std::vector<std::string> params);

// The last entry of that name wins, so that a parameter added after closing the connection
// replaces an earlier one when the connection is opened again.
std::string Connection::param(std::string_view name) const {
  for (auto it = params_.rbegin(); it != params_.rend(); ++it) {
    const auto eq = it->find('=');
    if (eq == std::string::npos) continue;
    std::string_view key(it->data(), eq);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
    if (EqualsNoCase(key, name)) return it->substr(eq + 1);
  }
  return {};
}

std::unique_ptr<Connection> Connection::Create(std::vector<std::string> params) {
  std::string driver;
  for (const auto& p : params) {
    const auto eq = p.find('=');
    if (eq != std::string::npos && EqualsNoCase(std::string_view(p).substr(0, eq), "DriverID"))
      driver = p.substr(eq + 1);
  }
  if (EqualsNoCase(driver, "FB")) return CreateFirebirdConnection(std::move(params));
  if (EqualsNoCase(driver, "MySQL")) return CreateMariaDBConnection(std::move(params));
  throw DatabaseError("Unbekannter Datenbanktreiber '" + driver +
                      "' (DriverID=FB oder DriverID=MySQL)");
}

namespace detail {

namespace {
// A positive number of seconds from a parameter or variable text; fallback otherwise.
unsigned SecondsOr(std::string_view text, unsigned fallback) {
  unsigned seconds = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return ec == std::errc() && ptr == text.data() + text.size() && seconds > 0 ? seconds : fallback;
}
}  // namespace

Timeouts ConnectionTimeouts(const Connection& connection) {
  Timeouts t;
  if (const char* env = std::getenv("VYNDB_IO_TIMEOUT")) {
    t.read = SecondsOr(env, t.read);
    t.write = SecondsOr(env, t.write);
  }
  t.login = SecondsOr(connection.param("LoginTimeout"), t.login);
  t.read = SecondsOr(connection.param("ReadTimeout"), t.read);
  t.write = SecondsOr(connection.param("WriteTimeout"), t.write);
  return t;
}

unsigned ConnectionPort(const Connection& connection, unsigned defaultPort) {
  const std::string text = connection.param("Port");
  if (text.empty()) return defaultPort;
  unsigned port = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || ptr != text.data() + text.size() || port < 1 || port > 65535) {
    throw DatabaseError("Ungültiger Port '" + text + "' (erlaubt sind 1 bis 65535)");
  }
  return port;
}

}  // namespace detail
}  // namespace vyndb
