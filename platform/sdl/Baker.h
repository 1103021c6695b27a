#pragma once
// Images made ready to copy pixel for pixel, for SDL's software renderer.
//
// That renderer is fast at one thing: copying a texture 1:1 (straight, or
// blended with no colour or alpha modulation); fading it on the way costs a
// few times more, and scaling, tinting or drawing a shape falls to its
// generic paths, some twenty times slower (80 tinted, scaled images: ~10 ms;
// the same images baked: ~0.4 ms at 540 x 960). So for it the renderer bakes
// what it would draw: the source scaled to the destination size (area-
// averaged when shrinking, bilinear when growing), multiplied by the tint,
// cut to a rounded rectangle or a radial fill with antialiased edges, and
// mirrored; it is made once and copied every frame until any of that
// changes. While a picture fades, the renderer bakes it with its own
// opacity and fades it as it copies. An image turning over or growing is
// baked anew on each frame (separably: once across each source row, then
// down).
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"

namespace engine {

// Pixels to bake from: straight alpha, in one of the two layouts the
// renderer has (engine textures: RGBA bytes from the bottom row up; laid-out
// text: ARGB8888 words from the top row down), or the baker's own halved
// copies (premultiplied RGBA bytes from the top row down).
//
// Pixels not at hand yet come as `unread` with the checksum they are known
// by: a texture still in its cache file, or a text as the last start drew
// it (TextAnswers.h). The bake store finds their bakes by that checksum, and
// the pixels are read (or drawn) only when a bake must be made.
struct BakeSource {
  enum class Layout { RgbaBottomUp, Argb32TopDown, PremultipliedTopDown };
  const void* pixels = nullptr;  // null: a flat colour (the tint alone), unless `unread`
  int width = 0, height = 0;
  int pitch = 0;                 // bytes per row
  Layout layout = Layout::RgbaBottomUp;
  // What `read(*this)` reads or makes the pixels of (null when it cannot);
  // null when they are at hand.
  const void* unread = nullptr;
  const void* (*read)(const BakeSource& self) = nullptr;
  uint64_t storedSum = 0;  // cache::ChecksumOf the pixels, when known without reading them
  bool HasPixels() const { return pixels || unread; }
  // The same source with its pixels read; `pixels` null when they could not be.
  BakeSource Read() const;
  // A texture still in its cache file, known by its stored checksum.
  static BakeSource Unread(const Texture& texture);
};

struct BakeShape {
  enum class Kind : uint8_t { Rect, Rounded, Radial };
  Kind kind = Kind::Rect;
  float radius = 0;  // pixels, Rounded
  float amount = 1;  // 0..1, Radial: clockwise from twelve o'clock
};

struct BakeRequest {
  // Who the source is: its address and version, or for texts a serial that
  // is never reused. Two sources with the same identity are the same pixels.
  const void* identity = nullptr;
  uint64_t version = 0;
  int width = 0, height = 0;  // destination pixels
  Color32 tint{255, 255, 255, 255};
  BakeShape shape;
  bool flipX = false, flipY = false;
};

// Row `y` (from the top) of `source` as premultiplied colour, four floats a
// pixel (0..255).
void PremultipliedRow(const BakeSource& source, int y, float* out);
// The same row's alpha alone, one float a pixel: what a black picture (a
// shadow) is made of, its colour being nothing whatever the source's.
void AlphaRow(const BakeSource& source, int y, float* out);

class BakeLevels;
class BakeStore;

// Tables that bake a picture at its own size, uncut, in one opaque tint:
// each pixel looked up from its alpha and channel values.
class OwnSizeTint {
 public:
  OwnSizeTint(Color32 tint, bool argb);
  Color32 Tint() const { return tint_; }
  // Row `y` (from the top) of `s` as target pixels; returns the AND of
  // their alphas.
  Uint32 Row(const BakeSource& s, int y, Uint32* out) const;

