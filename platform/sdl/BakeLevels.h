#pragma once
// Halved copies of the pictures the baker shrinks a great deal, so that a
// bake never averages more than two by two source pixels into one: a card of
// 200 x 280 drawn at 60 x 84 is baked from its 100 x 140 copy. A picture
// growing or shrinking over a few frames is baked on each of them; from a
// halved copy that costs a quarter. The copies are premultiplied and made
// once per picture and version, the least recently used dropped beyond a
// bound (old versions go that way too).
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Baker.h"

namespace engine {

class BakeLevels {
 public:
  explicit BakeLevels(size_t maxBytes = 16u << 20) : maxBytes_(maxBytes) {}

  // What to bake `width` x `height` from: `source` itself, or its halved
  // copy halved as often as both sides stay at least twice the size.
  BakeSource For(const BakeSource& source, const void* identity, uint64_t version,
                 const std::weak_ptr<const void>& guard, int width, int height);

  size_t Bytes() const { return bytes_; }
  // Frees the rows used while halving; the copies stay.
  size_t ReleaseScratch() {
    size_t bytes = (upper_.capacity() + lower_.capacity()) * sizeof(float);
    std::vector<float>().swap(upper_);
    std::vector<float>().swap(lower_);
    return bytes;
  }

 private:
  struct Level {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // premultiplied RGBA, top row first
  };
  struct Chain {
    const void* identity = nullptr;
    uint64_t version = 0;
    std::weak_ptr<const void> guard;
    bool guarded = false;
    std::vector<Level> levels;  // each half the one before
    size_t bytes = 0;
  };
  Chain& ChainOf(const void* identity, uint64_t version, const std::weak_ptr<const void>& guard);
  void Trim();

  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Chain> chains_;  // most recently used first
  struct Who {
    const void* identity;
    uint64_t version;
    bool operator==(const Who& o) const { return identity == o.identity && version == o.version; }
  };
  struct WhoHash {
    size_t operator()(const Who& w) const {
      return std::hash<const void*>()(w.identity) ^ std::hash<uint64_t>()(w.version * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<Who, std::list<Chain>::iterator, WhoHash> chainOf_;
  std::vector<float> upper_, lower_;
};

}  // namespace engine
