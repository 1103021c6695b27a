#pragma once
// The first frame's bakes kept from one start to the next, in a file in the
// cache folder: a start copies what it would bake for its first frame
// (a few MB) instead of scaling and tinting it again (about 15 ms on one
// core).
//
// A bake is stored under everything its pixels depend on: the request (size,
// tint, shape, mirroring), the target's pixel format and the source's own
// pixels, so that a picture's art and generator, a text, its font and its
// size all count through what they drew. The file is keyed by the program,
// so a rebuilt baker bakes afresh. A bake not found is baked; once the first
// frame is shown the file is written again if anything was, with this start's
// bakes first and the older ones after them up to a bound. A damaged or
// cut-short file (checksum) is not used. The store is read on the thread
// that draws.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/Baker.h"

namespace engine {

namespace cache {
class Mapping;
}

class BakeStore {
 public:
  // Reads `path`; a missing, stale or damaged file leaves the store empty.
  // `maxPixels` bounds what the file keeps.
  explicit BakeStore(std::string path, size_t maxPixels = 4u << 20);
  ~BakeStore();
  BakeStore(const BakeStore&) = delete;
  BakeStore& operator=(const BakeStore&) = delete;

  // What a bake of `source` for `request` into `format` is stored under.
  static uint64_t KeyOf(const BakeRequest& request, const BakeSource& source, Uint32 format);
  // The checksum a source's pixels (at hand) count with in that key.
  static uint64_t SumOfPixels(const BakeSource& source);

  // The bake stored under `key` in a new texture (streaming or static, as
  // the baker makes them), with its blend mode set; null when there is none.
  SDL_Texture* Restore(SDL_Renderer* renderer, Uint32 format, bool streaming, uint64_t key, int width, int height,
                       bool& opaque);
  // A bake this start made, read back from its texture (a streaming one;
  // others are not kept).
  void Keep(uint64_t key, SDL_Texture* texture, int width, int height, bool opaque);
  // Writes the file when this start baked anything. False when it could not.
  bool Write();

  size_t Stored() const { return stored_.size(); }
  size_t Restored() const { return restored_; }
  size_t Kept() const { return kept_.size(); }

 private:
  struct Bake {
    uint64_t key = 0;
    int width = 0, height = 0;
    bool opaque = false;
    const void* pixels = nullptr;  // in the mapping, or in `own`
    std::vector<Uint32> own;
    bool used = false;
  };
  void Read();

  std::string path_;
  size_t maxPixels_;
  std::shared_ptr<const cache::Mapping> file_;
  std::unordered_map<uint64_t, Bake> stored_;
  std::vector<uint64_t> storedOrder_;
  std::vector<Bake> kept_;
  std::unordered_set<uint64_t> keptKeys_;
  size_t restored_ = 0;
};

}  // namespace engine
