/*
 * Checks the chooser for card back patterns: which patterns a diamond balance unlocks, and what a
 * press on one does. Opening the panel builds eight items and fixes their locks from the balance
 * at that moment; closing removes them. A press on an unlocked item stores the pattern, saves once
 * and puts it on the computer players' cards, while a locked one only asks for the video offer.
 * Either press closes the panel, so a test sets the balance first, opens, and then presses.
 */
#include <gtest/gtest.h>

#include <set>

#include "cosmetics/CardItem2.h"
#include "hubs/GAction.h"
#include "hubs/GgCtrl.h"
#include "hubs/TextKeys.h"
#include "platform/engine/Resources.h"
#include "table/MyButton.h"
#include "tests/cosmetics/CosmeticsScene.h"

namespace {

struct BalanceCase {
  int balance;
  std::set<int> selectable;
};

// Read as minimums: pattern 0 is free, 1 and 2 need a balance of 1, 3 and 4 need 2, 5 and 6 need
// 3, and 7 needs 5. A balance of 4 therefore unlocks nothing beyond what 3 does.
const BalanceCase kBalances[] = {
    {0, {0}},
    {1, {0, 1, 2}},
    {2, {0, 1, 2, 3, 4}},
    {3, {0, 1, 2, 3, 4, 5, 6}},
    {4, {0, 1, 2, 3, 4, 5, 6}},
    {5, {0, 1, 2, 3, 4, 5, 6, 7}},
};

TEST(CardPatternPrices, AreMinimumBalances) {
  for (const BalanceCase& c : kBalances)
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(CardPatternPanel::Affordable(k, c.balance), c.selectable.count(k) == 1)
          << "balance " << c.balance << " pattern " << k;
}

class CardPatternScene : public testing::Test {
 protected:
  void SetUp() override {
    game.StartLoaded();
    chooser = game.Chooser();
    // Set after the start so that nothing the start installs can replace it. Only requests to show
    // the offer are counted, not those to hide it.
    GgCtrl::AShowRewardAdPanel = [this](bool show) { offers += show ? 1 : 0; };
  }
  // Items exist only while the chooser is open, so look them up again after each opening and don't
  // keep the pointer.
  CardItem2* Item(int k) { return chooser->content->Child(k)->GetComponent<CardItem2>(); }
  engine::PanelGroup* Group() { return chooser->node()->GetComponent<engine::PanelGroup>(); }
  engine::TexturePtr OpponentBack() {
    // Reads the first card of the OpponentCards prefab, the source of the groups instantiated
    // later, not a card lying on the table.
    return ResManager::OpponentCards->Child(0)->Child(0)->GetComponent<engine::RawImage>()->texture;
  }

  CosmeticsScene game;
  CardPatternPanel* chooser = nullptr;
  int offers = 0;
};

TEST_F(CardPatternScene, TheListCoversWhatTheBalanceCannotReach) {
  for (const BalanceCase& c : kBalances) {
    // The balance has to be in place before the panel opens, since the items take their locks from
    // it then.
    DbManager::MyDb.Diamond = c.balance;
    chooser->ShowPanel(true);
    ASSERT_EQ(chooser->content->ChildCount(), 8);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(Item(k)->blackPanel->ActiveSelf(), c.selectable.count(k) == 0) << "balance " << c.balance << " pattern " << k;
      EXPECT_EQ(Item(k)->ri->texture, engine::Resources::LoadTexture("p1/" + std::to_string(k)));
    }
    // The price is shown with two digits, so 5 becomes 05.
    EXPECT_EQ(Item(7)->needDimonds->text, "05");
    chooser->ShowPanel(false);
    // The items are counted only after a frame has passed since the closing.
    game.Frames(1);
    EXPECT_EQ(chooser->content->ChildCount(), 0);
  }
}

TEST_F(CardPatternScene, AnAffordableChoiceIsSavedAndShownOnEveryComputerBack) {
  // Exactly the minimum for pattern 4, so this also covers the lower edge of what may be chosen.
  DbManager::MyDb.Diamond = 2;
  chooser->ShowPanel(true);
  // The start has already saved, so only the difference from here on counts.
  const int saves = game.Saves();
  Item(4)->bt->Press();
  game.Frames(1);

  const engine::TexturePtr four = ResManager::CardBackPatternTexture[4];
  ASSERT_TRUE(four);
  EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 4);
  EXPECT_EQ(DbManager::MyDb.Diamond, 2) << "choosing spends nothing";
  EXPECT_EQ(game.Saves() - saves, 1);
  EXPECT_EQ(offers, 0);
  EXPECT_EQ(Group()->alpha, 0);
  EXPECT_EQ(chooser->content->ChildCount(), 0);
  EXPECT_EQ(chooser->choosedRi->texture, four);
  EXPECT_EQ(OpponentBack(), four);
  // A group made after the choice must carry the pattern too. It gets it from the prefab, which is
  // why the prefab is changed and not only the backs already on the table.
  engine::Node* group = engine::Resources::Instantiate(ResManager::OpponentCards, game.scene.table.seats[1].laid);
  EXPECT_EQ(group->Child(0)->Child(0)->GetComponent<engine::RawImage>()->texture, four);
  EXPECT_EQ(game.scene.table.seats[1].cardBack->texture, four);
  EXPECT_EQ(game.scene.table.seats[2].cardBack->texture, four);
}

