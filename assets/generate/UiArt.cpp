// Interface art. The white pieces are tinted by their widgets; the gem and
// the felt carry their own colour.
#include "assets/generate/Generators.h"

namespace art {
namespace {

const Rgba kWhite = Hex(0xFFFFFF);

Canvas Trash() {
  Canvas canvas(128, 128);
  Path body;
  body.MoveTo({30, 40}).LineTo({98, 40}).LineTo({91, 110}).QuadTo({90, 118}, {82, 118});
  body.LineTo({46, 118}).QuadTo({38, 118}, {37, 110}).Close();
  Mask bin = PathMask(body);
  // The foot of each slot is drawn towards the middle to follow the tapering sides: 50 goes to
  // 50.5, 64 to 64.08 and 78 to 77.66.
  for (float x : {50.0f, 64.0f, 78.0f}) bin = Mask::Subtract(bin, LineMask({x, 54}, {x * 0.97f + 2, 104}, 6));
  Mask lid = RoundRectMask(22, 25, 84, 10, 4);
  Mask handle = Mask::Subtract(RoundRectMask(48, 12, 32, 17, 6), RoundRectMask(55, 18, 18, 8, 3));
  // The parts are joined before the fill, so the overlap of handle and lid is painted once.
  canvas.Fill(Mask::Union(Mask::Union(bin, lid), handle), kWhite);
  return canvas;
}

Canvas Button() {
  Canvas canvas(256, 96);
  canvas.Fill(RoundRectMask(0, 0, 256, 96, 30), Hex(0xB4B4B4));
  // The face starts 2 pixels in but is only 89 high, so it ends at y 91 and leaves 5 pixels of the
  // darker plate showing as a lower lip.
  canvas.Fill(RoundRectMask(2, 2, 252, 89, 28),
              [](float, float y) { return Mix(Hex(0xFAFAFA), Hex(0xDCDCDC), Clamp01((y - 2) / 89)); });
  // The light top edge: a soft bright band just under the rim.
  Mask band = Mask::Intersect(RoundRectMask(2, 2, 252, 89, 28), RoundRectMask(-10, 3, 276, 10, 4).Blurred(2));
  // Cutting the blurred band with the face's own shape keeps the highlight off the darker rim.
  canvas.Fill(band, Hex(0xFFFFFF, 0.9f));
  return canvas;
}

Canvas Panel() {
  Canvas canvas(256, 256);
  canvas.Fill(RoundRectMask(0, 0, 256, 256, 28), Hex(0xE2E2E2));
  // The inset of 1.5 is also taken off the corner radius (28 to 26.5), which keeps the rim equally
  // wide round the corners.
  canvas.Fill(RoundRectMask(1.5f, 1.5f, 253, 253, 26.5f),
              [](float, float y) { return Mix(kWhite, Hex(0xF4F4F4), y / 256); });
  return canvas;
}

// Painted from back to front: a soft dark halo, the facets, the inner edges, the outline and the
// glint. Each fill lies over the earlier ones, so the order matters.
Canvas Diamond() {
  Canvas canvas(128, 128);
  struct Facet {
    std::vector<Pt> points;
    uint32_t colour;
  };
  // The facets, edges and outline share these points, so moving one keeps them joined. The g
  // points lie at y 48 and the t points at y 20.
  const Pt g0{12, 48}, g1{42, 48}, g2{86, 48}, g3{116, 48}, t0{38, 20}, t1{64, 20}, t2{90, 20}, tip{64, 114};
  const Facet facets[] = {
      {{g0, t0, g1}, 0x9BE6FF}, {{t0, t1, g1}, 0xD9FAFF}, {{t1, g2, g1}, 0x7FDBFF}, {{t1, t2, g2}, 0xB8F4FF},
      {{t2, g3, g2}, 0x5EC8F2}, {{g0, g1, tip}, 0x3BA7E0}, {{g1, g2, tip}, 0x1F86CF}, {{g2, g3, tip}, 0x1565B0},
  };
  Path outline;
  // t1 is left out because it lies on the straight line from t0 to t2.
  outline.Polygon({g0, t0, t2, g3, tip});
  Mask gem = PathMask(outline);
  canvas.Fill(Mask(gem).Blurred(3).Scale(0.35f), Hex(0x06213F));
  for (const Facet& f : facets) canvas.Fill(PathMask(Path().Polygon(f.points)), Hex(f.colour));
  const Rgba edge = Hex(0xFFFFFF, 0.55f);
  for (auto [a, b] : {std::pair{g0, g3}, {t0, g1}, {t1, g1}, {t1, g2}, {t2, g2}, {g1, tip}, {g2, tip}})
    canvas.Fill(Mask::Intersect(gem, LineMask(a, b, 1.3f)), edge);
  // The list returns to g0 so that the stroke closes.
  canvas.Fill(StrokeMask({g0, t0, t2, g3, tip, g0}, 2.2f), Hex(0x0E4F8E, 0.8f));
  // A four-pointed glint.
  Path glint;
  const Pt c{92, 28};
  // Every curve uses the centre as its control point, which bows the sides inwards and leaves thin
  // points, 13 pixels up and down but only 5 to the sides.
  glint.MoveTo({c.x, c.y - 13}).QuadTo(c, {c.x + 5, c.y}).QuadTo(c, {c.x, c.y + 13});
  glint.QuadTo(c, {c.x - 5, c.y}).QuadTo(c, {c.x, c.y - 13}).Close();
  canvas.Fill(PathMask(glint), kWhite);
  // The same star after a quarter turn about its centre: the centre is moved to the origin, the
  // star turned and moved back. Together the two reach 13 pixels in all four directions.
  canvas.Fill(PathMask(glint.Transformed(Affine::Translate(c.x, c.y) * Affine::Rotate(1.5708f) *
                                         Affine::Translate(-c.x, -c.y))),
              kWhite);
  return canvas;
}

Canvas Table() {
  const int w = 540, h = 960;
  Canvas canvas(w, h);
  const Rgba centre = Hex(0x2E8A53), middle = Hex(0x17613A), edge = Hex(0x0A3520);
  // Cloudiness: random values on a coarse lattice, smoothly interpolated.
  const int cell = 36, lw = w / cell + 2, lh = h / cell + 2;
  // The lattice is 540 / 36 + 2 = 17 by 960 / 36 + 2 = 28. The largest cx is 14 and the largest cy
  // 26, so the right and lower neighbours read below stay inside it.
  std::vector<float> lattice(static_cast<size_t>(lw) * lh);
  for (size_t i = 0; i < lattice.size(); ++i) lattice[i] = Hash32(static_cast<uint32_t>(i) ^ 0x2545F491U) / 4294967295.0f;
  // The slope is zero at 0 and 1, so no crease shows where two cells meet; 0.25 becomes about
  // 0.16.
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (x - w * 0.5f) / (w * 0.75f), dy = (y - h * 0.45f) / (h * 0.62f);
      float d = std::sqrt(dx * dx + dy * dy);
      // Two blends meet at d = 0.6, and the second would be complete at 1.2. A bottom corner has d
      // of about 1.11, so it is some 85 percent of the way to the edge colour.
      Rgba c = d < 0.6f ? Mix(centre, middle, d / 0.6f) : Mix(middle, edge, Clamp01((d - 0.6f) / 0.6f));
      int cx = x / cell, cy = y / cell;
      float tx = smooth(static_cast<float>(x % cell) / cell), ty = smooth(static_cast<float>(y % cell) / cell);
      const float* row = &lattice[static_cast<size_t>(cy) * lw + cx];
      float cloud = (row[0] * (1 - tx) + row[1] * tx) * (1 - ty) + (row[lw] * (1 - tx) + row[lw + 1] * tx) * ty;
      // Felt: a grain per fibre plus a faint cloudiness.
      float fibre = Hash32(static_cast<uint32_t>(y * w + x) ^ 0x5bd1e995U) / 4294967295.0f - 0.5f;
      // The fibre adds at most 0.0225 either way and the cloud 0.025, so brightness changes by
      // less than 5 percent.
      float grain = fibre * 0.045f + (cloud - 0.5f) * 0.05f;
      canvas.At(x, y) = {c.r * (1 + grain), c.g * (1 + grain), c.b * (1 + grain), 1};
    }
  return canvas;
}

Canvas CardShadow() {
  Canvas canvas(kCardWidth + 40, kCardHeight + 40);
  // The margin of 20 pixels on each side gives the blur room to fade out.
  canvas.Fill(RoundRectMask(20, 20, kCardWidth, kCardHeight, 16).Blurred(6), Hex(0x000000, 0.55f));
  return canvas;
}

Canvas Circle() {
  Canvas canvas(128, 128);
  canvas.Fill(CircleMask({64, 64}, 62), kWhite);
  return canvas;
}

Canvas Ring() {
  Canvas canvas(128, 128);
  canvas.Fill(Mask::Subtract(CircleMask({64, 64}, 62), CircleMask({64, 64}, 54)), kWhite);
  return canvas;
}

}  // namespace

Canvas DrawUi(const std::string& name) {
  if (name == "trash") return Trash();
  if (name == "button") return Button();
  if (name == "panel") return Panel();
  if (name == "diamond") return Diamond();
  if (name == "table") return Table();
  if (name == "card_shadow") return CardShadow();
  if (name == "circle") return Circle();
  // The ring has no test of its own: it is the result for every other name.
  return Ring();
}

}  // namespace art
