#pragma once
// The whole scene of a copy of the game started on a data folder another
// copy is using: the table's felt, one box with the message in the player's
// language (the stored language preference) and a button that ends the
// copy. Only the language manager runs; the profile is never opened.
#include <functional>

#include "platform/engine/Engine.h"

namespace scene {

void BuildFolderInUseScene(engine::Engine& engine, std::function<void()> close);

}  // namespace scene
