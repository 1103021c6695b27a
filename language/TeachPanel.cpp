/*
 * Keeps the loaded template, and on each press clones it under this node and spawns ShowObj, which
 * finishes a frame later.
 */
#include "language/TeachPanel.h"

#include "language/TeachPanelObj.h"
#include "platform/engine/Resources.h"

void TeachPanel::ShowTeachPanel(bool) {
  if (!_teachPanelObj) _teachPanelObj = engine::Resources::LoadTemplate("UI/TeachPanelObj");
  engine::Node* panel = engine::Resources::Instantiate(_teachPanelObj, node());
  if (!panel) return;
  if (auto* obj = panel->GetComponent<TeachPanelObj>()) engine::Spawn(obj->ShowObj());
}
