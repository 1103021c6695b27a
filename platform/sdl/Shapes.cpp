#include "platform/sdl/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {
constexpr float kPi = 3.14159265358979f;

// Where the ray from the centre at `angle` (clockwise from straight up)
// leaves the rectangle.
SDL_FPoint RayToEdge(const SDL_FRect& r, float angle) {
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  float dx = std::sin(angle), dy = -std::cos(angle);
  float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {cx + dx * t, cy + dy * t};
}
}  // namespace

void RoundedRect(const SDL_FRect& r, float radius, std::vector<SDL_FPoint>& outline) {
  outline.clear();
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  // Enough segments that a corner looks round at its size, few when small.
  int segments = std::clamp(static_cast<int>(radius / 2), 2, 16);
  struct Corner { float cx, cy, start; };
  const Corner corners[4] = {
      {r.x + r.w - radius, r.y + radius, -kPi / 2},      // top right
      {r.x + r.w - radius, r.y + r.h - radius, 0},       // bottom right
      {r.x + radius, r.y + r.h - radius, kPi / 2},       // bottom left
      {r.x + radius, r.y + radius, kPi},                 // top left
  };
  for (const Corner& c : corners)
    for (int i = 0; i <= segments; ++i) {
      float a = c.start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
      outline.push_back({c.cx + radius * std::cos(a), c.cy + radius * std::sin(a)});
    }
}

void RadialFill(const SDL_FRect& r, float amount, std::vector<SDL_FPoint>& outline) {
  outline.clear();
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  float sweep = amount * 2 * kPi;
  float top = r.x + r.w / 2;
  outline.push_back({top, r.y});
  // The outline bends only at the corners, so they and the sweep's end are
  // the only points needed.
  float cornerAngles[4] = {std::atan2(r.w / 2, r.h / 2), kPi - std::atan2(r.w / 2, r.h / 2),
                           kPi + std::atan2(r.w / 2, r.h / 2), 2 * kPi - std::atan2(r.w / 2, r.h / 2)};
  for (float a : cornerAngles)
    if (a < sweep) outline.push_back(RayToEdge(r, a));
  outline.push_back(RayToEdge(r, sweep));
  if (amount >= 1) outline.push_back({top, r.y});
}

void FillFan(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& bounds, const SDL_FPoint& centre,
             const std::vector<SDL_FPoint>& outline, bool closed, SDL_Color color, bool flipX, bool flipY) {
  if (outline.size() < 2 || bounds.w <= 0 || bounds.h <= 0) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(outline.size() + 1);
  auto vertex = [&](SDL_FPoint p) {
    // SDL refuses a whole mesh for a coordinate a rounding error past 1.
    float u = std::clamp((p.x - bounds.x) / bounds.w, 0.0f, 1.0f);
    float v = std::clamp((p.y - bounds.y) / bounds.h, 0.0f, 1.0f);
    if (flipX) u = 1 - u;
    if (flipY) v = 1 - v;
    vertices.push_back({p, color, {u, v}});
  };
  vertex(centre);
  for (const SDL_FPoint& p : outline) vertex(p);
  std::vector<int> indices;
  int n = static_cast<int>(outline.size());
  for (int i = 1; i < n; ++i) indices.insert(indices.end(), {0, i, i + 1});
  if (closed) indices.insert(indices.end(), {0, n, 1});
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace engine::shapes
