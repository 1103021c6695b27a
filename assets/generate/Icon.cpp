// The application icon: a fan of three cards on a square of felt, two backs
// and the ace of spades on top. Drawn on a 256-unit grid scaled to the size
// asked for, so every size is sharp rather than resampled.
#include "assets/generate/Generators.h"
#include "assets/generate/Suits.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCardW = 104, kCardH = 146, kCardCorner = 11;
// The fan turns about a point below the cards' middle, as a hand holds them.
constexpr Pt kPivot{128, 214};
constexpr Pt kCardCentre{128, 122};

struct FannedCard {
  Affine toIcon;    // card units (origin at the card's top left) to icon pixels
  Affine fromIcon;  // the inverse, to paint patterns in the card's own frame
  Path outline;
};

FannedCard Fan(float degrees, float unit) {
  float a = degrees * kPi / 180;
  Affine place = Affine::Scale(unit, unit) * Affine::Translate(kPivot.x, kPivot.y) * Affine::Rotate(a) *
                 Affine::Translate(kCardCentre.x - kPivot.x - kCardW / 2, kCardCentre.y - kPivot.y - kCardH / 2);
  float unrotate = -a, inv = 1 / unit;
  Affine back = Affine::Translate(kCardW / 2 - kCardCentre.x + kPivot.x, kCardH / 2 - kCardCentre.y + kPivot.y) *
                Affine::Rotate(unrotate) * Affine::Translate(-kPivot.x, -kPivot.y) * Affine::Scale(inv, inv);
  return {place, back, Path().RoundRect(0, 0, kCardW, kCardH, kCardCorner).Transformed(place)};
}

void Shadow(Canvas& canvas, const FannedCard& card, float unit) {
  Mask shadow = PathMask(card.outline.Transformed(Affine::Translate(0, 3 * unit)));
  int radius = std::max(1, static_cast<int>(std::lround(4 * unit)));
  canvas.Fill(shadow.Blurred(radius).Scale(0.45f), Hex(0x000000));
}

void WhiteCard(Canvas& canvas, const FannedCard& card) {
  canvas.Fill(PathMask(card.outline), Hex(0xB9BEC6));
  Path inner = Path().RoundRect(1.5f, 1.5f, kCardW - 3, kCardH - 3, kCardCorner - 1.5f).Transformed(card.toIcon);
  canvas.Fill(PathMask(inner), Hex(0xFFFFFF));
}

// A back: a diamond lattice in the card's own frame inside a white margin.
void CardBack(Canvas& canvas, const FannedCard& card, float unit, uint32_t base, uint32_t line) {
  WhiteCard(canvas, card);
  const float margin = 9;
  Path panel = Path().RoundRect(margin, margin, kCardW - 2 * margin, kCardH - 2 * margin, 5).Transformed(card.toIcon);
  const Affine fromIcon = card.fromIcon;
  const Rgba baseColour = Hex(base), lineColour = Hex(line);
  canvas.Fill(PathMask(panel), [&](float x, float y) {
    Pt p = fromIcon({x, y});
    const float period = 18;
    float a = std::fmod(std::abs(p.x + p.y), period), b = std::fmod(std::abs(p.x - p.y + 400), period);
    float d = std::min({a, period - a, b, period - b}) * 0.7071f * unit;
    float coverage = EdgeCoverage(d - std::max(0.6f, 1.1f * unit));
    return Mix(baseColour, lineColour, coverage);
  });
}

void AceOfSpades(Canvas& canvas, const FannedCard& card, float unit) {
  WhiteCard(canvas, card);
  Affine symbol = card.toIcon * Affine::Translate(kCardW / 2, kCardH / 2 + 2) * Affine::Scale(68, 68);
  canvas.Fill(PathMask(SuitPath(0).Transformed(symbol), SuitNeedsUnion(0)), Hex(0x1B1B1F));
  // The corner pip, large enough to read at 64 pixels and up.
  if (unit * 256 >= 64) {
    Affine corner = card.toIcon * Affine::Translate(17, 19) * Affine::Scale(18, 18);
    canvas.Fill(PathMask(SuitPath(0).Transformed(corner)), Hex(0x1B1B1F));
  }
}

void Felt(Canvas& canvas, float unit) {
  canvas.Fill(RoundRectMask(8 * unit, 8 * unit, 240 * unit, 240 * unit, 46 * unit), Hex(0x0A3520));
  const Rgba centre = Hex(0x2E8A53), edge = Hex(0x125A34);
  canvas.Fill(RoundRectMask(11 * unit, 11 * unit, 234 * unit, 234 * unit, 43 * unit), [&](float x, float y) {
    float dx = x / unit - 128, dy = y / unit - 110;
    return Mix(centre, edge, Clamp01(std::sqrt(dx * dx + dy * dy) / 150));
  });
}

}  // namespace

Canvas DrawIcon(int size) {
  Canvas canvas(size, size);
  const float unit = size / 256.0f;
  Felt(canvas, unit);
  FannedCard left = Fan(-20, unit), right = Fan(20, unit), middle = Fan(0, unit);
  Shadow(canvas, left, unit);
  CardBack(canvas, left, unit, 0x1C3F8C, 0x5E86E0);
  Shadow(canvas, right, unit);
  CardBack(canvas, right, unit, 0xB81D33, 0xF07A8A);
  Shadow(canvas, middle, unit);
  AceOfSpades(canvas, middle, unit);
  return canvas;
}

}  // namespace art
