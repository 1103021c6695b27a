// A key kept for the session: the next process (here: the emptied process
// cache) opens the file without deriving, only for the password the key
// came from; nothing is kept while the game has not turned it on, and the
// game's keys stay few.
#include <gtest/gtest.h>
#include <linux/keyctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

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

// One test: the keyring is shared by every process of the user, and ctest
// runs tests in processes side by side.
TEST_F(SessionKeys, KeptForTheNextStartOfTheSamePasswordOnlyAndBounded) {
  {
    SCOPED_TRACE("off until the game turns it on");
    {
      Database db(file, kPassword);
      db.GetCollection("Cards").Insert(Document{{"Name", "ace"}});
    }
    EXPECT_EQ(DerivationsToOpen(kPassword), 1u);
    session_keys::Enable(true);
    EXPECT_EQ(DerivationsToOpen(kPassword), 1u);
  }
  {
    SCOPED_TRACE("kept once it opened its file");
    EXPECT_EQ(DerivationsToOpen(kPassword), 0u);
    EXPECT_EQ(DerivationsToOpen(kPassword), 0u);
  }
  {
    SCOPED_TRACE("another password finds no key of its own: it derives, and is refused");
    docdb::ClearKeyCache();
    size_t before = docdb::KeyDerivationCount();
    EXPECT_THROW(Database(file, "another horse").GetCollection("Cards"), docdb::Error);
    EXPECT_EQ(docdb::KeyDerivationCount() - before, 1u);
    EXPECT_EQ(DerivationsToOpen(kPassword), 0u) << "the other password's key replaced the right one";
  }
  {
    // Keys of many files (tests, other data folders) do not fill the
    // player's keyring: past eight of the game's, all but the newest go, and
    // no other program's key is touched.
    SCOPED_TRACE("many files");
    const long other = syscall(SYS_add_key, "user", "another program's key", "secret", 6, KEY_SPEC_USER_KEYRING);
    ASSERT_GE(other, 0);
    std::vector<docdb::Salt> salts(9);
    const session_keys::Check check{1, 2, 3};
    const docdb::Key key{4, 5, 6};
    for (docdb::Salt& salt : salts) {
      salt = docdb::RandomSalt();
      session_keys::Keep(salt, check, key);
    }
    EXPECT_EQ(session_keys::Find(salts.back(), check), key);
    EXPECT_FALSE(session_keys::Find(salts.front(), check));
    EXPECT_EQ(syscall(SYS_keyctl, KEYCTL_READ, other, nullptr, 0), 6) << "another program's key went";
    syscall(SYS_keyctl, KEYCTL_INVALIDATE, other);
    session_keys::Forget(salts.back());
  }
}

}  // namespace
