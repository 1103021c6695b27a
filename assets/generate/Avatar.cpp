// Avatar photo layers on a 256 x 256 frame: a head centred at (128, 106),
// a neck below it and shoulders along the bottom edge. Every layer is white
// (the photo tints it), so the shapes alone must read as a bust.
//
// Hair is the hair's outer silhouette minus a "face window": the face (and
// the neck, for hair that falls past the chin) below the hairline. The
// hairline is what tells the styles apart as much as the outline.
#include "assets/generate/Generators.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr Pt kHead{128, 106};
constexpr float kHeadRx = 54, kHeadRy = 62;
const Rgba kWhite = Hex(0xFFFFFF);

// An egg: full at the brow, narrowing to the chin.
Path HeadPath() {
  std::vector<Pt> points;
  for (int i = 0; i < 160; ++i) {
    float t = 2 * kPi * i / 160, s = std::sin(t);
    float narrow = 1 - 0.16f * std::max(0.0f, s) * std::max(0.0f, s);
    points.push_back({kHead.x + kHeadRx * std::cos(t) * narrow, kHead.y + kHeadRy * s});
  }
  return Path().Polygon(points);
}

Mask NeckMask() { return RoundRectMask(104, 140, 48, 100, 20); }

// The region below a hairline running left to right across the frame.
Mask BelowLine(const std::vector<Pt>& line) {
  std::vector<Pt> points = line;
  points.push_back({line.back().x, 300});
  points.push_back({line.front().x, 300});
  return PathMask(Path().Polygon(points));
}

std::vector<Pt> Curve(std::initializer_list<Pt> controls, int samples = 48) {
  // Catmull-Rom through the given points.
  std::vector<Pt> c(controls);
  std::vector<Pt> out;
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    Pt p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1], p3 = c[std::min(i + 2, c.size() - 1)];
    int n = samples / static_cast<int>(c.size() - 1);
    for (int k = 0; k < n; ++k) {
      float t = static_cast<float>(k) / n, t2 = t * t, t3 = t2 * t;
      auto f = [&](float a, float b, float cc, float d) {
        return 0.5f * (2 * b + (-a + cc) * t + (2 * a - 5 * b + 4 * cc - d) * t2 + (-a + 3 * b - 3 * cc + d) * t3);
      };
      out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
    }
  }
  out.push_back(c.back());
  return out;
}

Mask Above(float y) { return RoundRectMask(-20, -20, 296, y + 20, 0); }

Mask Hair(Mask outer, Mask faceWindow) { return Mask::Subtract(outer, faceWindow); }

Mask Face() { return PathMask(HeadPath()); }

Mask ShortHair() {
  Mask outer = Mask::Intersect(EllipseMask({128, 96}, 61, 58), Above(118));
  auto line = Curve({{60, 118}, {76, 110}, {86, 80}, {112, 70}, {140, 76}, {166, 72}, {180, 96}, {196, 118}});
  return Hair(outer, Mask::Intersect(Face(), BelowLine(line)));
}

Mask LongHair() {
  Mask outer = Mask::Union(EllipseMask({128, 98}, 65, 62), RoundRectMask(63, 96, 130, 128, 34));
  auto line = Curve({{60, 150}, {76, 128}, {84, 84}, {104, 62}, {128, 58}, {152, 62}, {172, 84}, {180, 128}, {196, 150}});
  Mask window = Mask::Intersect(Mask::Union(Face(), RoundRectMask(100, 130, 56, 160, 8)), BelowLine(line));
  return Hair(outer, window);
}

Mask CurlyHair() {
  Path curls;
  const int count = 15;
  for (int i = 0; i < count; ++i) {
    float t = kPi * (0.93f + 1.14f * i / (count - 1));
    float r = (i % 2) ? 17 : 19;
    curls.Circle({128 + 58 * std::cos(t), 102 + 60 * std::sin(t)}, r);
  }
  curls.Ellipse({128, 96}, 58, 54);
  Mask outer = PathMask(curls, true);
  // A scalloped fringe: the window's top edge is a row of arches.
  std::vector<Pt> line{{56, 130}, {74, 118}};
  for (int i = 0; i <= 48; ++i) {
    float x = 78 + 100.0f * i / 48;
    float phase = std::fmod(x - 78, 20.0f) / 20;
    line.push_back({x, 80 + 9 * std::sin(phase * kPi)});
  }
  line.push_back({182, 118});
  line.push_back({200, 130});
  return Hair(outer, Mask::Intersect(Face(), BelowLine(line)));
}

