/*
 * Turns shapes into coverage masks and paints those masks onto a premultiplied float canvas.
 * Outlines are recorded as commands in a Path, mapped by Transformed, flattened by Contours and
 * scan-converted by PathMask, while rounded rectangles and ellipses go straight from a distance
 * formula to a mask. Transform a path before asking for its mask, because the number of curve
 * segments is chosen from the size the curve has at that moment. Masks carry their own box and
 * read as zero outside it, so they can be combined whatever their positions. CopyTo comes last: it
 * undoes the premultiplication and flips the rows.
 */
#include "assets/generate/Raster.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how finely PathMask resolves vertical coverage: a horizontal edge can only give multiples
// of 1/16, and the cost of each row grows with this number.
constexpr int kSubScanlines = 16;

float Distance(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Segments enough that a curve never strays more than a fraction of a pixel.
int SegmentsFor(float controlLength) {
  // The control polygon is at least as long as its curve, so this aims at 2.5 pixels or less per
  // segment. A length of 100 gives 40 segments; the cap of 128 is reached at about 320 pixels,
  // after which segments get longer.
  return std::clamp(static_cast<int>(std::ceil(controlLength / 2.5f)), 4, 128);
}

float SegmentDistance(float px, float py, Pt a, Pt b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  // Clamping t to the segment makes points beyond an end measure to that end, which is what rounds
  // the caps. A zero-length segment uses t = 0 and so becomes a dot.
  float t = len2 > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0;
  return std::hypot(px - (a.x + dx * t), py - (a.y + dy * t));
}

}  // namespace

Path& Path::MoveTo(Pt p) {
  // Unused slots repeat a real point, so Transformed can map all three without knowing the
  // command's kind.
  commands_.push_back({Kind::Move, {p, p, p}});
  return *this;
}

Path& Path::LineTo(Pt p) {
  // A line on an empty path starts its contour at p itself, so every line has a contour to join.
  if (commands_.empty()) MoveTo(p);
  commands_.push_back({Kind::Line, {p, p, p}});
  return *this;
}

Path& Path::QuadTo(Pt c, Pt end) {
  commands_.push_back({Kind::Quad, {c, end, end}});
  return *this;
}

Path& Path::CubicTo(Pt c1, Pt c2, Pt end) {
  commands_.push_back({Kind::Cubic, {c1, c2, end}});
  return *this;
}

// Contours are closed implicitly; a new MoveTo starts the next.
Path& Path::Close() { return *this; }

Path& Path::Polygon(const std::vector<Pt>& points) {
  if (points.empty()) return *this;
  MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  return Close();
}

Path& Path::Ellipse(Pt c, float rx, float ry) {
  constexpr float k = 0.5522847f;  // quarter circle as one cubic
  // Runs from the rightmost point towards larger y, which is clockwise on screen. RoundRect goes
  // the same way, so overlapping untransformed shapes add up under the non-zero rule instead of
  // cutting holes in each other.
  MoveTo({c.x + rx, c.y});
  CubicTo({c.x + rx, c.y + k * ry}, {c.x + k * rx, c.y + ry}, {c.x, c.y + ry});
  CubicTo({c.x - k * rx, c.y + ry}, {c.x - rx, c.y + k * ry}, {c.x - rx, c.y});
  CubicTo({c.x - rx, c.y - k * ry}, {c.x - k * rx, c.y - ry}, {c.x, c.y - ry});
  CubicTo({c.x + k * rx, c.y - ry}, {c.x + rx, c.y - k * ry}, {c.x + rx, c.y});
  return Close();
}

Path& Path::RoundRect(float x, float y, float w, float h, float r) {
  constexpr float k = 0.5522847f;
  // Limits the radius so that opposite corners cannot overlap: a 20 by 40 rectangle asked for
  // radius 15 gets 10, and its top and bottom lines shrink to nothing.
  r = std::min({r, w / 2, h / 2});
  float x1 = x + w, y1 = y + h;
  MoveTo({x + r, y});
  LineTo({x1 - r, y});
  CubicTo({x1 - r + k * r, y}, {x1, y + r - k * r}, {x1, y + r});
  LineTo({x1, y1 - r});
  CubicTo({x1, y1 - r + k * r}, {x1 - r + k * r, y1}, {x1 - r, y1});
  LineTo({x + r, y1});
  CubicTo({x + r - k * r, y1}, {x, y1 - r + k * r}, {x, y1 - r});
  LineTo({x, y + r});
  CubicTo({x, y + r - k * r}, {x + r - k * r, y}, {x + r, y});
  return Close();
}

