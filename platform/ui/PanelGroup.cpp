/*
 * Works out inherited group settings by climbing from a node to the root, giving 1, true and true
 * when no group is met.
 */
#include "platform/ui/PanelGroup.h"

#include "platform/engine/Node.h"

namespace engine {

float PanelGroup::AlphaAt(const Node* node) {
  float a = 1;
  // Includes the node's own group: 0.5 inside 0.5 gives 0.25.
  for (const Node* n = node; n; n = n->Parent())
    if (auto* g = n->GetComponent<PanelGroup>()) a *= g->alpha;
  return a;
}

bool PanelGroup::InteractableAt(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (auto* g = n->GetComponent<PanelGroup>(); g && !g->interactable) return false;
  return true;
}

bool PanelGroup::BlocksRaycastsAt(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (auto* g = n->GetComponent<PanelGroup>(); g && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
