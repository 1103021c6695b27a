// Four cards of one rank leave the hand: after the deal for every seat, and
// after every check for the seat that took the pile.
#include <string>

#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "hubs/TableEvent.h"
#include "platform/engine/Log.h"
#include "rules/HandModel.h"
#include "table/BoomListPanel.h"
#include "table/MainFunc.h"

engine::Task<> MainFunc::CheckBoom(std::vector<int> id) {
  engine::Log::Write("CheckBoomCount=" + std::to_string(id.size()));
  std::vector<int> all;
  for (int s : id) {
    GMethod::GetCardsTypeCount(s);
    HandModel& model = GVar::ComCardsDic[static_cast<size_t>(s)];
    std::vector<int> noted;
    for (auto& [rank, cards] : model) {
      if (cards.size() != 4) continue;
      noted.push_back(rank);
      engine::Log::Write("playerId=" + std::to_string(s) + " boom key=" + std::to_string(rank + 1));
    }
    if (!noted.empty()) {
      GMethod::RaiseDiscard(s, noted);
      for (int rank : noted) model.Remove(rank);
      auto& hand = GVar::PlayersCardsList[static_cast<size_t>(s)];
      hand.clear();
      for (auto& [rank, cards] : model) hand.insert(hand.end(), cards.begin(), cards.end());
      GVar::TableChanges.Bump();
    }
    all.insert(all.end(), noted.begin(), noted.end());
  }
  bool shown = boomListPanel ? co_await boomListPanel->WaitBoomAnimation(all) : !all.empty();
  if (!shown) co_return;
  GAction::AShowCardsCount();
  GAction::ARefreshCard(false);
  for (int s : id) {
    // A game ends once, however many of its end points one check reaches.
    if (GVar::PlayersCardsList[static_cast<size_t>(s)].empty()) GMethod::EndGame(s);
  }
}

engine::Task<> MainFunc::CheckBoomAction(std::vector<int> id) {
  GVar::CheckBoomEnd = false;
  // Whatever happens inside, the computer seat waiting on the flag must be
  // let go, or its check would never finish.
  struct Release {
    ~Release() { GVar::CheckBoomEnd = true; }
  } release;
  try {
    co_await CheckBoom(std::move(id));
  } catch (const std::exception& e) {
    engine::Log::Write(std::string("step failed: ") + e.what());
  }
}
