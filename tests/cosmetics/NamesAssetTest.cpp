/*
 * Checks the shipped list of default names line by line, then seats players from a damaged list to
 * see that overlong names are cut.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hubs/DbManager.h"
#include "platform/engine/Resources.h"
#include "tests/cosmetics/CosmeticsScene.h"

TEST(DefaultNames, AreManyDistinctNamesOnePerLine) {
  const std::string text = engine::Resources::LoadText("names/default_names.txt");
  // Stops the test here on an empty text, because back() below requires at least one character.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  std::set<std::string> names;
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_FALSE(line.empty()) << "blank line " << count + 1;
    EXPECT_EQ(line.find_first_of(" \t"), std::string::npos) << line;
    EXPECT_LE(line.size(), 12u) << line;  // fits the seat's name label
    names.insert(line);
  }
  EXPECT_GE(count, 30);
  EXPECT_EQ(static_cast<int>(names.size()), count) << "a name is listed twice";
}

// A damaged list may hold a name of any length: a seat gets at most the 16
// characters the player may type for their own name.
TEST(DefaultNames, NamesFromTheListAreCutToSixteenCharacters) {
  const std::string shipped = engine::Resources::LoadText("names/default_names.txt");
  const std::string accented = "Éléonore-Zoë-Marie-Anne";  // 23 code points, 27 bytes
  // Registered under the shipped path, so it replaces the list for later scenes too until the
  // original is put back below.
  engine::Resources::RegisterText("names/default_names.txt", std::string(30000, 'W') + "\n" + accented + "\n");
  std::vector<std::string> seated;
  {
    CosmeticsScene game;
    game.Start();
    for (size_t seat = 1; seat < 3; ++seat) seated.push_back(DbManager::MyDb.PlayerName[seat]);
    EXPECT_EQ(game.Table().playersName[1]->text, seated[0]);
  }
  engine::Resources::RegisterText("names/default_names.txt", shipped);
  // Which seat gets which name depends on the draws, so the order is taken out of the comparison.
  std::sort(seated.begin(), seated.end());
  // The cut counts characters, not bytes: 16 bytes would end at "Éléonore-Zoë-", three letters
  // earlier.
  EXPECT_EQ(seated, (std::vector<std::string>{std::string(16, 'W'), "Éléonore-Zoë-Mar"}));
}
