/*
 * Runs DbManager against a temporary directory and lets tests compare what it holds in memory with
 * what the file holds. Start() creates the component and wakes it, and the loaded profile lands in
 * the static DbManager::MyDb. Stored() and StoreDocument() go to the file through connections of
 * their own, so they show or change the record independently of memory.
 */
#pragma once
// The profile store as a run of the game sees it: each test has its own
// data directory and password; Start() is one start of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "hubs/DbManager.h"
#include "platform/docdb/Database.h"
#include "platform/docdb/KeyDerivation.h"
#include "platform/docdb/Transaction.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "tests/profile/ProfileTestSupport.h"


namespace profile_test {

inline constexpr const char* kPassword = "test-profile-password";

inline MyDB ChangedProfile() {
  MyDB p;
  p.PlayerName = {"Ingrid", "Bo", "Carmen"};
  p.HairId = {3, 7, 1};
  p.AvatarColors = {{{0x112233, 0x445566, 0x778899}, {0, 0xFFFFFF, 0x00AA00}, {-1, 0x123456, -1}}};
  // The sum is 300 and each score is above 0, so a start neither repairs this profile nor finishes
  // a match end for it.
  p.Score = {140, 12, 148};
  p.Diamond = 9;
  p.CardBackPatternId = 5;
  return p;
}

inline void ExpectSameFields(const MyDB& actual, const MyDB& expected, bool withName = true) {
  if (withName) {
    EXPECT_EQ(actual.Name, expected.Name);
  }
  EXPECT_EQ(actual.PlayerName, expected.PlayerName);
  EXPECT_EQ(actual.HairId, expected.HairId);
  EXPECT_EQ(actual.AvatarColors, expected.AvatarColors);
  EXPECT_EQ(actual.Score, expected.Score);
  EXPECT_EQ(actual.Diamond, expected.Diamond);
  EXPECT_EQ(actual.CardBackPatternId, expected.CardBackPatternId);
}

inline bool LogHas(const std::string& part) {
  for (auto& line : engine::Log::All())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class ProfileStore : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Paths::SetDataDirOverride(dir.Path());
    DbManager::SetPasswordOverride(kPassword);
    // MyDb is static and would otherwise carry the last test's profile into this one.
    DbManager::MyDb = MyDB{};
    engine::Log::Reset();
  }
  void TearDown() override {
    for (auto& line : engine::Log::All()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    DbManager::SetPasswordOverride("");
    DbManager::SetDataDirOverride("");
    engine::Paths::SetDataDirOverride("");
    DbManager::ASaveLoadData.Reset();
  }

  // A new run of the game: the component's creation step.
  DbManager& Start() {
    // The new component wakes while the previous one still exists; the assignment below then
    // destroys the old one. MyDb is not cleared here.
    auto next = std::make_unique<DbManager>();
    next->Awake();
    manager = std::move(next);
    return *manager;
  }
  std::string DbFile() const { return dir.File("MyDB.db"); }
  docdb::Database OpenFile(const std::string& path, const std::string& password = kPassword) {
    return docdb::Database(path, password);
  }
  // The stored record as the file holds it.
  MyDB Stored(const std::string& path) {
    auto db = OpenFile(path);
    auto collection = db.GetCollection("MyData");
    EXPECT_EQ(collection.Count(), 1);
    auto record = collection.FindOne<MyDB>("Name", "Tarvix");
    EXPECT_TRUE(record);
    // A missing record fails the expectation above, and the defaults let the caller go on.
    return record.value_or(MyDB{});
  }
  // Replaces the stored document with `document` before the next start.
  void StoreDocument(const nlohmann::json& document) {
    auto db = OpenFile(DbFile());
    auto collection = db.GetCollection("MyData");
    nlohmann::json replacement = document;
    // Takes over the Id of the record already stored, so one must exist before this call.
    replacement["Id"] = collection.FindOne("Name", "Tarvix")->at("Id");
    ASSERT_TRUE(collection.Update(replacement));
  }

  // Declared before the manager, so it is destroyed after it.
  profile_test::TempDir dir;
  std::unique_ptr<DbManager> manager;
};

}  // namespace profile_test
