#pragma once
// Paragraph layout for any mix of the game's sixteen languages, in pixels.
//
// A text is cut into paragraphs at '\n'. Each paragraph gets its embedding
// levels from fribidi (its direction from its first strong character), each
// code point a script and a face (FontLibrary), and is split into runs of one
// level, script and face. Lines are filled greedily at the break
// opportunities of Script.h; a run is then shaped by HarfBuzz through SDL_ttf
// with its script and direction set, and the runs of a line are put in visual
// order by reversing, from the highest level down to the lowest odd one,
// every sequence of runs at that level or above (rule L2 of the bidirectional
// algorithm). Within a right-to-left run HarfBuzz already orders the glyphs.
#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/FontLibrary.h"

namespace engine::text {

enum class Align { Left, Center, Right };

struct TextStyle {
  std::string font = "Arial.ttf";
  int pixelSize = 40;
  bool bold = false;
  float lineSpacing = 1;
  HanVariant han = HanVariant::Auto;
};

struct TextRun {
  std::u32string text;  // logical order
  Face face = Face::Latin;
  Script script = Script::Latin;
  bool rightToLeft = false;
  int x = 0;            // from the line's left edge
  int width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;  // visual order, left to right
  int width = 0;
  int top = 0;                // from the block's top edge
  int ascent = 0;
  int descent = 0;
  bool rightToLeft = false;   // the direction of its paragraph
};

struct TextBlock {
  std::vector<TextLine> lines;
  int width = 0;
  int height = 0;
  int pixelSize = 0;
};

// `wrapWidth` <= 0 breaks lines only at '\n'.
TextBlock LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, int wrapWidth);

// The largest size from `style.pixelSize` down to half of it whose layout
// fits `maxWidth` x `maxHeight`; the half size when none does.
TextBlock FitText(FontLibrary& fonts, std::string_view text, const TextStyle& style, int wrapWidth, int maxWidth,
                  int maxHeight);

// The block's glyph coverage as white ARGB8888 with alpha, each line placed
// by `align` within the block's width; the colour is applied when it is
// drawn. Null for an empty block. The caller frees it. `rows` rows from
// `top` down, 0 for all: the same pixels as those rows of the whole.
SDL_Surface* RasterizeText(FontLibrary& fonts, const TextBlock& block, const TextStyle& style, Align align,
                           int top = 0, int rows = 0);

}  // namespace engine::text
