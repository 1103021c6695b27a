// The table controller on the headless clock, with a scripted deal.
//
// With a rebuilt deck and 52 zero draws the shuffle keeps the build order,
// so the deal is known: seat 0 gets 0x00..0x0C and 0x10..0x13, seat 1 0x14..0x1C and
// 0x20..0x27, seat 2 0x28..0x2C and 0x30..0x3B, and 0x3C goes to the last
// winner. No hand holds four of a kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "hubs/Cards.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "language/MyText.h"
#include "opponents/CheckShared.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "shell/MsgBox.h"
#include "table/BoomListPanel.h"
#include "table/Main.h"
#include "table/MyButton.h"
#include "table/StatementList.h"
#include "tests/table/GameHarness.h"

namespace {

// One zero for each of the 52 draws of a shuffle.
std::vector<int> Zeros() { return std::vector<int>(52, 0); }

// Compares whole lines and searches the entire log, so it tells that a line was written but not
// when.
bool Logged(const std::string& line) {
  const auto& all = engine::Log::All();
  return std::find(all.begin(), all.end(), line) != all.end();
}

class TableTest : public ::testing::Test {
 protected:
  // Without autoplay seat 0 acts only when a test makes it act.
  TableTest() : game(7, /*autoplay=*/false) {}

  // Starts a game on the known deal and runs until the human may act.
  void StartKnownDeal() {
    // The deck keeps the last shuffle's order: rebuild it first.
    Table().New52Cards();
    // The script must be in place before Start, because the deal's shuffle draws from it.
    engine::Random::Script(Zeros());
    game.Start();
    for (int f = 0; f < 600 && !(Table().GameInProgress() && Table().HumanMayAct()); ++f) game.Frames(1);
    ASSERT_TRUE(Table().HumanMayAct());
    // Throws away the sounds of the deal, so the next TakePlayed returns only what the test itself
    // caused.
    engine::Audio::TakePlayed();
  }
  Main& Table() { return game.Table(); }
  // Finds a hand card by its id rather than by its position; nullptr when the hand has no such
  // card.
  MyButton* CardButton(int id) {
    for (int i = 0; i < Table().cardsList->ChildCount(); ++i)
      if (auto* b = Table().cardsList->Child(i)->GetComponent<MyButton>(); b && b->id == id) return b;
    return nullptr;
  }
  // A failed ASSERT here returns from this helper only; the calling test goes on with the cards
  // selected so far.
  void Select(std::initializer_list<int> ids) {
    for (int id : ids) {
      ASSERT_NE(CardButton(id), nullptr) << CardName(id);
      CardButton(id)->Press();
    }
  }
  std::string MessageShown() { return game.scene.msgBox->msgText->text; }
  // Column 0 of a dictionary entry is the English text; at() throws on a key that is not there, so
  // a misspelt key fails the test.
  static std::string English(const std::string& key) { return GVar::YyDictionary->at(key)[0]; }
  // A face-down group of the given cards in seat 2's laid area, as its latest play.
  void LaySeat2Group(const std::vector<int>& cards) {
    // The cards must not be empty. The template brings one card widget, which takes the first
    // name; the others are cloned from it. The statement is not touched, so a test sets
    // PreviousPlayerStatementCards itself and thereby decides whether the play is true.
    engine::Node* group = engine::Resources::Instantiate(engine::Resources::LoadTemplate("OpponentCards"),
                                                          GVar::OutCardsListContentsObj[2]);
    engine::Node* first = group->Child(0);
    first->SetName(CardName(cards[0]));
    for (size_t i = 1; i < cards.size(); ++i)
      engine::Resources::Instantiate(first, group)->SetName(CardName(cards[i]));
    GVar::LastOutCards = group;
    auto& hand = GVar::PlayersCardsList[2];
    // The cards leave the hand before they join the pile, so that no card is in two places. A card
    // seat 2 does not hold is passed over here but still goes to the pile.
    for (int c : cards) hand.erase(std::remove(hand.begin(), hand.end(), c), hand.end());
    GVar::AllOutCardsList.insert(GVar::AllOutCardsList.end(), cards.begin(), cards.end());
  }
  // The hand's widgets, less those destroyed at the end of this frame.
  std::vector<engine::Node*> LiveWidgets() {
    std::vector<engine::Node*> live;
    for (int i = 0; i < Table().cardsList->ChildCount(); ++i)
      if (!Table().cardsList->Child(i)->IsDestroyed()) live.push_back(Table().cardsList->Child(i));
    return live;
  }
  // Runs a frame before each look, so the result is the number of frames run, at least 1, or -1
  // when the limit passes first. At 60 frames a second the default limit is about 16.7 s.
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int f = 1; f <= limit; ++f) {
      game.Frames(1);
      if (done()) return f;
    }
    return -1;
  }

  GameHarness game;
};

