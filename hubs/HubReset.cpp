#include "hubs/HubReset.h"

#include <vector>

namespace hubs {
namespace {

// Made on first use: hubs register while the program's statics are set up,
// in no fixed order.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

HubReset::HubReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace hubs
