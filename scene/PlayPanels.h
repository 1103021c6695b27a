#pragma once
// The play settings rows of the settings panel, the statistics panel with
// its reset question, and the round's history panel opened from the table.
#include "scene/GameScene.h"
#include "scene/SettingsRows.h"

namespace scene {
// Adds the play settings and the statistics button to the settings rows.
void AddPlayRows(GameScene& scene, SettingsRows& rows);
void BuildHistoryPanel(GameScene& scene);
}  // namespace scene
