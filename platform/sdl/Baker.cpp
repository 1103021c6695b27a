#include "platform/sdl/Baker.h"

#include "platform/sdl/BakeLevels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
// The last scaled source is kept up to this size (floats), for a second
// bake of it in another tint (a card and its shadow).
constexpr size_t kKeptScaledFloats = size_t{1} << 20;
constexpr float kPi = 3.14159265358979f;

// Source samples for each destination column (or row): an average of the
// pixels under it when shrinking, a linear blend of the two nearest when
// growing. Destination d takes taps [offset[d], offset[d + 1]).
void BuildAxis(int source, int destination, bool flip, BakeAxis& axis) {
  axis.offset.clear();
  axis.index.clear();
  axis.weight.clear();
  float ratio = static_cast<float>(source) / static_cast<float>(destination);
  for (int d = 0; d < destination; ++d) {
    axis.offset.push_back(static_cast<int>(axis.index.size()));
    int at = flip ? destination - 1 - d : d;
    if (ratio >= 1) {
      int first = static_cast<int>(std::floor(static_cast<float>(at) * ratio));
      int last = std::max(first + 1, static_cast<int>(std::ceil(static_cast<float>(at + 1) * ratio)));
      last = std::min(last, source);
      first = std::min(first, last - 1);
      float weight = 1.0f / static_cast<float>(last - first);
      for (int i = first; i < last; ++i) {
        axis.index.push_back(i);
        axis.weight.push_back(weight);
      }
    } else {
      float u = (static_cast<float>(at) + 0.5f) * ratio - 0.5f;
      u = std::clamp(u, 0.0f, static_cast<float>(source - 1));
      int i = static_cast<int>(std::floor(u));
      float f = u - static_cast<float>(i);
      axis.index.push_back(i);
      axis.weight.push_back(1 - f);
      if (f > 0 && i + 1 < source) {
        axis.index.push_back(i + 1);
        axis.weight.push_back(f);
      }
    }
  }
  axis.offset.push_back(static_cast<int>(axis.index.size()));
}

}  // namespace

void PremultipliedRow(const BakeSource& s, int y, float* out) {
  const auto* base = static_cast<const Uint8*>(s.pixels);
  if (s.layout == BakeSource::Layout::PremultipliedTopDown) {
    const Uint8* p = base + static_cast<ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.width * 4; ++x) out[x] = p[x];
  } else if (s.layout == BakeSource::Layout::RgbaBottomUp) {
    const Uint8* p = base + static_cast<ptrdiff_t>(s.height - 1 - y) * s.pitch;
    for (int x = 0; x < s.width; ++x, p += 4, out += 4) {
      float k = p[3] / 255.0f;
      out[0] = p[0] * k;
      out[1] = p[1] * k;
      out[2] = p[2] * k;
      out[3] = p[3];
    }
  } else {
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.width; ++x, out += 4) {
      Uint32 v = row[x];
      float a = static_cast<float>(v >> 24), k = a / 255.0f;
      out[0] = static_cast<float>((v >> 16) & 0xFF) * k;
      out[1] = static_cast<float>((v >> 8) & 0xFF) * k;
      out[2] = static_cast<float>(v & 0xFF) * k;
      out[3] = a;
    }
  }
}

