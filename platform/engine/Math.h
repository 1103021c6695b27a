/*
 * Plain value types whose arithmetic works on each component apart and checks no range. Colours
 * are computed as floats, where sums may leave 0..1, and are clamped only on conversion to bytes.
 */
#pragma once
// Small value types shared by the whole engine: 2D vectors and colours.
#include <cstdint>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Component by component, not a dot product: {2, 3} * {4, 5} is {8, 15}.
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  // A zero in the divisor gives infinity or NaN in that component, so callers check first where it
  // can occur.
  constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

// 8-bit colour, as stored in textures.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color32&) const = default;
};

// Float colour with channels 0..1, as widgets carry it.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // The float divisor avoids integer division, which would turn 128 / 255 into 0.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Alpha is added too: White() + White() has four channels of 2, which ToBytes brings down to
  // 255.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  constexpr bool operator==(const Color&) const = default;
  // Rounds each channel to the nearest of 256 levels, clamping to 0..1 first.
  Color32 ToBytes() const {
    // 0.5 becomes 127.5 and rounds to 128; 1.2 is clamped to 1 and gives 255.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f)); };
    return {q(r), q(g), q(b), q(a)};
  }
  // ToBytes gives the same bytes back, since its rounding absorbs the small float error of the
  // division.
  static Color FromColor32(Color32 c) { return FromBytes(c.r, c.g, c.b, c.a); }
};

}  // namespace engine
