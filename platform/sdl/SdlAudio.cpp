#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/sdl/Voices.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr size_t kMaxVoices = 256;

struct Converted {
  // What the clip was when it was converted: a clip refilled in place is
  // converted again.
  const int16_t* samples = nullptr;
  size_t count = 0;
  int sampleRate = 0;
  std::vector<Uint8> buffer;  // in the device's format; voices read it
};

struct AudioState {
  bool open = false;        // a device was found; the player is installed
  SDL_AudioDeviceID device = 0;  // open now, while something sounds
  int frequency = 0;
  SDL_AudioFormat format = 0;
  int deviceChannels = 0;
  Voices voices{kMaxVoices};
  std::unordered_map<const AudioClip*, Converted> clips;
};
AudioState& S() {
  static AudioState s;
  return s;
}

// The audio thread, for each buffer the device wants: silence with every
// voice added. A voice that ends wakes the main loop, whose next frame
// closes the device if it was the last.
void Fill(void*, Uint8* stream, int length) {
  auto& s = S();
  std::memset(stream, 0, static_cast<size_t>(length));
  if (s.voices.Mix(stream, static_cast<size_t>(length), s.format) > 0) MainLoop::Wake();
}

const Converted* ConvertedFor(const AudioClip& clip) {
  auto& s = S();
  Converted& c = s.clips[&clip];
  if (!c.buffer.empty() && c.samples == clip.samples.data() && c.count == clip.samples.size() &&
      c.sampleRate == clip.sampleRate)
    return &c;
  // The old conversion goes: what still reads it stops first.
  if (!c.buffer.empty()) {
    SDL_LockAudioDevice(s.device);
    s.voices.Stop(c.buffer.data());
    SDL_UnlockAudioDevice(s.device);
  }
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
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    c.buffer.clear();
    return nullptr;
  }
  c.buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  c.samples = clip.samples.data();
  c.count = clip.samples.size();
  c.sampleRate = clip.sampleRate;
  return &c;
}

// SDL may give another rate or channel count than asked; it converts the
// sample format itself.
bool OpenDevice() {
  auto& s = S();
  if (s.device) return true;
  SDL_AudioSpec want{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = kDeviceChannels;
  want.samples = kBufferSamples;
  want.callback = &Fill;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!s.device) return false;
  // The clips were converted for the first device; another format needs
  // them converted again.
  if (have.freq != s.frequency || have.format != s.format || have.channels != s.deviceChannels) s.clips.clear();
  s.frequency = have.freq;
  s.format = have.format;
  s.deviceChannels = have.channels;
  s.voices.SetPaused(Audio::Paused());
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void CloseDevice() {
  auto& s = S();
  if (!s.device) return;
  SDL_CloseAudioDevice(s.device);  // waits for the audio thread
  s.device = 0;
  s.voices.Clear();
}

void Play(const AudioClip& clip, float volume) {
  auto& s = S();
  if (!s.open || !OpenDevice()) return;
  const Converted* sound = ConvertedFor(clip);
  if (!sound) return;
  SDL_LockAudioDevice(s.device);
  s.voices.Start(sound->buffer.data(), sound->buffer.size(),
                 static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
  SDL_UnlockAudioDevice(s.device);
}

void SetPaused(bool paused) {
  auto& s = S();
  if (!s.device) return;
  SDL_LockAudioDevice(s.device);
  s.voices.SetPaused(paused);
  SDL_UnlockAudioDevice(s.device);
}

int Sounding() {
  auto& s = S();
  if (!s.device) return 0;
  SDL_LockAudioDevice(s.device);
  int sounding = s.voices.Sounding();
  SDL_UnlockAudioDevice(s.device);
  return sounding;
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
    Log::Write(std::string("Sound: no audio device (") + SDL_GetError() + "); the game runs silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  s.open = true;
  Audio::SetPlayer(&Play);
  // In the background what still sounds stops where it is, and goes on on
  // return; a closed device has nothing to pause.
  Audio::SetPauseHook(&SetPaused);
  // Found; closed again until the first clip.
  CloseDevice();
  return true;
}

void SdlAudio::CloseWhenSilent() {
  if (S().device && Sounding() == 0) CloseDevice();
}

bool SdlAudio::DeviceOpen() { return S().device != 0; }

void SdlAudio::StopAll() {
  auto& s = S();
  if (!s.device) return;
  SDL_LockAudioDevice(s.device);
  s.voices.Clear();
  SDL_UnlockAudioDevice(s.device);
}

void SdlAudio::Close() {
  auto& s = S();
  if (!s.open) return;
  Audio::SetPlayer(nullptr);
  Audio::SetPauseHook(nullptr);
  CloseDevice();
  s.clips.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool SdlAudio::IsOpen() { return S().open; }

size_t SdlAudio::CachedClips() { return S().clips.size(); }

int SdlAudio::Playing() { return Sounding(); }

}  // namespace engine
