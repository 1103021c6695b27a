#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "assets/generate/ArtCache.h"
#include "assets/generate/Content.h"
#include "platform/engine/Resources.h"

namespace {

// The stroked lettering draws faster and does not depend on the fonts.
const ContentOptions kOptions{.fontLettering = false};

class ArtCache : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { drawn_ = new GeneratedContent(BuildContent(kOptions)); }
  static void TearDownTestSuite() { delete drawn_; }
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("bt-art-cache-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "art.cache").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static void ExpectSame(const GeneratedContent& a, const GeneratedContent& b) {
    ASSERT_EQ(a.textures.size(), b.textures.size());
    for (size_t i = 0; i < a.textures.size(); ++i) {
      EXPECT_EQ(a.textures[i].first, b.textures[i].first);
      EXPECT_EQ(a.textures[i].second->Width(), b.textures[i].second->Width());
      EXPECT_TRUE(a.textures[i].second->Pixels() == b.textures[i].second->Pixels()) << a.textures[i].first;
    }
    ASSERT_EQ(a.clips.size(), b.clips.size());
    for (size_t i = 0; i < a.clips.size(); ++i) {
      EXPECT_EQ(a.clips[i].first, b.clips[i].first);
      EXPECT_EQ(a.clips[i].second->sampleRate, b.clips[i].second->sampleRate);
      EXPECT_EQ(a.clips[i].second->samples, b.clips[i].second->samples) << a.clips[i].first;
    }
  }

  // Where the pictures' pixels begin in a file of `size` bytes of the drawn
  // art: they come last, before the checksum.
  static std::uintmax_t FirstPixelsAt(std::uintmax_t size) {
    std::uintmax_t pixels = 0;
    for (const auto& [path, texture] : drawn_->textures)
      pixels += static_cast<std::uintmax_t>(texture->Width()) * texture->Height() * sizeof(engine::Color32);
    return size - sizeof(uint64_t) - pixels;
  }

  static GeneratedContent* drawn_;
  std::filesystem::path dir_;
  std::string file_;
};
GeneratedContent* ArtCache::drawn_ = nullptr;

TEST_F(ArtCache, GivesBackWhatWasDrawn) {
  ASSERT_TRUE(art::WriteArtCache(file_, "key", *drawn_));
  auto read = art::ReadArtCache(file_, "key");
  ASSERT_TRUE(read);
  ExpectSame(*read, *drawn_);
}

// A start reads the file without copying a picture: each is copied out of
// the file when first used, and still comes whole after the file was
// replaced by a newer one or removed.
TEST_F(ArtCache, PicturesAreCopiedWhenFirstUsedAndOutliveTheirFile) {
  ASSERT_TRUE(art::WriteArtCache(file_, "key", *drawn_));
  auto read = art::ReadArtCache(file_, "key");
  ASSERT_TRUE(read);
  for (auto& [path, texture] : read->textures) EXPECT_FALSE(texture->Loaded()) << path;
  GeneratedContent other;
  other.textures.push_back(drawn_->textures.back());
  ASSERT_TRUE(art::WriteArtCache(file_, "newer", other));
  std::filesystem::remove(file_);
  ExpectSame(*read, *drawn_);
  for (auto& [path, texture] : read->textures) EXPECT_TRUE(texture->Loaded()) << path;
}

TEST_F(ArtCache, IsNotUsedUnderAnotherKey) {
  ASSERT_TRUE(art::WriteArtCache(file_, "generator 1", *drawn_));
  EXPECT_FALSE(art::ReadArtCache(file_, "generator 2"));
  EXPECT_NE(art::ArtCacheKey(kOptions), art::ArtCacheKey({.fourColourSuits = true, .fontLettering = false}));
}