TEST_F(TableTest, TheLastWinnerGetsTheDecksLastCard) {
  GVar::LastWinner = 1;
  Table().New52Cards();
  engine::Random::Script(Zeros());
  Table().Init();
  // Three hands of 17 make 51 cards; the 52nd, at index 51, is the extra one for the last winner.
  // A declared rank of -1 means that nothing has been stated yet.
  EXPECT_EQ(GVar::PlayersCardsList[0].size(), 17u);
  EXPECT_EQ(GVar::PlayersCardsList[1].size(), 18u);
  EXPECT_EQ(GVar::PlayersCardsList[2].size(), 17u);
  EXPECT_EQ(GVar::PlayersCardsList[1].back(), Table().Deck()[51]);
  EXPECT_EQ(GVar::PreviousPlayerStatementCards[0], -1);
}

TEST(HandOrder, SortsByRankThenSuit) {
  struct Case { std::string in, out; };
  // In the first case the rank 5 cards come out as 05 15 25, before 0C and 1C, although 0C is the
  // smaller number than 15. The doubled 3D must stay doubled.
  for (const Case& c : {Case{"25 05 1C 0C 15", "05 15 25 0C 1C"}, Case{"31 01 21 11", "01 11 21 31"},
                        Case{"", ""}, Case{"2A", "2A"}, Case{"3D 2D 1D 0D 35 01 3D", "01 35 0D 1D 2D 3D 3D"},
                        Case{"102 02 0A", "102 02 0A"}}) {
    std::vector<int> hand = Cards(c.in);
    EXPECT_EQ(MainFunc::OrderChange(hand), Cards(c.out)) << c.in;
  }
}

// Seats wrap around at both ends: the one before 0 is 2 and the one after 2 is 0. Card names are
// two upper-case hex digits with a leading zero, the form used for widget names and CardRes keys.
TEST(Seats, NextAndPreviousSeat) {
  EXPECT_EQ(GMethod::GetPlayerId(0, -1), 2);
  EXPECT_EQ(GMethod::GetPlayerId(2, 1), 0);
  EXPECT_EQ(GMethod::GetPlayerId(1, 1), 2);
  EXPECT_EQ(GMethod::GetPlayerId(1, -1), 0);
  EXPECT_EQ(CardName(12), "0C");
  EXPECT_EQ(CardName(0x3C), "3C");
}

TEST_F(TableTest, TheDeckIsBuiltInSuitThenRankOrderWithAFaceForEveryCard) {
  Table().New52Cards(true);
  const auto& deck = Table().Deck();
  ASSERT_EQ(deck.size(), 52u);
  EXPECT_EQ(deck.front(), 0x00);
  // A suit has 13 ranks, 0 to 12, so index 13 starts the next suit, and index 51 is suit 3, rank
  // 12, which is 0x3C.
  EXPECT_EQ(deck[13], 0x10);
  EXPECT_EQ(deck.back(), 0x3C);
  EXPECT_EQ(GVar::CardRes.size(), 52u);
  for (auto& [name, texture] : GVar::CardRes) EXPECT_TRUE(texture) << name;
}

