/*
 * Gives a text's height from the installed measurer, or estimates it from character counts when
 * none is set.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/engine/Node.h"

namespace engine {
namespace {
Text::Measurer gMeasurer = nullptr;
Text::ScriptsWarmer gScriptsWarmer = nullptr;
}

void Text::SetMeasurer(Measurer measurer) { gMeasurer = measurer; }
void Text::SetScriptsWarmer(ScriptsWarmer warmer) { gScriptsWarmer = warmer; }
void Text::WarmEveryScript() {
  if (gScriptsWarmer) gScriptsWarmer();
}

float Text::PreferredHeight() const {
  float width = node() ? node()->Size().x : 0;
  if (gMeasurer) return gMeasurer(*this, width);
  // Without a renderer: about half an em per character, lines of 1.2 em.
  size_t chars = 0;
  int lines = 1;
  for (unsigned char c : text) {
    // UTF-8 continuation bytes are skipped, so a multi-byte character counts once.
    if ((c & 0xC0) != 0x80) ++chars;
    if (c == '\n') ++lines;
  }
  // Width 110 at size 20 fits 10 characters, so 25 characters make 3 lines. Without a width
  // nothing wraps.
  float perLine = width > 0 ? std::max(1.0f, width / (fontSize * 0.55f)) : 1e9f;
  lines += static_cast<int>(static_cast<float>(chars) / perLine);
  return static_cast<float>(lines) * fontSize * 1.2f * lineSpacing;
}

}  // namespace engine
