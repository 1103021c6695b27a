#pragma once
// Small builders for authoring the scene in code: a node placed at an
// anchor, stretched over its parent, and the widgets the panels are made of.
#include <string>

#include "language/MyImage.h"
#include "language/MyText.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "table/MyButton.h"

namespace scene {

// Palette of the table.
namespace colors {
inline const engine::Color kFelt = engine::Color::FromBytes(18, 92, 62);
inline const engine::Color kGold = engine::Color::FromBytes(244, 196, 48);
inline const engine::Color kCream = engine::Color::FromBytes(252, 246, 230);
inline const engine::Color kInk = engine::Color::FromBytes(34, 34, 40);
inline const engine::Color kPlay = engine::Color::FromBytes(46, 160, 90);
inline const engine::Color kCheck = engine::Color::FromBytes(214, 72, 56);
inline const engine::Color kMuted = engine::Color::FromBytes(96, 110, 120);
inline const engine::Color kPanel = engine::Color::FromBytes(28, 40, 52);
inline const engine::Color kShade = engine::Color::FromBytes(0, 0, 0, 150);
}  // namespace colors

// A node anchored at `anchor` of its parent, its pivot at `pivot`.
engine::Node* Place(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
engine::Node* Stretch(engine::Node* parent, const std::string& name, float left = 0, float bottom = 0,
                      float right = 0, float top = 0);
engine::Image* AddImage(engine::Node* node, const std::string& texturePath, engine::Color color = engine::Color::White());
// A surface that follows the theme: its authored colour by day, darker at
// night (an opaque colour; a see-through one is left as authored).
MyImage* AddThemedImage(engine::Node* node, const std::string& texturePath, engine::Color color);
engine::RawImage* AddRaw(engine::Node* node, const std::string& texturePath, engine::Color color = engine::Color::White());
// A translated label when `key` is a language key; `literal` texts are shown
// as they are. Translated labels in opaque colours follow the theme (darker
// at night); literal texts, often set by the game as it runs, keep theirs.
MyText* AddText(engine::Node* node, const std::string& key, int fontSize, engine::Color color,
                engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
MyText* AddLiteral(engine::Node* node, const std::string& text, int fontSize, engine::Color color,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A rounded button with a translated caption.
MyButton* AddButton(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 size, const std::string& key, engine::Color color, int fontSize = 50);
// A hidden panel: group with opacity 0 and no input.
engine::PanelGroup* AddHiddenGroup(engine::Node* node);
// A full-screen dark veil that catches every touch behind a panel.
engine::Node* AddVeil(engine::Node* parent);

// A hidden modal panel: a full-screen node with its group and veil, and the
// rounded box the panel's content goes in.
struct Modal {
  engine::Node* panel = nullptr;
  engine::PanelGroup* group = nullptr;
  engine::Node* box = nullptr;
};
Modal AddModal(engine::Node* parent, const std::string& name, engine::Vec2 boxSize,
               engine::Vec2 boxPosition = {0, 0}, float cornerRadius = 40);

}  // namespace scene