Path& Path::Append(const Path& other) {
  commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
  return *this;
}

Path Path::Transformed(const Affine& m) const {
  Path out = *this;
  // Mapping the control points of a Bezier curve by an affine transform gives exactly the
  // transformed curve, so nothing needs flattening here.
  for (Command& c : out.commands_)
    for (Pt& p : c.p) p = m(p);
  return out;
}

std::vector<std::vector<Pt>> Path::Contours() const {
  std::vector<std::vector<Pt>> contours;
  // The pen position: each segment starts where the previous one ended. A path that begins with a
  // curve therefore starts at (0, 0).
  Pt current{};
  for (const Command& c : commands_) {
    if (c.kind == Kind::Move) {
      contours.push_back({c.p[0]});
      current = c.p[0];
      continue;
    }
    if (contours.empty()) contours.push_back({current});
    auto& out = contours.back();
    if (c.kind == Kind::Line) {
      out.push_back(c.p[0]);
      current = c.p[0];
    } else if (c.kind == Kind::Quad) {
      Pt s = current, q = c.p[0], e = c.p[1];
      int n = SegmentsFor(Distance(s, q) + Distance(q, e));
      // Starts at 1 because the point for t = 0 is already in the contour; adding it again would
      // only duplicate it.
      for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        out.push_back({u * u * s.x + 2 * u * t * q.x + t * t * e.x, u * u * s.y + 2 * u * t * q.y + t * t * e.y});
      }
      current = e;
    } else {
      Pt s = current, c1 = c.p[0], c2 = c.p[1], e = c.p[2];
      int n = SegmentsFor(Distance(s, c1) + Distance(c1, c2) + Distance(c2, e));
      for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        float a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
        out.push_back({a * s.x + b * c1.x + cc * c2.x + d * e.x, a * s.y + b * c1.y + cc * c2.y + d * e.y});
      }
      current = e;
    }
  }
  return contours;
}

Mask& Mask::Scale(float factor) {
  for (float& v : values_) v *= factor;
  return *this;
}

Mask Mask::Rotated180(int canvasWidth, int canvasHeight) const {
  // Pixel x goes to canvasWidth - 1 - x, so the exclusive edges swap roles. On a canvas 100 wide,
  // columns 10..29 (box 10 to 30) land on 89..70 (box 70 to 90).
  Mask out({canvasWidth - box_.x1, canvasHeight - box_.y1, canvasWidth - box_.x0, canvasHeight - box_.y0});
  for (int y = box_.y0; y < box_.y1; ++y)
    for (int x = box_.x0; x < box_.x1; ++x) out.Ref(canvasWidth - 1 - x, canvasHeight - 1 - y) = At(x, y);
  return out;
}

Mask Mask::Union(const Mask& a, const Mask& b) {
  Mask out(a.box_.Union(b.box_));
  for (int y = out.box_.y0; y < out.box_.y1; ++y)
    for (int x = out.box_.x0; x < out.box_.x1; ++x) {
      float u = a.At(x, y), v = b.At(x, y);
      // Treats the two coverages as independent, so the result stays within 0..1: two halves give
      // 0.75. Where either mask is full the result is full.
      out.Ref(x, y) = u + v - u * v;
    }
  return out;
}

Mask Mask::Intersect(const Mask& a, const Mask& b) {
  // Boxes that do not overlap give an inverted box, whose width or height counts as zero, so the
  // mask holds no values and the loops write nothing.
  Mask out(a.box_.Intersect(b.box_));
  for (int y = out.box_.y0; y < out.box_.y1; ++y)
    for (int x = out.box_.x0; x < out.box_.x1; ++x) out.Ref(x, y) = a.At(x, y) * b.At(x, y);
  return out;
}

Mask Mask::Subtract(const Mask& a, const Mask& b) {
  // Subtracting can only lower coverage, so the box of a is large enough.
  Mask out(a.box_);
  for (int y = out.box_.y0; y < out.box_.y1; ++y)
    for (int x = out.box_.x0; x < out.box_.x1; ++x) out.Ref(x, y) = a.At(x, y) * (1 - b.At(x, y));
  return out;
}