TEST_F(TableTest, ALeadOpensTheChooserAndLaysTheDarkenedGroup) {
  StartKnownDeal();
  Select({0x01, 0x11});
  Table().Chupai();
  EXPECT_EQ(game.scene.chooser->statementListCg->alpha, 1.0f);
  EXPECT_TRUE(game.scene.cover->ActiveSelf());
  // The chooser's child 5 declares rank 5, while both laid cards have rank 1. The statement
  // therefore becomes {5, 2}, and the pile keeps the real cards.
  game.scene.chooser->statementContent->Child(5)->GetComponent<MyButton>()->Press();
  game.Frames(1);
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{5, 2}));
  EXPECT_EQ(GVar::AllOutCardsList, Cards("01 11"));
  // Seat 0 holds 18 cards here, the 17 of its deal and the last winner's extra one, so 16 remain
  // after two are laid.
  EXPECT_EQ(GVar::PlayersCardsList[0].size(), 16u);
  EXPECT_FALSE(game.scene.cover->ActiveSelf());
  EXPECT_EQ(Table().statementCard->texture, GVar::CardRes["05"]);
  engine::Node* group = GVar::LastOutCards;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Size(), (engine::Vec2{145, 150}));
  EXPECT_NE(group->Child(0)->Child(0)->Name().find("_black"), std::string::npos);
  EXPECT_FALSE(Table().HumanMayAct());
  // Seat 1 acts exactly 2000 ms (120 frames) after the play.
  size_t before = engine::Log::All().size();
  // Seat 1 counts as having acted when a new log line says so or a sound is heard. TakePlayed
  // empties the list, so each frame sees only its own sounds.
  auto seat1Acted = [before] {
    const auto& all = engine::Log::All();
    for (size_t i = before; i < all.size(); ++i)
      if (all[i] == "跟牌" || all[i] == "出牌") return true;
    return !engine::Audio::TakePlayed().empty();
  };
  // The human's own play may have made a sound; left in the list, it would be taken for seat 1
  // acting in the first frame.
  engine::Audio::TakePlayed();
  EXPECT_EQ(FramesUntil(seat1Acted), 120);
}

TEST_F(TableTest, AFollowStandsUnderTheDeclaredRankWithoutTheChooser) {
  StartKnownDeal();
  // An open statement makes the next play a follow. The rank is set both here and in the chooser;
  // the play keeps the 7 and replaces the count, 1 becoming 3, though none of the three cards is a
  // 7.
  GVar::PreviousPlayerStatementCards = {7, 1};
  game.scene.chooser->statementId = 7;
  Select({0x00, 0x10, 0x02});
  Table().Chupai();
  EXPECT_EQ(game.scene.chooser->statementListCg->alpha, 0.0f);
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{7, 3}));
  EXPECT_EQ(GVar::AllOutCardsList, Cards("00 10 02"));
}

TEST_F(TableTest, RefusedSelectionsShowTheirMessageAndChangeNothing) {
  StartKnownDeal();
  Table().Chupai();
  EXPECT_EQ(MessageShown(), English("至少选一张牌"));
  Select({0x00, 0x01, 0x02, 0x03});
  Table().Chupai();
  EXPECT_EQ(MessageShown(), English("不能超过三张牌"));
  // A refused play leaves the selection as it was, with the cards still raised by 40, so the
  // player can correct it; QxChupai is what lowers them.
  EXPECT_TRUE(CardButton(0x02)->isOn);
  EXPECT_EQ(CardButton(0x02)->node()->Child(0)->Rect().anchoredPosition.y, 40);
  EXPECT_TRUE(GVar::AllOutCardsList.empty());
  Table().QxChupai();
  EXPECT_FALSE(CardButton(0x02)->isOn);
  EXPECT_EQ(CardButton(0x02)->node()->Child(0)->Rect().anchoredPosition.y, 0);
}

