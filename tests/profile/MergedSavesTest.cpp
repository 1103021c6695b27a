// Saves asked for while the scene runs are written once, at the end of the
// frame, with what the profile holds then; leaving the game writes at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <functional>

#include "automation/GameSession.h"
#include "hubs/DbManager.h"
#include "platform/async/Task.h"
#include "platform/docdb/Database.h"
#include "platform/engine/Lifecycle.h"
#include "tests/profile/ProfileTestSupport.h"

namespace {

constexpr const char* kPassword = "merge-test-password";

class MergedSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    DbManager::SetPasswordOverride(kPassword);
    setup_.dataDir = dir_.Path();
    setup_.seed = 5;
    setup_.logToFile = false;
  }
  void TearDown() override { DbManager::SetPasswordOverride(""); }

  // The stored diamonds, read past the game's store.
  int StoredDiamonds() {
    docdb::Database db(dir_.File("MyDB.db"), kPassword);
    return db.GetCollection(DbManager::TableName).FindOne("Name", DbManager::DName)->at("Diamond").get<int>();
  }

  // Runs `inFrame` as a step of the next frame.
  static engine::Task<> Step(std::function<void()> inFrame) {
    co_await engine::NextFrame();
    inFrame();
  }

  profile_test::TempDir dir_;
  SessionSetup setup_;
};

TEST_F(MergedSaves, AFreshStartWritesTheNewProfileWithItsDrawnSeatsOnceTheFirstFrameIsShown) {
  size_t before = DbManager::ProfileWrites();
  GameSession session(setup_);
  session.Frames(1);
  EXPECT_EQ(DbManager::ProfileWrites() - before, 0u) << "nothing before the first frame is shown";
  EXPECT_FALSE(std::filesystem::exists(dir_.File("MyDB.db")));
  session.Frames(1);
  // The new record with the seats' names and photos, in one write.
  EXPECT_EQ(DbManager::ProfileWrites() - before, 1u);
  docdb::Database db(dir_.File("MyDB.db"), kPassword);
  auto stored = db.GetCollection(DbManager::TableName).FindOne("Name", DbManager::DName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("PlayerName"), DbManager::MyDb.PlayerName);
  EXPECT_EQ(stored->at("HairId"), DbManager::MyDb.HairId);
}

// A returning start reads the profile, the records beside it and the round
// in play through one connection, and reads write nothing: a profile that
// never saved a game's statistics or a round is left byte for byte.
TEST_F(MergedSaves, AReturningStartOpensItsProfileOnceAndWritesNothing) {
  {
    GameSession first(setup_);
    first.Frames(3);
  }
  auto bytes = [this] {
    std::ifstream in(dir_.File("MyDB.db"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string stored = bytes();
  ASSERT_FALSE(stored.empty());
  const size_t opensBefore = docdb::Database::Opens();
  {
    GameSession next(setup_);
    next.Frames(3);
    EXPECT_EQ(docdb::Database::Opens() - opensBefore, 1u);
  }
  EXPECT_TRUE(bytes() == stored);
}

// A fresh profile that leaves before its first frame is shown is written as
// it leaves, with what the start drew.
TEST_F(MergedSaves, AFreshProfileLeavingBeforeItsFirstFrameIsWrittenAsItLeaves) {
  GameSession session(setup_);
  ASSERT_FALSE(std::filesystem::exists(dir_.File("MyDB.db")));
  engine::Lifecycle::Raise(engine::LifecycleEvent::QuitRequested);
  docdb::Database db(dir_.File("MyDB.db"), kPassword);
  auto stored = db.GetCollection(DbManager::TableName).FindOne("Name", DbManager::DName);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("PlayerName"), DbManager::MyDb.PlayerName);
  engine::Lifecycle::Raise(engine::LifecycleEvent::DidEnterForeground);
}

TEST_F(MergedSaves, SavesOfOneFrameAreOneWriteAtItsEndWithTheLastValues) {
  GameSession session(setup_);
  session.Frames(2);
  size_t before = DbManager::ProfileWrites();
  int storedDuringFrame = -1;
  engine::Spawn(Step([&] {
    for (int diamonds : {11, 12, 13}) {
      DbManager::MyDb.Diamond = diamonds;
      DbManager::ASaveLoadData(true);
    }
    storedDuringFrame = StoredDiamonds();
  }));
  session.Frames(1);
  EXPECT_EQ(DbManager::ProfileWrites() - before, 1u);
  EXPECT_NE(storedDuringFrame, 13) << "written at the end of the frame";
  EXPECT_EQ(StoredDiamonds(), 13);
}

// What reads or writes the file sees the saves asked for before it, and
// leaving writes what is due and every save after it at once.
TEST_F(MergedSaves, WhatUsesTheFileAndLeavingTheGameWriteADueSaveFirst) {
  using E = engine::LifecycleEvent;
  struct Case {
    const char* what;
    std::function<void()> then;
    bool leaves;
  };
  const Case cases[] = {
      {"a record beside the profile", [] { DbManager::SaveSideRecord("MergeSide", {{"n", 1}}); }, false},
      {"a reload", [] { DbManager::ASaveLoadData(false); }, false},
      {"minimised", [] { engine::Lifecycle::Raise(E::WillEnterBackground); }, true},
      {"quit asked", [] { engine::Lifecycle::Raise(E::QuitRequested); }, true},
  };
  int diamonds = 20;
  for (const Case& c : cases) {
    GameSession session(setup_);
    session.Frames(2);
    int stored = -1, storedAfterLeaving = -1;
    ++diamonds;
    engine::Spawn(Step([&] {
      DbManager::MyDb.Diamond = diamonds;
      DbManager::ASaveLoadData(true);
      c.then();
      stored = StoredDiamonds();
      DbManager::MyDb.Diamond = diamonds + 100;
      DbManager::ASaveLoadData(true);
      storedAfterLeaving = StoredDiamonds();
    }));
    session.Frames(1);
    EXPECT_EQ(stored, diamonds) << c.what;
    if (c.leaves) {
      EXPECT_EQ(storedAfterLeaving, diamonds + 100) << c.what << ": later saves are written at once";
    }
    EXPECT_EQ(StoredDiamonds(), diamonds + 100) << c.what;
    engine::Lifecycle::Raise(E::DidEnterForeground);
  }
}

TEST_F(MergedSaves, ADueSaveIsWrittenWhenTheGameEnds) {
  {
    GameSession session(setup_);
    session.Frames(2);
    // Asked for after the last frame, as the last thing before the store goes.
    DbManager::MyDb.Diamond = 43;
    DbManager::ASaveLoadData(true);
  }
  EXPECT_EQ(StoredDiamonds(), 43);
}

}  // namespace
