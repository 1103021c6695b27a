#pragma once
// The rules: a "Rules" button in the top bar and the layer over the table
// where each press opens a new scrollable rules panel ("UI/TeachPanelObj").
#include "scene/GameScene.h"

namespace scene {
void BuildRulesPanel(GameScene& scene);
}
