// The first frame's bakes kept from one start to the next: the next start
// copies exactly what it would have baked, and bakes anything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/BakeStore.h"
#include "platform/sdl/CacheFile.h"
#include "platform/sdl/Baker.h"
#include "tests/support/TempDataDir.h"

namespace {

using engine::Baker;
using engine::BakeRequest;
using engine::BakeShape;
using engine::BakeSource;
using engine::BakeStore;

// Larger than the 24 by 18 that is asked for, so a bake has to scale the picture as well as tint
// and round it.
constexpr int kSourceWidth = 40, kSourceHeight = 30;

// One start of the game: a software renderer, its baker and the store.
struct Start {
  explicit Start(const std::string& path) : store(path) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    baker = std::make_unique<Baker>(renderer, SDL_PIXELFORMAT_ARGB8888);
    baker->SetStore(&store);
  }
  ~Start() {
    // The baker's textures belong to the renderer, which in turn draws into the surface, so they
    // go in this order. Member destructors run only after this body, which would be too late for
    // the baker.
    baker.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The picture as drawn: the baked texture copied over a cleared target.
  std::vector<Uint32> Draw(const BakeRequest& request, const BakeSource& source, bool* opaque = nullptr) {
    SDL_Texture* baked = baker->Get(request, source, {}, opaque);
    EXPECT_NE(baked, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Rect at{0, 0, request.width, request.height};
    if (baked) {
      // Without blending the copy writes colour and alpha as they are in the texture, so the
      // surface shows the baked values themselves and not a mix with the cleared target.
      SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer, baked, nullptr, &at);
    }
    std::vector<Uint32> pixels;
    for (int y = 0; y < request.height; ++y) {
      // Rows are stepped in bytes by the pitch, as a surface row may be longer than its pixels.
      // Only the request's own width is taken, so a request has to fit the 64 by 64 surface.
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
      pixels.insert(pixels.end(), row, row + request.width);
    }
    return pixels;
  }
  BakeStore store;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Baker> baker;
};

class BakeStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    path = dir.File("bakes.cache");
    pixels.resize(static_cast<size_t>(kSourceWidth) * kSourceHeight * 4);
    // The bytes wrap at 256: index 40 gives 280 + 3 = 283, kept as 27. The i / 13 term keeps the
    // pattern from repeating every 64 pixels, and alpha varies like the colours.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    // Every start in a test uses the same identity, so what is found or baked again is decided by
    // the pixels and the other settings.
    request.identity = this;
    request.width = 24;
    request.height = 18;
    request.tint = {200, 180, 90, 255};
    request.shape = {BakeShape::Kind::Rounded, 5, 1};
  }
  BakeSource Source() const {
    return {pixels.data(), kSourceWidth, kSourceHeight, kSourceWidth * 4, BakeSource::Layout::RgbaBottomUp};
  }
  // A first start that bakes the request and writes the file.
  std::vector<Uint32> BakeAndWrite() {
    // The path holds no file yet, hence exactly one bake. Write comes after the draw because there
    // is nothing to keep before it; the file then outlives this start.
    Start first(path);
    std::vector<Uint32> drawn = first.Draw(request, Source());
    EXPECT_EQ(first.baker->Bakes(), 1u);
    EXPECT_TRUE(first.store.Write());
    return drawn;
  }

  TempDataDir dir;
  std::string path;
  std::vector<uint8_t> pixels;
  BakeRequest request;
};