TEST_F(CardPatternScene, ALockedChoiceChangesNothingAndOffersTheVideo) {
  chooser->ShowPanel(true);
  const int saves = game.Saves();
  Item(7)->bt->Press();
  game.Frames(1);
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 0);
  EXPECT_EQ(game.Saves(), saves);
  // The chooser closes after a refused choice as well, making way for the offer.
  EXPECT_EQ(Group()->alpha, 0);
  EXPECT_EQ(chooser->content->ChildCount(), 0);
  EXPECT_EQ(OpponentBack(), ResManager::CardBackPatternTexture[0]);
}

TEST_F(CardPatternScene, ABalanceReachedWhileOpenCountsFromTheNextOpening) {
  chooser->ShowPanel(true);
  DbManager::MyDb.Diamond = 5;
  // Pattern 7 was locked when the panel opened, so it still counts as locked although the balance
  // now reaches 5.
  Item(7)->bt->Press();
  EXPECT_EQ(offers, 1);
  // Lets the old items go before the panel opens again, so that Item(7) finds the new one with its
  // fresh lock.
  game.Frames(1);
  chooser->ShowPanel(true);
  Item(7)->bt->Press();
  EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 7);
}

// The patterns arrive one request a frame after the start: a chooser opened
// before the last one shows it once it is there.
TEST(CardPatternEarly, AChooserOpenedBeforeThePatternsArriveShowsThemWhenTheyDo) {
  CosmeticsScene game;
  game.Start();
  game.Frames(3);
  CardPatternPanel* chooser = game.Chooser();
  // Guards the premise: if loading were already finished after three frames, the rest would prove
  // nothing about late patterns.
  ASSERT_FALSE(chooser->Loaded()) << "opened while loading";
  chooser->ShowPanel(true);
  ASSERT_EQ(chooser->content->ChildCount(), 8);
  for (int i = 0; i < 120 && !chooser->Loaded(); ++i) game.Frames(1);
  ASSERT_TRUE(chooser->Loaded());
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(chooser->content->Child(k)->GetComponent<CardItem2>()->ri->texture,
              engine::Resources::LoadTexture("p1/" + std::to_string(k)))
        << "pattern " << k;
}

TEST(CardPatternRestart, TheStoredPatternIsOnTheComputerGroupsAfterARestart) {
  // Declared outside the block so that the directory outlives both scenes. The block ends the
  // first scene before the second opens the same profile.
  TempDataDir dir;
  {
    CosmeticsScene first(7, dir.Dir());
    first.StartLoaded();
    // The minimum for pattern 5; with less the press would be refused and nothing stored for the
    // second scene to find.
    DbManager::MyDb.Diamond = 3;
    first.Chooser()->ShowPanel(true);
    first.Chooser()->content->Child(5)->GetComponent<CardItem2>()->bt->Press();
  }
  CosmeticsScene again(7, dir.Dir());
  again.StartLoaded();
  EXPECT_EQ(DbManager::MyDb.CardBackPatternId, 5);
  auto* back = ResManager::OpponentCards->Child(0)->Child(0)->GetComponent<engine::RawImage>();
  EXPECT_EQ(back->texture, ResManager::CardBackPatternTexture[5]);
  // The chooser has not been opened in this scene, so the stored pattern must have been applied
  // while starting.
  EXPECT_EQ(again.Chooser()->choosedRi->texture, ResManager::CardBackPatternTexture[5]);
  EXPECT_EQ(again.scene.table.seats[2].cardBack->texture, ResManager::CardBackPatternTexture[5]);
}

// Until the offer panel exists, the locked choice explains itself.
TEST(RewardOffer, OpensForALockedBack) {
  CosmeticsScene game;
  game.StartLoaded();
  game.Chooser()->ShowPanel(true);
  // No counting handler is installed in this test, so the press on the locked pattern reaches the
  // game's own one and opens the real panel.
  game.Chooser()->content->Child(3)->GetComponent<CardItem2>()->bt->Press();
  engine::Node* offer = game.Engine().Root().FindDeep("VideoAdPanel");
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->GetComponent<engine::PanelGroup>()->alpha, 1);
}

TEST(CardPatternTopBar, OpensTheChooserAndShowsTheBalance) {
  CosmeticsScene game;
  game.StartLoaded();
  DbManager::MyDb.Diamond = 4;
  // The bar picks up the new balance during a frame, not at the moment it is assigned.
  game.Frames(1);
  engine::Node* bar = game.scene.table.topBar;
  EXPECT_EQ(bar->Find("Diamonds/Count")->GetComponent<engine::Text>()->text, "4");
  bar->Find("CardBacks")->GetComponent<MyButton>()->Press();
  EXPECT_EQ(game.Chooser()->node()->GetComponent<engine::PanelGroup>()->alpha, 1);
  EXPECT_EQ(game.Chooser()->content->ChildCount(), 8);
  // The settings button's place, the right third, stays free.
  for (const char* mine : {"CardBacks", "Diamonds"}) EXPECT_LE(bar->Find(mine)->WorldRect().Max().x, 720.0f);
}

}  // namespace
