// Card backs: a white card whose inner panel carries one of eight patterns,
// each drawn as a colour function of the pixel with one pixel of analytic
// edge, so the repeats stay crisp when the card is shown small.
// 0 lattice, 1 dots, 2 waves, 3 stars, 4 chevrons, 5 gingham, 6 rings,
// 7 sunburst (the dearest, so the richest).
#include "assets/generate/Generators.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
// Patterns measure u and v from this point, (100, 140), so their gradients, rings and rays are
// centred on the card.
constexpr float kCentreX = kCardWidth / 2.0f, kCentreY = kCardHeight / 2.0f;

// Distance from v to the nearest multiple of `period`.
float PeriodicDistance(float v, float period) {
  // fmod keeps the sign of v, so a negative remainder is moved up by one period: v = -3 with
  // period 16 gives -3, then 13, then min(13, 3) = 3.
  float m = std::fmod(v, period);
  if (m < 0) m += period;
  return std::min(m, period - m);
}
// Coverage of a line `width` wide whose centre is `distance` away.
float Band(float distance, float width) { return EdgeCoverage(std::abs(distance) - width / 2); }

Rgba Over(Rgba below, Rgba above, float coverage) { return Mix(below, above, Clamp01(coverage) * above.a); }

// Signed distance to a five-pointed star of outer radius r pointing up.
float StarDistance(float x, float y, float r, float innerRatio) {
  const float k1x = 0.809016994f, k1y = -0.587785252f, k2x = -k1x, k2y = k1y;
  // y is negated because the canvas counts downwards while the star points up. Taking abs(x) and
  // then reflecting twice folds all the arms onto one half of the top arm, which leaves a single
  // edge to measure.
  float px = std::abs(x), py = -y;
  float d1 = std::max(k1x * px + k1y * py, 0.0f);
  px -= 2 * d1 * k1x, py -= 2 * d1 * k1y;
  float d2 = std::max(k2x * px + k2y * py, 0.0f);
  px -= 2 * d2 * k2x, py -= 2 * d2 * k2y;
  px = std::abs(px);
  py -= r;
  // With the tip as origin, the edge runs along (bax, bay) to the inner corner, innerRatio * r
  // from the centre: 26 * 0.45 = 11.7 pixels for the sunburst's star. Clamping h to 0..r keeps the
  // nearest point on that edge, and the returned sign is negative inside.
  float bax = innerRatio * -k1y, bay = innerRatio * k1x - 1;
  float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
  float dx = px - bax * h, dy = py - bay * h;
  return std::hypot(dx, dy) * ((py * bax - px * bay) > 0 ? 1.0f : -1.0f);
}

Rgba Lattice(float u, float v) {
  // Axes turned by 45 degrees; the factor 0.7071 keeps a and b in pixels, so line widths stay
  // true.
  float a = (u + v) * 0.70710678f, b = (u - v) * 0.70710678f;
  const float period = 16;
  // The panel's corners lie about 157 pixels from the centre, so dividing by 160 spreads the
  // shading over the whole panel.
  Rgba c = Mix(Hex(0x1C3F8C), Hex(0x15306E), Clamp01(std::hypot(u, v) / 160));
  float lines = std::max(Band(PeriodicDistance(a, period), 2.2f), Band(PeriodicDistance(b, period), 2.2f));
  c = Over(c, Hex(0x5E86E0), lines);
  float da = PeriodicDistance(a + period / 2, period), db = PeriodicDistance(b + period / 2, period);
  // da + db is smallest at the middle of each cell. In the turned axes this shape is a diamond, so
  // on the card it is an upright square reaching 3.2 * 0.7071 = 2.26 pixels each way.
  return Over(c, Hex(0xA9C1F5), EdgeCoverage((da + db - 3.2f) * 0.7071f));
}

Rgba Dots(float u, float v) {
  const float period = 14;
  Rgba c = Mix(Hex(0xB81D33), Hex(0x8E1123), Clamp01(std::hypot(u, v) / 160));
  float row = std::floor(v / period + 0.5f);
  // Odd rows move by half a period: v = 20 falls in row 1, so shift is 7 and the dots sit at u =
  // 7, 21 and so on.
  float shift = std::fmod(std::abs(row), 2.0f) * period / 2;
  float dx = PeriodicDistance(u + shift, period), dy = PeriodicDistance(v, period);
  return Over(c, Hex(0xF5A0AA), EdgeCoverage(std::hypot(dx, dy) - 3.4f));
}

Rgba Waves(float u, float v) {
  const float spacing = 12, amplitude = 4.5f, k = 2 * kPi / 44;
  float offset = v - amplitude * std::sin(k * u);
  float slope = amplitude * k * std::cos(k * u);
  // offset is measured vertically; dividing by the local steepness turns it into a distance across
  // the line. Without this the line would look thinner on its slopes, where the slope reaches
  // 0.64.
  float d = PeriodicDistance(offset, spacing) / std::sqrt(1 + slope * slope);
  int band = static_cast<int>(std::floor(offset / spacing + 0.5f));
  Rgba line = (band & 1) ? Hex(0x8FE3D8) : Hex(0x3FB3A8);
  return Over(Mix(Hex(0x0F7370), Hex(0x0A5553), Clamp01(std::hypot(u, v) / 160)), line, Band(d, 3.2f));
}

