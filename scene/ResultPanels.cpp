#include "scene/ResultPanels.h"

namespace scene {
void BuildResultPanels(GameScene&) {}
}  // namespace scene