Mask Mask::Blurred(int radius) const {
  if (radius <= 0) return *this;
  // Each of the three passes spreads ink by up to radius pixels, so this padding keeps the whole
  // blur inside the new box.
  int pad = 3 * radius;
  Mask out({box_.x0 - pad, box_.y0 - pad, box_.x1 + pad, box_.y1 + pad});
  int w = out.box_.Width(), h = out.box_.Height();
  for (int y = box_.y0; y < box_.y1; ++y)
    for (int x = box_.x0; x < box_.x1; ++x) out.Ref(x, y) = At(x, y);
  std::vector<float> line(static_cast<size_t>(std::max(w, h)));
  float norm = 1.0f / (2 * radius + 1);
  // Box blur of one row (stride 1) or column (stride w), done in place with a running sum, so the
  // cost per pixel does not depend on the radius. The input is copied to line first, since the sum
  // still needs values that have already been overwritten. Samples past the ends count as zero.
  // With radius 1, a lone 3 becomes 1, 1, 1.
  auto blurLine = [&](float* data, int count, int stride) {
    for (int i = 0; i < count; ++i) line[i] = data[static_cast<size_t>(i) * stride];
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[i] : 0;
    for (int i = 0; i < count; ++i) {
      data[static_cast<size_t>(i) * stride] = sum * norm;
      int add = i + radius + 1, drop = i - radius;
      if (add < count) sum += line[add];
      if (drop >= 0) sum -= line[drop];
    }
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) blurLine(out.values_.data() + static_cast<size_t>(y) * w, w, 1);
    for (int x = 0; x < w; ++x) blurLine(out.values_.data() + x, h, w);
  }
  return out;
}

float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
  float hx = w / 2, hy = h / 2;
  r = std::min({r, hx, hy});
  // Folds the point into one quadrant and measures from the centre of the corner arc. For a 10 by
  // 10 rectangle at the origin with radius 2, the point (13, 5) gives qx = 5 and qy = -3, hence 5
  // + 0 - 2 = 3 pixels outside; the centre gives 0 - 3 - 2 = -5.
  float qx = std::abs(px - (x + hx)) - (hx - r), qy = std::abs(py - (y + hy)) - (hy - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

Mask RoundRectMask(float x, float y, float w, float h, float r) {
  // Box::Around adds a pixel on every side, which leaves room for the half pixel of soft edge
  // outside the shape.
  return SdfMask(Box::Around(x, y, x + w, y + h),
                 [=](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, r); });
}

Mask EllipseMask(Pt c, float rx, float ry) {
  return SdfMask(Box::Around(c.x - rx, c.y - ry, c.x + rx, c.y + ry), [=](float px, float py) {
    // A circle has an exact distance, so it skips the estimate below.
    if (rx == ry) return std::hypot(px - c.x, py - c.y) - rx;
    // Distance estimate from the implicit function over its gradient.
    float ux = (px - c.x) / rx, uy = (py - c.y) / ry;
    float k0 = std::hypot(ux, uy), k1 = std::hypot(ux / rx, uy / ry);
    // At the very centre the gradient is zero and the division is undefined; the distance there is
    // the shorter radius, negative for inside.
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
  });
}

Mask LineMask(Pt a, Pt b, float width) { return StrokeMask({a, b}, width); }

