#include "platform/sdl/Baker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
constexpr float kPi = 3.14159265358979f;

struct Tap {
  int index;
  float weight;
};

// Source samples for each destination column (or row): an average of the
// pixels under it when shrinking, a linear blend of the two nearest when
// growing.
std::vector<std::vector<Tap>> Taps(int source, int destination, bool flip) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(destination));
  float ratio = static_cast<float>(source) / static_cast<float>(destination);
  for (int d = 0; d < destination; ++d) {
    int at = flip ? destination - 1 - d : d;
    auto& list = taps[static_cast<size_t>(d)];
    if (ratio >= 1) {
      int first = static_cast<int>(std::floor(static_cast<float>(at) * ratio));
      int last = std::max(first + 1, static_cast<int>(std::ceil(static_cast<float>(at + 1) * ratio)));
      last = std::min(last, source);
      first = std::min(first, last - 1);
      float weight = 1.0f / static_cast<float>(last - first);
      for (int i = first; i < last; ++i) list.push_back({i, weight});
    } else {
      float u = (static_cast<float>(at) + 0.5f) * ratio - 0.5f;
      u = std::clamp(u, 0.0f, static_cast<float>(source - 1));
      int i = static_cast<int>(std::floor(u));
      float f = u - static_cast<float>(i);
      list.push_back({i, 1 - f});
      if (f > 0 && i + 1 < source) list.push_back({i + 1, f});
    }
  }
  return taps;
}

// Premultiplied colour, channels 0..255.
struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied Fetch(const BakeSource& s, int x, int y) {
  const auto* base = static_cast<const Uint8*>(s.pixels);
  float r, g, b, a;
  if (s.layout == BakeSource::Layout::RgbaBottomUp) {
    const Uint8* p = base + static_cast<ptrdiff_t>(s.height - 1 - y) * s.pitch + x * 4;
    r = p[0]; g = p[1]; b = p[2]; a = p[3];
  } else {
    Uint32 v = reinterpret_cast<const Uint32*>(base + static_cast<ptrdiff_t>(y) * s.pitch)[x];
    a = static_cast<float>(v >> 24);
    r = static_cast<float>((v >> 16) & 0xFF);
    g = static_cast<float>((v >> 8) & 0xFF);
    b = static_cast<float>(v & 0xFF);
  }
  float k = a / 255.0f;
  return {r * k, g * k, b * k, a};
}

