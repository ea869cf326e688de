// The fixture of the tests against the local Firebird and MariaDB servers (see TestServers.h):
// one scratch database on each, shared by all tests of the suite.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "TestServers.h"
#include "vyndb/Connection.h"
#include "vyndb/Firebird.h"

namespace vyndb::test {

// Names carry the process id so that test runs of several build trees do not collide.
inline const std::string kSchema = "da_test_main_" + std::to_string(getpid());
inline const std::string kFbFile = kSchema + ".fdb";

class Servers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    DropFirebirdDatabase(test::FirebirdParams(kFbFile));
    CreateFirebirdDatabase(test::FirebirdParams(kFbFile), "ISO8859_1");
    fb = Connection::Create(test::FirebirdParams(kFbFile));
    fb->open();
    auto server = Connection::Create(test::MariaDBParams(""));
    server->open();
    server->execSQL(std::string("DROP DATABASE IF EXISTS ") + kSchema);
    server->execSQL(std::string("CREATE DATABASE ") + kSchema +
                    " CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
    my = Connection::Create(test::MariaDBParams(kSchema));
    my->open();
  }

  // Also runs after a failed set-up, when the connections may be missing.
  static void TearDownTestSuite() {
    fb.reset();
    if (my) my->execSQL("DROP DATABASE IF EXISTS " + kSchema);
    my.reset();
    DropFirebirdDatabase(test::FirebirdParams(kFbFile));
  }

  static std::int64_t Count(Connection& c, const std::string& table) {
    auto q = c.createQuery("SELECT COUNT(*) AS anzahl FROM " + table);
    q->open();
    return q->fieldByName("ANZAHL").asInt64();
  }

  static inline std::unique_ptr<Connection> fb, my;
};

}  // namespace vyndb::test
