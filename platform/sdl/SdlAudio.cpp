#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kMaxChannels = 256;

struct Converted {
  // What the clip was when it was converted: a clip refilled in place is
  // converted again.
  const int16_t* samples = nullptr;
  size_t count = 0;
  int sampleRate = 0;
  std::vector<Uint8> buffer;  // Mix_QuickLoad_RAW borrows it
  Mix_Chunk* chunk = nullptr;
};

struct AudioState {
  bool open = false;        // a device was found; the player is installed
  bool deviceOpen = false;  // the device is open now
  int channels = 0;
  int frequency = 0;
  Uint16 format = 0;
  int deviceChannels = 0;
  std::unordered_map<const AudioClip*, Converted> clips;
};
AudioState& S() {
  static AudioState s;
  return s;
}

Mix_Chunk* ChunkFor(const AudioClip& clip) {
  auto& s = S();
  Converted& c = s.clips[&clip];
  if (c.chunk && c.samples == clip.samples.data() && c.count == clip.samples.size() && c.sampleRate == clip.sampleRate)
    return c.chunk;
  if (c.chunk) Mix_FreeChunk(c.chunk);
  c = {};
  if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, s.format, static_cast<Uint8>(s.deviceChannels),
                        s.frequency) < 0)
    return nullptr;
  size_t bytes = clip.samples.size() * sizeof(int16_t);
  cvt.len = static_cast<int>(bytes);
  c.buffer.resize(bytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(c.buffer.data(), clip.samples.data(), bytes);
  cvt.buf = c.buffer.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  c.buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  c.chunk = Mix_QuickLoad_RAW(c.buffer.data(), static_cast<Uint32>(c.buffer.size()));
  c.samples = clip.samples.data();
  c.count = clip.samples.size();
  c.sampleRate = clip.sampleRate;
  return c.chunk;
}

// The mixer's thread, as a clip ends: the main loop closes the device if it
// was the last.
void ChannelFinished(int) { MainLoop::Wake(); }

bool OpenDevice() {
  auto& s = S();
  if (s.deviceOpen) return true;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kBufferSamples) != 0) return false;
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  // The clips were converted for the first device; another format needs
  // them converted again.
  if (frequency != s.frequency || format != s.format || deviceChannels != s.deviceChannels) {
    for (auto& [clip, converted] : s.clips)
      if (converted.chunk) Mix_FreeChunk(converted.chunk);
    s.clips.clear();
  }
  s.frequency = frequency;
  s.format = format;
  s.deviceChannels = deviceChannels;
  s.channels = Mix_AllocateChannels(std::max(s.channels, kInitialChannels));
  Mix_ChannelFinished(&ChannelFinished);
  s.deviceOpen = true;
  return true;
}

void CloseDevice() {
  auto& s = S();
  if (!s.deviceOpen) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  s.deviceOpen = false;
}

void Play(const AudioClip& clip, float volume) {
  auto& s = S();
  if (!s.open || !OpenDevice()) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 && s.channels < kMaxChannels) {
    s.channels = Mix_AllocateChannels(s.channels * 2);
    channel = Mix_PlayChannel(-1, chunk, 0);
  }
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

bool SdlAudio::Open() {
  auto& s = S();
  if (s.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Write(std::string("Sound: no audio device (") + SDL_GetError() + "); the game runs silently");
    return false;
  }
  if (!OpenDevice()) {
    Log::Write(std::string("Sound: no audio device (") + Mix_GetError() + "); the game runs silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.open = true;
  Audio::SetPlayer(&Play);
  // In the background what still sounds stops where it is, and goes on on
  // return; a closed device has nothing to pause.
  Audio::SetPauseHook([](bool paused) {
    if (!S().deviceOpen) return;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
  });
  // Found; closed again until the first clip.
  CloseDevice();
  return true;
}

void SdlAudio::CloseWhenSilent() {
  if (S().deviceOpen && Mix_Playing(-1) == 0) CloseDevice();
}

bool SdlAudio::DeviceOpen() { return S().deviceOpen; }

void SdlAudio::Close() {
  auto& s = S();
  if (!s.open) return;
  Audio::SetPlayer(nullptr);
  Audio::SetPauseHook(nullptr);
  CloseDevice();
  for (auto& [clip, converted] : s.clips)
    if (converted.chunk) Mix_FreeChunk(converted.chunk);
  s.clips.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool SdlAudio::IsOpen() { return S().open; }

size_t SdlAudio::CachedClips() { return S().clips.size(); }

int SdlAudio::Playing() { return S().deviceOpen ? Mix_Playing(-1) : 0; }

}  // namespace engine
