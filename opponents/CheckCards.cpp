#include "opponents/CheckCards.h"

#include <vector>

#include "hubs/GAction.h"
#include "hubs/GVar.h"
#include "opponents/CheckShared.h"

void CheckCards::StatementCardsClear() { GMethod::ClearStatement(); }

engine::Task<> CheckCards::Check() {
  GMethod::CheckSteps steps;
  steps.checker = _comid;
  steps.discard = [](int taker) -> engine::Task<> {
    // The discard handler lowers the flag before it returns and raises it
    // when its display has finished.
    GAction::ACheckBoom(std::vector<int>{taker});
    co_await engine::WaitUntil([] { return GVar::CheckBoomEnd; });
  };
  co_await GMethod::CheckLatestPlay(std::move(steps));
}