namespace {

// Rounded to the nearest of 0..255 (a plain add and cut: lround is a call).
Uint32 ToByte(float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// 1 everywhere but in the corners' squares.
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
      maxPixels_(maxPixels),
      levels_(std::make_unique<BakeLevels>()) {}

Baker::~Baker() {
  for (Entry& e : lru_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* Baker::Get(const BakeRequest& request, const BakeSource& source, std::weak_ptr<const void> guard,
                        bool* opaque) {
  if (request.width <= 0 || request.height <= 0 || request.width > kMaxSide || request.height > kMaxSide)
    return nullptr;
  const Key key = KeyOf(request);
  const std::weak_ptr<const void> none;
  bool guarded = guard.owner_before(none) || none.owner_before(guard);
  if (auto it = entries_.find(key); it != entries_.end()) {
    Entry& entry = *it->second;
    if (!entry.guarded || !entry.guard.expired()) {
      lru_.splice(lru_.begin(), lru_, it->second);
      if (opaque) *opaque = entry.opaque;
      return entry.texture;
    }
    // The source died and another took its address: bake again.
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    pixels_ -= entry.pixels;
    lru_.erase(it->second);
    entries_.erase(it);
  }
  bool solid = false;
  BakeSource from = source.pixels ? levels_->For(source, request.identity, request.version, guard, request.width,
                                                request.height)
                                  : source;
  SDL_Texture* texture = Bake(request, from, guard, solid);
  if (!texture) return nullptr;
  if (opaque) *opaque = solid;
  size_t pixels = static_cast<size_t>(request.width) * static_cast<size_t>(request.height);
  lru_.push_front({key, texture, solid, pixels, std::move(guard), guarded});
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

const float* Baker::ScaledRow(const BakeSource& source, int y, int width) {
  for (RowSlot& slot : rows_)
    if (slot.y == y) return slot.pixels.data();
  RowSlot& slot = rows_[nextSlot_];
  nextSlot_ = (nextSlot_ + 1) % rows_.size();
  slot.y = y;
  line_.resize(static_cast<size_t>(source.width) * 4);
  PremultipliedRow(source, y, line_.data());
  slot.pixels.assign(static_cast<size_t>(width) * 4, 0.0f);
  float* out = slot.pixels.data();
  for (int x = 0; x < width; ++x, out += 4)
    for (int t = columns_.offset[static_cast<size_t>(x)]; t < columns_.offset[static_cast<size_t>(x) + 1]; ++t) {
      const float* in = &line_[static_cast<size_t>(columns_.index[static_cast<size_t>(t)]) * 4];
      float k = columns_.weight[static_cast<size_t>(t)];
      out[0] += in[0] * k;
      out[1] += in[1] * k;
      out[2] += in[2] * k;
      out[3] += in[3] * k;
    }
  return slot.pixels.data();
}

SDL_Texture* Baker::Bake(const BakeRequest& request, const BakeSource& source, const std::weak_ptr<const void>& guard,
                         bool& opaque) {
  const int w = request.width, h = request.height;
  const size_t rowFloats = static_cast<size_t>(w) * 4;
  buffer_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const bool hasSource = source.pixels && source.width > 0 && source.height > 0;
  // Separable: each source row is scaled across once (kept while the next
  // destination rows need it), then the rows are blended down.
  const bool reuse = hasSource && scaledFrom_.pixels == source.pixels && scaledFrom_.width == source.width &&
                     scaledFrom_.height == source.height && scaledFrom_.identity == request.identity &&
                     scaledFrom_.version == request.version && scaledFrom_.w == w && scaledFrom_.h == h &&
                     scaledFrom_.flipX == request.flipX && scaledFrom_.flipY == request.flipY &&
                     !scaledFrom_.guard.owner_before(guard) && !guard.owner_before(scaledFrom_.guard);
  if (hasSource && !reuse) {
    BuildAxis(source.width, w, request.flipX, columns_);
    BuildAxis(source.height, h, request.flipY, verticals_);
    for (RowSlot& slot : rows_) slot.y = -1;
    scaled_.assign(rowFloats * static_cast<size_t>(h), 0.0f);
    for (int y = 0; y < h; ++y) {
      float* into = &scaled_[rowFloats * static_cast<size_t>(y)];
      for (int t = verticals_.offset[static_cast<size_t>(y)]; t < verticals_.offset[static_cast<size_t>(y) + 1]; ++t) {
        const float* row = ScaledRow(source, verticals_.index[static_cast<size_t>(t)], w);
        float k = verticals_.weight[static_cast<size_t>(t)];
        for (size_t i = 0; i < rowFloats; ++i) into[i] += row[i] * k;
      }
    }
    scaledFrom_ = {source.pixels, source.width, source.height, request.identity, request.version, w, h,
                   request.flipX, request.flipY, guard};
  }
  accumulated_.assign(rowFloats, 255.0f);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float sweep = std::clamp(request.shape.amount, 0.0f, 1.0f) * 2 * kPi;
  const float radius = std::clamp(request.shape.radius, 0.0f, std::min(fw, fh) / 2);
  const bool rounded = request.shape.kind == BakeShape::Kind::Rounded;
  const bool radial = request.shape.kind == BakeShape::Kind::Radial && sweep < 2 * kPi;
  const float tr = request.tint.r / 255.0f, tg = request.tint.g / 255.0f, tb = request.tint.b / 255.0f,
              ta = request.tint.a / 255.0f;
  opaque = true;
  for (int y = 0; y < h; ++y) {
    // Without a source, a flat white shape.
    const float* scaledRow = hasSource ? &scaled_[rowFloats * static_cast<size_t>(y)] : accumulated_.data();
    const float py = static_cast<float>(y) + 0.5f;
    const bool cornerRows = rounded && std::fabs(py - fh / 2) > fh / 2 - radius;
    Uint32* out = &buffer_[static_cast<size_t>(y) * static_cast<size_t>(w)];
    for (int x = 0; x < w; ++x) {
      const float* p = &scaledRow[static_cast<size_t>(x) * 4];
      float coverage = ta;
      float px = static_cast<float>(x) + 0.5f;
      if (cornerRows && std::fabs(px - fw / 2) > fw / 2 - radius)
        coverage *= RoundedCoverage(px, py, fw, fh, radius);
      else if (radial && !InSweep(px, py, fw, fh, sweep))
        coverage = 0;
      float alpha = p[3] * coverage;
      Uint32 a = ToByte(alpha);
      if (a < 255) opaque = false;
      if (a == 0) continue;
      // Back to straight alpha; the tint's own alpha and the coverage cancel.
      float unmultiply = 255.0f / p[3];
      auto channel = [&](float premultiplied, float tint) {
        return ToByte(premultiplied * unmultiply * tint);
      };
      Uint32 r = channel(p[0], tr), g = channel(p[1], tg), b = channel(p[2], tb);
      out[x] = format_ == SDL_PIXELFORMAT_ARGB8888 ? (a << 24) | (r << 16) | (g << 8) | b
                                                   : r | (g << 8) | (b << 16) | (a << 24);
    }
  }
  if (scaled_.size() > kKeptScaledFloats) {
    scaled_.clear();
    scaled_.shrink_to_fit();
    scaledFrom_ = {};
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, buffer_.data(), w * 4);
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++bakes_;
  return texture;
}

}  // namespace engine
