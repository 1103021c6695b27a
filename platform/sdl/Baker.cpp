#include "platform/sdl/Baker.h"

#include "platform/sdl/BakeLevels.h"
#include "platform/sdl/BakeStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
// The last scaled source is kept up to this size (floats), for a second
// bake of it in another tint (a card and its shadow). Not a panel's box:
// its 5 MB of fresh pages cost more than scaling it twice. Released once
// the window is idle.
constexpr size_t kKeptScaledFloats = size_t{1} << 20;
constexpr float kPi = 3.14159265358979f;
// From this size on a picture at its own size is baked through tables:
// making them costs about as much as working out this many pixels.
constexpr size_t kTablesFromPixels = size_t{1} << 16;
constexpr size_t kKeptTints = 2;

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

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

namespace {
typedef float Floats __attribute__((vector_size(16)));

// a / 255 for each alpha, as each pixel worked it out: a table instead of a
// division a pixel.
const std::array<float, 256>& Fractions() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int a = 0; a < 256; ++a) t[static_cast<size_t>(a)] = static_cast<float>(a) / 255.0f;
    return t;
  }();
  return table;
}
}  // namespace

BakeSource BakeSource::Read() const {
  if (!unread) return *this;
  BakeSource done = *this;
  done.pixels = read(*this);
  done.unread = nullptr;
  done.read = nullptr;
  return done;
}

BakeSource BakeSource::Unread(const Texture& texture) {
  BakeSource source;
  source.width = texture.Width();
  source.height = texture.Height();
  source.pitch = texture.Width() * 4;
  source.layout = Layout::RgbaBottomUp;
  source.unread = &texture;
  source.read = [](const BakeSource& self) -> const void* {
    return static_cast<const Texture*>(self.unread)->Pixels().data();
  };
  source.storedSum = texture.StoredSum();
  return source;
}

void PremultipliedRow(const BakeSource& s, int y, float* out) {
  const auto* base = static_cast<const Uint8*>(s.pixels);
  const std::array<float, 256>& fraction = Fractions();
  if (s.layout == BakeSource::Layout::PremultipliedTopDown) {
    const Uint8* p = base + static_cast<ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.width * 4; ++x) out[x] = p[x];
  } else if (s.layout == BakeSource::Layout::RgbaBottomUp) {
    const Uint8* p = base + static_cast<ptrdiff_t>(s.height - 1 - y) * s.pitch;
    for (int x = 0; x < s.width; ++x, p += 4, out += 4) {
      // Colour by alpha / 255, alpha by 1 (itself).
      const float k = fraction[p[3]];
      const Floats v = Floats{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
                              static_cast<float>(p[3])} * Floats{k, k, k, 1.0f};
      std::memcpy(out, &v, sizeof v);
    }
  } else {
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.width; ++x, out += 4) {
      Uint32 v = row[x];
      float a = static_cast<float>(v >> 24), k = fraction[v >> 24];
      out[0] = static_cast<float>((v >> 16) & 0xFF) * k;
      out[1] = static_cast<float>((v >> 8) & 0xFF) * k;
      out[2] = static_cast<float>(v & 0xFF) * k;
      out[3] = a;
    }
  }
}

void AlphaRow(const BakeSource& s, int y, float* out) {
  const auto* base = static_cast<const Uint8*>(s.pixels);
  if (s.layout == BakeSource::Layout::Argb32TopDown) {
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.width; ++x) out[x] = static_cast<float>(row[x] >> 24);
    return;
  }
  const int row = s.layout == BakeSource::Layout::RgbaBottomUp ? s.height - 1 - y : y;
  const Uint8* p = base + static_cast<ptrdiff_t>(row) * s.pitch + 3;
  for (int x = 0; x < s.width; ++x, p += 4) out[x] = *p;
}