Mask StrokeMask(const std::vector<Pt>& points, float width) {
  if (points.empty()) return {};
  float half = width / 2;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (Pt p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  Box box = Box::Around(x0 - half, y0 - half, x1 + half, y1 + half);
  Mask mask(box);
  // Each segment paints only its own neighbourhood.
  for (size_t i = 0; i + 1 < points.size() || i == 0; ++i) {
    Pt a = points[i], b = points[std::min(i + 1, points.size() - 1)];
    Box near = Box::Around(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                           std::max(a.y, b.y) + half)
                   .Intersect(box);
    for (int y = near.y0; y < near.y1; ++y)
      for (int x = near.x0; x < near.x1; ++x) {
        float c = EdgeCoverage(SegmentDistance(x + 0.5f, y + 0.5f, a, b) - half);
        float& v = mask.Ref(x, y);
        // Neighbouring segments overlap at their joins. Taking the larger coverage keeps a join no
        // darker than the line, where adding would double its soft edge.
        v = std::max(v, c);
      }
    if (points.size() == 1) break;
  }
  return mask;
}

Mask PathMask(const Path& path, bool unionOfContours) {
  struct Edge {
    float x0, y0, x1, y1;
    int direction;
  };
  std::vector<Edge> edges;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& contour : path.Contours()) {
    // Fewer than three points enclose no area, so such a contour adds neither edges nor bounds.
    if (contour.size() < 3) continue;
    float area = 0;
    for (size_t i = 0; i < contour.size(); ++i) {
      Pt a = contour[i], b = contour[(i + 1) % contour.size()];
      area += a.x * b.y - b.x * a.y;
    }
    // The sum above is twice the signed area, and its sign tells which way the contour runs.
    // Reversing the negative ones makes all contours wind alike, so an overlap counts 2 rather
    // than cancelling to 0.
    int sign = (unionOfContours && area < 0) ? -1 : 1;
    for (size_t i = 0; i < contour.size(); ++i) {
      Pt a = contour[i], b = contour[(i + 1) % contour.size()];
      minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
      // A horizontal edge has no height to interpolate over and would divide by zero below. Its
      // ends still count towards the bounds, so this must follow the line above.
      if (a.y == b.y) continue;
      // Edges are stored top to bottom, and direction keeps the way they originally ran.
      if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, sign});
      else edges.push_back({b.x, b.y, a.x, a.y, -sign});
    }
  }
  if (edges.empty()) return {};
  // Caps the memory a huge outline can ask for; whatever lies beyond these limits is dropped.
  Box box = Box::Around(minX, minY, maxX, maxY).Intersect({-4096, -4096, 4096, 4096});
  Mask mask(box);
  int w = box.Width();
  std::vector<float> cover(static_cast<size_t>(w) + 2), delta(static_cast<size_t>(w) + 2);
  struct Crossing {
    float x;
    int direction;
  };
  std::vector<Crossing> crossings;
  const float weight = 1.0f / kSubScanlines;
  // Adds one filled stretch of a sub-scanline. The partial end pixels go into cover, and the full
  // ones between are marked in delta only where they start and stop. From 2.25 to 5.5, before
  // weighting, cover[2] gets 0.75, cover[5] gets 0.5, and delta is +1 at 3 and -1 at 5, so columns
  // 3 and 4 are full.
  auto span = [&](float a, float b) {
    a = std::clamp(a - box.x0, 0.0f, static_cast<float>(w));
    b = std::clamp(b - box.x0, 0.0f, static_cast<float>(w));
    if (b <= a) return;
    int ia = static_cast<int>(a), ib = static_cast<int>(b);
    if (ia == ib) {
      cover[ia] += (b - a) * weight;
      return;
    }
    cover[ia] += (ia + 1 - a) * weight;
    delta[ia + 1] += weight;
    delta[ib] -= weight;
    cover[ib] += (b - ib) * weight;
  };
  // Edges sorted by their top, so each row looks only at the few it crosses.
  std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.y0 < q.y0; });
  // Points into edges, which must not be changed or reordered from here on.
  std::vector<const Edge*> active;
  size_t nextEdge = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    std::fill(cover.begin(), cover.end(), 0.0f);
    std::fill(delta.begin(), delta.end(), 0.0f);
    active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }), active.end());
    while (nextEdge < edges.size() && edges[nextEdge].y0 < y + 1) {
      // An edge that ends above this row, possible when the box was clipped at the top, is passed
      // over for good.
      if (edges[nextEdge].y1 > y) active.push_back(&edges[nextEdge]);
      ++nextEdge;
    }
    for (int s = 0; s < kSubScanlines; ++s) {
      float sy = y + (s + 0.5f) * weight;
      crossings.clear();
      for (const Edge* edge : active)
        if (const Edge& e = *edge; sy >= e.y0 && sy < e.y1)
          crossings.push_back({e.x0 + (sy - e.y0) / (e.y1 - e.y0) * (e.x1 - e.x0), e.direction});
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
      int winding = 0;
      float start = 0;
      for (const Crossing& c : crossings) {
        int before = winding;
        winding += c.direction;
        // A span opens when the winding leaves zero and closes when it returns, so nested contours
        // of one direction give a single span.
        if (before == 0 && winding != 0) start = c.x;
        else if (before != 0 && winding == 0) span(start, c.x);
      }
    }
    float run = 0;
    for (int x = 0; x < w; ++x) {
      // The running sum turns the start and stop marks back into full coverage; the limit of 1
      // absorbs rounding.
      run += delta[x];
      mask.Ref(box.x0 + x, y) = std::min(1.0f, cover[x] + run);
    }
  }
  return mask;
}

