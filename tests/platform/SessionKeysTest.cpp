// A key kept for the session: the next process (here: the emptied process
// cache) opens the file without deriving, only for the password the key
// came from, and nothing is kept while the game has not turned it on.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/docdb/Database.h"
#include "platform/docdb/KeyDerivation.h"
#include "platform/docdb/SessionKeys.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

namespace session_keys = docdb::session_keys;
using docdb::Database;
using docdb::Document;

constexpr const char* kPassword = "correct horse";

class SessionKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!session_keys::Available()) GTEST_SKIP() << "no key retention service here";
  }
  void TearDown() override {
    session_keys::Enable(false);
    if (std::ifstream in{file, std::ios::binary}) {
      docdb::Salt salt{};
      in.read(reinterpret_cast<char*>(salt.data()), salt.size());
      session_keys::Forget(salt);
    }
    docdb::ClearKeyCache();
  }
  // A start: its own process, so nothing in the process's cache.
  size_t DerivationsToOpen(const char* password) {
    docdb::ClearKeyCache();
    size_t before = docdb::KeyDerivationCount();
    Database db(file, password);
    EXPECT_TRUE(db.GetCollection("Cards").FindOne("Name", "ace"));
    return docdb::KeyDerivationCount() - before;
  }
  profile_test::TempDir dir;
  std::string file = dir.File("store.db");
};

TEST_F(SessionKeys, TheNextStartOpensWithTheKeptKey) {
  session_keys::Enable(true);
  {
    Database db(file, kPassword);
    db.GetCollection("Cards").Insert(Document{{"Name", "ace"}});
  }
  EXPECT_EQ(DerivationsToOpen(kPassword), 0u);
  EXPECT_EQ(DerivationsToOpen(kPassword), 0u);
  // Another password finds no key of its own: it derives, and is refused.
  docdb::ClearKeyCache();
  size_t before = docdb::KeyDerivationCount();
  EXPECT_THROW(Database(file, "another horse").GetCollection("Cards"), docdb::Error);
  EXPECT_EQ(docdb::KeyDerivationCount() - before, 1u);
  EXPECT_EQ(DerivationsToOpen(kPassword), 0u) << "the other password's key replaced the right one";
}

TEST_F(SessionKeys, NothingIsKeptUntilTurnedOn) {
  {
    Database db(file, kPassword);
    db.GetCollection("Cards").Insert(Document{{"Name", "ace"}});
  }
  session_keys::Enable(true);
  EXPECT_EQ(DerivationsToOpen(kPassword), 1u);
  EXPECT_EQ(DerivationsToOpen(kPassword), 0u);
}

}  // namespace