// Each damage a disk or a killed writer can leave: a changed byte anywhere
// but in the pixels (the key, a count, a sound, the checksum), a cut-short
// file, bytes added. The pixels are checked picture by picture (below).
TEST_F(ArtCache, FindsADamagedFile) {
  ASSERT_TRUE(art::WriteArtCache(file_, "key", *drawn_));
  const auto size = std::filesystem::file_size(file_);
  const std::uintmax_t pixelsAt = FirstPixelsAt(size);
  struct Damage {
    const char* what;
    std::function<void(std::fstream&)> apply;
    std::uintmax_t newSize;
  };
  auto flipAt = [](std::uintmax_t at) {
    return [at](std::fstream& f) {
      f.seekg(static_cast<std::streamoff>(at));
      char c = static_cast<char>(f.get());
      f.seekp(static_cast<std::streamoff>(at));
      f.put(static_cast<char>(c ^ 0x10));
    };
  };
  const Damage damages[] = {
      {"a byte of the key", flipAt(13), size},
      {"a byte of the counts", flipAt(17), size},
      {"the last sample", flipAt(pixelsAt - 1), size},
      {"the checksum", flipAt(size - 1), size},
      {"cut short", {}, size - 1000},
      {"cut to nothing", {}, 0},
  };
  for (const Damage& damage : damages) {
    ASSERT_TRUE(art::WriteArtCache(file_, "key", *drawn_));
    if (damage.apply) {
      std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
      damage.apply(f);
    }
    if (damage.newSize != size) std::filesystem::resize_file(file_, damage.newSize);
    EXPECT_FALSE(art::ReadArtCache(file_, "key")) << damage.what;
  }
  ASSERT_TRUE(art::WriteArtCache(file_, "key", *drawn_));
  std::ofstream(file_, std::ios::app | std::ios::binary) << "x";
  EXPECT_FALSE(art::ReadArtCache(file_, "key")) << "bytes after the end";
}

// A picture is checked as it is copied out: a damaged one is drawn afresh,
// the others come as they were, and the file is removed so that the next
// start writes it whole.
TEST_F(ArtCache, ADamagedPictureIsDrawnAfreshWhenFirstUsed) {
  ASSERT_TRUE(art::WriteArtCache(file_, "key", *drawn_));
  {
    // The felt is the first picture: a byte well inside its pixels.
    std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(FirstPixelsAt(std::filesystem::file_size(file_)) + 100000));
    f.put('\x5a');
  }
  std::vector<std::string> redrawn;
  auto redraw = [&redrawn](const std::string& path) {
    redrawn.push_back(path);
    return DrawPicture(path, kOptions);
  };
  auto read = art::ReadArtCache(file_, "key", redraw);
  ASSERT_TRUE(read) << "the rest of the file is sound";
  EXPECT_TRUE(std::filesystem::exists(file_)) << "nothing is checked before it is used";
  ExpectSame(*read, *drawn_);
  EXPECT_EQ(redrawn, std::vector<std::string>{"UI/table"});
  EXPECT_FALSE(std::filesystem::exists(file_));
}

// The whole round: a damaged file is drawn again and written back whole.
TEST_F(ArtCache, GenerateContentRedrawsAndRewritesADamagedFile) {
  ContentOptions options = kOptions;
  options.cacheFile = file_;
  engine::Resources::ResetAll();
  GenerateContent(options);
  ASSERT_TRUE(art::ReadArtCache(file_, art::ArtCacheKey(options))) << "the first start writes the cache";
  std::filesystem::resize_file(file_, std::filesystem::file_size(file_) / 2);
  engine::Resources::ResetAll();
  GenerateContent(options);
  auto reread = art::ReadArtCache(file_, art::ArtCacheKey(options));
  ASSERT_TRUE(reread) << "the damaged file is written again";
  ExpectSame(*reread, *drawn_);
  for (auto& [path, texture] : drawn_->textures)
    EXPECT_TRUE(engine::Resources::LoadTexture(path)->Pixels() == texture->Pixels()) << path;
}

// The four-colour faces a player keeps on are cached in a file of their own:
// the first switch draws and writes them, a later one reads the same pixels,
// and a damaged file is drawn again.
TEST_F(ArtCache, FourColourFacesAreKeptInTheirOwnFile) {
  engine::Resources::ResetAll();
  GenerateContent(kOptions);
  auto club = engine::Resources::LoadTexture("p0/25");
  ContentOptions four = kOptions;
  four.fourColourSuits = true;
  const GeneratedContent drawnFour = BuildContent(four);
  std::vector<engine::Color32> expected;
  for (auto& [path, texture] : drawnFour.textures)
    if (path == "p0/25") expected = texture->Pixels();
  four.cacheFile = (dir_ / "faces-four-colour.cache").string();
  for (const char* round : {"drawn", "read", "drawn after damage"}) {
    RedrawCardFaces(kOptions);
    auto version = club->Version();
    if (std::string(round) == "drawn after damage") std::filesystem::resize_file(four.cacheFile, 100);
    RedrawCardFaces(four);
    EXPECT_TRUE(club->Pixels() == expected) << round;
    EXPECT_GT(club->Version(), version) << round;
    EXPECT_TRUE(art::ReadArtCache(four.cacheFile, art::ArtCacheKey(four) + "; faces only")) << round;
  }
}

}  // namespace