Rgba Stars(float u, float v) {
  const float period = 34;
  Rgba c = Mix(Hex(0x232A66), Hex(0x151A45), Clamp01(std::hypot(u, v) / 160));
  float row = std::floor(v / period + 0.5f);
  float shift = std::fmod(std::abs(row), 2.0f) * period / 2;
  // Centre of the nearest star, with the row's shift taken back out: u = 10, v = 30 gives row 1,
  // shift 17, round(27 / 34) = 1, so the centre is (17, 34).
  float cx = std::round((u + shift) / period) * period - shift, cy = row * period;
  c = Over(c, Hex(0xEBC45C), EdgeCoverage(StarDistance(u - cx, v - cy, 8.5f, 0.42f)));
  float dx = PeriodicDistance(u + shift + period / 2, period), dy = PeriodicDistance(v + period / 2, period);
  return Over(c, Hex(0x7C84D8), EdgeCoverage(std::hypot(dx, dy) - 1.6f));
}

Rgba Chevrons(float u, float v) {
  const float period = 26, spacing = 13, slope = 0.8f;
  // A triangle wave mirrored about u = 0: 10.4 at u = 0, falling to 0 at u = 13 and rising again.
  float zig = std::abs(std::fmod(std::abs(u), period) - period / 2) * slope;
  float offset = v + zig;
  float d = PeriodicDistance(offset, spacing) / std::sqrt(1 + slope * slope);
  int band = static_cast<int>(std::floor(offset / spacing + 0.5f));
  Rgba c = Mix(Hex(0x55308A), Hex(0x3D2068), Clamp01(std::hypot(u, v) / 160));
  return Over(c, (band & 1) ? Hex(0xB793EE) : Hex(0x8557C6), Band(d, 4));
}

Rgba Gingham(float u, float v) {
  const float period = 18, width = 9;
  float across = Band(PeriodicDistance(v, period), width), down = Band(PeriodicDistance(u, period), width);
  Rgba c = Hex(0x1B7444);
  // Each direction is blended at half strength, so where stripes cross the light colour reaches 1
  // - 0.5 * 0.5 = 0.75, the darker-to-lighter steps of a woven check.
  c = Over(c, Hex(0x6CC58F), across * 0.5f);
  c = Over(c, Hex(0x6CC58F), down * 0.5f);
  // A thin light thread through every stripe.
  float thread = std::max(Band(PeriodicDistance(v, period), 1), Band(PeriodicDistance(u, period), 1));
  return Over(c, Hex(0xD9F2E1), thread * 0.5f);
}

Rgba Rings(float u, float v) {
  // Shrinking v makes the rings slightly taller than wide, nearer the card's shape.
  float rho = std::hypot(u, v * 0.92f);
  Rgba c = Mix(Hex(0xD2601F), Hex(0xA9400F), Clamp01(rho / 150));
  c = Over(c, Hex(0xF7B06E), Band(PeriodicDistance(rho - 6, 12), 4.2f));
  // Drawn last, so it covers the inner part of the first ring, whose band is centred on rho = 6.
  return Over(c, Hex(0xFFE2B8), EdgeCoverage(rho - 5.5f));
}

Rgba Sunburst(float u, float v) {
  // Keep this even: light and dark alternate by sector, and an odd count would put two light rays
  // side by side where the angle wraps round.
  const int rays = 32;
  float rho = std::hypot(u, v);
  float angle = std::atan2(v, u) + kPi;
  float sector = angle / (2 * kPi / rays);
  float edge = PeriodicDistance(sector, 1.0f) * (2 * kPi / rays) * rho;  // pixels to the nearest ray edge
  bool light = static_cast<int>(std::floor(sector)) % 2 == 0;
  Rgba dark = Hex(0x6E0C20), bright = Hex(0x9E1932);
  Rgba own = light ? bright : dark, neighbour = light ? dark : bright;
  // On a ray's edge the two colours mix evenly, and half a pixel inside it the ray's own colour is
  // full. Near the centre the rays are too narrow for this, but the medallion's disc covers them.
  Rgba c = Mix(neighbour, own, Clamp01(0.5f + edge));
  c = Mix(c, Hex(0x3A0610), Clamp01((rho - 60) / 120) * 0.5f);
  // Gold medallion: two rings and a star.
  const Rgba gold = Hex(0xE2B646);
  c = Over(c, gold, Band(rho - 44, 2.5f));
  c = Over(c, gold, Band(rho - 38, 1.2f));
  c = Over(c, Hex(0x4A0815), EdgeCoverage(rho - 34));
  return Over(c, gold, EdgeCoverage(StarDistance(u, v, 26, 0.45f)));
}

}  // namespace

Canvas DrawCardBack(int pattern) {
  using Pattern = Rgba (*)(float, float);
  // pattern indexes this table directly and must lie in 0..kCardBackCount - 1. The order fixes
  // which picture each number, and so each p1/ path, shows.
  static const Pattern patterns[kCardBackCount] = {Lattice, Dots, Waves, Stars, Chevrons, Gingham, Rings, Sunburst};
  Pattern paint = patterns[pattern];
  Canvas canvas = CardBlank();
  const float inset = 11;
  Mask panel = RoundRectMask(inset, inset, kCardWidth - 2 * inset, kCardHeight - 2 * inset, 8);
  canvas.Fill(panel, [paint](float x, float y) { return paint(x - kCentreX, y - kCentreY); });
  // A light rule just inside the panel frames the pattern.
  const float ruleInset = inset + 5;
  Mask rule = Mask::Subtract(
      RoundRectMask(ruleInset, ruleInset, kCardWidth - 2 * ruleInset, kCardHeight - 2 * ruleInset, 5),
      RoundRectMask(ruleInset + 1.6f, ruleInset + 1.6f, kCardWidth - 2 * ruleInset - 3.2f,
                    kCardHeight - 2 * ruleInset - 3.2f, 3.5f));
  // Filled after the pattern and partly transparent, so the pattern still shows through the 1.6
  // pixel line.
  canvas.Fill(rule, Hex(0xFFFFFF, 0.75f));
  return canvas;
}

}  // namespace art
