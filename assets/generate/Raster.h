#pragma once
// A small anti-aliased software rasteriser for the generated art.
//
// Coordinates are in pixels with y pointing down (row 0 at the top), as art is
// drawn; `Canvas::ToTexture` flips into the engine's bottom-up rows. Pixel
// (x, y) covers the square [x, x+1) x [y, y+1).
//
// Shapes become coverage masks (0..1 over a bounding box): signed-distance
// shapes (rounded rectangles, ellipses, capsule lines) get one pixel of
// analytic edge; paths are scan-converted with exact horizontal span coverage
// on 16 sub-scanlines. Masks combine (union, intersect, subtract) and are
// painted onto a canvas of premultiplied float colour with source-over.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

namespace art {

// Straight (not premultiplied) colour, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
inline Rgba Hex(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba WithAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
inline float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// Coverage of a pixel whose centre lies `distance` outside a shape's edge.
inline float EdgeCoverage(float distance) { return Clamp01(0.5f - distance); }

struct Pt {
  float x = 0, y = 0;
};

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Pt operator()(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  // This after `first`.
  Affine operator*(const Affine& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b, a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.e + c * first.f + e, b * first.e + d * first.f + f};
  }
  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine Rotate(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
  }
};

// Closed contours of lines and Bezier curves. Curves are flattened only when
// the polygons are asked for, so a unit-sized symbol scaled up stays smooth.
class Path {
 public:
  Path& MoveTo(Pt p);
  Path& LineTo(Pt p);
  Path& QuadTo(Pt control, Pt end);
  Path& CubicTo(Pt control1, Pt control2, Pt end);
  Path& Close();
  Path& Polygon(const std::vector<Pt>& points);
  Path& Ellipse(Pt centre, float rx, float ry);
  Path& Circle(Pt centre, float r) { return Ellipse(centre, r, r); }
  Path& RoundRect(float x, float y, float w, float h, float r);
  Path& Append(const Path& other);
  Path Transformed(const Affine& m) const;
  // Polygons, one per contour.
  std::vector<std::vector<Pt>> Contours() const;
 private:
  enum class Kind { Move, Line, Quad, Cubic };
  struct Command {
    Kind kind;
    Pt p[3];
  };
  std::vector<Command> commands_;
};

// Pixel rectangle.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // exclusive x1, y1
  int Width() const { return std::max(0, x1 - x0); }
  int Height() const { return std::max(0, y1 - y0); }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Intersect(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  Box Union(const Box& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  static Box Around(float x0, float y0, float x1, float y1, int pad = 1) {
    return {static_cast<int>(std::floor(x0)) - pad, static_cast<int>(std::floor(y0)) - pad,
            static_cast<int>(std::ceil(x1)) + pad, static_cast<int>(std::ceil(y1)) + pad};
  }
};

// Coverage 0..1 over a box; zero outside it.
class Mask {
 public:
  Mask() = default;
  explicit Mask(Box box) : box_(box), values_(static_cast<size_t>(box.Width()) * box.Height(), 0.0f) {}
  const Box& Bounds() const { return box_; }
  float At(int x, int y) const {
    if (x < box_.x0 || y < box_.y0 || x >= box_.x1 || y >= box_.y1) return 0;
    return values_[static_cast<size_t>(y - box_.y0) * box_.Width() + (x - box_.x0)];
  }
  float& Ref(int x, int y) { return values_[static_cast<size_t>(y - box_.y0) * box_.Width() + (x - box_.x0)]; }
  std::vector<float>& Values() { return values_; }
  const std::vector<float>& Values() const { return values_; }

  Mask& Scale(float factor);
  Mask Rotated180(int canvasWidth, int canvasHeight) const;
  static Mask Union(const Mask& a, const Mask& b);
  static Mask Intersect(const Mask& a, const Mask& b);
  static Mask Subtract(const Mask& a, const Mask& b);
  // Three box blurs: close to a Gaussian of about `radius` / 1.7.
  Mask Blurred(int radius) const;
 private:
  Box box_{};
  std::vector<float> values_;
};

// Coverage of any shape given as a signed distance in pixels (negative
// inside), evaluated at pixel centres over `box`.
template <class Sdf>
Mask SdfMask(Box box, Sdf sdf) {
  Mask mask(box);
  auto& v = mask.Values();
  size_t i = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) v[i++] = EdgeCoverage(sdf(x + 0.5f, y + 0.5f));
  return mask;
}

float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r);
Mask RoundRectMask(float x, float y, float w, float h, float r);
Mask EllipseMask(Pt centre, float rx, float ry);
inline Mask CircleMask(Pt centre, float r) { return EllipseMask(centre, r, r); }
// A line of `width` with round ends.
Mask LineMask(Pt a, Pt b, float width);
// A polyline of `width`, round joins and ends.
Mask StrokeMask(const std::vector<Pt>& points, float width);
// Non-zero winding; with `unionOfContours` every contour counts as filled,
// whatever its direction (overlapping circles of a club, say).
Mask PathMask(const Path& path, bool unionOfContours = false);

// A high-resolution coverage image (a glyph, say) drawn into the rectangle
// (x, y, w, h), area-sampled; `rotate180` turns it upside down in place.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<float> values;  // row 0 at the top
  float At(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};
Mask PlaceBitmap(const Bitmap& bitmap, float x, float y, float w, float h, bool rotate180 = false);

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  Box Bounds() const { return {0, 0, width_, height_}; }
  // Premultiplied.
  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  void Fill(const Mask& mask, Rgba colour);
  // `paint(x, y)` gives the straight colour at a pixel.
  template <class Paint>
  void Fill(const Mask& mask, Paint paint) {
    Box box = mask.Bounds().Intersect(Bounds());
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) {
        float m = mask.At(x, y);
        if (m > 0) Blend(At(x, y), paint(x + 0.5f, y + 0.5f), m);
      }
  }
  void Over(const Canvas& top, bool rotate180 = false);
  engine::TexturePtr ToTexture(const std::string& name) const;
  // Writes into an existing texture of the same size and marks it changed.
  void CopyTo(engine::Texture& texture) const;
  static void Blend(Rgba& dst, Rgba src, float coverage) {
    float a = src.a * coverage;
    dst.r = src.r * a + dst.r * (1 - a);
    dst.g = src.g * a + dst.g * (1 - a);
    dst.b = src.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
  }
 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

// Deterministic noise for texture grain: a hash of the integer lattice,
// smoothly interpolated; values in 0..1.
float ValueNoise(float x, float y, uint32_t seed);
uint32_t Hash32(uint32_t x);

}  // namespace art