TEST_F(TableTest, ASeatWithNoCardsLeftMustBeChecked) {
  StartKnownDeal();
  // Seat 2 comes just before seat 0, so its empty hand is the one that blocks the follow. The
  // selected card must not reach the pile, which stays at 28.
  LaySeat2Group({0x28});
  GVar::PlayersCardsList[2].clear();
  GVar::PreviousPlayerStatementCards = {3, 1};
  Select({0x00});
  Table().Chupai();
  EXPECT_EQ(MessageShown(), English("上家已出完牌，必须质疑"));
  EXPECT_EQ(GVar::AllOutCardsList, Cards("28"));
  EXPECT_TRUE(Table().HumanMayAct());
}

TEST_F(TableTest, ATrueCheckGivesThePileToTheCheckerAndTheTruthTellerLeads) {
  StartKnownDeal();
  // Both cards have rank 8, so the statement {8, 2} is true.
  LaySeat2Group({0x28, 0x38});
  GVar::PreviousPlayerStatementCards = {8, 2};
  engine::Spawn(Table().CheckButtonClick());
  // The spawned step runs up to its first wait at once, so the hand is already shut before any
  // frame has passed.
  EXPECT_FALSE(Table().HumanMayAct());
  // A second press during the resolution starts nothing.
  engine::Spawn(Table().CheckButtonClick());
  game.AdvanceMs(4000);
  auto played = engine::Audio::TakePlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Sound/correct"), 1);
  auto& hand = GVar::PlayersCardsList[0];
  EXPECT_EQ(std::count(hand.begin(), hand.end(), 0x28) + std::count(hand.begin(), hand.end(), 0x38), 2);
  // The 18 cards of the deal and the two of the pile; a pile handed over twice would give more.
  EXPECT_EQ(hand.size(), 20u);
  EXPECT_EQ(GVar::NextPalyerId, 2);
  EXPECT_EQ(GVar::PreviousPlayerStatementCards, (std::array<int, 2>{-1, 0}));
  EXPECT_TRUE(GVar::AllOutCardsList.empty());
}

TEST_F(TableTest, AFalseCheckGivesThePileToTheLiarAndTheCheckerLeadsHalfASecondLater) {
  StartKnownDeal();
  // 0x39 has rank 9, so a single wrong card makes the statement {8, 2} false.
  LaySeat2Group({0x28, 0x39});
  GVar::PreviousPlayerStatementCards = {8, 2};
  // Read after the group was laid, so that the two cards coming back show as exactly +2.
  size_t seat2 = GVar::PlayersCardsList[2].size();
  engine::Spawn(Table().CheckButtonClick());
  auto played = engine::Audio::TakePlayed();
  EXPECT_EQ(played, std::vector<std::string>{"Sound/wrong"});
  // Reveal 2000 ms, flight 1 s; then the hand-over waits 500 ms.
  int opened = FramesUntil([this] { return Table().HumanMayAct(); });
  // Reveal and flight take 180 frames and the 500 ms wait another 30, so about 210 are expected;
  // the bounds leave 30 on either side.
  EXPECT_GT(opened, 180);
  EXPECT_LT(opened, 240);
  EXPECT_EQ(GVar::PlayersCardsList[2].size(), seat2 + 2);
  EXPECT_EQ(GVar::NextPalyerId, 0);
  EXPECT_EQ(game.scene.chooser->statementId, -1);
}

