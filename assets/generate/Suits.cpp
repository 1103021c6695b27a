/*
 * Builds the suit symbols as outlines and turns them into masks. SuitPath picks the builder for a
 * suit number, and SuitMask sizes, turns and places the result before passing it to PathMask.
 * Spade and Club finish with the same foot, drawn by Stem from a height that each of them chooses.
 */
#include "assets/generate/Suits.h"

namespace art {
namespace {

// Runs from the bottom tip up the left side to the notch at y -0.29, then down the right. The
// right half is the left with x negated and its points in reverse order, so change both together.
Path Heart() {
  Path p;
  p.MoveTo({0, 0.5f})
      .CubicTo({-0.16f, 0.30f}, {-0.5f, 0.10f}, {-0.5f, -0.2f})
      .CubicTo({-0.5f, -0.4f}, {-0.37f, -0.5f}, {-0.25f, -0.5f})
      .CubicTo({-0.12f, -0.5f}, {-0.03f, -0.42f}, {0, -0.29f})
      .CubicTo({0.03f, -0.42f}, {0.12f, -0.5f}, {0.25f, -0.5f})
      .CubicTo({0.37f, -0.5f}, {0.5f, -0.4f}, {0.5f, -0.2f})
      .CubicTo({0.5f, 0.10f}, {0.16f, 0.30f}, {0, 0.5f})
      .Close();
  return p;
}

// The flared foot under a spade or a club.
void Stem(Path& p, float top) {
  p.MoveTo({-0.035f, top})
      .LineTo({0.035f, top})
      .CubicTo({0.04f, 0.36f}, {0.1f, 0.46f}, {0.2f, 0.5f})
      .LineTo({-0.2f, 0.5f})
      .CubicTo({-0.1f, 0.46f}, {-0.04f, 0.36f}, {-0.035f, top})
      .Close();
}

Path Spade() {
  Path p;
  p.MoveTo({0, -0.5f})
      .CubicTo({0.16f, -0.28f}, {0.5f, -0.1f}, {0.5f, 0.14f})
      .CubicTo({0.5f, 0.32f}, {0.37f, 0.4f}, {0.25f, 0.4f})
      .CubicTo({0.12f, 0.4f}, {0.04f, 0.33f}, {0, 0.22f})
      .CubicTo({-0.04f, 0.33f}, {-0.12f, 0.4f}, {-0.25f, 0.4f})
      .CubicTo({-0.37f, 0.4f}, {-0.5f, 0.32f}, {-0.5f, 0.14f})
      .CubicTo({-0.5f, -0.1f}, {-0.16f, -0.28f}, {0, -0.5f})
      .Close();
  // The foot starts at 0.2, above the notch at 0.22 where the lobes meet, so the two shapes
  // overlap and leave no gap.
  Stem(p, 0.2f);
  return p;
}

Path Club() {
  Path p;
  p.Circle({0, -0.26f}, 0.235f).Circle({-0.265f, 0.12f}, 0.235f).Circle({0.265f, 0.12f}, 0.235f);
  // The lower circles' centres are 0.53 apart, more than two radii (0.47), so the triangle is
  // needed to fill the middle between them.
  p.Polygon({{0, -0.1f}, {0.16f, 0.16f}, {-0.16f, 0.16f}});
  Stem(p, 0.1f);
  return p;
}

Path Diamond() {
  Path p;
  p.MoveTo({0, -0.5f})
      .QuadTo({0.17f, -0.21f}, {0.4f, 0})
      .QuadTo({0.17f, 0.21f}, {0, 0.5f})
      .QuadTo({-0.17f, 0.21f}, {-0.4f, 0})
      .QuadTo({-0.17f, -0.21f}, {0, -0.5f})
      .Close();
  return p;
}

}  // namespace

Path SuitPath(int suit) {
  switch (suit) {
    case 0: return Spade();
    case 1: return Heart();
    case 2: return Club();
    default: return Diamond();
  }
}

Mask SuitMask(int suit, Pt centre, float size, bool upsideDown) {
  // Built on the first call and then reused. `suit` indexes this array directly, so it must be 0
  // to 3 here, while SuitPath takes any number.
  static const Path paths[4] = {SuitPath(0), SuitPath(1), SuitPath(2), SuitPath(3)};
  // The diamond is narrower than the others; a little taller keeps its weight.
  float scale = suit == 3 ? size * 1.1f : size;
  Affine m = Affine::Translate(centre.x, centre.y) * Affine::Scale(scale, scale);
  // The rightmost factor acts first: the symbol turns about its own centre before it is scaled and
  // moved.
  if (upsideDown) m = m * Affine::Rotate(3.14159265f);
  return PathMask(paths[suit].Transformed(m), SuitNeedsUnion(suit));
}

}  // namespace art
