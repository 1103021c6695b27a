// The seats' names around the table: drawn from the list of default names
// for every empty seat of the profile, shown in the seats' labels, saved
// when anything was drawn and reloaded otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hubs/DbManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "tests/cosmetics/CosmeticsScene.h"

namespace {

std::string Label(CosmeticsScene& game, int seat) { return game.Table().playersName[static_cast<size_t>(seat)]->text; }

// The start deals first (52 draws); the names are drawn next, seat 1 then 2.
void ScriptNameDraws(std::vector<int> names) {
  // Zeros for the deal to use up; without them the first values meant for the names would go into
  // shuffling the cards.
  std::vector<int> draws(52, 0);
  draws.insert(draws.end(), names.begin(), names.end());
  engine::Random::Script(draws);
}

TEST(SeatNames, ANewProfileKeepsPlayerForTheHumanAndDrawsTheComputerSeatsFromTheList) {
  CosmeticsScene game;
  game.Start();
  const auto& names = DbManager::MyDb.PlayerName;
  EXPECT_EQ(names[0], "Player");
  EXPECT_EQ(Label(game, 0), "Player");
  const std::string list = engine::Resources::LoadText(game.Table().ta);
  for (int seat : {1, 2}) {
    const std::string& name = names[static_cast<size_t>(seat)];
    EXPECT_FALSE(name.empty());
    // The line feed ties the match to the end of a line, so a name cut short is not accepted.
    EXPECT_NE(list.find(name + "\n"), std::string::npos) << name << " is a line of the list";
    EXPECT_EQ(Label(game, seat), name);
  }
  // Holds because seat 2 draws from the names that seat 1 left over.
  EXPECT_NE(names[1], names[2]) << "two seats called alike would confuse the table";
  EXPECT_EQ(game.Saves(), 2) << "after the names and after the photos";
  EXPECT_EQ(game.Reloads(), 0);
}

TEST(SeatNames, WithAllNamesSetTheSetupReloadsTwiceAndSavesNothing) {
  CosmeticsScene game;
  game.Start();
  game.Frames(2);  // the new profile is written once the first frame is shown
  const MyDB before = DbManager::MyDb;
  const uint64_t draws = engine::Random::DrawCount();
  // The start has saved already, so the checks below compare against these counts.
  const int saves = game.Saves(), reloads = game.Reloads();
  // With every seat named and every photo stored, the setup has nothing to draw and reads the
  // store back where a new profile would have been saved.
  game.Table().UiInit();
  EXPECT_EQ(game.Saves() - saves, 0);
  EXPECT_EQ(game.Reloads() - reloads, 2) << "once after the names, once after the photos";
  EXPECT_EQ(engine::Random::DrawCount(), draws) << "nothing drawn";
  EXPECT_EQ(DbManager::MyDb, before);
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(Label(game, seat), before.PlayerName[static_cast<size_t>(seat)]);
}

TEST(SeatNames, TheTableShownAgainShowsTheStoredNames) {
  CosmeticsScene game;
  game.Start();
  DbManager::MyDb.PlayerName[1] = "Renamed";
  // Saved first, because a reload while the table is being shown would bring back the old name.
  DbManager::ASaveLoadData(true);
  // A wrong text in the label proves that showing the table writes it again.
  game.Table().playersName[1]->text = "stale";
  game.Table().ShowMainPanel(true);
  EXPECT_EQ(Label(game, 1), "Renamed");
}

struct ListCase {
  const char* what;
  const char* list;
  std::vector<int> draws;  // seat 1's, then seat 2's
  const char* seat1;
  const char* seat2;
};

class SeatNameList : public ::testing::TestWithParam<ListCase> {};

TEST_P(SeatNameList, TheListIsReadLineByLine) {
  const ListCase& c = GetParam();
  engine::Resources::RegisterText("test/names.txt", c.list);
  CosmeticsScene game;
  // The path and the scripted draws must both be set before Start, which deals and then names the
  // seats.
  game.Table().ta = "test/names.txt";
  ScriptNameDraws(c.draws);
  game.Start();
  EXPECT_EQ(DbManager::MyDb.PlayerName[1], c.seat1) << c.what;
  EXPECT_EQ(DbManager::MyDb.PlayerName[2], c.seat2) << c.what;
  EXPECT_EQ(Label(game, 2), c.seat2);
}

// With three names and draws {4, 7}, seat 1 gets 4 % 3 = 1, Bo; Ada and Cy remain, and 7 % 2 = 1
// gives seat 2 Cy. When no free name is left, as with the single Solo, seat 2 may repeat seat 1's.
// An empty list falls back to Robin for both.
INSTANTIATE_TEST_SUITE_P(
    Lists, SeatNameList,
    ::testing::Values(ListCase{"one line names every seat", "Solo\n", {0, 0}, "Solo", "Solo"},
                      ListCase{"one line without its line feed", "Solo", {3, 5}, "Solo", "Solo"},
                      ListCase{"carriage returns are dropped", "Ada\r\nBo\r\nCy\r\n", {2, 0}, "Cy", "Ada"},
                      ListCase{"a draw is taken over the list's length", "Ada\nBo\nCy\n", {4, 7}, "Bo", "Cy"},
                      ListCase{"seat 2 draws among the names still free", "Ada\nBo\n", {0, 0}, "Ada", "Bo"},
                      ListCase{"blank lines are no names", "\nAda\n\n\nBo\n", {1, 0}, "Bo", "Ada"},
                      ListCase{"an empty list still names the seats", "", {0, 0}, "Robin", "Robin"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
