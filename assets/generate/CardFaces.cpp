// Card faces: rank and suit in the top-left corner and, turned half round, in
// the bottom-right; pips in the classic layouts for 2..10; one large pip for
// an ace; a framed emblem (headdress, letter, suit) for the court cards.
// The corner index is large because fanned hands show little more than it.
#include "assets/generate/Generators.h"
#include "assets/generate/Suits.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

Rgba SuitColour(int suit, bool fourColour) {
  static const uint32_t twoColour[4] = {0x1E2230, 0xC8102E, 0x1E2230, 0xC8102E};
  static const uint32_t fourColours[4] = {0x1E2230, 0xC8102E, 0x12803A, 0x1653C5};
  return Hex((fourColour ? fourColours : twoColour)[suit]);
}

// Pip centres for 2..10 as (column -1/0/1, row 0..1 top to bottom).
struct PipSpot {
  float column, row;
};
std::vector<PipSpot> PipLayout(int count) {
  const float third = 1.0f / 3, sixth = 1.0f / 6;
  std::vector<PipSpot> sides;
  auto pairRows = [&](std::initializer_list<float> rows) {
    for (float r : rows) sides.push_back({-1, r}), sides.push_back({1, r});
  };
  switch (count) {
    case 2: return {{0, 0}, {0, 1}};
    case 3: return {{0, 0}, {0, 0.5f}, {0, 1}};
    case 4: pairRows({0, 1}); break;
    case 5: pairRows({0, 1}); sides.push_back({0, 0.5f}); break;
    case 6: pairRows({0, 0.5f, 1}); break;
    case 7: pairRows({0, 0.5f, 1}); sides.push_back({0, 0.25f}); break;
    case 8: pairRows({0, 0.5f, 1}); sides.push_back({0, 0.25f}), sides.push_back({0, 0.75f}); break;
    case 9: pairRows({0, third, 2 * third, 1}); sides.push_back({0, 0.5f}); break;
    default: pairRows({0, third, 2 * third, 1}); sides.push_back({0, sixth}), sides.push_back({0, 1 - sixth}); break;
  }
  return sides;
}

void DrawIndex(Canvas& canvas, int rank, int suit, const RankGlyphs& glyphs, Rgba colour) {
  const float columnCentre = 25, capHeight = 38, top = 13;
  const Glyph& glyph = glyphs.Rank(rank);
  float width = GlyphWidth(glyph, capHeight, 38);
  Mask label = PlaceGlyph(glyph, columnCentre - width / 2, top, capHeight, 38);
  Mask pip = SuitMask(suit, {columnCentre, top + capHeight + 23}, 28);
  Mask index = Mask::Union(label, pip);
  canvas.Fill(index, colour);
  canvas.Fill(index.Rotated180(canvas.Width(), canvas.Height()), colour);
}

void DrawPips(Canvas& canvas, int count, int suit, Rgba colour) {
  const float size = count >= 9 ? 31 : 35;
  const float columns[3] = {70, 100, 130}, top = 56, bottom = 224;
  for (const PipSpot& spot : PipLayout(count)) {
    Pt centre{columns[static_cast<int>(spot.column) + 1], top + (bottom - top) * spot.row};
    canvas.Fill(SuitMask(suit, centre, size, spot.row > 0.5f), colour);
  }
}

void DrawAce(Canvas& canvas, int suit, Rgba colour) {
  Pt centre{100, 140};
  if (suit == 0) {
    // The ace of spades carries the deck's flourish: a ring round the pip.
    Mask ring = Mask::Subtract(CircleMask(centre, 66), CircleMask(centre, 62.5f));
    canvas.Fill(ring, WithAlpha(colour, 0.35f));
    canvas.Fill(SuitMask(suit, centre, 92), colour);
    canvas.Fill(SuitMask(suit, {100, 136}, 26), Hex(0xFFFFFF));
    canvas.Fill(SuitMask(suit, {100, 136}, 17), colour);
  } else {
    canvas.Fill(SuitMask(suit, centre, 84), colour);
  }
}

// Headdresses in a box of `w` by `h` whose top-left is (x, y).
Path Headdress(int rank, float x, float y, float w, float h) {
  Path p;
  auto at = [&](float u, float v) { return Pt{x + u * w, y + v * h}; };
  if (rank == 12) {  // king: five-pointed crown
    p.Polygon({at(0, 1), at(0, 0.25f), at(0.22f, 0.6f), at(0.5f, 0.05f), at(0.78f, 0.6f), at(1, 0.25f), at(1, 1)});
    for (float u : {0.0f, 0.5f, 1.0f}) p.Circle(at(u, u == 0.5f ? 0.05f : 0.25f), 0.09f * w);
  } else if (rank == 11) {  // queen: tiara of arches
    p.MoveTo(at(0.05f, 1)).LineTo(at(0.05f, 0.62f));
    p.QuadTo(at(0.18f, 0.18f), at(0.33f, 0.55f)).QuadTo(at(0.5f, -0.05f), at(0.67f, 0.55f));
    p.QuadTo(at(0.82f, 0.18f), at(0.95f, 0.62f)).LineTo(at(0.95f, 1)).Close();
    for (float u : {0.19f, 0.5f, 0.81f}) p.Circle(at(u, u == 0.5f ? 0.12f : 0.32f), 0.07f * w);
  } else {  // jack: a brimmed cap with a plume
    p.RoundRect(x, y + 0.74f * h, w, 0.26f * h, 0.1f * h);
    p.MoveTo(at(0.14f, 0.8f)).CubicTo(at(0.14f, 0.2f), at(0.78f, 0.2f), at(0.78f, 0.8f)).Close();
    p.MoveTo(at(0.6f, 0.5f))
        .CubicTo(at(0.72f, 0.1f), at(0.9f, -0.02f), at(1.04f, 0))
        .CubicTo(at(0.96f, 0.2f), at(0.84f, 0.42f), at(0.7f, 0.6f))
        .Close();
  }
  return p;
}

