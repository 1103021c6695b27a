#pragma once
// The components of a node that drawing reads, found in one pass over its
// components: the first of each kind, as Node::GetComponent would find it.
// Each component's type is looked up once per type (not cast per node per
// frame), so walking the tree every frame costs no dynamic casts.
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

namespace engine {

enum class GraphicKind : uint8_t { None, Image, RawImage, Text };

struct NodeParts {
  const PanelGroup* group = nullptr;
  const Graphic* graphic = nullptr;
  GraphicKind kind = GraphicKind::None;
  const Shadow* shadow = nullptr;
  const Mask* mask = nullptr;

  const Image& AsImage() const { return static_cast<const Image&>(*graphic); }
  const RawImage& AsRawImage() const { return static_cast<const RawImage&>(*graphic); }
  const Text& AsText() const { return static_cast<const Text&>(*graphic); }
};

NodeParts PartsOf(const Node& node);

}  // namespace engine