TEST_F(BakeStoreTest, TheNextStartCopiesWhatTheFirstBaked) {
  std::vector<Uint32> baked = BakeAndWrite();
  Start next(path);
  ASSERT_EQ(next.store.Stored(), 1u);
  // Starts as true so that the false expected below must have been set by Get, even though the
  // bake came from the file.
  bool opaque = true;
  EXPECT_EQ(next.Draw(request, Source(), &opaque), baked);
  EXPECT_EQ(next.baker->Bakes(), 0u) << "copied, not baked";
  EXPECT_FALSE(opaque) << "the rounded corners are clear";
  // Nothing new: the file is left as it is.
  std::filesystem::remove(path);
  // With the file removed, a write would show by bringing it back; having nothing to write still
  // counts as success.
  EXPECT_TRUE(next.store.Write());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BakeStoreTest, AnythingThePixelsDependOnChangedIsBakedAgain) {
  BakeAndWrite();
  struct Change {
    const char* name;
    void (*apply)(BakeRequest&, std::vector<uint8_t>&);
  };
  // Each entry changes one thing. The first flips the lowest bit of byte 1333, the green of pixel
  // 333 (column 13, row 8), so a difference of one in one channel must be enough to bake again.
  const Change changes[] = {
      {"one source pixel", [](BakeRequest&, std::vector<uint8_t>& p) { p[4 * 333 + 1] ^= 1; }},
      {"the tint", [](BakeRequest& r, std::vector<uint8_t>&) { r.tint.g = 181; }},
      {"the size", [](BakeRequest& r, std::vector<uint8_t>&) { r.width = 25; }},
      {"the corners", [](BakeRequest& r, std::vector<uint8_t>&) { r.shape.radius = 6; }},
      {"the mirroring", [](BakeRequest& r, std::vector<uint8_t>&) { r.flipX = true; }},
  };
  for (const Change& change : changes) {
    BakeRequest changedRequest = request;
    // Source() points into these pixels and the change is made in place, so they are put back at
    // the end of the round; otherwise the changes would add up.
    std::vector<uint8_t> before = pixels;
    change.apply(changedRequest, pixels);
    Start next(path);
    std::vector<Uint32> drawn = next.Draw(changedRequest, Source());
    EXPECT_EQ(next.baker->Bakes(), 1u) << change.name;
    // Nothing is ever written to this path, so this start has to bake and gives the reference
    // picture.
    Start fresh(dir.File("none"));
    EXPECT_EQ(drawn, fresh.Draw(changedRequest, Source())) << change.name;
    pixels = before;
  }
}

// Art from its cache file comes with the checksum its pixels were stored
// under: its bake is found by that checksum without reading the pixels, and
// they are read only when a bake must be made.
TEST_F(BakeStoreTest, APictureStillInItsCacheFileIsFoundWithoutReadingIt) {
  std::vector<Uint32> baked = BakeAndWrite();
  int reads = 0;
  auto load = [this, &reads](std::vector<engine::Color32>& out) {
    ++reads;
    // Four bytes make one colour: 4800 bytes become 1200 entries, one for each of the 40 by 30
    // pixels.
    out.resize(pixels.size() / 4);
    std::memcpy(out.data(), pixels.data(), pixels.size());
  };
  engine::Texture art(kSourceWidth, kSourceHeight, "art", load);
  // Taken over the same bytes the first start baked from, so the stored bake can be matched by the
  // sum while the texture's pixels are still unloaded.
  art.SetStoredSum(engine::cache::ChecksumOf(pixels.data(), pixels.size()));
  const BakeSource unread = BakeSource::Unread(art);
  Start next(path);
  EXPECT_EQ(next.Draw(request, unread), baked);
  EXPECT_EQ(next.baker->Bakes(), 0u);
  EXPECT_EQ(reads, 0);
  BakeRequest tinted = request;
  // The file holds no bake with this tint, so the pixels are needed after all and the loader runs
  // once.
  tinted.tint.g = 181;
  std::vector<Uint32> drawn = next.Draw(tinted, unread);
  EXPECT_EQ(reads, 1) << "read to bake what the file does not hold";
  Start fresh(dir.File("none"));
  EXPECT_EQ(drawn, fresh.Draw(tinted, Source()));
}

TEST_F(BakeStoreTest, ADamagedOrCutShortFileIsNotUsedAndIsWrittenAgain) {
  BakeAndWrite();
  const auto size = std::filesystem::file_size(path);
  for (const char* damage : {"flipped", "cut short"}) {
    if (std::string(damage) == "flipped") {
      // Opening for both reading and writing keeps the contents, so the put replaces a single byte
      // in the middle and the length stays the same.
      std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(static_cast<std::streamoff>(size / 2));
      file.put('\x5a');
    } else {
      std::filesystem::resize_file(path, size - 9);
    }
    {
      // One bad byte or nine missing ones must leave nothing stored, without an error: the start
      // bakes as if there were no file, then writes a new one.
      Start next(path);
      EXPECT_EQ(next.store.Stored(), 0u) << damage;
      next.Draw(request, Source());
      EXPECT_EQ(next.baker->Bakes(), 1u) << damage;
      EXPECT_TRUE(next.store.Write());
    }
    // Reads back the rewritten file, which is also the intact file that the next kind of damage
    // starts from.
    Start after(path);
    EXPECT_EQ(after.store.Stored(), 1u) << damage;
  }
}

}  // namespace