namespace {

// 1 everywhere but in the corners' squares.
float RoundedCoverage(float px, float py, float w, float h, float radius) {
  float qx = std::fabs(px - w / 2) - (w / 2 - radius);
  float qy = std::fabs(py - h / 2) - (h / 2 - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  float distance = outside + std::min(std::max(qx, qy), 0.0f) - radius;
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// A rounded shape's coverage in its corners, worked out once for each pixel
// of one quarter: it depends on |px - w/2| and |py - h/2| alone, which are
// the same (exactly: halves of small integers) for a pixel and its mirror
// images across the middle. A circle is all corners.
class CornerCoverage {
 public:
  CornerCoverage(int w, int h, float radius)
      : w_(w), h_(h), fw_(static_cast<float>(w)), fh_(static_cast<float>(h)), radius_(radius),
        side_(std::min((std::max(w, h) + 1) / 2, static_cast<int>(std::ceil(radius)) + 1)),
        cells_(static_cast<size_t>(side_) * static_cast<size_t>(side_), -1.0f) {}
  // For a pixel in a corner's square (within the radius of two edges).
  float At(int x, int y) {
    const int qx = std::min(x, w_ - 1 - x), qy = std::min(y, h_ - 1 - y);
    float& cell = cells_[static_cast<size_t>(qy) * static_cast<size_t>(side_) + static_cast<size_t>(qx)];
    if (cell < 0)
      cell = RoundedCoverage(static_cast<float>(qx) + 0.5f, static_cast<float>(qy) + 0.5f, fw_, fh_, radius_);
    return cell;
  }

 private:
  int w_, h_;
  float fw_, fh_, radius_;
  int side_;
  std::vector<float> cells_;  // -1: not worked out yet
};

// Premultiplied colour and coverage to the target's straight-alpha pixels,
// a pixel's four channels at a time and with no branch per pixel. Each lane
// is worked out in the same order as one channel at a time.
class PixelPacker {
 public:
  PixelPacker(Color32 tint, bool argb)
      : tint_{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1.0f}, rShift_(argb ? 16 : 0),
        bShift_(argb ? 0 : 16) {}
  // Packs a row; returns the AND of its alphas (255: opaque all along).
  Uint32 Row(const float* __restrict colour, const float* __restrict coverage, int width,
             Uint32* __restrict out) const {
    Uint32 alphas = 255;
    const Floats zero{0, 0, 0, 0}, top{255, 255, 255, 255}, half{0.5f, 0.5f, 0.5f, 0.5f};
    for (int x = 0; x < width; ++x) {
      Floats p;
      std::memcpy(&p, colour + static_cast<ptrdiff_t>(x) * 4, sizeof p);
      // Back to straight alpha; the tint's own alpha and the coverage cancel.
      float unmultiply = p[3] > 0 ? 255.0f / p[3] : 0.0f;
      Floats by{unmultiply, unmultiply, unmultiply, coverage[x]};
      Floats v = p * by * tint_;
      v = v < zero ? zero : v;
      v = top < v ? top : v;
      Ints byte = __builtin_convertvector(v + half, Ints);  // rounded to the nearest of 0..255
      Uint32 a = static_cast<Uint32>(byte[3]);
      alphas &= a;
      Uint32 pixel = (a << 24) | (static_cast<Uint32>(byte[0]) << rShift_) | (static_cast<Uint32>(byte[1]) << 8) |
                     (static_cast<Uint32>(byte[2]) << bShift_);
      out[x] = a == 0 ? 0 : pixel;
    }
    return alphas;
  }

  // The same for a black tint from alpha alone: the alpha lane above (its
  // tint lane is 1), the colour lanes nothing.
  static Uint32 BlackRow(const float* __restrict alpha, const float* __restrict coverage, int width,
                         Uint32* __restrict out) {
    Uint32 alphas = 255;
    for (int x = 0; x < width; ++x) {
      float v = std::clamp(alpha[x] * coverage[x], 0.0f, 255.0f);
      Uint32 a = static_cast<Uint32>(static_cast<int>(v + 0.5f));
      alphas &= a;
      out[x] = a << 24;
    }
    return alphas;
  }

 private:
  typedef int Ints __attribute__((vector_size(16)));
  Floats tint_;
  int rShift_, bShift_;
};

// An opaque picture's rows copied at its own size, cut to nothing and
// opaquely tinted: each channel comes out as ToByte(v * 1 * tint), so three
// tables of 256 give the same bytes as working it out.
class OpaqueRowCopier {
 public:
  OpaqueRowCopier(Color32 tint, bool argb) : argb_(argb) {
    const float by[3] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f};
    for (int c = 0; c < 3; ++c)
      for (int v = 0; v < 256; ++v) {
        float scaled = static_cast<float>(v) * 1.0f * by[c];
        table_[c][v] = static_cast<Uint8>(static_cast<int>(std::clamp(scaled, 0.0f, 255.0f) + 0.5f));
      }
  }
  // Row `y` (from the top) of an RGBA picture, bottom row first, as target
  // pixels, when it is opaque all along; false otherwise.
  bool Row(const BakeSource& s, int y, Uint32* out) const {
    const Uint8* p = static_cast<const Uint8*>(s.pixels) + static_cast<ptrdiff_t>(s.height - 1 - y) * s.pitch;
    Uint8 alphas = 255;
    for (int x = 0; x < s.width; ++x) alphas &= p[x * 4 + 3];
    if (alphas != 255) return false;
    const int rShift = argb_ ? 16 : 0, bShift = argb_ ? 0 : 16;
    for (int x = 0; x < s.width; ++x, p += 4)
      out[x] = 0xFF000000u | static_cast<Uint32>(table_[0][p[0]]) << rShift |
               static_cast<Uint32>(table_[1][p[1]]) << 8 | static_cast<Uint32>(table_[2][p[2]]) << bShift;
    return true;
  }

 private:
  bool argb_;
  Uint8 table_[3][256];
};

}  // namespace

// A picture at its own size, uncut and opaquely tinted: each pixel comes out
// as a function of its own alpha and channel values alone. The tables hold
// that function, worked out by the same steps (premultiplied, packed) for
// every alpha and value, so they give the same bytes; on a big picture (the
// rules' text) they cost a fraction of working each pixel out.
OwnSizeTint::OwnSizeTint(Color32 tint, bool argb) : tint_(tint), argb_(argb) {
  const PixelPacker pack(tint, argb);
  const int rShift = argb ? 16 : 0, bShift = argb ? 0 : 16;
  std::vector<Uint8> row(256 * 4);
  std::vector<float> colour(256 * 4);
  const std::vector<float> coverage(256, tint.a / 255.0f);
  std::vector<Uint32> out(256);
  for (int a = 0; a < 256; ++a) {
    for (int v = 0; v < 256; ++v) {
      Uint8* q = &row[static_cast<size_t>(v) * 4];
      q[0] = q[1] = q[2] = static_cast<Uint8>(v);
      q[3] = static_cast<Uint8>(a);
    }
    PremultipliedRow({row.data(), 256, 1, 256 * 4, BakeSource::Layout::RgbaBottomUp}, 0, colour.data());
    pack.Row(colour.data(), coverage.data(), 256, out.data());
    for (int v = 0; v < 256; ++v) {
      const size_t at = static_cast<size_t>(a) * 256 + static_cast<size_t>(v);
      red_[at] = static_cast<Uint8>(out[static_cast<size_t>(v)] >> rShift);
      green_[at] = static_cast<Uint8>(out[static_cast<size_t>(v)] >> 8);
      blue_[at] = static_cast<Uint8>(out[static_cast<size_t>(v)] >> bShift);
    }
  }
}

Uint32 OwnSizeTint::Row(const BakeSource& s, int y, Uint32* out) const {
  const int rShift = argb_ ? 16 : 0, bShift = argb_ ? 0 : 16;
  const auto* base = static_cast<const Uint8*>(s.pixels);
  Uint32 alphas = 255;
  auto put = [&](int x, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    alphas &= a;
    const size_t row = static_cast<size_t>(a) * 256;
    out[x] = a == 0 ? 0
                    : a << 24 | static_cast<Uint32>(red_[row + r]) << rShift |
                          static_cast<Uint32>(green_[row + g]) << 8 | static_cast<Uint32>(blue_[row + b]) << bShift;
  };
  if (s.layout == BakeSource::Layout::RgbaBottomUp) {
    const Uint8* p = base + static_cast<ptrdiff_t>(s.height - 1 - y) * s.pitch;
    for (int x = 0; x < s.width; ++x, p += 4) put(x, p[0], p[1], p[2], p[3]);
  } else {
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<ptrdiff_t>(y) * s.pitch);
    for (int x = 0; x < s.width; ++x) {
      Uint32 v = row[x];
      put(x, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, v >> 24);
    }
  }
  return alphas;
}

