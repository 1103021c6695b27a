// The baker's pixels, held to checksums: a faster way of baking must give
// every byte it gave before (the pictures players and screenshots know).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/Baker.h"

namespace {

using engine::Baker;
using engine::BakeRequest;
using engine::BakeShape;
using engine::BakeSource;

// Straight-alpha RGBA rows, bottom row first, with every alpha from clear to
// opaque somewhere and a clear band, so unpremultiplying and cutting to 0 show;
// or with every third row opaque too.
std::vector<uint8_t> Pattern(int w, int h, bool opaqueRows) {
  std::vector<uint8_t> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* q = &p[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      q[0] = static_cast<uint8_t>(x * 7 + y * 3);
      q[1] = static_cast<uint8_t>(x * y + 11);
      q[2] = static_cast<uint8_t>(255 - x * 5);
      q[3] = y % 17 == 3 ? 0 : static_cast<uint8_t>(x * 13 + y * 29);
      if (opaqueRows && y % 3 == 0) q[3] = 255;
    }
  return p;
}

struct Case {
  const char* name;
  bool source;  // the pattern, else a flat colour
  bool opaqueRows;
  int width, height;
  BakeShape::Kind kind;
  float radius, amount;
  engine::Color32 tint;
  bool flipX, flipY;
  uint64_t argb, rgba;  // FNV-1a of the baked pixels, in each target format
  // Laid-out text's layout (ARGB words, top row first) at the bake's own
  // size, else the 256 x 96 RGBA picture.
  bool text = false;
};

// The checksums are of the pictures as the baker has always made them.
const Case kCases[] = {
    // name, source, opaque rows, size, shape, radius, sweep, tint, flips, checksums
    {"FlatTranslucent", false, false, 540, 875, BakeShape::Kind::Rect, 0, 1, {0, 0, 0, 150}, false, false,
     0x33c45a4e649a2c65ull, 0x33c45a4e649a2c65ull},
    {"FlatRounded", false, false, 370, 55, BakeShape::Kind::Rounded, 12, 1, {40, 90, 200, 255}, false, false,
     0xe616e0611f204645ull, 0xd2aa93240f6ec605ull},
    {"FlatRoundedPill", false, false, 180, 58, BakeShape::Kind::Rounded, 29, 1, {255, 255, 255, 200}, false, false,
     0x533570aff31e6a75ull, 0x533570aff31e6a75ull},
    {"FlatRadial", false, false, 64, 64, BakeShape::Kind::Radial, 0, 0.37f, {250, 200, 20, 255}, false, false,
     0x610bacf901a32ee5ull, 0x2c8acc075c6850e5ull},
    {"GrownRounded", true, false, 440, 765, BakeShape::Kind::Rounded, 20, 1, {255, 255, 255, 255}, false, false,
     0xdb2a8258eeb53c51ull, 0xc1563d17057ec41dull},
    {"GrownRoundedTinted", true, false, 310, 75, BakeShape::Kind::Rounded, 14, 1, {200, 180, 90, 230}, false, false,
     0xff947fb40fabacaaull, 0x3b8149315f4e2ceull},
    {"ShrunkFlipped", true, false, 90, 41, BakeShape::Kind::Rect, 0, 1, {255, 255, 255, 255}, true, true,
     0x3d132d56d85eaa7bull, 0xfbdb26a7c5f59ec7ull},
    {"ShrunkALotRounded", true, false, 23, 30, BakeShape::Kind::Rounded, 6.5f, 1, {120, 255, 255, 255}, false, true,
     0xfc949fa1597fd1d4ull, 0x1a77f04d31de1df8ull},
    {"SameSize", true, false, 256, 96, BakeShape::Kind::Rect, 0, 1, {255, 255, 255, 255}, false, false,
     0x6a0b4366486dfb7full, 0x39d7bf68a853d867ull},
    {"SameSizeOpaqueRows", true, true, 256, 96, BakeShape::Kind::Rect, 0, 1, {255, 255, 255, 255}, false, false,
     0xc02ac8a5af48f87ull, 0x6790ff808476b9d7ull},
    {"SameSizeOpaqueRowsTinted", true, true, 256, 96, BakeShape::Kind::Rect, 0, 1, {18, 92, 62, 255}, false, false,
     0xd92dbaf3281cc406ull, 0x4213efbbb1ca446eull},
    {"SameSizeRadial", true, false, 256, 96, BakeShape::Kind::Radial, 0, 0.8f, {255, 255, 255, 128}, true, false,
     0x240bd672400eb31ull, 0x36dfbd66853341b5ull},
    // Big texts at their own size, as the rules are drawn.
    {"TextTinted", true, false, 415, 400, BakeShape::Kind::Rect, 0, 1, {252, 246, 230, 255}, false, false,
     0xd302972a8b8ff925ull, 0x510e0de065ed16e5ull, true},
    {"TextWhite", true, false, 415, 400, BakeShape::Kind::Rect, 0, 1, {255, 255, 255, 255}, false, false,
     0x45928ca5514cc68bull, 0x13cf8fb490271693ull, true},
    {"PictureTinted", true, false, 256, 96, BakeShape::Kind::Rect, 0, 1, {244, 196, 48, 255}, false, false,
     0x51a71cb63d251e61ull, 0xf9d4d7ac1e433aa5ull},
    // Shadows: black, worked out from the alpha alone.
    {"GrownRoundedShadow", true, false, 480, 750, BakeShape::Kind::Rounded, 24, 1, {0, 0, 0, 115}, false, false,
     0x63e3cd5098968df2ull, 0x63e3cd5098968df2ull},
    {"ShrunkFlippedShadow", true, false, 90, 41, BakeShape::Kind::Rect, 0, 1, {0, 0, 0, 255}, true, false,
     0xed27b28428aa81fdull, 0xed27b28428aa81fdull},
    {"ShrunkALotRoundedShadow", true, false, 23, 30, BakeShape::Kind::Rounded, 6.5f, 1, {0, 0, 0, 90}, false, true,
     0x2d2a22b58849b154ull, 0x2d2a22b58849b154ull},
    {"TextShadow", true, false, 415, 400, BakeShape::Kind::Rect, 0, 1, {0, 0, 0, 128}, false, false,
     0xf85c9344f72fe6f1ull, 0xf85c9344f72fe6f1ull, true},
};

// The pattern as laid-out text keeps it: ARGB words, top row first.
std::vector<uint8_t> AsText(const std::vector<uint8_t>& rgba, int w, int h) {
  std::vector<uint8_t> words(rgba.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* q = &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      Uint32 v = static_cast<Uint32>(q[3]) << 24 | static_cast<Uint32>(q[0]) << 16 | static_cast<Uint32>(q[1]) << 8 | q[2];
      std::memcpy(&words[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4], &v, 4);
    }
  return words;
}

uint64_t Checksum(const std::vector<uint8_t>& pattern, const Case& c, Uint32 format) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, format);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  uint64_t hash = 0xcbf29ce484222325ull;
  {
    Baker baker(renderer, format);
    BakeSource source;
    if (c.text) source = {pattern.data(), c.width, c.height, c.width * 4, BakeSource::Layout::Argb32TopDown};
    else if (c.source) source = {pattern.data(), 256, 96, 256 * 4, BakeSource::Layout::RgbaBottomUp};
    BakeRequest request;
    request.identity = &c;
    request.width = c.width;
    request.height = c.height;
    request.tint = c.tint;
    request.shape.kind = c.kind;
    request.shape.radius = c.radius;
    request.shape.amount = c.amount;
    request.flipX = c.flipX;
    request.flipY = c.flipY;
    SDL_Texture* baked = baker.Get(request, source);
    EXPECT_NE(baked, nullptr);
    if (baked) {
      SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer, baked, nullptr, nullptr);
    }
    for (int y = 0; y < c.height; ++y) {
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
      for (int i = 0; i < c.width * 4; ++i) hash = (hash ^ row[i]) * 0x100000001b3ull;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return hash;
}

class BakerPixels : public testing::TestWithParam<Case> {};

TEST_P(BakerPixels, AreTheSameAsEver) {
  const Case& c = GetParam();
  const std::vector<uint8_t> pattern =
      c.text ? AsText(Pattern(c.width, c.height, false), c.width, c.height) : Pattern(256, 96, c.opaqueRows);
  uint64_t argb = Checksum(pattern, c, SDL_PIXELFORMAT_ARGB8888);
  uint64_t rgba = Checksum(pattern, c, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(argb, c.argb) << std::hex << "0x" << argb;
  EXPECT_EQ(rgba, c.rgba) << std::hex << "0x" << rgba;
}

INSTANTIATE_TEST_SUITE_P(Shapes, BakerPixels, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