TEST_F(TableTest, FoursAreDiscardedShownAndCanEndTheGame) {
  StartKnownDeal();
  // Ranks 3 and 7 are complete and the two cards of rank 5 are not, so only 05 and 15 stay. The
  // hand changes at once, before the discard is shown. The log counts ranks from 1: rank 3 is
  // written as key 4 and rank 7 as key 8.
  GVar::PlayersCardsList[0] = Cards("03 13 23 33 05 27 15 17 37 07");
  engine::Spawn(Table().CheckBoom({0}));
  EXPECT_EQ(GVar::PlayersCardsList[0], Cards("05 15"));
  EXPECT_TRUE(Logged("playerId=0 boom key=4"));
  EXPECT_TRUE(Logged("playerId=0 boom key=8"));
  engine::Node* rows = game.scene.boom->boomList;
  ASSERT_EQ(rows->ChildCount(), 2);
  EXPECT_EQ(rows->Child(0)->Child(0)->Child(0)->GetComponent<engine::RawImage>()->texture, GVar::CardRes["03"]);
  EXPECT_EQ(rows->Child(0)->Child(3)->Child(0)->GetComponent<engine::RawImage>()->texture, GVar::CardRes["33"]);
  // Shown 1000 ms, 1 s of flight, 600 ms after.
  game.AdvanceMs(2700);
  EXPECT_EQ(rows->ChildCount(), 0);
  EXPECT_FALSE(GVar::IsEnd);

  // A seat other than the one discarding, so the last check can tell that emptying a hand by a
  // discard ends the game without making seat 0 the last winner.
  GVar::LastWinner = 1;
  GVar::PlayersCardsList[0] = Cards("06 16 26 36");
  engine::Spawn(Table().CheckBoom({0}));
  game.AdvanceMs(2700);
  EXPECT_TRUE(GVar::IsEnd);
  EXPECT_EQ(GVar::LastWinner, 1);
}

// The hand laid out twice in one frame, as after a check the human loses:
// the second layout keeps what the first made only when nothing it would
// show differently has happened in between. Either way each layout is
// logged, and the hand shows every card once, none selected.
TEST_F(TableTest, AHandLaidOutTwiceInAFrameShowsWhatASecondLayoutWould) {
  // The act runs between the two layouts; kept says whether the second must leave the very same
  // widget nodes in place.
  struct Between {
    const char* name;
    std::function<void()> act;
    bool kept;
  };
  const Between cases[] = {
      {"nothing", [] {}, true},
      {"a card selected", [this] { LiveWidgets().front()->GetComponent<MyButton>()->Press(); }, false},
      {"a card taken", [] { GVar::PlayersCardsList[0].push_back(0x3C); }, false},
      {"the hand shut", [this] { Table().mainCg->interactable = false; }, false},
      {"a widget gone", [this] { LiveWidgets().back()->Destroy(); }, false},
      {"a frame", [this] { game.Frames(1); }, false},
  };
  StartKnownDeal();
  for (const Between& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the case that shuts the hand, so that each case starts from an open one.
    Table().mainCg->interactable = true;
    GAction::ARefreshCard(false);
    const std::vector<engine::Node*> first = LiveWidgets();
    c.act();
    const size_t logged = engine::Log::All().size();
    GAction::ARefreshCard(false);
    const std::vector<std::string> log(engine::Log::All().begin() + static_cast<long>(logged), engine::Log::All().end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "wait start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "wait end"), 1);
    // Widgets that a new layout replaced stay in the list until the frame ends; only after that
    // does the child count match the hand.
    game.Frames(1);
    std::vector<int> hand = GVar::PlayersCardsList[0];
    ASSERT_EQ(Table().cardsList->ChildCount(), static_cast<int>(hand.size()));
    for (int i = 0; i < Table().cardsList->ChildCount(); ++i) {
      engine::Node* widget = Table().cardsList->Child(i);
      EXPECT_EQ(widget->Name(), CardName(hand[static_cast<size_t>(i)]));
      EXPECT_FALSE(widget->GetComponent<MyButton>()->isOn);
      // Nodes are compared by address. A hand that grew has more widgets than the first layout, so
      // the index is clamped to its last one: with 18 widgets before and 19 now, index 18 looks at
      // 17.
      EXPECT_EQ(widget == first[std::min(static_cast<size_t>(i), first.size() - 1)], c.kept) << widget->Name();
    }
    GVar::PlayersCardsList[0].erase(std::remove(GVar::PlayersCardsList[0].begin(), GVar::PlayersCardsList[0].end(), 0x3C),
                                    GVar::PlayersCardsList[0].end());
  }
}

TEST_F(TableTest, ADiscardWithNothingToDiscardShowsNothing) {
  StartKnownDeal();
  engine::Spawn(Table().CheckBoom({0, 1, 2}));
  EXPECT_EQ(game.scene.boom->boomList->ChildCount(), 0);
  EXPECT_TRUE(Logged("CheckBoomCount=3"));
}

TEST_F(TableTest, AFaultInsideAnEventStartedDiscardStillReleasesTheWaitingSeat) {
  StartKnownDeal();
  GVar::PlayersCardsList[1] = Cards("04 14 24 34 08");
  GAction::AShowCardsCount.Add([] { throw std::runtime_error("count widget gone"); });
  // Started through the event instead of Spawn. CheckBoomEnd is false while the discard runs and
  // must become true even though a count listener throws on the way.
  GAction::ACheckBoom({1});
  EXPECT_FALSE(GVar::CheckBoomEnd);
  game.AdvanceMs(3000);
  EXPECT_TRUE(GVar::CheckBoomEnd);
  EXPECT_TRUE(Logged("step failed: count widget gone"));
}

// ---- the sounds the table asks for ------------------------------------------

size_t Count(const std::vector<std::string>& played, const std::string& clip) {
  return static_cast<size_t>(std::count(played.begin(), played.end(), clip));
}

TEST_F(TableTest, TheDealIsHeardAsOneShuffle) {
  Table().New52Cards();
  engine::Random::Script(Zeros());
  // StartKnownDeal is not used here because it throws away the deal's sounds. What was played
  // earlier is dropped, so the first clip after Start is the deal's own.
  engine::Audio::TakePlayed();
  game.Start();
  std::vector<std::string> played = engine::Audio::TakePlayed();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), "Sound/shuffle") << "as the deal starts";
  for (int f = 0; f < 600 && !Table().HumanMayAct(); ++f) game.Frames(1);
  for (const std::string& more : engine::Audio::TakePlayed()) played.push_back(more);
  EXPECT_EQ(Count(played, "Sound/shuffle"), 1u);
}

