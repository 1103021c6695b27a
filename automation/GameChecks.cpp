/*
 * Watches a running game from outside and records where it breaks its rules. The functions in
 * checks read the global table state and return an empty string when all is well, or a text naming
 * what failed. GameWatch calls them from AfterFrame, which also detects the start and end of each
 * game, and from OnScore, which stands in for the score action while the watch is alive.
 * AfterFrame must have seen a game end before its points arrive, as OnScore reports points without
 * an ended game.
 */
#include "automation/GameChecks.h"

#include <algorithm>
#include <numeric>

#include "hubs/Cards.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "table/Main.h"

namespace checks {

// Card ids fit in 64 bits (0x00..0x3C), so a hand is a bit mask: the check
// runs after every frame of the soak and must cost next to nothing.
//
// Two phases: while the pile lies on the table its cards are in no hand; from
// the moment a seat takes it until the table is cleared, every pile card is
// in a hand too, or was discarded since with the rest of its rank.
std::string CardConservation() {
  auto bit = [](int c) { return uint64_t{1} << c; };
  // Tested before each shift, because shifting by a negative amount or by 64 or more is undefined.
  // The low four bits are the rank key and the next ones the suit, so suit 2 with rank key 5 is
  // 0x25, bit 37.
  auto valid = [](int c) { return c >= 0 && (c & 0xF) <= 12 && (c >> 4) <= 3; };
  uint64_t held = 0;
  for (auto& hand : GVar::PlayersCardsList)
    for (int c : hand) {
      if (!valid(c)) return "an invalid card id " + std::to_string(c);
      if (held & bit(c)) return "card " + CardName(c) + " is held twice";
      held |= bit(c);
    }
  uint64_t pile = 0;
  for (int c : GVar::AllOutCardsList) {
    if (!valid(c)) return "an invalid card id " + std::to_string(c);
    if (pile & bit(c)) return "card " + CardName(c) + " lies twice on the pile";
    pile |= bit(c);
  }
  auto rankCount = [&bit](uint64_t cards, int rank) {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit) n += (cards & bit(suit * 16 + rank)) ? 1 : 0;
    return n;
  };
  // The first rank key of which neither none nor all four cards are present, or -1 if there is
  // none.
  auto wholeRanks = [&rankCount](uint64_t cards) {
    for (int rank = 0; rank < 13; ++rank)
      if (int n = rankCount(cards, rank); n != 4 && n != 0) return rank;
    return -1;
  };
  // A suit is 16 bits of rank keys: every rank is all there or all gone when
  // the four suits hold the same ranks. The passing cases are decided on
  // whole masks; the loops above only name what failed.
  auto ranksOf = [](uint64_t cards) { return (cards | cards >> 16 | cards >> 32 | cards >> 48) & 0x1FFF; };
  // The multiplication copies the lowest suit's ranks into all four suits. Rank keys 0 and 2 give
  // 0x5, so the cards are whole only if they equal 0x0005000500050005.
  auto allWhole = [](uint64_t cards) { return cards == (cards & 0x1FFF) * 0x0001000100010001ull; };
  if ((held & pile) == 0 && allWhole(held | pile)) return "";
  // Taken: no pile card outside the hands shares a rank with a held card.
  const bool taken = (ranksOf(pile & ~held) & ranksOf(held)) == 0;
  // Once the pile is taken, the hands alone must hold whole ranks. If a seat takes two cards of
  // rank key 5, completes the rank and discards it, those two are in no hand, but neither is any
  // other 5, so this passes.
  if (taken && allWhole(held)) return "";
  if (held & pile) {
    for (int c : GVar::AllOutCardsList)
      if (!(held & bit(c)) && rankCount(held, c & 0xF) != 0)
        return "the pile was taken but card " + CardName(c) + " went to no hand";
    // The loop found no lost card, so it was allWhole(held) that failed and wholeRanks cannot
    // return -1. The same goes for the held and pile cards together at the end.
    int rank = wholeRanks(held);
    return std::to_string(rankCount(held, rank)) + " cards of rank key " + std::to_string(rank) + " are held";
  }
  int rank = wholeRanks(held | pile);
  return std::to_string(rankCount(held | pile, rank)) + " cards of rank key " + std::to_string(rank) +
         " are on the table";
}

