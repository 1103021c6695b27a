#include "platform/sdl/Voices.h"

#include <algorithm>
#include <vector>

namespace engine {

bool Voices::Start(const Uint8* data, size_t size, int volume) {
  if (voices_.size() >= limit_ || size == 0) return false;
  voices_.push_back({data, size, 0, std::clamp(volume, 0, SDL_MIX_MAXVOLUME)});
  return true;
}

int Voices::Mix(Uint8* stream, size_t length, SDL_AudioFormat format) {
  if (paused_) return 0;
  // In the order they started: each addition saturates, so the order can
  // matter to a loud sum.
  size_t kept = 0;
  for (Voice& v : voices_) {
    size_t take = std::min(length, v.size - v.at);
    SDL_MixAudioFormat(stream, v.data + v.at, format, static_cast<Uint32>(take), v.volume);
    v.at += take;
    if (v.at < v.size) voices_[kept++] = v;
  }
  int ended = static_cast<int>(voices_.size() - kept);
  voices_.resize(kept);
  return ended;
}

void Voices::Stop(const Uint8* data) {
  std::erase_if(voices_, [data](const Voice& v) { return v.data == data; });
}

}  // namespace engine