TEST_F(TableTest, ThePileOpensAudiblyOnceItHasFlownToTheLoser) {
  StartKnownDeal();
  LaySeat2Group({0x28, 0x39});
  GVar::PreviousPlayerStatementCards = {8, 2};
  engine::Spawn(Table().CheckButtonClick());
  EXPECT_EQ(engine::Audio::TakePlayed(), std::vector<std::string>{"Sound/wrong"});
  // 2000 ms of reveal, then 1 s of flight: 180 frames.
  std::vector<std::string> played;
  // Each look empties the engine's list, so the clips are gathered in one vector; the final count
  // then covers the whole time, and the extra second after it would bring out a second opening.
  const int heard = FramesUntil([&played] {
    for (const std::string& clip : engine::Audio::TakePlayed()) played.push_back(clip);
    return Count(played, "Sound/open") > 0;
  });
  EXPECT_GE(heard, 179);
  EXPECT_LE(heard, 183);
  game.AdvanceMs(1000);
  for (const std::string& clip : engine::Audio::TakePlayed()) played.push_back(clip);
  EXPECT_EQ(Count(played, "Sound/open"), 1u);
}

TEST_F(TableTest, EachFourReachesTheTrashWithTheRecycleSound) {
  StartKnownDeal();
  GVar::PlayersCardsList[0] = Cards("03 13 23 33 05 27 15 17 37 07");
  engine::Spawn(Table().CheckBoom({0}));
  // Shown 1000 ms, then 1 s of flight into the trash.
  game.AdvanceMs(1900);
  EXPECT_EQ(Count(engine::Audio::TakePlayed(), "Sound/recycle"), 0u);
  game.AdvanceMs(300);
  EXPECT_EQ(Count(engine::Audio::TakePlayed(), "Sound/recycle"), 2u) << "one for each four";
}

}  // namespace