// The saved pointer is only compared until some holder proves to have that node as a child; it is
// followed after that. A pointer left over from a cleared table therefore gives null without being
// read.
engine::Node* LiveLastOutCards() {
  engine::Node* last = GVar::LastOutCards;
  if (!last) return nullptr;
  std::array<engine::Node*, 4> holders{GVar::OutCardsListContentsObj[0], GVar::OutCardsListContentsObj[1],
                                       GVar::OutCardsListContentsObj[2], GVar::TempList};
  for (engine::Node* holder : holders)
    if (holder)
      for (int i = 0; i < holder->ChildCount(); ++i)
        if (holder->Child(i) == last) return last->IsDestroyed() ? nullptr : last;
  return nullptr;
}

std::string StatementMatchesLatestGroup() {
  const auto& statement = GVar::PreviousPlayerStatementCards;
  engine::Node* group = LiveLastOutCards();
  // With no statement standing, or no group left on the table, there is nothing to compare, and
  // that counts as a pass.
  if (statement[0] < 0 || !group) return "";
  if (group->ChildCount() != statement[1])
    return "the statement counts " + std::to_string(statement[1]) + " cards, the latest group holds " +
           std::to_string(group->ChildCount());
  return "";
}

std::string TableInvariants() {
  if (std::string failure = CardConservation(); !failure.empty()) return failure;
  return StatementMatchesLatestGroup();
}

// A seat with cards left loses one point for each, and an empty hand earns the sizes of the other
// two. Hands of 0, 5 and 3 give 8, -5 and -3, which add up to zero; hands of 0, 0 and 4 give 4, 4
// and -4, which do not.
std::array<int, 3> ExpectedPoints() {
  std::array<int, 3> sizes{};
  for (size_t s = 0; s < 3; ++s) sizes[s] = static_cast<int>(GVar::PlayersCardsList[s].size());
  std::array<int, 3> points{};
  for (size_t s = 0; s < 3; ++s)
    points[s] = sizes[s] > 0 ? -sizes[s] : sizes[(s + 1) % 3] + sizes[(s + 2) % 3];
  return points;
}

}  // namespace checks

namespace {
std::string Show(const std::vector<int>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
  return out + "]";
}
int Sum(const std::array<int, 3>& a) { return a[0] + a[1] + a[2]; }

// The watch's own hook around the score hand-over; the original handler
// runs unchanged inside it.
engine::Action<bool, std::vector<int>> gOriginalRefreshScore;
}  // namespace

// Create the watch after the table's actions are set: the score handler is saved here, and scoring
// is expected only if an end panel handler is already present. The saved handler is a single
// variable for the whole file, so keep to one watch at a time.
GameWatch::GameWatch(Main& table) : table_(table) {
  expectScoring = static_cast<bool>(GAction::AShowEndPanel);
  gOriginalRefreshScore = GAction::ARefreshScore;
  GAction::ARefreshScore = [this](bool cmpWinLose, std::vector<int> points) { OnScore(cmpWinLose, points); };
  hooked_ = true;
  expectedSum_ = Sum(DbManager::MyDb.Score);
}

GameWatch::~GameWatch() {
  // The hook captures `this`, so it must be gone before the watch is.
  if (hooked_) GAction::ARefreshScore = gOriginalRefreshScore;
  gOriginalRefreshScore.Reset();
}

int GameWatch::EndedGames() const {
  return static_cast<int>(std::count_if(games_.begin(), games_.end(), [](auto& g) { return g.ended; }));
}

// The same text is kept once per game, since a broken state would otherwise be reported again
// after each frame. Games count from 1, and 0 means that none has started.
void GameWatch::Fail(uint64_t frame, std::string what) {
  int game = static_cast<int>(games_.size());
  for (auto& f : failures_)
    if (f.game == game && f.what == what) return;
  failures_.push_back({game, frame, std::move(what)});
}

