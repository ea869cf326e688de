#include <gtest/gtest.h>

#include "TestServers.h"
#include "vyndb/Connection.h"
#include "vyndb/Firebird.h"

namespace vyndb {
namespace {

TEST(Smoke, BothServers) {
  auto fbp = test::FirebirdParams("da_test_smoke.fdb");
  DropFirebirdDatabase(fbp);
  CreateFirebirdDatabase(fbp, "ISO8859_1");
  auto fb = Connection::Create(fbp);
  fb->open();
  fb->execSQL("CREATE TABLE T (ID INTEGER, NAME VARCHAR(20), C CHAR(10))");
  auto ins = fb->createQuery("INSERT INTO T (ID, NAME, C) VALUES (:id, :name, :name)");
  ins->param("id").setInteger(1);
  ins->param("name").setText("Grüße");
  ins->execute();
  auto q = fb->createQuery("SELECT * FROM T");
  q->open();
  ASSERT_FALSE(q->eof());
  EXPECT_EQ(q->fieldByName("NAME").asString(), "Grüße");
  EXPECT_EQ(q->fieldByName("C").asString(), "Grüße");
  EXPECT_EQ(q->fieldByName("ID").asInt64(), 1);
  for (int i = 0; i < q->fieldCount(); ++i)
    std::printf("%s %s %d\n", q->field(i).name().c_str(), FieldTypeName(q->field(i).type()),
                q->field(i).dataSize());
  q->close();
  fb->close();
  DropFirebirdDatabase(fbp);

  auto my = Connection::Create(test::MariaDBParams(""));
  my->open();
  my->execSQL("DROP DATABASE IF EXISTS da_test_smoke");
  my->execSQL("CREATE DATABASE da_test_smoke CHARACTER SET utf8mb4");
  my->execSQL(
      "CREATE TABLE da_test_smoke.T (ID INT AUTO_INCREMENT PRIMARY KEY, NAME VARCHAR(150))");
  auto mi = my->createQuery("INSERT INTO da_test_smoke.T (ID, NAME) VALUES (:id, :name)");
  mi->param("id").setText("5");
  mi->param("name").setText("Grüße");
  mi->execute();
  auto mq = my->createQuery("SELECT * FROM da_test_smoke.T");
  mq->open();
  ASSERT_FALSE(mq->eof());
  EXPECT_EQ(mq->fieldByName("NAME").asString(), "Grüße");
  EXPECT_EQ(mq->fieldByName("ID").asInt64(), 5);
  for (int i = 0; i < mq->fieldCount(); ++i)
    std::printf("%s %s %d\n", mq->field(i).name().c_str(), FieldTypeName(mq->field(i).type()),
                mq->field(i).dataSize());
  mq->close();
  my->execSQL("DROP DATABASE da_test_smoke");
}

}  // namespace
}  // namespace vyndb
