/*
 * Checks how the player profile is created, saved, reloaded and rescued when its file cannot be
 * used. Most tests call Start() to bring up a manager, change the static DbManager::MyDb, then
 * fire ASaveLoadData with true to save or false to reload. The outcome is read from two sides, the
 * profile in memory and the document in the file, because either can be right while the other is
 * wrong. Since MyDb is static it outlives a manager, so a second Start() stands for the next run
 * of the game only if it replaces what is in memory.
 */
#include "tests/profile/ProfileStoreFixture.h"

namespace {

using namespace profile_test;

TEST_F(ProfileStore, FirstStartCreatesTheFileWithTheDefaults) {
  Start();
  ASSERT_TRUE(std::filesystem::exists(DbFile()));
  MyDB stored = Stored(DbFile());
  ExpectSameFields(stored, MyDB{});
  EXPECT_EQ(stored.Id, 1);
  // The profile in memory must match the stored one in full, including the Id it was given.
  EXPECT_EQ(DbManager::MyDb, stored);
  // The event tests true while a handler is attached, so the manager is listening from its start.
  EXPECT_TRUE(DbManager::ASaveLoadData);
}

TEST_F(ProfileStore, SavedProfileIsRestoredByTheNextStart) {
  Start();
  MyDB changed = ChangedProfile();
  changed.Id = DbManager::MyDb.Id;
  DbManager::MyDb = changed;
  DbManager::ASaveLoadData(true);

  DbManager::MyDb = MyDB{};
  // Without these values a Start() that loaded nothing could still pass, because the saved profile
  // would simply have stayed in memory.
  DbManager::MyDb.PlayerName = {"stale", "stale", "stale"};
  Start();
  ExpectSameFields(DbManager::MyDb, changed);
  ExpectSameFields(Stored(DbFile()), changed);
}

TEST_F(ProfileStore, UnsavedChangeIsLostAtTheNextStart) {
  Start();
  DbManager::MyDb.Diamond = 50;
  DbManager::MyDb.PlayerName[0] = "Unsaved";
  Start();
  // The file still holds the defaults written by the first start, and these must replace the
  // changed values.
  ExpectSameFields(DbManager::MyDb, MyDB{});
}

TEST_F(ProfileStore, ReloadDiscardsInMemoryChangesButName) {
  Start();
  MyDB saved = ChangedProfile();
  DbManager::MyDb = saved;
  DbManager::ASaveLoadData(true);

  DbManager::MyDb.Name = "Renamed";
  DbManager::MyDb.PlayerName = {"x", "y", "z"};
  DbManager::MyDb.HairId = {1, 1, 1};
  DbManager::MyDb.AvatarColors[2] = {1, 2, 3};
  DbManager::MyDb.Score = {1, 2, 3};
  DbManager::MyDb.Diamond = 1000;
  DbManager::MyDb.CardBackPatternId = 0;
  DbManager::ASaveLoadData(false);

  // Name is the one field a reload leaves alone, so it is checked apart from the fields that go
  // back to their saved values.
  EXPECT_EQ(DbManager::MyDb.Name, "Renamed");
  ExpectSameFields(DbManager::MyDb, saved, false);
}

TEST_F(ProfileStore, SaveKeepsTheStoredNameAndId) {
  Start();
  int id = DbManager::MyDb.Id;
  DbManager::MyDb.Name = "Renamed";
  DbManager::MyDb.Id = 77;
  DbManager::MyDb.Diamond = 4;
  DbManager::ASaveLoadData(true);
  MyDB stored = Stored(DbFile());
  EXPECT_EQ(stored.Name, "Tarvix");
  EXPECT_EQ(stored.Id, id);
  // Shows that the save really wrote the document, so the old Name and Id were kept and not merely
  // left by a save that did nothing.
  EXPECT_EQ(stored.Diamond, 4);
}

TEST_F(ProfileStore, FileIsEncrypted) {
  Start();
  DbManager::MyDb.PlayerName = {"Zebulon", "Quirinus", "Hortensia"};
  DbManager::ASaveLoadData(true);
  std::string bytes = ReadBytes(DbFile());
  ASSERT_FALSE(bytes.empty());
  // An unencrypted SQLite file begins with "SQLite format 3", so its absence shows that the header
  // is covered too, along with the collection name, field names and values.
  for (const char* plain : {"Tarvix", "Zebulon", "Quirinus", "Hortensia", "PlayerName", "MyData", "SQLite format 3"})
    EXPECT_EQ(bytes.find(plain), std::string::npos) << plain;
}

TEST_F(ProfileStore, WrongPasswordKeepsTheFileAsideAndStartsFresh) {
  Start();
  DbManager::MyDb.Diamond = 12;
  DbManager::ASaveLoadData(true);
  std::string original = ReadBytes(DbFile());

  DbManager::SetPasswordOverride("another-password");
  Start();
  ExpectSameFields(DbManager::MyDb, MyDB{});
  auto aside = dir.Matching("MyDB.db.broken-");
  ASSERT_EQ(aside.size(), 1u);
  // The file put aside must be byte for byte the old one: a failed open may not alter it.
  EXPECT_EQ(ReadBytes(dir.File(aside[0])), original);
  EXPECT_TRUE(LogHas("kept as " + dir.File(aside[0])));
  EXPECT_EQ(OpenFile(DbFile(), "another-password").GetCollection("MyData").Count(), 1);

  // The old profile is intact for its own password.
  EXPECT_EQ(Stored(dir.File(aside[0])).Diamond, 12);
  // The log reports where the old file went, but no line of it may contain the password.
  for (auto& line : engine::Log::All()) EXPECT_EQ(line.find("another-password"), std::string::npos) << line;
}

TEST_F(ProfileStore, UnreadableFileIsKeptAsideAndAFreshProfileStarts) {
  // One way to spoil a good file. The damage runs after a save and before the next start.
  struct Case {
    const char* what;
    std::function<void(ProfileStore&)> damage;
  };
  const Case cases[] = {
      {"scrambled header", [](ProfileStore& t) {
         std::string bytes = ReadBytes(t.DbFile());
         // Overwrites 180 bytes near the front and leaves the file length as it was.
         for (size_t i = 20; i < 200; ++i) bytes[i] = static_cast<char>(i);
         profile_test::WriteBytes(t.DbFile(), bytes);
       }},
      {"damaged record page", [](ProfileStore& t) {
         std::string bytes = ReadBytes(t.DbFile());
         // XOR with a nonzero value is certain to change the byte, whatever it held.
         bytes[bytes.size() - 100] ^= 0x33;
         profile_test::WriteBytes(t.DbFile(), bytes);
       }},
      {"cut short", [](ProfileStore& t) { std::filesystem::resize_file(t.DbFile(), 10); }},
      {"not a database", [](ProfileStore& t) { profile_test::WriteBytes(t.DbFile(), std::string(4096, 'z')); }},
      {"record that is no JSON object", [](ProfileStore& t) {
         // Opened with the right password, so the database itself stays valid and only the
         // document in it is bad. The connection closes when the lambda returns, before the next
         // start.
         auto db = t.OpenFile(t.DbFile());
         db.Execute("UPDATE MyData SET doc = 'plenty'");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with an empty directory; otherwise files put aside by earlier cases would
    // break the count of one.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    Start();
    DbManager::MyDb.Diamond = 3;
    DbManager::ASaveLoadData(true);
    c.damage(*this);
    // Taken after the damage, since the copy put aside must keep the file as it was found, damage
    // included.
    std::string damaged = ReadBytes(DbFile());

    Start();
    ExpectSameFields(DbManager::MyDb, MyDB{});
    auto aside = dir.Matching("MyDB.db.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(aside[0])), damaged);
    ExpectSameFields(Stored(DbFile()), MyDB{});

    // The replacement file has to accept later saves as well, not just hold the defaults.
    DbManager::MyDb.Diamond = 5;
    DbManager::ASaveLoadData(true);
    EXPECT_EQ(Stored(DbFile()).Diamond, 5);
  }
}

TEST_F(ProfileStore, FileDamagedDuringARunIsKeptAsideAndTheProfileSaved) {
  Start();
  DbManager::MyDb.Diamond = 7;
  // Diamond 7 exists only in memory at this point, so the save has to move the spoiled file away,
  // create a new one and still write the 7.
  profile_test::WriteBytes(DbFile(), std::string(2048, '#'));
  DbManager::ASaveLoadData(true);
  EXPECT_EQ(dir.Matching("MyDB.db.broken-").size(), 1u);
  EXPECT_EQ(Stored(DbFile()).Diamond, 7);
}

TEST_F(ProfileStore, UndrawableStoredValuesAreClampedOnLoad) {
  Start();
  nlohmann::json stored = MyDB{};
  stored["HairId"] = {8, -2, 7};
  stored["CardBackPatternId"] = 8;
  // 0x1000000 is one above the largest colour, 0xFFFFFF, and -2 is one below the lowest accepted
  // value, -1. Each bad entry is replaced by a value for its own place, so the first row ends as
  // 0x713B01, 0xFDB06A and its untouched 0xFFFFFF, while 0x7FFFFFFF in the second row becomes -1.
  stored["AvatarColors"] = {{0x1000000, -2, 0xFFFFFF}, {-1, 0, 0x7FFFFFFF}, {-1, -1, -1}};
  stored["Score"] = {20, 40, 240};
  StoreDocument(stored);

  Start();
  // The accepted range is -1 to 7: 8 turns into 0, -2 into -1, and 7 stays.
  EXPECT_EQ(DbManager::MyDb.HairId, (std::array<int, 3>{0, -1, 7}));
  EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 0);
  EXPECT_EQ(DbManager::MyDb.AvatarColors[0], (std::array<int, 3>{0x713B01, 0xFDB06A, 0xFFFFFF}));
  EXPECT_EQ(DbManager::MyDb.AvatarColors[1], (std::array<int, 3>{-1, 0, -1}));
  EXPECT_EQ(DbManager::MyDb.Score, (std::array<int, 3>{20, 40, 240}));
  EXPECT_TRUE(dir.Matching("MyDB.db.broken-").empty());
  // A readable profile with bad values leaves a "repaired" file behind, not a "broken" one.
  EXPECT_EQ(dir.Matching("MyDB.db.repaired-").size(), 1u);
}

TEST_F(ProfileStore, CardBackRangeIsClampedByReloadToo) {
  Start();
  // Just below the range, just above it, and far outside; all three fall back to 0.
  for (int stored : {-1, 8, 1000}) {
    nlohmann::json document = MyDB{};
    document["CardBackPatternId"] = stored;
    StoreDocument(document);
    DbManager::ASaveLoadData(false);
    EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 0) << stored;
  }
}

TEST_F(ProfileStore, UnwritableDataDirectoryLeavesTheGamePlayable) {
  // A directory below a plain file can never be made, even by root.
  profile_test::WriteBytes(dir.File("plain-file"), "x");
  DbManager::SetDataDirOverride(dir.File("plain-file") + "/data");
  Start();
  ExpectSameFields(DbManager::MyDb, MyDB{});
  EXPECT_TRUE(LogHas("could not be loaded"));

  DbManager::MyDb.Diamond = 2;
  DbManager::ASaveLoadData(true);
  DbManager::ASaveLoadData(false);
  // Neither the failed save nor the reload that finds no file may throw away the profile in
  // memory.
  EXPECT_EQ(DbManager::MyDb.Diamond, 2);
  EXPECT_TRUE(LogHas("was not saved"));
}

// A file another connection holds locked at start is not read; the run's
// defaults must then never replace the profile in it.
TEST_F(ProfileStore, ProfileNotLoadedAtStartIsNeverOverwritten) {
  Start();
  DbManager::MyDb.Diamond = 30;
  DbManager::ASaveLoadData(true);
  {
    auto holder = OpenFile(DbFile());
    holder.Execute("BEGIN EXCLUSIVE");
    Start();
    // Releases the lock only after Start() has given up on the file, so the following save can
    // reach it.
    holder.Execute("ROLLBACK");
  }
  EXPECT_EQ(DbManager::MyDb.Diamond, 0);
  // The first save loads the stored profile first, and writes that.
  DbManager::ASaveLoadData(true);
  EXPECT_TRUE(LogHas("loaded now"));
  EXPECT_EQ(DbManager::MyDb.Diamond, 30);
  EXPECT_EQ(Stored(DbFile()).Diamond, 30);

  DbManager::ASaveLoadData(false);
  EXPECT_EQ(DbManager::MyDb.Diamond, 30);
  // Once the stored profile has been loaded, saves write the profile in memory again.
  DbManager::MyDb.Diamond = 31;
  DbManager::ASaveLoadData(true);
  EXPECT_EQ(Stored(DbFile()).Diamond, 31);
}

TEST_F(ProfileStore, KeyIsDerivedOnceForARun) {
  size_t before = docdb::KeyDerivationCount();
  Start();
  for (int i = 0; i < 5; ++i) {
    DbManager::ASaveLoadData(true);
    DbManager::ASaveLoadData(false);
  }
  // The counter runs on across tests, so only the difference counts: one start and ten saves and
  // reloads share a single derivation.
  EXPECT_EQ(docdb::KeyDerivationCount() - before, 1u);
}

TEST_F(ProfileStore, PasswordComesFromTheEnvironmentWhenSet) {
  DbManager::SetPasswordOverride("");
  setenv("BLUFF_TABLE_DB_PASSWORD", "from-the-environment", 1);
  Start();
  // Cleared before the check so that the variable does not reach later tests in this process.
  unsetenv("BLUFF_TABLE_DB_PASSWORD");
  EXPECT_EQ(OpenFile(DbFile(), "from-the-environment").GetCollection("MyData").Count(), 1);
}

TEST_F(ProfileStore, DataDirOverrideWinsOverThePaths) {
  profile_test::TempDir other("-other");
  DbManager::SetDataDirOverride(other.Path());
  Start();
  EXPECT_EQ(manager->FilePath(), other.Path() + "MyDB.db");
  EXPECT_TRUE(std::filesystem::exists(other.File("MyDB.db")));
  EXPECT_FALSE(std::filesystem::exists(DbFile()));
}

TEST_F(ProfileStore, DestroyedManagerStopsHandlingTheEvent) {
  Start().OnDestroy();
  EXPECT_FALSE(DbManager::ASaveLoadData);
  Start();
  // Here the manager goes away without OnDestroy being called, so its destructor has to detach the
  // handler by itself.
  manager.reset();
  EXPECT_FALSE(DbManager::ASaveLoadData);
}

}  // namespace