 private:
  Color32 tint_;
  bool argb_;
  std::array<Uint8, 256 * 256> red_, green_, blue_;  // [alpha * 256 + value]
};

// Taps along one axis: destination d blends index[i] by weight[i] for i in
// [offset[d], offset[d + 1]).
struct BakeAxis {
  std::vector<int> offset, index;
  std::vector<float> weight;
};

class Baker {
 public:
  // `format` is the target's pixel format (baked textures are made in it so
  // that copying converts nothing): ARGB8888 (or RGB888), else RGBA32.
  Baker(SDL_Renderer* renderer, Uint32 format, size_t maxPixels = 8u << 20);
  ~Baker();
  Baker(const Baker&) = delete;
  Baker& operator=(const Baker&) = delete;

  // The baked texture (blended, or straight when it is opaque all over:
  // `opaque` says which); null for an empty size. `guard` ties the entry to
  // the source's lifetime, for sources whose address can be reused.
  SDL_Texture* Get(const BakeRequest& request, const BakeSource& source, std::weak_ptr<const void> guard = {},
                   bool* opaque = nullptr);

  // Frees the working rows and the kept scaled source (several MB after a
  // panel's bake); the baked textures stay. Returns the bytes freed.
  size_t ReleaseScratch();

  size_t Size() const { return entries_.size(); }
  uint64_t Bakes() const { return bakes_; }
  // Bakes are looked for in `store` first, and those made are kept in it
  // (BakeStore.h); null: none.
  void SetStore(BakeStore* store) { store_ = store; }

 private:
  // A request as a key: its fields, with the shape's floats at the
  // precision that tells bakes apart.
  struct Key {
    const void* identity;
    uint64_t version;
    int width, height;
    uint32_t tint;
    int kind, radius, amount;
    bool flipX, flipY;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  static Key KeyOf(const BakeRequest& request);

  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    size_t pixels = 0;
    std::weak_ptr<const void> guard;
    bool guarded = false;
  };
  SDL_Texture* Bake(const BakeRequest& request, const BakeSource& source, const std::weak_ptr<const void>& guard,
                    bool& opaque);
  // Source row `y` scaled across to `width`, from a few kept rows; `lanes`
  // floats a pixel: 4 (colour and alpha) or 1 (alpha alone).
  const float* ScaledRow(const BakeSource& source, int y, int width, int lanes);
  // Destination row `y`, scaled across and blended down, into `into`.
  void BlendDown(const BakeSource& source, int y, int width, int lanes, float* into);
  const OwnSizeTint& TablesFor(Color32 tint);
  // Hands the written pixels to the texture.
  SDL_Texture* Finish(SDL_Texture* texture, bool locked, const Uint32* pixels, int width, Uint32 alphas,
                      bool& opaque);

  SDL_Renderer* renderer_;
  Uint32 format_;
  size_t maxPixels_;
  // Bake into the texture's own memory (a software renderer's textures).
  bool inPlace_;
  size_t pixels_ = 0;
  std::list<Entry> lru_;
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> entries_;
  std::vector<Uint32> buffer_;
  BakeAxis columns_, verticals_;
  struct RowSlot {
    int y = -1;
    int lanes = 4;
    std::vector<float> pixels;
  };
  std::array<RowSlot, 4> rows_;
  size_t nextSlot_ = 0;
  std::vector<float> line_, blended_, accumulated_, coverage_;
  // The source scaled to the last bake's size, premultiplied, and what it
  // was scaled from: a bake of the same in another tint or shape reuses it.
  std::vector<float> scaled_;
  struct ScaledFrom {
    const void* pixels = nullptr;
    int width = 0, height = 0;
    const void* identity = nullptr;
    uint64_t version = 0;
    int w = 0, h = 0;
    bool flipX = false, flipY = false;
    std::weak_ptr<const void> guard;
  } scaledFrom_;
  std::unique_ptr<BakeLevels> levels_;
  std::vector<std::unique_ptr<OwnSizeTint>> tints_;  // the latest first
  uint64_t bakes_ = 0;
  BakeStore* store_ = nullptr;
};

}  // namespace engine