Mask PlaceBitmap(const Bitmap& bitmap, float x, float y, float w, float h, bool rotate180) {
  if (bitmap.width == 0 || w <= 0 || h <= 0) return {};
  Box box = Box::Around(x, y, x + w, y + h, 0);
  Mask mask(box);
  float sx = bitmap.width / w, sy = bitmap.height / h;
  // Samples per axis follow the stronger reduction: a bitmap 400 wide drawn 100 wide takes 4 by 4
  // samples in each pixel. The count stops at 8 per axis.
  int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 8);
  auto sample = [&](float u, float v) {
    // Bitmap values sit at pixel centres, hence the half-pixel shift before blending the four
    // neighbours. Neighbours outside the bitmap read as zero, which fades its border.
    float fx = u - 0.5f, fy = v - 0.5f;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    auto at = [&](int px, int py) {
      return (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height) ? 0.0f : bitmap.At(px, py);
    };
    return (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
           (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
  };
  for (int py = box.y0; py < box.y1; ++py)
    for (int px = box.x0; px < box.x1; ++px) {
      float sum = 0;
      for (int j = 0; j < taps; ++j)
        for (int i = 0; i < taps; ++i) {
          float u = (px + (i + 0.5f) / taps - x) * sx, v = (py + (j + 0.5f) / taps - y) * sy;
          // Turns the source coordinates rather than the rectangle, so the image stays in place.
          if (rotate180) u = bitmap.width - u, v = bitmap.height - v;
          sum += sample(u, v);
        }
      mask.Ref(px, py) = sum / (taps * taps);
    }
  return mask;
}

void Canvas::Fill(const Mask& mask, Rgba colour) {
  Fill(mask, [colour](float, float) { return colour; });
}

void Canvas::Over(const Canvas& top, bool rotate180) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Both canvases are indexed with this one's width and height and without a bounds check, so
      // top must have the same size.
      const Rgba& s = rotate180 ? top.At(width_ - 1 - x, height_ - 1 - y) : top.At(x, y);
      Rgba& d = At(x, y);
      float k = 1 - s.a;
      // Colours here are already multiplied by alpha, so the top is added as it is and only the
      // bottom is scaled.
      d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    }
}

void Canvas::CopyTo(engine::Texture& texture) const {
  auto& out = texture.Pixels();
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = At(x, y);
      // Recovers straight colour: a premultiplied 0.25 at alpha 0.5 becomes 0.5 and is stored as
      // 128. Fully transparent pixels become black instead of dividing by zero.
      float inv = p.a > 0 ? 1.0f / p.a : 0;
      out[static_cast<size_t>(height_ - 1 - y) * width_ + x] = {byte(p.r * inv), byte(p.g * inv), byte(p.b * inv),
                                                                byte(p.a)};
    }
  texture.Apply();
}

engine::TexturePtr Canvas::ToTexture(const std::string& name) const {
  auto texture = std::make_shared<engine::Texture>(width_, height_, name);
  CopyTo(*texture);
  return texture;
}

uint32_t Hash32(uint32_t x) {
  // Each step can be reversed, so different inputs never give the same hash. Zero maps to zero.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float ValueNoise(float x, float y, uint32_t seed) {
  // Floor, unlike a plain cast, also rounds negative coordinates down, so the lattice cells keep
  // their size across zero.
  int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float tx = x - ix, ty = y - iy;
  // Eases the weights so the slope is zero at lattice lines and no creases show between cells:
  // 0.25 becomes about 0.156, while 0, 0.5 and 1 stay put.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto corner = [seed](int cx, int cy) {
    // Hashing the row with the seed before mixing in the column keeps (x, y) and (y, x) from
    // sharing a value by symmetry.
    return Hash32(static_cast<uint32_t>(cx) * 0x9E3779B1U ^ Hash32(static_cast<uint32_t>(cy) ^ seed)) /
           4294967295.0f;
  };
  float top = corner(ix, iy) * (1 - tx) + corner(ix + 1, iy) * tx;
  float bottom = corner(ix, iy + 1) * (1 - tx) + corner(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace art
