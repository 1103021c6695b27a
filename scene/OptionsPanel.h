#pragma once
// The settings panel (player name, diamonds, language) and the language
// list, opened from the top bar.
#include "scene/GameScene.h"

namespace scene {
void BuildOptionsPanels(GameScene& scene);
}
