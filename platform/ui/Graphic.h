#pragma once
// Widgets that draw: a colour (multiplied down through panel groups) and
// whether pointer hit-testing sees them.
#include <cstdint>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};

// A texture stretched over the node's rectangle; without a texture, a flat
// rectangle of its colour. `Filled` with `Radial` draws a pie of
// `fillAmount` (a countdown ring); `rounded` rounds the corners (units).
class Image : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  TexturePtr sprite;
  Type type = Type::Simple;
  float fillAmount = 1;
  bool preserveAspect = false;
  float cornerRadius = 0;
};

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  TexturePtr texture;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// A text in a font by name: "Arial.ttf" is the built-in font (the main
// Latin face of the fallback chain); other scripts fall back automatically.
class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  std::string font = "Arial.ttf";
  int fontSize = 40;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  // Shrinks the font (down to half) until the text fits its rectangle.
  bool bestFit = true;
  float lineSpacing = 1;

  // Height the text needs at the node's width; the renderer installs the
  // measurer, a rough estimate stands in without one.
  float PreferredHeight() const;
  using Measurer = float (*)(const Text& text, float width);
  static void SetMeasurer(Measurer measurer);

  // Texts in every script are about to be shown (the language list): the
  // renderer may get their fonts ready in the background. Nothing without one.
  using ScriptsWarmer = void (*)();
  static void SetScriptsWarmer(ScriptsWarmer warmer);
  static void WarmEveryScript();
};

// Outline shadow behind a widget; `inset` draws it inside the edges, so the
// widget looks pressed rather than raised.
class Shadow : public ComponentOf<Shadow> {
 public:
  Color effectColor{0, 0, 0, 0.45f};
  Vec2 effectDistance{6, -6};
  bool inset = false;
};

// Children of a node with a mask are drawn and hit only inside its rectangle.
class Mask : public ComponentOf<Mask> {};

// A part hidden now that is likely shown soon (a panel one tap away): while
// the game is idle, the renderer gets ready what it will draw when shown.
class WarmAhead : public ComponentOf<WarmAhead> {
 public:
  WarmAhead() { ++marks_; }
  // The template (Resources) of the panel a tap makes under this part, if
  // any: its pictures are warmed as if a copy were made here. Its texts are
  // left, being filled as it opens.
  std::string madeOnTap;
  // Parts marked so far: a new mark sends the renderer warming again.
  static uint64_t Marks() { return marks_; }

 private:
  static inline uint64_t marks_ = 0;
};

}  // namespace engine
