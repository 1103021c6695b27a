#pragma once
// Every static hub says beside its own state how it goes back to its start,
// by holding a HubReset; hubs::ResetAll runs all of them between scenes. A
// hub whose header is part of the program is reset without being listed
// anywhere else.
#include <functional>

namespace hubs {

class HubReset {
 public:
  explicit HubReset(std::function<void()> reset);
};

// Resets every hub that holds a HubReset.
void ResetAll();

}  // namespace hubs