float RoundedCoverage(float px, float py, float w, float h, float radius) {
  float qx = std::fabs(px - w / 2) - (w / 2 - radius);
  float qy = std::fabs(py - h / 2) - (h / 2 - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

bool InSweep(float px, float py, float w, float h, float sweep) {
  float angle = std::atan2(px - w / 2, h / 2 - py);  // clockwise from straight up
  if (angle < 0) angle += 2 * kPi;
  return angle <= sweep;
}

}  // namespace

Baker::Key Baker::KeyOf(const BakeRequest& r) {
  Key k{};
  k.identity = r.identity;
  k.version = r.version;
  k.width = r.width;
  k.height = r.height;
  k.tint = static_cast<uint32_t>(r.tint.r) | static_cast<uint32_t>(r.tint.g) << 8 |
           static_cast<uint32_t>(r.tint.b) << 16 | static_cast<uint32_t>(r.tint.a) << 24;
  k.kind = static_cast<int>(r.shape.kind);
  k.radius = static_cast<int>(std::lround(r.shape.radius * 4));
  k.amount = static_cast<int>(std::lround(r.shape.amount * 4096));
  k.flipX = r.flipX;
  k.flipY = r.flipY;
  return k;
}

bool Baker::Key::operator==(const Key& o) const {
  return identity == o.identity && version == o.version && width == o.width && height == o.height &&
         tint == o.tint && kind == o.kind && radius == o.radius && amount == o.amount && flipX == o.flipX &&
         flipY == o.flipY;
}

size_t Baker::KeyHash::operator()(const Key& k) const {
  uint64_t h = reinterpret_cast<uintptr_t>(k.identity) * 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  mix(k.version);
  mix(static_cast<uint64_t>(static_cast<uint32_t>(k.width)) << 32 | static_cast<uint32_t>(k.height));
  mix(k.tint);
  mix(static_cast<uint64_t>(static_cast<uint32_t>(k.radius)) << 32 | static_cast<uint32_t>(k.amount));
  mix(static_cast<uint64_t>(k.kind) << 2 | static_cast<uint64_t>(k.flipX) << 1 | static_cast<uint64_t>(k.flipY));
  return static_cast<size_t>(h ^ (h >> 29));
}

Baker::Baker(SDL_Renderer* renderer, Uint32 format, size_t maxPixels)
    : renderer_(renderer),
      // A window surface without alpha has the same layout as ARGB8888.
      format_(format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_ARGB8888
                                                                                     : SDL_PIXELFORMAT_RGBA32),
      maxPixels_(maxPixels) {}

Baker::~Baker() {
  for (Entry& e : lru_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* Baker::Get(const BakeRequest& request, const BakeSource& source, std::weak_ptr<const void> guard) {
  if (request.width <= 0 || request.height <= 0 || request.width > kMaxSide || request.height > kMaxSide)
    return nullptr;
  const Key key = KeyOf(request);
  const std::weak_ptr<const void> none;
  bool guarded = guard.owner_before(none) || none.owner_before(guard);
  if (auto it = entries_.find(key); it != entries_.end()) {
    Entry& entry = *it->second;
    if (!entry.guarded || !entry.guard.expired()) {
      lru_.splice(lru_.begin(), lru_, it->second);
      return entry.texture;
    }
    // The source died and another took its address: bake again.
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    pixels_ -= entry.pixels;
    lru_.erase(it->second);
    entries_.erase(it);
  }
  SDL_Texture* texture = Bake(request, source);
  if (!texture) return nullptr;
  size_t pixels = static_cast<size_t>(request.width) * static_cast<size_t>(request.height);
  lru_.push_front({key, texture, pixels, std::move(guard), guarded});
  entries_[key] = lru_.begin();
  pixels_ += pixels;
  while (pixels_ > maxPixels_ && lru_.size() > 1) {
    Entry& old = lru_.back();
    if (old.texture) SDL_DestroyTexture(old.texture);
    pixels_ -= old.pixels;
    entries_.erase(old.key);
    lru_.pop_back();
  }
  return texture;
}

SDL_Texture* Baker::Bake(const BakeRequest& request, const BakeSource& source) {
  int w = request.width, h = request.height;
  buffer_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  bool hasSource = source.pixels && source.width > 0 && source.height > 0;
  std::vector<std::vector<Tap>> columns, rows;
  if (hasSource) {
    columns = Taps(source.width, w, request.flipX);
    rows = Taps(source.height, h, request.flipY);
  }
  const float tr = request.tint.r / 255.0f, tg = request.tint.g / 255.0f, tb = request.tint.b / 255.0f,
              ta = request.tint.a / 255.0f;
  const float sweep = std::clamp(request.shape.amount, 0.0f, 1.0f) * 2 * kPi;
  const float radius = std::clamp(request.shape.radius, 0.0f, static_cast<float>(std::min(w, h)) / 2);
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Premultiplied p{255, 255, 255, 255};
      if (hasSource) {
        p = {};
        for (const Tap& ry : rows[static_cast<size_t>(y)])
          for (const Tap& cx : columns[static_cast<size_t>(x)]) {
            Premultiplied s = Fetch(source, cx.index, ry.index);
            float k = ry.weight * cx.weight;
            p.r += s.r * k;
            p.g += s.g * k;
            p.b += s.b * k;
            p.a += s.a * k;
          }
      }
      float coverage = ta;
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      if (request.shape.kind == BakeShape::Kind::Rounded)
        coverage *= RoundedCoverage(px, py, static_cast<float>(w), static_cast<float>(h), radius);
      else if (request.shape.kind == BakeShape::Kind::Radial && sweep < 2 * kPi &&
               !InSweep(px, py, static_cast<float>(w), static_cast<float>(h), sweep))
        coverage = 0;
      float alpha = p.a * coverage;
      Uint32 a = static_cast<Uint32>(std::lround(std::clamp(alpha, 0.0f, 255.0f)));
      if (a < 255) opaque = false;
      if (a == 0) continue;
      // Back to straight alpha; the tint's own alpha and the coverage cancel.
      float unmultiply = 1.0f / p.a;
      auto channel = [&](float premultiplied, float tint) {
        return static_cast<Uint32>(std::lround(std::clamp(premultiplied * unmultiply * 255.0f * tint, 0.0f, 255.0f)));
      };
      Uint32 r = channel(p.r, tr), g = channel(p.g, tg), b = channel(p.b, tb);
      buffer_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          format_ == SDL_PIXELFORMAT_ARGB8888 ? (a << 24) | (r << 16) | (g << 8) | b : r | (g << 8) | (b << 16) | (a << 24);
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, buffer_.data(), w * 4);
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++bakes_;
  return texture;
}

}  // namespace engine
