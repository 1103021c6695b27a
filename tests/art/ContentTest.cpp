/*
 * Checks the pictures and sounds the game generates for itself, both as registered in Resources
 * and as returned by BuildContent. The ArtContent tests share one default generation, made once
 * for the suite, and only read it: sizes, names, distinct faces, how the avatar layers stack and
 * how the sounds begin and end. The ArtBuild tests compare builds made with different options,
 * pixel for pixel. The last of them resets the registry and redraws registered faces in place;
 * gtest runs a suite's tests together, so this does not fall between the ArtContent tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "assets/generate/Content.h"
#include "hubs/Cards.h"
#include "platform/engine/Resources.h"

namespace {

using engine::Resources;

const char* const kHair[8] = {"00", "01", "02", "03", "100", "101", "102", "103"};

// The suit sits above the low four bits and the rank within them, so ids have gaps: suit 0 gives 0
// to 12, suit 1 gives 16 to 28.
std::vector<int> AllCards() {
  std::vector<int> ids;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) ids.push_back(suit * 16 + rank);
  return ids;
}

// Art is laid out top-down; textures store the bottom row first.
engine::Color32 TopDown(const engine::Texture& t, int x, int y) { return t.GetPixel(x, t.Height() - 1 - y); }

std::vector<uint8_t> Bytes(const engine::Texture& t) {
  auto* first = reinterpret_cast<const uint8_t*>(t.Pixels().data());
  return {first, first + t.Pixels().size() * sizeof(engine::Color32)};
}

// Gives null when the path is absent; the tests below dereference the result directly, so they
// must ask for paths that were built.
engine::TexturePtr Find(const GeneratedContent& content, const std::string& path) {
  for (auto& [p, t] : content.textures)
    if (p == path) return t;
  return nullptr;
}

class ArtContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Resources::ResetAll();
    GenerateContent();
  }
};

TEST_F(ArtContent, EveryResourceIsRegisteredAtItsSize) {
  struct Expected {
    std::string path;
    int width, height;
  };
  std::vector<Expected> expected;
  for (int id : AllCards()) expected.push_back({"p0/" + CardName(id), 200, 280});
  for (int k = 0; k < 8; ++k) expected.push_back({"p1/" + std::to_string(k), 200, 280});
  for (const char* h : kHair) expected.push_back({std::string("Avatar/Parts/hair/") + h, 256, 256});
  for (const char* layer : {"faceShadow", "face", "cloth", "clothShadow"})
    expected.push_back({std::string("Avatar/Parts/") + layer, 256, 256});
  expected.insert(expected.end(), {{"UI/trash", 128, 128}, {"UI/button", 256, 96}, {"UI/panel", 256, 256},
                                   {"UI/diamond", 128, 128}, {"UI/table", 540, 960}, {"UI/card_shadow", 240, 320},
                                   {"UI/circle", 128, 128}, {"UI/ring", 128, 128}});
  // 80 pictures are looked up: 52 faces, 8 backs, 8 hair styles, 4 other avatar layers and 8 for
  // the interface.
  for (const Expected& e : expected) {
    auto texture = Resources::LoadTexture(e.path);
    ASSERT_TRUE(texture) << e.path;
    EXPECT_EQ(texture->Width(), e.width) << e.path;
    EXPECT_EQ(texture->Height(), e.height) << e.path;
    EXPECT_EQ(texture->Name(), e.path);
  }
  for (const char* sound : {"pa", "open", "recycle", "wrong", "correct", "shuffle"}) {
    auto clip = Resources::LoadClip(std::string("Sound/") + sound);
    ASSERT_TRUE(clip) << sound;
    EXPECT_EQ(clip->name, std::string("Sound/") + sound);
  }
}

TEST_F(ArtContent, TheFiftyTwoFacesArePairwiseDifferent) {
  GeneratedContent stroked = BuildContent({.fontLettering = false});
  for (bool fromFont : {true, false}) {
    // Equal faces collapse into one entry, so 52 entries mean that no two match.
    std::set<std::vector<uint8_t>> distinct;
    for (int id : AllCards()) {
      std::string path = "p0/" + CardName(id);
      distinct.insert(Bytes(fromFont ? *Resources::LoadTexture(path) : *Find(stroked, path)));
    }
    EXPECT_EQ(distinct.size(), 52u) << (fromFont ? "font lettering" : "stroked lettering");
  }
}

TEST_F(ArtContent, HairIsWhiteWithItsShapeInAlpha) {
  for (const char* h : kHair) {
    auto hair = Resources::LoadTexture(std::string("Avatar/Parts/hair/") + h);
    int covered = 0;
    for (const auto& p : hair->Pixels()) {
      // Colour is not checked where nothing shows; a partly transparent edge pixel must still be
      // pure white, though only fully opaque ones count towards the share.
      if (p.a == 0) continue;
      ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << h;
      covered += p.a == 255;
    }
    double share = static_cast<double>(covered) / hair->Pixels().size();
    EXPECT_GT(share, 0.05) << h;
    EXPECT_LT(share, 0.5) << h;
  }
}

// Stacked, the layers must read as a bust: head and hair on top, the eyes
// left clear by every hair style, the neck under the chin, shoulders below.
TEST_F(ArtContent, PhotoLayersLineUpAsABust) {
  auto face = Resources::LoadTexture("Avatar/Parts/face");
  auto faceShadow = Resources::LoadTexture("Avatar/Parts/faceShadow");
  auto cloth = Resources::LoadTexture("Avatar/Parts/cloth");
  auto clothShadow = Resources::LoadTexture("Avatar/Parts/clothShadow");
  // y counts down from the top, so 106 reads stored row 149 of the 256.
  EXPECT_EQ(TopDown(*face, 128, 106).a, 255);
  EXPECT_EQ(TopDown(*face, 128, 20).a, 0);
  EXPECT_EQ(TopDown(*faceShadow, 128, 185).a, 255);
  EXPECT_EQ(TopDown(*cloth, 128, 250).a, 255);
  EXPECT_EQ(TopDown(*cloth, 128, 150).a, 0);
  EXPECT_EQ(TopDown(*cloth, 4, 4).a, 0);
  int shadowCovered = 0;
  for (const auto& p : clothShadow->Pixels()) shadowCovered += p.a > 0;
  EXPECT_LT(shadowCovered, 256 * 256 / 10) << "the cloth shadow is a few folds, not a second cloth";
  for (const char* h : kHair) {
    auto hair = Resources::LoadTexture(std::string("Avatar/Parts/hair/") + h);
    EXPECT_EQ(TopDown(*hair, 128, 48).a, 255) << h << " covers the crown";
    EXPECT_EQ(TopDown(*hair, 106, 116).a, 0) << h << " leaves the left eye clear";
    EXPECT_EQ(TopDown(*hair, 150, 116).a, 0) << h << " leaves the right eye clear";
    EXPECT_EQ(TopDown(*hair, 128, 150).a, 0) << h << " leaves the mouth clear";
  }
}

TEST_F(ArtContent, SoundsAreShortFadedAndNearFullScale) {
  for (const char* sound : {"pa", "open", "recycle", "wrong", "correct", "shuffle"}) {
    auto clip = Resources::LoadClip(std::string("Sound/") + sound);
    ASSERT_EQ(clip->sampleRate, 44100);
    double seconds = static_cast<double>(clip->samples.size()) / clip->sampleRate;
    EXPECT_GE(seconds, 0.1) << sound;
    EXPECT_LE(seconds, 0.9) << sound;
    int peak = 0;
    // A sample of -32768 becomes 32768 as an int and so counts as clipping below.
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 * 0.85) << sound;
    EXPECT_LT(peak, 32767) << sound << " clips";
    // Faded at both ends: silence at the edges, and the first and last
    // millisecond well below full level (a step there would click).
    EXPECT_LT(std::abs(clip->samples.front()), 32767 / 100) << sound;
    EXPECT_LT(std::abs(clip->samples.back()), 32767 / 100) << sound;
    // 44 samples at 44100 a second are about one millisecond; the second index walks back from the
    // last sample.
    for (size_t i = 0; i < 44; ++i) {
      EXPECT_LT(std::abs(clip->samples[i]), 32767 / 2) << sound << " starts abruptly";
      EXPECT_LT(std::abs(clip->samples[clip->samples.size() - 1 - i]), 32767 / 2) << sound << " stops abruptly";
    }
  }
}

TEST(ArtBuild, IsTheSameOnOneThreadAsOnMany) {
  GeneratedContent one = BuildContent({.threads = 1});
  GeneratedContent many = BuildContent({.threads = 8});
  ASSERT_EQ(one.textures.size(), many.textures.size());
  for (size_t i = 0; i < one.textures.size(); ++i) {
    // Names are compared by position, so the order of the results must not depend on which thread
    // finishes first.
    EXPECT_EQ(one.textures[i].first, many.textures[i].first);
    EXPECT_TRUE(one.textures[i].second->Pixels() == many.textures[i].second->Pixels()) << one.textures[i].first;
  }
  for (size_t i = 0; i < one.clips.size(); ++i)
    EXPECT_EQ(one.clips[i].second->samples, many.clips[i].second->samples) << one.clips[i].first;
}

TEST(ArtBuild, FourColourSuitsRecolourOnlyClubsAndDiamonds) {
  GeneratedContent two = BuildContent({.fontLettering = false});
  GeneratedContent four = BuildContent({.fourColourSuits = true, .fontLettering = false});
  for (int id : AllCards()) {
    std::string path = "p0/" + CardName(id);
    bool same = Find(two, path)->Pixels() == Find(four, path)->Pixels();
    int suit = id >> 4;
    // Checks both directions: suits 0 and 1 must stay identical and suits 2 and 3 must change. Id
    // 37, for example, is 2 * 16 + 5, so its suit is 2 and its picture must differ.
    EXPECT_EQ(same, suit == 0 || suit == 1) << path;
  }
}

TEST(ArtBuild, RedrawingFacesUpdatesTheRegisteredTexturesInPlace) {
  Resources::ResetAll();
  GenerateContent();
  auto club = Resources::LoadTexture("p0/25");
  // A copy, since the redraw below changes the texture's own pixels.
  auto before = club->Pixels();
  auto version = club->Version();
  RedrawCardFaces({.fourColourSuits = true});
  // The same texture object must carry the new face, so that whoever already holds it sees the
  // change; the raised version tells them it happened.
  EXPECT_EQ(Resources::LoadTexture("p0/25"), club);
  EXPECT_NE(club->Pixels(), before);
  EXPECT_GT(club->Version(), version);
  // Drawing again with the default options must bring back the first pixels exactly.
  RedrawCardFaces({});
  EXPECT_EQ(club->Pixels(), before);
}

}  // namespace