void DrawCourt(Canvas& canvas, int rank, int suit, const RankGlyphs& glyphs, Rgba colour) {
  const float x = 50, y = 34, w = 100, h = 212, r = 10;
  const Rgba gold = Hex(0xC9A227);
  Mask frame = RoundRectMask(x, y, w, h, r);
  Mask inside = RoundRectMask(x + 3, y + 3, w - 6, h - 6, r - 3);
  canvas.Fill(frame, gold);
  // A soft wash of the suit colour, lighter at the middle.
  canvas.Fill(inside, [&](float px, float py) {
    float d = std::hypot((px - 100) / 60, (py - 140) / 110);
    return Mix(Mix(colour, Hex(0xFFFFFF), 0.93f), Mix(colour, Hex(0xFFFFFF), 0.82f), Clamp01(d));
  });
  // Fine diagonal hatching inside the frame.
  canvas.Fill(inside, [&](float px, float py) {
    float u = std::fmod(px + py + 1000, 12.0f);
    float distance = std::min(u, 12 - u) - 0.6f;
    return WithAlpha(colour, 0.07f * EdgeCoverage(distance));
  });
  Mask rule = Mask::Subtract(RoundRectMask(x + 7, y + 7, w - 14, h - 14, r - 5),
                             RoundRectMask(x + 8.5f, y + 8.5f, w - 17, h - 17, r - 6));
  canvas.Fill(rule, WithAlpha(colour, 0.55f));

  const float hx = 68, hy = 46, hw = 64, hh = 38;
  Mask crown = PathMask(Headdress(rank, hx, hy, hw, hh), true);
  canvas.Fill(crown.Blurred(2).Scale(0.25f), Hex(0x000000));
  canvas.Fill(crown, gold);
  const float bandTop = hy + 0.76f * hh, bandHeight = 0.24f * hh;
  canvas.Fill(Mask::Intersect(crown, RoundRectMask(hx, bandTop, hw, bandHeight, 2)), Mix(gold, Hex(0x000000), 0.25f));
  for (float u : {0.25f, 0.5f, 0.75f}) canvas.Fill(CircleMask({hx + hw * u, bandTop + bandHeight / 2}, 2.8f), colour);

  const Glyph& glyph = glyphs.Rank(rank);
  const float capHeight = 72;
  float width = GlyphWidth(glyph, capHeight, 90);
  canvas.Fill(PlaceGlyph(glyph, 100 - width / 2, 100, capHeight, 90), colour);
  Mask pip = SuitMask(suit, {100, 212}, 40);
  canvas.Fill(pip, colour);
  // Gold flourishes either side of the pip.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Pt> curl;
    for (int i = 0; i <= 16; ++i) {
      float t = i / 16.0f;
      curl.push_back({100 + side * (26 + 16 * t), 212 + 7 * std::sin(t * 2 * kPi)});
    }
    canvas.Fill(StrokeMask(curl, 2.2f), gold);
  }
}

}  // namespace

Canvas CardBlank() {
  // Every face and back starts from the same card, so draw it once.
  static const Canvas blank = [] {
    Canvas canvas(kCardWidth, kCardHeight);
    const float w = kCardWidth, h = kCardHeight;
    canvas.Fill(RoundRectMask(0, 0, w, h, 16), Hex(0xB9BEC6));
    canvas.Fill(RoundRectMask(1.5f, 1.5f, w - 3, h - 3, 14.5f),
                [h](float, float y) { return Mix(Hex(0xFFFFFF), Hex(0xF3F1EC), y / h); });
    return canvas;
  }();
  return blank;
}

Canvas DrawCardFace(int cardId, const RankGlyphs& glyphs, bool fourColourSuits) {
  int suit = cardId >> 4, rank = cardId & 0xF;
  Canvas canvas = CardBlank();
  Rgba colour = SuitColour(suit, fourColourSuits);
  DrawIndex(canvas, rank, suit, glyphs, colour);
  if (rank == 0) DrawAce(canvas, suit, colour);
  else if (rank <= 9) DrawPips(canvas, rank + 1, suit, colour);
  else DrawCourt(canvas, rank, suit, glyphs, colour);
  return canvas;
}

}  // namespace art
