#pragma once
// The end-of-game panel, the card-back chooser and the avatar editor object,
// built over the table.
#include "scene/GameScene.h"

namespace scene {
void BuildResultPanels(GameScene& scene);
}
