// Between scenes every static hub goes back to its start, including the ones
// that live beside a subsystem rather than in hubs/.
#include <gtest/gtest.h>

#include "hubs/ComLevel.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"
#include "hubs/GSave.h"
#include "hubs/GVar.h"
#include "hubs/GgCtrl.h"
#include "hubs/MyUiAction.h"
#include "hubs/ResManager.h"
#include "hubs/SoundManager.h"
#include "scene/GameScene.h"
#include "shell/SafeAreaSet.h"

namespace {

// Moves at least one field of each hub listed here off its start, resets, then reads the same
// fields back. A new hub needs a line in both halves: a field still at its start would pass
// without being reset.
TEST(ResetStatics, EveryHubGoesBackToItsStart) {
  GVar::IsEnd = true;
  GAction::ANextPlayer = [](int) {};
  GAction::AClearListContent.Add([] {});
  GSave::YyID = 3;
  MyUiAction::YyIdChange.Add([](int) {});
  DbManager::MyDb.Diamond = 40;
  DbManager::ASaveLoadData = [](bool) {};
  SoundManager::APalySound = [](SoundManager::SoundId) {};
  ResManager::ATexturesLoaded.Add([] {});
  GgCtrl::AShowRewardAdPanel = [](bool) {};
  GgCtrl::ADiamondCountTextSet = [](int) {};
  SafeAreaSet::ActionBannerLiftUp = [](float) {};
  ComLevels::SetBoth(ComLevel::Hard);

  scene::ResetStatics();

  EXPECT_FALSE(GVar::IsEnd);
  // A single callback is back at its start when it tests false; an event that takes several
  // listeners is checked by its count.
  EXPECT_FALSE(GAction::ANextPlayer);
  EXPECT_EQ(GAction::AClearListContent.Count(), 0u);
  EXPECT_EQ(GSave::YyID, 0);
  EXPECT_EQ(MyUiAction::YyIdChange.Count(), 0u);
  // Compared with a fresh MyDB rather than a number, so changing the starting value does not break
  // the test.
  EXPECT_EQ(DbManager::MyDb.Diamond, MyDB{}.Diamond);
  EXPECT_FALSE(DbManager::ASaveLoadData);
  EXPECT_FALSE(SoundManager::APalySound);
  EXPECT_EQ(ResManager::ATexturesLoaded.Count(), 0u);
  EXPECT_FALSE(GgCtrl::AShowRewardAdPanel);
  EXPECT_FALSE(GgCtrl::ADiamondCountTextSet);
  EXPECT_FALSE(SafeAreaSet::ActionBannerLiftUp);
  EXPECT_EQ(ComLevels::seat[1], ComLevel::Normal);
  EXPECT_EQ(ComLevels::seat[2], ComLevel::Normal);
}

}  // namespace
