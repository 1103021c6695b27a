// A stored record the game cannot use as it is: what survives, what is put
// back in range, and the copy of the original kept beside the file.
#include <climits>

#include "hubs/StoredScores.h"
#include "tests/profile/ProfileStoreFixture.h"

namespace {

using namespace profile_test;

class ProfileRepair : public ProfileStore {
 protected:
  // The changed profile stored, then `edit` applied to its document.
  void StoreEdited(const std::function<void(nlohmann::json&)>& edit) {
    Start();
    DbManager::MyDb = ChangedProfile();
    DbManager::ASaveLoadData(true);
    nlohmann::json document = ChangedProfile();
    document.erase("Id");
    edit(document);
    StoreDocument(document);
    original = ReadBytes(DbFile());
    engine::Log::Reset();
  }
  // After the next start: one copy of the original beside the file.
  void ExpectOriginalKeptAside() {
    auto copies = dir.Matching("MyDB.db.repaired-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File(copies[0])), original);
    EXPECT_TRUE(dir.Matching("MyDB.db.broken-").empty());
  }
  std::string original;
};

TEST_F(ProfileRepair, ReadableFieldsSurviveAFieldTheGameCannotUse) {
  struct Case {
    const char* field;
    std::function<void(nlohmann::json&)> edit;
    std::function<void(MyDB&)> expected;  // the changed profile, repaired
  };
  const Case cases[] = {
      {"Diamond", [](nlohmann::json& d) { d["Diamond"] = "5"; }, [](MyDB& p) { p.Diamond = 0; }},
      {"Diamond", [](nlohmann::json& d) { d.erase("Diamond"); }, [](MyDB& p) { p.Diamond = 0; }},
      {"HairId", [](nlohmann::json& d) { d.erase("HairId"); }, [](MyDB& p) { p.HairId = MyDB{}.HairId; }},
      {"HairId", [](nlohmann::json& d) { d["HairId"] = {3, "x", 1}; }, [](MyDB& p) { p.HairId[1] = -1; }},
      {"Score", [](nlohmann::json& d) { d["Score"] = {150, 150}; }, [](MyDB& p) { p.Score = kMatchStartScores; }},
      {"PlayerName", [](nlohmann::json& d) { d["PlayerName"] = {"Ingrid", 7}; },
       [](MyDB& p) { p.PlayerName = {"Ingrid", "", ""}; }},
      {"AvatarColors", [](nlohmann::json& d) { d["AvatarColors"][1] = nullptr; },
       [](MyDB& p) { p.AvatarColors[1] = MyDB{}.AvatarColors[1]; }},
      {"CardBackPatternId", [](nlohmann::json& d) { d["CardBackPatternId"] = 2.5; },
       [](MyDB& p) { p.CardBackPatternId = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    StoreEdited(c.edit);

    Start();
    MyDB expected = ChangedProfile();
    c.expected(expected);
    ExpectSameFields(DbManager::MyDb, expected);
    EXPECT_TRUE(LogHas(std::string("(") + c.field + ")")) << "the log names the repaired field";
    ExpectOriginalKeptAside();
    // The file holds the repaired record now, and the next start needs no repair.
    ExpectSameFields(Stored(DbFile()), expected);
    Start();
    EXPECT_EQ(dir.Matching("MyDB.db.repaired-").size(), 1u);
  }
}

TEST_F(ProfileRepair, FieldsUnknownToTheGameStayInTheRewrittenRecord) {
  StoreEdited([](nlohmann::json& d) {
    d["Diamond"] = "5";
    d["SavedRound"] = {{"deal", 7}};
  });
  Start();
  auto db = OpenFile(DbFile());
  auto stored = db.GetCollection("MyData").FindOne("Name", "Tarvix");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at("SavedRound"), (nlohmann::json{{"deal", 7}}));
  EXPECT_EQ(stored->at("Diamond"), 0);
}

TEST_F(ProfileRepair, DiamondsStayBetweenZeroAndTheCap) {
  struct Case {
    nlohmann::json stored;
    int loaded;
  };
  const Case cases[] = {
      {1000000000000LL, kDiamondCap}, {INT_MAX, kDiamondCap}, {1e300, kDiamondCap},
      {-5, 0},                        {INT_MIN, 0},           {-1e300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    StoreEdited([&c](nlohmann::json& d) { d["Diamond"] = c.stored; });
    Start();
    EXPECT_EQ(DbManager::MyDb.Diamond, c.loaded);
    EXPECT_EQ(DbManager::MyDb.PlayerName, ChangedProfile().PlayerName);
    ExpectOriginalKeptAside();
  }
}

TEST_F(ProfileRepair, DiamondAtTheCapStaysThereWhenAMatchIsWon) {
  MyDB profile;
  profile.Diamond = kDiamondCap;
  AddDiamonds(profile);
  EXPECT_EQ(profile.Diamond, kDiamondCap);
  profile.Diamond = INT_MAX;  // never stored so, but never overflows either
  AddDiamonds(profile, INT_MAX);
  EXPECT_EQ(profile.Diamond, kDiamondCap);
  profile.Diamond = kDiamondCap - 1;
  AddDiamonds(profile);
  EXPECT_EQ(profile.Diamond, kDiamondCap);
}

TEST_F(ProfileRepair, ScoresNoMatchCanLeaveStartAgain) {
  const Scores cases[] = {
      {150, 150, 150},                // the sum is not 300
      {INT_MAX, INT_MIN + 1, 300},     // far beyond any game
      {351, -1, -50},                  // the sum holds, one score is out of reach
      {-52, 176, 176},
  };
  for (const Scores& scores : cases) {
    SCOPED_TRACE(std::to_string(scores[0]) + " " + std::to_string(scores[1]) + " " + std::to_string(scores[2]));
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    StoreEdited([&scores](nlohmann::json& d) { d["Score"] = scores; });
    Start();
    EXPECT_EQ(DbManager::MyDb.Score, kMatchStartScores);
    EXPECT_EQ(DbManager::MyDb.Diamond, ChangedProfile().Diamond);
    EXPECT_TRUE(LogHas("(Score)"));
    ExpectOriginalKeptAside();
  }
}

// The game stopped after a game's points were saved and before the match
// end that followed them: the next start finishes that end, once.
TEST_F(ProfileRepair, InterruptedMatchEndIsFinishedOnceAtTheNextStart) {
  struct Case {
    const char* what;
    Scores stored;
    int diamonds;  // paid by the finished end
  };
  const Case cases[] = {
      {"the human lost", {-3, 150, 153}, 0},
      {"the human won", {120, -2, 182}, 1},
      {"a computer seat exactly at 0", {150, 0, 150}, 1},
      {"both the human and a seat at 0 or below: a loss", {-1, -1, 302}, 0},
      {"a score still above 0 everywhere: nothing to finish", {1, 1, 298}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    StoreEdited([&c](nlohmann::json& d) { d["Score"] = c.stored; });
    Start();
    const bool ended = MatchEndOf(c.stored) != MatchEnd::None;
    EXPECT_EQ(DbManager::MyDb.Score, ended ? kMatchStartScores : c.stored);
    EXPECT_EQ(DbManager::MyDb.Diamond, ChangedProfile().Diamond + c.diamonds);
    EXPECT_EQ(Stored(DbFile()).Score, DbManager::MyDb.Score);
    EXPECT_EQ(Stored(DbFile()).Diamond, DbManager::MyDb.Diamond);
    EXPECT_TRUE(dir.Matching("MyDB.db.repaired-").empty()) << "a match end is no repair";
    Start();
    EXPECT_EQ(DbManager::MyDb.Diamond, ChangedProfile().Diamond + c.diamonds) << "paid once";
  }
}

}  // namespace
