#pragma once
// Scenes the render tests draw and that a developer can look at as PNGs.
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"

namespace render_test {

struct LanguageName {
  const char* language;  // BCP 47
  const char* name;      // in its own language
};
// The sixteen interface languages by their own names.
const std::vector<LanguageName>& LanguageNames();

// A node with a fixed rectangle: lower-left corner and size in canvas units.
engine::Node* Box(engine::Node& parent, const std::string& name, float x, float y, float w, float h);
engine::Image* Fill(engine::Node& parent, const std::string& name, float x, float y, float w, float h,
                    engine::Color color);

// A line of text in each language on a dark table, and a few shapes: a
// rounded panel, a radial countdown, a raised and a pressed button, a masked
// strip and a card halfway through a flip.
void BuildLanguageScene(engine::Node& root);

}  // namespace render_test
