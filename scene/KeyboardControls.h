#pragma once
// Playing from the keyboard: Left and Right move over the hand, Space or Up
// raises or lowers the card, Enter plays, C checks, X lowers every card;
// Escape closes the panel on top.
#include "scene/GameScene.h"

namespace scene {
void InstallKeyboardControls(GameScene& scene);
}