Mask BunHair() {
  Mask cap = Mask::Intersect(EllipseMask({128, 98}, 59, 57), Above(114));
  Mask bun = CircleMask({128, 36}, 25);
  // A sliver of space sets the bun apart from the head.
  Mask seam = Mask::Subtract(CircleMask({128, 36}, 28.5f), CircleMask({128, 36}, 26.5f));
  Mask outer = Mask::Union(Mask::Subtract(cap, seam), bun);
  auto line = Curve({{60, 116}, {76, 108}, {90, 72}, {128, 62}, {166, 72}, {180, 108}, {196, 116}});
  return Hair(outer, Mask::Intersect(Face(), BelowLine(line)));
}

Mask SpikyHair() {
  Path spikes;
  const int count = 9;
  for (int i = 0; i < count; ++i) {
    float t = kPi * (1.12f + 0.76f * i / (count - 1)), half = 0.14f;
    Pt tip{128 + 74 * std::cos(t), 100 + 74 * std::sin(t)};
    spikes.Polygon({{128 + 50 * std::cos(t - half), 100 + 50 * std::sin(t - half)}, tip,
                    {128 + 50 * std::cos(t + half), 100 + 50 * std::sin(t + half)}, {128, 100}});
  }
  spikes.Ellipse({128, 98}, 60, 56);
  Mask outer = Mask::Intersect(PathMask(spikes, true), Above(114));
  // Fringe of points over the brow.
  std::vector<Pt> line{{60, 114}, {76, 104}, {80, 80}};
  for (int i = 0; i <= 8; ++i) line.push_back({84 + 11.0f * i, (i % 2) ? 88.0f : 72.0f});
  line.push_back({176, 80});
  line.push_back({180, 104});
  line.push_back({196, 114});
  return Hair(outer, Mask::Intersect(Face(), BelowLine(line)));
}

Mask BobHair() {
  Mask outer = Mask::Union(EllipseMask({128, 100}, 68, 64), RoundRectMask(60, 96, 136, 74, 26));
  std::vector<Pt> line{{66, 176}, {80, 170}, {80, 96}, {88, 84}, {168, 84}, {176, 96}, {176, 170}, {190, 176}};
  Mask window = Mask::Intersect(Mask::Union(Face(), RoundRectMask(100, 130, 56, 160, 8)), BelowLine(line));
  return Hair(outer, window);
}

Mask SidePartHair() {
  Mask outer = Mask::Union(Mask::Intersect(EllipseMask({128, 94}, 65, 61), Above(122)),
                           EllipseMask({170, 74}, 30, 34));
  // The sweep: high on the left, falling across the brow to the right temple.
  auto line = Curve({{60, 122}, {74, 110}, {80, 76}, {96, 60}, {124, 70}, {156, 84}, {178, 104}, {196, 122}});
  Mask hair = Hair(outer, Mask::Intersect(Face(), BelowLine(line)));
  // The parting itself: a thin line of face showing through at the crown.
  auto parting = Curve({{97, 61}, {101, 54}, {107, 49}}, 12);
  return Mask::Subtract(hair, StrokeMask(parting, 2.2f));
}

Mask PonytailHair() {
  Mask cap = Mask::Intersect(EllipseMask({128, 98}, 59, 57), Above(114));
  auto line = Curve({{60, 116}, {76, 108}, {88, 74}, {128, 64}, {168, 74}, {180, 108}, {196, 116}});
  Mask hair = Hair(cap, Mask::Intersect(Face(), BelowLine(line)));
  // The tail swings out behind the right ear and tapers to a point.
  Path tail;
  tail.MoveTo({174, 70})
      .CubicTo({206, 78}, {222, 118}, {214, 158})
      .CubicTo({208, 186}, {200, 202}, {194, 214})
      .CubicTo({196, 190}, {194, 160}, {186, 128})
      .CubicTo({182, 110}, {176, 96}, {168, 86})
      .Close();
  Mask tie = Mask::Subtract(CircleMask({182, 80}, 12), CircleMask({182, 80}, 9.5f));
  Mask tailMask = Mask::Subtract(Mask::Union(PathMask(tail), CircleMask({180, 80}, 11)), tie);
  return Mask::Union(hair, Mask::Subtract(tailMask, Face()));
}