namespace {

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
      inPlace_(IsSoftware(renderer)),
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
  const uint64_t stored = store_ ? BakeStore::KeyOf(request, source, format_) : 0;
  SDL_Texture* texture =
      store_ ? store_->Restore(renderer_, format_, inPlace_, stored, request.width, request.height, solid) : nullptr;
  if (!texture) {
    const BakeSource read = source.Read();
    // Pixels that could not be had draw nothing, not the tint alone.
    if (source.unread && !read.pixels) return nullptr;
    BakeSource from = read.pixels ? levels_->For(read, request.identity, request.version, guard, request.width,
                                                 request.height)
                                  : read;
    texture = Bake(request, from, guard, solid);
    if (!texture) return nullptr;
    if (store_) store_->Keep(stored, texture, request.width, request.height, solid);
  }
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

size_t Baker::ReleaseScratch() {
  size_t bytes = buffer_.capacity() * sizeof(Uint32) +
                 (scaled_.capacity() + line_.capacity() + blended_.capacity() + accumulated_.capacity() +
                  coverage_.capacity()) * sizeof(float);
  for (const RowSlot& slot : rows_) bytes += slot.pixels.capacity() * sizeof(float);
  // Swapped with empty ones: clear() would keep the capacity.
  std::vector<Uint32>().swap(buffer_);
  std::vector<float>().swap(scaled_);
  std::vector<float>().swap(line_);
  std::vector<float>().swap(blended_);
  std::vector<float>().swap(accumulated_);
  std::vector<float>().swap(coverage_);
  for (RowSlot& slot : rows_) {
    slot.y = -1;
    std::vector<float>().swap(slot.pixels);
  }
  scaledFrom_ = {};
  bytes += tints_.size() * sizeof(OwnSizeTint);
  tints_.clear();
  return bytes + levels_->ReleaseScratch();
}

const float* Baker::ScaledRow(const BakeSource& source, int y, int width, int lanes) {
  for (RowSlot& slot : rows_)
    if (slot.y == y && slot.lanes == lanes) return slot.pixels.data();
  RowSlot& slot = rows_[nextSlot_];
  nextSlot_ = (nextSlot_ + 1) % rows_.size();
  slot.y = y;
  slot.lanes = lanes;
  line_.resize(static_cast<size_t>(source.width) * 4);
  if (lanes == 1) AlphaRow(source, y, line_.data());
  else PremultipliedRow(source, y, line_.data());
  const size_t n = static_cast<size_t>(lanes);
  slot.pixels.assign(static_cast<size_t>(width) * n, 0.0f);
  float* out = slot.pixels.data();
  for (int x = 0; x < width; ++x, out += n) {
    const int first = columns_.offset[static_cast<size_t>(x)], end = columns_.offset[static_cast<size_t>(x) + 1];
    if (end == first + 1 && columns_.weight[static_cast<size_t>(first)] == 1.0f) {
      // One whole source pixel (the same size): 0 + v * 1 is v.
      std::copy_n(&line_[static_cast<size_t>(columns_.index[static_cast<size_t>(first)]) * n], n, out);
      continue;
    }
    if (lanes == 1) {
      for (int t = first; t < end; ++t)
        out[0] += line_[static_cast<size_t>(columns_.index[static_cast<size_t>(t)])] * columns_.weight[static_cast<size_t>(t)];
      continue;
    }
    // The four channels side by side: each lane the sum, in tap order, a
    // channel at a time would make.
    Floats sum{0, 0, 0, 0};
    for (int t = first; t < end; ++t) {
      Floats in;
      std::memcpy(&in, &line_[static_cast<size_t>(columns_.index[static_cast<size_t>(t)]) * 4], sizeof in);
      const float k = columns_.weight[static_cast<size_t>(t)];
      sum += in * Floats{k, k, k, k};
    }
    std::memcpy(out, &sum, sizeof sum);
  }
  return slot.pixels.data();
}

void Baker::BlendDown(const BakeSource& source, int y, int width, int lanes, float* into) {
  const size_t rowFloats = static_cast<size_t>(width) * static_cast<size_t>(lanes);
  const int first = verticals_.offset[static_cast<size_t>(y)], end = verticals_.offset[static_cast<size_t>(y) + 1];
  if (end == first + 1 && verticals_.weight[static_cast<size_t>(first)] == 1.0f) {
    // One whole source row: 0 + v * 1 is v.
    const float* row = ScaledRow(source, verticals_.index[static_cast<size_t>(first)], width, lanes);
    std::copy_n(row, rowFloats, into);
    return;
  }
  std::fill_n(into, rowFloats, 0.0f);
  for (int t = verticals_.offset[static_cast<size_t>(y)]; t < verticals_.offset[static_cast<size_t>(y) + 1]; ++t) {
    const float* __restrict row = ScaledRow(source, verticals_.index[static_cast<size_t>(t)], width, lanes);
    float k = verticals_.weight[static_cast<size_t>(t)];
    float* __restrict to = into;
    for (size_t i = 0; i < rowFloats; ++i) to[i] += row[i] * k;
  }
}

SDL_Texture* Baker::Bake(const BakeRequest& request, const BakeSource& source, const std::weak_ptr<const void>& guard,
                         bool& opaque) {
  const int w = request.width, h = request.height;
  // The software renderer's textures are plain memory: baked straight into
  // it there, with no copy through a buffer of our own. Every pixel is
  // written below.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, format_,
                                           inPlace_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  Uint32* pixels = nullptr;
  size_t stride = static_cast<size_t>(w);
  void* locked = nullptr;
  int pitch = 0;
  if (inPlace_ && SDL_LockTexture(texture, nullptr, &locked, &pitch) == 0 && pitch % 4 == 0) {
    pixels = static_cast<Uint32*>(locked);
    stride = static_cast<size_t>(pitch) / 4;
  } else {
    if (locked) SDL_UnlockTexture(texture);
    locked = nullptr;
    buffer_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    pixels = buffer_.data();
  }
  const bool hasSource = source.pixels && source.width > 0 && source.height > 0;
  // Separable: each source row is scaled across once (kept while the next
  // destination rows need it), then the rows are blended down. A small
  // result is kept whole for a second bake in another tint; a big one is
  // made a row at a time, just before it is needed.
  const bool reuse = hasSource && scaledFrom_.pixels == source.pixels && scaledFrom_.width == source.width &&
                     scaledFrom_.height == source.height && scaledFrom_.identity == request.identity &&
                     scaledFrom_.version == request.version && scaledFrom_.w == w && scaledFrom_.h == h &&
                     scaledFrom_.flipX == request.flipX && scaledFrom_.flipY == request.flipY &&
                     !scaledFrom_.guard.owner_before(guard) && !guard.owner_before(scaledFrom_.guard);
  // A picture's opaque rows at its own size, uncut and opaquely tinted,
  // are tinted straight from its bytes (premultiplied by 1, divided by 1).
  const bool direct = hasSource && source.layout == BakeSource::Layout::RgbaBottomUp && source.width == w &&
                      source.height == h && !request.flipX && !request.flipY &&
                      request.shape.kind == BakeShape::Kind::Rect && request.tint.a == 255;
  std::optional<OpaqueRowCopier> copier;
  if (direct) copier.emplace(request.tint, format_ == SDL_PIXELFORMAT_ARGB8888);
  // A big one at its own size (either layout) through the tables instead.
  const bool ownSize = hasSource && source.layout != BakeSource::Layout::PremultipliedTopDown && source.width == w &&
                       source.height == h && !request.flipX && !request.flipY &&
                       request.shape.kind == BakeShape::Kind::Rect && request.tint.a == 255;
  if (ownSize && static_cast<size_t>(w) * static_cast<size_t>(h) >= kTablesFromPixels) {
    const OwnSizeTint& tables = TablesFor(request.tint);
    Uint32 alphas = 255;
    for (int y = 0; y < h; ++y) alphas &= tables.Row(source, y, &pixels[static_cast<size_t>(y) * stride]);
    return Finish(texture, locked != nullptr, pixels, w, alphas, opaque);
  }
  // A black picture (a shadow) not already scaled is scaled in its alpha
  // alone, a quarter of the work, and leaves what is kept alone.
  const bool alphaOnly = hasSource && !reuse && !direct && request.tint.r == 0 && request.tint.g == 0 &&
                         request.tint.b == 0;
  const int lanes = alphaOnly ? 1 : 4;
  const size_t rowFloats = static_cast<size_t>(w) * static_cast<size_t>(lanes);
  const bool keep = rowFloats * static_cast<size_t>(h) <= kKeptScaledFloats && !direct && !alphaOnly;
  if (hasSource && !reuse) {
    BuildAxis(source.width, w, request.flipX, columns_);
    BuildAxis(source.height, h, request.flipY, verticals_);
    for (RowSlot& slot : rows_) slot.y = -1;
    if (keep) {
      scaled_.resize(rowFloats * static_cast<size_t>(h));
      for (int y = 0; y < h; ++y) BlendDown(source, y, w, lanes, &scaled_[rowFloats * static_cast<size_t>(y)]);
      scaledFrom_ = {source.pixels, source.width, source.height, request.identity, request.version, w, h,
                     request.flipX, request.flipY, guard};
    } else if (!alphaOnly) {
      scaled_.clear();
      scaled_.shrink_to_fit();
      scaledFrom_ = {};
    }
  }
  const bool streamed = hasSource && !reuse && !keep;
  accumulated_.assign(rowFloats, 255.0f);
  coverage_.resize(static_cast<size_t>(w));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const float sweep = std::clamp(request.shape.amount, 0.0f, 1.0f) * 2 * kPi;
  const float radius = std::clamp(request.shape.radius, 0.0f, std::min(fw, fh) / 2);
  const bool rounded = request.shape.kind == BakeShape::Kind::Rounded;
  const bool radial = request.shape.kind == BakeShape::Kind::Radial && sweep < 2 * kPi;
  std::optional<CornerCoverage> corners;
  if (rounded) corners.emplace(w, h, radius);
  const float ta = request.tint.a / 255.0f;
  const PixelPacker pack(request.tint, format_ == SDL_PIXELFORMAT_ARGB8888);
  // Without a source every row between the corners is the same: it is
  // made once and copied.
  int flatRow = -1;
  Uint32 alphas = 255;
  for (int y = 0; y < h; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const bool cornerRows = rounded && std::fabs(py - fh / 2) > fh / 2 - radius;
    Uint32* out = &pixels[static_cast<size_t>(y) * stride];
    if (!hasSource && !cornerRows && !radial && flatRow >= 0) {
      std::copy_n(&pixels[static_cast<size_t>(flatRow) * stride], w, out);
      continue;
    }
    // Without a source, a flat white shape.
    const float* scaledRow = accumulated_.data();
    if (copier && copier->Row(source, y, out)) continue;
    if (streamed) {
      blended_.resize(rowFloats);
      BlendDown(source, y, w, lanes, blended_.data());
      scaledRow = blended_.data();
    } else if (hasSource) {
      scaledRow = &scaled_[rowFloats * static_cast<size_t>(y)];
    }
    std::fill(coverage_.begin(), coverage_.end(), ta);
    if (cornerRows || radial)
      for (int x = 0; x < w; ++x) {
        float px = static_cast<float>(x) + 0.5f;
        if (cornerRows && std::fabs(px - fw / 2) > fw / 2 - radius)
          coverage_[static_cast<size_t>(x)] *= corners->At(x, y);
        else if (radial && !InSweep(px, py, fw, fh, sweep))
          coverage_[static_cast<size_t>(x)] = 0;
      }
    alphas &= alphaOnly ? PixelPacker::BlackRow(scaledRow, coverage_.data(), w, out)
                        : pack.Row(scaledRow, coverage_.data(), w, out);
    if (!hasSource && !cornerRows && !radial) flatRow = y;
  }
  return Finish(texture, locked != nullptr, pixels, w, alphas, opaque);
}

SDL_Texture* Baker::Finish(SDL_Texture* texture, bool locked, const Uint32* pixels, int width, Uint32 alphas,
                           bool& opaque) {
  opaque = alphas == 255;
  if (locked) SDL_UnlockTexture(texture);
  else SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++bakes_;
  return texture;
}

const OwnSizeTint& Baker::TablesFor(Color32 tint) {
  for (size_t i = 0; i < tints_.size(); ++i)
    if (tints_[i]->Tint() == tint) {
      auto at = tints_.begin() + static_cast<ptrdiff_t>(i);
      std::rotate(tints_.begin(), at, at + 1);
      return *tints_.front();
    }
  if (tints_.size() >= kKeptTints) tints_.pop_back();
  tints_.insert(tints_.begin(), std::make_unique<OwnSizeTint>(tint, format_ == SDL_PIXELFORMAT_ARGB8888));
  return *tints_.front();
}

}  // namespace engine
