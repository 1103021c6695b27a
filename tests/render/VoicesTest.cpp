/*
 * Checks how engine::Voices sums several clips into one device buffer. Clips go in through Start,
 * and each call of Next mixes the samples that follow into a zeroed buffer, so the calls of a test
 * share one timeline and their order matters. Voices gets bare pointers, and the vectors behind
 * them live until the test ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/Voices.h"

namespace {

// Sound as 16-bit samples in the machine's order, as the device gets it.
std::vector<Uint8> Samples(std::vector<Sint16> values) {
  std::vector<Uint8> bytes(values.size() * 2);
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

// The next `count` samples of the device: silence with the voices added.
std::vector<Sint16> Next(engine::Voices& voices, size_t count, int* ended = nullptr) {
  std::vector<Sint16> out(count, 0);
  // Mix takes the length in bytes, two for each sample.
  int n = voices.Mix(reinterpret_cast<Uint8*>(out.data()), count * 2, AUDIO_S16SYS);
  if (ended) *ended = n;
  return out;
}

TEST(Voices, OverlappingClipsAddAtTheirVolumesAndEndWhereTheyEnd) {
  engine::Voices voices(8);
  auto longer = Samples({1000, 1000, 1000, 1000, 1000, 1000});
  auto shorter = Samples({400, -400, 30000});
  auto loud = Samples({32000, 32000});
  ASSERT_TRUE(voices.Start(longer.data(), longer.size(), SDL_MIX_MAXVOLUME));
  ASSERT_TRUE(voices.Start(shorter.data(), shorter.size(), SDL_MIX_MAXVOLUME / 2));
  int ended = 0;
  // Half volume turns 400 and -400 into 200 and -200, so the sums are 1000 + 200 and 1000 - 200.
  EXPECT_EQ(Next(voices, 2, &ended), (std::vector<Sint16>{1200, 800}));
  EXPECT_EQ(ended, 0);
  ASSERT_TRUE(voices.Start(loud.data(), loud.size(), SDL_MIX_MAXVOLUME));
  // 1000 + 15000 + 32000 and 1000 + 32000 both pass the 16-bit top; by the third sample just the
  // longer clip is left.
  EXPECT_EQ(Next(voices, 3, &ended), (std::vector<Sint16>{32767, 32767, 1000})) << "a loud sum is held at the top";
  EXPECT_EQ(ended, 2) << "both shorter clips ended in this buffer";
  EXPECT_EQ(voices.Sounding(), 1);
  EXPECT_EQ(Next(voices, 3, &ended), (std::vector<Sint16>{1000, 0, 0}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(voices.Sounding(), 0);
}

TEST(Voices, APausedClipKeepsItsPlaceAndStillCounts) {
  engine::Voices voices(8);
  auto clip = Samples({1, 2, 3, 4});
  ASSERT_TRUE(voices.Start(clip.data(), clip.size(), SDL_MIX_MAXVOLUME));
  EXPECT_EQ(Next(voices, 2), (std::vector<Sint16>{1, 2}));
  voices.SetPaused(true);
  EXPECT_EQ(Next(voices, 2), (std::vector<Sint16>{0, 0}));
  EXPECT_EQ(voices.Sounding(), 1);
  voices.SetPaused(false);
  EXPECT_EQ(Next(voices, 2), (std::vector<Sint16>{3, 4}));
}

TEST(Voices, AFullSetRefusesAClipAndAStoppedClipSoundsNoMore) {
  engine::Voices voices(2);
  auto a = Samples({10, 10});
  auto b = Samples({20, 20});
  ASSERT_TRUE(voices.Start(a.data(), a.size(), SDL_MIX_MAXVOLUME));
  ASSERT_TRUE(voices.Start(b.data(), b.size(), SDL_MIX_MAXVOLUME));
  EXPECT_FALSE(voices.Start(a.data(), a.size(), SDL_MIX_MAXVOLUME));
  // The clip is named by its data address. Had it gone on sounding, the sums would be 30.
  voices.Stop(a.data());
  EXPECT_EQ(Next(voices, 2), (std::vector<Sint16>{20, 20}));
}

}  // namespace