Canvas White(const Mask& mask) {
  Canvas canvas(kPhotoSize, kPhotoSize);
  canvas.Fill(mask, kWhite);
  return canvas;
}

}  // namespace

Canvas DrawHair(int style) {
  using Style = Mask (*)();
  static const Style styles[8] = {ShortHair, LongHair, CurlyHair, BunHair, SpikyHair, BobHair, SidePartHair, PonytailHair};
  return White(styles[style]());
}

Canvas DrawPhotoLayer(PhotoLayer layer) {
  switch (layer) {
    case PhotoLayer::FaceShadow: {
      Mask ears = Mask::Union(EllipseMask({kHead.x - kHeadRx + 2, 114}, 11, 15), EllipseMask({kHead.x + kHeadRx - 2, 114}, 11, 15));
      return White(Mask::Union(ears, NeckMask()));
    }
    case PhotoLayer::Face: {
      Canvas canvas = White(Face());
      // Features in greys: the tint multiplies them, so they stay darker
      // than the skin whatever the face colour.
      const Rgba eye = Hex(0x2A2630), brow = Hex(0x6A5A54), mouth = Hex(0x8A4040);
      for (float side : {-1.0f, 1.0f}) {
        float x = 128 + side * 22;
        canvas.Fill(Mask::Intersect(Face(), EllipseMask({x, 116}, 6.5f, 8.5f)), eye);
        canvas.Fill(CircleMask({x + 2, 112.5f}, 2.3f), kWhite);
        canvas.Fill(StrokeMask(Curve({{x - side * 10, 98}, {x, 94}, {x + side * 11, 99}}, 12), 4), brow);
        canvas.Fill(Mask::Intersect(Face(), CircleMask({x + side * 6, 137}, 9).Blurred(3)), Hex(0xFFB0B0, 0.35f));
      }
      canvas.Fill(StrokeMask(Curve({{126, 120}, {122, 130}, {129, 133}}, 12), 2.6f), Hex(0xD8C2BA));
      std::vector<Pt> smile;
      for (int i = 0; i <= 16; ++i) {
        float t = kPi * (0.2f + 0.6f * i / 16);
        smile.push_back({128 + 15 * std::cos(t), 134 + 9 * std::sin(t)});
      }
      canvas.Fill(StrokeMask(smile, 4), mouth);
      return canvas;
    }
    case PhotoLayer::Cloth: {
      Path torso;
      torso.MoveTo({12, 262})
          .CubicTo({14, 222}, {46, 200}, {98, 192})
          .QuadTo({128, 224}, {158, 192})
          .CubicTo({210, 200}, {242, 222}, {244, 262})
          .Close();
      return White(PathMask(torso));
    }
    case PhotoLayer::ClothShadow: {
      Canvas canvas(kPhotoSize, kPhotoSize);
      // The neck's shadow falling on the chest, soft, then a ribbed collar.
      Path shade;
      shade.MoveTo({96, 192}).QuadTo({128, 236}, {160, 192}).QuadTo({128, 208}, {96, 192}).Close();
      canvas.Fill(PathMask(shade).Blurred(3), Hex(0xFFFFFF, 0.45f));
      std::vector<Pt> collar;
      for (int i = 0; i <= 24; ++i) {
        float t = i / 24.0f, u = 1 - t;
        collar.push_back({u * u * 98 + 2 * u * t * 128 + t * t * 158, u * u * 193 + 2 * u * t * 227 + t * t * 193});
      }
      canvas.Fill(StrokeMask(collar, 6), kWhite);
      for (float side : {-1.0f, 1.0f}) {
        auto fold = Curve({{128 + side * 72, 258}, {128 + side * 68, 236}, {128 + side * 58, 214}}, 16);
        canvas.Fill(StrokeMask(fold, 3.2f), Hex(0xFFFFFF, 0.8f));
      }
      return canvas;
    }
  }
  return Canvas(kPhotoSize, kPhotoSize);
}

}  // namespace art
