// The owner of the client library's references gives each one back exactly once, however the
// object ends.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "FirebirdDriver.h"

namespace vyndb::firebird {
namespace {

// Stands for an interface of the client library and counts the references given back.
struct Counted {
  int released = 0;
  void release() { ++released; }
};

void Fails(Counted*) { throw std::runtime_error("the server refused"); }
void Succeeds(Counted*) {}

TEST(Owned, GivesEachReferenceBackOnce) {
  struct Case {
    const char* what;
    std::function<void(Owned<Counted>&)> act;
    int released;
  };
  const Case cases[] = {
      {"kept to the end", [](Owned<Counted>&) {}, 1},
      {"ended by a call that gives it back", [](Owned<Counted>& o) { o.end(Succeeds); }, 0},
      {"a failed end keeps it for the owner",
       [](Owned<Counted>& o) {
         EXPECT_THROW(o.end(Fails), std::runtime_error);
         EXPECT_TRUE(o);
       },
       1},
      {"a failed quiet end releases it at once",
       [](Owned<Counted>& o) {
         o.endQuietly(Fails);
         EXPECT_FALSE(o);
       },
       1},
      {"ended quietly", [](Owned<Counted>& o) { o.endQuietly(Succeeds); }, 0},
      {"moved to another owner",
       [](Owned<Counted>& o) {
         Owned<Counted> other = std::move(o);
         EXPECT_FALSE(o);
       },
       1},
      {"given back early", [](Owned<Counted>& o) { o.reset(); }, 1},
  };
  for (const Case& c : cases) {
    Counted object;
    {
      Owned<Counted> owner(&object);
      c.act(owner);
    }
    EXPECT_EQ(object.released, c.released) << c.what;
  }
}

}  // namespace
}  // namespace vyndb::firebird
