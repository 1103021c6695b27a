/*
 * Supplies the lettering of the thirteen ranks as coverage bitmaps, taken from a bold serif font
 * or, when that is not wanted or fails, drawn from polylines. Both sources fill the same Glyph
 * fields, a bitmap and its cap height, so the placing functions need not know which was used. Load
 * must come first; a caller then asks GlyphWidth for the width, works out its position, and calls
 * PlaceGlyph with the same cap height and width limit.
 */
#include "assets/generate/Glyphs.h"

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/TextRaster.h"

namespace art {
namespace {

constexpr int kFontPoints = 200;
// This need not match the font's size, because each glyph carries its own cap height and is scaled
// by it.
constexpr float kStrokeHeight = 180;  // cap height of the drawn fallback letters

bool LoadFromFont(std::array<Glyph, 13>& ranks) {
  std::vector<std::string> labels;
  for (int rank = 0; rank < 13; ++rank) labels.push_back(RankLabel(rank));
  std::vector<engine::InkBitmap> bitmaps = engine::RasteriseTexts("Noto Serif:bold", kFontPoints, labels);
  // Checked before any rank is written, so a failed load leaves the array untouched for the
  // strokes.
  if (bitmaps.size() != ranks.size()) return false;
  for (size_t rank = 0; rank < ranks.size(); ++rank) {
    ranks[rank].bitmap.width = bitmaps[rank].width;
    ranks[rank].bitmap.height = bitmaps[rank].height;
    ranks[rank].bitmap.values = std::move(bitmaps[rank].values);
    ranks[rank].capHeight = bitmaps[rank].capHeight;
  }
  return true;
}

// Fallback letters: polylines in a box 0.62 wide and 1 high (y down, 1 is
// the baseline), stroked with round ends.
using Stroke = std::vector<Pt>;

// Angles start at the right and, as y points down, grow clockwise on screen: 90 is the bottom and
// -90 the top. The arc becomes 25 points, both ends included.
Stroke Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees) {
  Stroke s;
  int n = 24;
  for (int i = 0; i <= n; ++i) {
    float t = (fromDegrees + (toDegrees - fromDegrees) * i / n) * 3.14159265f / 180;
    s.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return s;
}

// Extends a stroke with straight segments, so that the curve of the 2 runs into its foot as one
// line.
Stroke Then(Stroke s, std::initializer_list<Pt> more) {
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

std::vector<Stroke> LetterStrokes(int rank) {
  switch (rank) {
    case 0: return {{{0.02f, 1}, {0.31f, 0}, {0.6f, 1}}, {{0.14f, 0.64f}, {0.48f, 0.64f}}};
    case 1: return {Then(Arc(0.31f, 0.29f, 0.25f, 0.27f, -190, 25), {{0.05f, 1}, {0.6f, 1}})};
    case 2: return {Arc(0.29f, 0.26f, 0.24f, 0.25f, -165, 90), Arc(0.29f, 0.73f, 0.28f, 0.27f, -90, 165)};
    case 3: return {{{0.47f, 1}, {0.47f, 0}, {0.03f, 0.7f}, {0.62f, 0.7f}}};
    case 4: return {Then({{0.56f, 0}, {0.12f, 0}, {0.08f, 0.46f}}, {}), Arc(0.3f, 0.68f, 0.28f, 0.31f, -125, 150)};
    case 5: {
      Stroke hook = {{0.54f, 0.03f}};
      for (int i = 1; i <= 12; ++i) {
        float t = i / 12.0f, u = 1 - t;
        // A quadratic curve ending at (0.04, 0.68), the leftmost point of the bowl (0.32 - 0.28).
        // Its control point has the same x, so the hook arrives vertically and joins smoothly.
        hook.push_back({u * u * 0.54f + 2 * u * t * 0.04f + t * t * 0.04f, u * u * 0.03f + 2 * u * t * 0.2f + t * t * 0.68f});
      }
      return {hook, Arc(0.32f, 0.68f, 0.28f, 0.31f, 0, 360)};
    }
    case 6: return {{{0.02f, 0}, {0.6f, 0}, {0.22f, 1}}};
    case 7: return {Arc(0.31f, 0.26f, 0.22f, 0.24f, 0, 360), Arc(0.31f, 0.73f, 0.27f, 0.27f, 0, 360)};
    case 8: {
      auto six = LetterStrokes(5);
      // The 9 is the 6 turned half round in its box: the hook's start (0.54, 0.03) moves to (0.08,
      // 0.97).
      for (auto& s : six)
        for (Pt& p : s) p = {0.62f - p.x, 1 - p.y};
      return six;
    }
    case 9: return {{{0.12f, 0.2f}, {0.3f, 0.02f}, {0.3f, 1}}, Arc(0.9f, 0.5f, 0.24f, 0.47f, 0, 360)};
    case 10: return {Then({{0.22f, 0}, {0.6f, 0}, {0.6f, 0.7f}}, {}), Arc(0.33f, 0.7f, 0.27f, 0.29f, 0, 160)};
    case 11: return {Arc(0.31f, 0.5f, 0.28f, 0.48f, 0, 360), {{0.38f, 0.72f}, {0.64f, 1.02f}}};
    default: return {{{0.04f, 0}, {0.04f, 1}}, {{0.58f, 0}, {0.08f, 0.6f}}, {{0.24f, 0.44f}, {0.6f, 1}}};
  }
}

void LoadStrokes(std::array<Glyph, 13>& ranks) {
  // The padding exceeds half the stroke's width, leaving room for the round ends.
  const float stroke = 0.15f * kStrokeHeight, pad = stroke;
  for (int rank = 0; rank < 13; ++rank) {
    Mask ink;
    for (const Stroke& s : LetterStrokes(rank)) {
      Stroke scaled;
      for (Pt p : s) scaled.push_back({pad + p.x * kStrokeHeight, pad + p.y * kStrokeHeight});
      ink = ink.Bounds().Empty() ? StrokeMask(scaled, stroke) : Mask::Union(ink, StrokeMask(scaled, stroke));
    }
    const Box& b = ink.Bounds();
    Glyph& g = ranks[rank];
    g.bitmap.width = b.Width();
    g.bitmap.height = b.Height();
    g.bitmap.values = ink.Values();
    // Cap top to baseline: the stroke's outer edges.
    g.capHeight = std::min(static_cast<float>(b.Height()), pad + kStrokeHeight + stroke / 2 - b.y0);
  }
}

}  // namespace

const char* RankLabel(int rankKey) {
  static const char* const labels[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return labels[rankKey];
}

RankGlyphs RankGlyphs::Load(bool useFont) {
  RankGlyphs glyphs;
  if (useFont) {
    glyphs.fromFont_ = LoadFromFont(glyphs.ranks_);
    if (!glyphs.fromFont_) engine::Log::Write("card lettering: no bold serif font found, drawing strokes instead");
  }
  if (!glyphs.fromFont_) LoadStrokes(glyphs.ranks_);
  return glyphs;
}

float GlyphWidth(const Glyph& glyph, float capHeight, float maxWidth) {
  float scale = capHeight / glyph.capHeight;
  // Only the width is capped, so a wide label such as 10 is squeezed sideways at full height: 300
  // pixels at scale 0.25 would be 75, but a limit of 38 gives 38.
  return std::min(glyph.bitmap.width * scale, maxWidth);
}

Mask PlaceGlyph(const Glyph& glyph, float x, float y, float capHeight, float maxWidth) {
  float scale = capHeight / glyph.capHeight;
  // x and y place the bitmap's top-left corner. Its height follows the scale alone, so ink below
  // the baseline extends past capHeight.
  return PlaceBitmap(glyph.bitmap, x, y, GlyphWidth(glyph, capHeight, maxWidth), glyph.bitmap.height * scale);
}

}  // namespace art
