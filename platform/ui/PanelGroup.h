#pragma once
// The group setting over a subtree: one opacity for all of it, whether its
// controls react (interaction, inherited down the tree) and whether it
// catches pointer input at all (a group that does not lets input through to
// whatever lies behind it).
#include "platform/engine/Node.h"

namespace engine {

class Node;

// Final, so that a look-up for one skips every node that holds none
// (Node::KindBit).
class PanelGroup final : public ComponentOf<PanelGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the opacities from `node` up to the root.
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksRaycastsAt(const Node* node);
};

}  // namespace engine
