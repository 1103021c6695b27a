#pragma once
// Rank lettering for the card faces: "A", "2".."10", "J", "Q", "K" as large
// coverage bitmaps, cut from the system's bold serif face (platform/sdl renders
// it) or, when there is none, drawn as strokes.
//
// Loading touches FreeType, which is not shared between threads: load once on
// the calling thread, then read from any number of drawing threads.
#include <array>

#include "assets/generate/Raster.h"

namespace art {

struct Glyph {
  Bitmap bitmap;        // cropped to the ink
  float capHeight = 0;  // ink top to baseline, in bitmap pixels (Q's tail hangs below)
};

class RankGlyphs {
 public:
  // `useFont` false skips the font and draws the strokes.
  static RankGlyphs Load(bool useFont);
  // Rank key 0 ace .. 12 king.
  const Glyph& Rank(int rankKey) const { return ranks_[rankKey]; }
  bool FromFont() const { return fromFont_; }
 private:
  std::array<Glyph, 13> ranks_;
  bool fromFont_ = false;
};

// Rank key to its label: 0 "A", 1..9 "2".."10", 10 "J", 11 "Q", 12 "K".
const char* RankLabel(int rankKey);

// Draws `glyph` with its cap height `capHeight` pixels, its ink's left edge
// at `x` and cap top at `y`; `maxWidth` squeezes wide labels ("10").
Mask PlaceGlyph(const Glyph& glyph, float x, float y, float capHeight, float maxWidth);
// The width `PlaceGlyph` would give.
float GlyphWidth(const Glyph& glyph, float capHeight, float maxWidth);

}  // namespace art
