/*
 * Sorts a node's components by C++ type into the few slots drawing needs. PartsOf asks RoleOf for
 * each component's role, and RoleOf runs Classify's dynamic casts only when it first meets a type,
 * then answers from a static map and a memo of the last type. The static_casts in PartsOf rest on
 * these roles.
 */
#include "platform/sdl/NodeParts.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

// What a component of one type is, to the drawing.
enum class Role : uint8_t { Other, Group, Image, RawImage, Text, OtherGraphic, Shadow, Mask };

Role Classify(const Component& c) {
  if (dynamic_cast<const PanelGroup*>(&c)) return Role::Group;
  // Text, Image and RawImage derive from Graphic, so they must be tested before it; otherwise each
  // would come out as OtherGraphic and draw nothing.
  if (dynamic_cast<const Text*>(&c)) return Role::Text;
  if (dynamic_cast<const Image*>(&c)) return Role::Image;
  if (dynamic_cast<const RawImage*>(&c)) return Role::RawImage;
  if (dynamic_cast<const Graphic*>(&c)) return Role::OtherGraphic;
  if (dynamic_cast<const Shadow*>(&c)) return Role::Shadow;
  if (dynamic_cast<const Mask*>(&c)) return Role::Mask;
  return Role::Other;
}

Role RoleOf(const Component& c) {
  // Drawing runs on the main thread only.
  static std::unordered_map<const std::type_info*, Role> roles;
  static const std::type_info* lastType = nullptr;
  static Role lastRole = Role::Other;
  // The component's actual type, compared by address: a second address for the same type would
  // only cost another Classify with the same result.
  const std::type_info* type = &typeid(c);
  if (type == lastType) return lastRole;
  auto it = roles.find(type);
  if (it == roles.end()) it = roles.emplace(type, Classify(c)).first;
  lastType = type;
  lastRole = it->second;
  return lastRole;
}

}  // namespace

NodeParts PartsOf(const Node& node) {
  NodeParts parts;
  for (const auto& owned : node.Components()) {
    const Component& c = *owned;
    Role role = RoleOf(c);
    switch (role) {
      case Role::Group:
        if (!parts.group) parts.group = static_cast<const PanelGroup*>(&c);
        break;
      case Role::Image:
      case Role::RawImage:
      case Role::Text:
      case Role::OtherGraphic:
        // A graphic of a kind the drawing does not know draws nothing, but
        // is still the node's graphic.
        if (!parts.graphic) {
          // kind is set together with the pointer, because AsText and its siblings cast without a
          // check. With an Image followed by a Text, the Text is ignored.
          parts.graphic = static_cast<const Graphic*>(&c);
          parts.kind = role == Role::Text       ? GraphicKind::Text
                       : role == Role::Image    ? GraphicKind::Image
                       : role == Role::RawImage ? GraphicKind::RawImage
                                                : GraphicKind::None;
        }
        break;
      case Role::Shadow:
        if (!parts.shadow) parts.shadow = static_cast<const Shadow*>(&c);
        break;
      case Role::Mask:
        if (!parts.mask) parts.mask = static_cast<const Mask*>(&c);
        break;
      case Role::Other:
        break;
    }
  }
  return parts;
}

}  // namespace engine
