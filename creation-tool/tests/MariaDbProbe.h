/*
 * Gives the tests their own MariaDB client connection, separate from the connection layer under
 * test. MariaDb opens one connection per object and closes it on destruction. Exec runs statements
 * whose results are discarded, Rows returns every row with NULL kept apart from text, and Value
 * takes the first cell. UniqueName makes the database names that tests create and drop.
 */
#pragma once

// Direct MariaDB client access for the tests: set-up, clean-up and reading back what the
// program created, independent of the layer under test.
#include <mysql.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestServerConfig.h"

namespace testprobe {

inline const char* kUser = "root";
inline const char* kPassword = "QXW";
inline const int kPorts[] = {testservers::kMariaDbPort, testservers::kMariaDbLowerCasePort};

using Row = std::vector<std::optional<std::string>>;

class MariaDb {
 public:
  // The character set is chosen before connecting. An empty database name means no default
  // database.
  explicit MariaDb(int port, const std::string& database = "") : m_(mysql_init(nullptr)) {
    mysql_optionsv(m_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m_, "127.0.0.1", kUser, kPassword,
                            database.empty() ? nullptr : database.c_str(),
                            static_cast<unsigned>(port), nullptr, 0)) {
      std::string message = mysql_error(m_);
      // The handle is closed here because a constructor that throws never reaches the destructor.
      mysql_close(m_);
      throw std::runtime_error("connect " + std::to_string(port) + ": " + message);
    }
  }
  ~MariaDb() { mysql_close(m_); }
  MariaDb(const MariaDb&) = delete;
  MariaDb& operator=(const MariaDb&) = delete;

  void Exec(const std::string& sql) {
    if (mysql_real_query(m_, sql.data(), sql.size()) != 0) {
      throw std::runtime_error(sql + ": " + mysql_error(m_));
    }
    // Any result set is read and freed, so the connection is ready for the next statement.
    if (MYSQL_RES* result = mysql_store_result(m_)) mysql_free_result(result);
  }

  std::vector<Row> Rows(const std::string& sql) {
    if (mysql_real_query(m_, sql.data(), sql.size()) != 0) {
      throw std::runtime_error(sql + ": " + mysql_error(m_));
    }
    std::vector<Row> rows;
    MYSQL_RES* result = mysql_store_result(m_);
    // A statement without a result set gives no rows.
    if (!result) return rows;
    unsigned columns = mysql_num_fields(result);
    while (MYSQL_ROW r = mysql_fetch_row(result)) {
      unsigned long* lengths = mysql_fetch_lengths(result);
      Row row;
      for (unsigned i = 0; i < columns; ++i) {
        if (r[i]) {
          // The lengths are used, so a value with embedded zero bytes is kept whole.
          row.emplace_back(std::string(r[i], lengths[i]));
        } else {
          row.emplace_back(std::nullopt);
        }
      }
      rows.push_back(std::move(row));
    }
    mysql_free_result(result);
    return rows;
  }

  // First column of the first row ("" for NULL or no row).
  std::string Value(const std::string& sql) {
    auto rows = Rows(sql);
    if (rows.empty() || rows[0].empty() || !rows[0][0]) return {};
    return *rows[0][0];
  }

 private:
  MYSQL* m_;
};

// A database name no other test run uses.
inline std::string UniqueName(const std::string& prefix) {
  static std::atomic<int> counter{0};
  // The process id separates concurrent processes and the counter separates calls within one
  // process, e.g. et_test_prog_4211_0, then et_test_prog_4211_1.
  return prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

}  // namespace testprobe
