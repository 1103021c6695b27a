#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr int kInitialChannels = 16;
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
  bool open = false;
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

void Play(const AudioClip& clip, float volume) {
  auto& s = S();
  if (!s.open) return;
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
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Write(std::string("Sound: no audio device (") + Mix_GetError() + "); the game runs silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_QuerySpec(&s.frequency, &s.format, &s.deviceChannels);
  s.channels = Mix_AllocateChannels(kInitialChannels);
  s.open = true;
  Audio::SetPlayer(&Play);
  // In the background what still sounds stops where it is, and goes on on return.
  Audio::SetPauseHook([](bool paused) { paused ? Mix_Pause(-1) : Mix_Resume(-1); });
  return true;
}

void SdlAudio::Close() {
  auto& s = S();
  if (!s.open) return;
  Audio::SetPlayer(nullptr);
  Audio::SetPauseHook(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : s.clips)
    if (converted.chunk) Mix_FreeChunk(converted.chunk);
  s.clips.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool SdlAudio::IsOpen() { return S().open; }

size_t SdlAudio::CachedClips() { return S().clips.size(); }

int SdlAudio::Playing() { return S().open ? Mix_Playing(-1) : 0; }

}  // namespace engine