void GameWatch::AfterFrame(uint64_t frame) {
  frame_ = frame;
  bool inProgress = table_.GameInProgress();
  if (inProgress && !running_) {
    if (!games_.empty() && !games_.back().ended) Fail(frame, "a game started before the last one ended");
    if (!games_.empty() && expectScoring && games_.back().ended && games_.back().scorings == 0)
      Fail(frame, "the game was never scored");
    games_.push_back({});
    games_.back().startFrame = frame;
    running_ = true;
    // Starting from the present pile keeps cards already lying there from counting as a play.
    lastPile_ = GVar::AllOutCardsList.size();
  }
  if (const std::string& lost = ConservationNow(); !lost.empty()) Fail(frame, lost);
  else if (std::string failure = checks::StatementMatchesLatestGroup(); !failure.empty()) Fail(frame, failure);
  if (running_) {
    GameRecord& game = games_.back();
    size_t pile = GVar::AllOutCardsList.size();
    // Plays and checks are inferred from the pile's size between two frames: growth is a play, and
    // dropping to zero is a check.
    if (pile > lastPile_) ++game.plays;
    if (pile == 0 && lastPile_ > 0) ++game.checks;
    lastPile_ = pile;
    if (GVar::IsEnd) CloseGame(frame);
    else if (frame - game.startFrame > static_cast<uint64_t>(maxFramesPerGame)) {
      Fail(frame, "the game stalled: no end after " + std::to_string(maxFramesPerGame) + " frames");
      CloseGame(frame);
      // CloseGame marks the game as ended. That is undone here, so a stalled game stops running
      // but is not counted by EndedGames.
      game.ended = false;
    }
  }
}

const std::string& GameWatch::ConservationNow() {
  // The cards are checked again only when a hand or the pile differs from the copy last checked;
  // otherwise the earlier result, pass or failure, is returned.
  if (!conservationKnown_ || checkedHands_ != GVar::PlayersCardsList || checkedPile_ != GVar::AllOutCardsList) {
    checkedHands_ = GVar::PlayersCardsList;
    checkedPile_ = GVar::AllOutCardsList;
    conservation_ = checks::CardConservation();
    conservationKnown_ = true;
  }
  return conservation_;
}

void GameWatch::CloseGame(uint64_t frame) {
  games_.back().ended = true;
  games_.back().endFrame = frame;
  running_ = false;
}

// For the end of a run: a game still under way is reported as stalled and stays unended.
void GameWatch::Finish(uint64_t frame) {
  if (running_) {
    Fail(frame, "the game stalled: no end after " + std::to_string(frame - games_.back().startFrame) + " frames");
    running_ = false;
  }
}

// Compares the points with the hands, lets the original handler apply them, then compares the
// stored scores with what they should have become. The scores have to be copied before that call,
// as the handler changes them.
void GameWatch::OnScore(bool cmpWinLose, const std::vector<int>& points) {
  const std::array<int, 3> before = DbManager::MyDb.Score;
  if (cmpWinLose) {
    if (games_.empty() || !games_.back().ended) {
      Fail(frame_, "scored while no game had ended");
    } else {
      GameRecord& game = games_.back();
      // Equality with 2 reports a repeated scoring at its second call and not again at a third.
      if (++game.scorings == 2) Fail(frame_, "the game was scored twice");
      std::array<int, 3> expected = checks::ExpectedPoints();
      std::vector<int> expectedList(expected.begin(), expected.end());
      if (points != expectedList) Fail(frame_, "points " + Show(points) + " for hands worth " + Show(expectedList));
      int empty = 0;
      for (auto& hand : GVar::PlayersCardsList) empty += hand.empty() ? 1 : 0;
      int total = std::accumulate(points.begin(), points.end(), 0);
      // Only a single empty hand makes the points cancel out; with two, their sum is rightly above
      // zero.
      if (empty == 1 && total != 0) Fail(frame_, "one hand is empty but the points add up to " + std::to_string(total));
      if (Sum(before) != expectedSum_)
        Fail(frame_, "the scores add up to " + std::to_string(Sum(before)) + " instead of " +
                         std::to_string(expectedSum_) + " before the game's points");
    }
  }
  gOriginalRefreshScore(cmpWinLose, points);
  const std::array<int, 3> after = DbManager::MyDb.Score;
  std::array<int, 3> added = before;
  for (size_t i = 0; i < points.size() && i < 3; ++i) added[i] += points[i];
  // A match ends when a score falls to zero or below, and all three must then be back at 100.
  // Scores of 5, 145 and 150 with points -6, 10 and -4 give -1, 155 and 146, so 100 each is
  // expected.
  bool matchOver = cmpWinLose && std::any_of(added.begin(), added.end(), [](int s) { return s <= 0; });
  if (matchOver) ++matchesEnded_;
  std::array<int, 3> expected = matchOver ? std::array<int, 3>{100, 100, 100} : added;
  if (after != expected)
    Fail(frame_, "scores " + Show({after.begin(), after.end()}) + " after points " + Show(points) + " on " +
                     Show({before.begin(), before.end()}));
  // Taken from the real scores, not the expected ones, so one wrong result does not make the next
  // game's sum fail too.
  expectedSum_ = Sum(after);
}
