#pragma once
// The clips sounding now, mixed into the sound device's buffer: each voice
// is a converted clip, a read position and a volume; a clip played again
// while it sounds takes a second voice, so sounds overlap freely. The audio
// thread calls Mix; the rest is called with the device locked.
#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

class Voices {
 public:
  explicit Voices(size_t limit) : limit_(limit) {}
  // Starts `size` bytes of sound in the device's format at `volume`
  // (0 to SDL_MIX_MAXVOLUME); false when `limit` voices already sound.
  // The bytes must stay until the voice ends or Clear.
  bool Start(const Uint8* data, size_t size, int volume);
  // Adds the next `length` bytes of every voice not paused into `stream`,
  // as SDL_MixAudioFormat does at each voice's volume. Returns how many
  // voices came to their end (and are gone).
  int Mix(Uint8* stream, size_t length, SDL_AudioFormat format);
  // Paused voices keep their place and still count as sounding.
  void SetPaused(bool paused) { paused_ = paused; }
  // Ends the voices reading `data`.
  void Stop(const Uint8* data);
  void Clear() { voices_.clear(); }
  int Sounding() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice {
    const Uint8* data;
    size_t size;
    size_t at;
    int volume;
  };
  size_t limit_;
  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace engine
