/*
 * Checks one-shot playback through SDL's dummy audio driver, and the silent fallback when no
 * driver can be opened. `Open` only finds a device; playing a clip opens it, and `CloseWhenSilent`
 * lets it go once nothing plays. The audio state is static, so a test that opens it also closes
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace {

engine::AudioClipPtr Tone(const char* name, int seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = 22050;
  clip->samples.resize(static_cast<size_t>(clip->sampleRate * seconds));
  // A sawtooth from -10000 to 9600 that repeats after 50 samples, 441 times a second at 22050 Hz.
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return clip;
}

// Sets SDL's audio driver for one scope and puts the old value back on exit. It must be created
// before `Open`, which reads the variable. An empty old value counts as unset.
class DriverEnvironment {
 public:
  explicit DriverEnvironment(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverEnvironment() {
    if (saved_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }
 private:
  std::string saved_;
};

TEST(SdlAudio, OverlappingPlaysShareOneConvertedClip) {
  DriverEnvironment dummy("dummy");
  ASSERT_TRUE(engine::SdlAudio::Open());
  // Three seconds is long enough for the clip to be still playing when the counts are read.
  auto clip = Tone("Pa", 3);
  engine::Audio::PlayOneShot(clip);
  engine::Audio::PlayOneShot(clip);
  EXPECT_EQ(engine::SdlAudio::CachedClips(), 1u);
  EXPECT_EQ(engine::SdlAudio::Playing(), 2) << "the second play does not cut the first";
  engine::SdlAudio::Close();
  EXPECT_FALSE(engine::SdlAudio::IsOpen());
}

TEST(SdlAudio, TheDeviceIsOpenOnlyWhileAClipPlays) {
  DriverEnvironment dummy("dummy");
  ASSERT_TRUE(engine::SdlAudio::Open());
  EXPECT_FALSE(engine::SdlAudio::DeviceOpen()) << "found, then closed until the first clip";
  auto clip = Tone("Pa", 3);
  engine::Audio::PlayOneShot(clip);
  EXPECT_TRUE(engine::SdlAudio::DeviceOpen());
  EXPECT_EQ(engine::SdlAudio::Playing(), 1);
  engine::SdlAudio::CloseWhenSilent();
  EXPECT_TRUE(engine::SdlAudio::DeviceOpen()) << "kept while the clip plays";
  engine::SdlAudio::StopAll();  // as when the clip has played to its end
  engine::SdlAudio::CloseWhenSilent();
  EXPECT_FALSE(engine::SdlAudio::DeviceOpen());
  engine::Audio::PlayOneShot(clip);
  EXPECT_TRUE(engine::SdlAudio::DeviceOpen()) << "the next clip opens it again";
  EXPECT_EQ(engine::SdlAudio::Playing(), 1);
  EXPECT_EQ(engine::SdlAudio::CachedClips(), 1u) << "converted once";
  engine::SdlAudio::Close();
  EXPECT_FALSE(engine::SdlAudio::DeviceOpen());
}

TEST(SdlAudio, WithoutADeviceTheGameRunsSilently) {
  DriverEnvironment none("no-such-driver");
  // Cleared so that the one line expected below can only come from the failed `Open`.
  engine::Log::Reset();
  EXPECT_FALSE(engine::SdlAudio::Open());
  ASSERT_EQ(engine::Log::All().size(), 1u);
  EXPECT_EQ(engine::Log::All()[0].rfind("Sound: ", 0), 0u);
  // Drops plays recorded by earlier tests, so the list below holds this clip alone.
  engine::Audio::TakePlayed();
  engine::Audio::PlayOneShot(Tone("Shuffle", 1));
  EXPECT_EQ(engine::Audio::TakePlayed(), std::vector<std::string>{"Shuffle"}) << "still counted, nothing played";
}

}  // namespace
