/*
 * Chooses what a bake reads from by walking down a picture's chain of halvings, making each level
 * the first time it is needed. For gets the chain from ChainOf, descends it level by level, then
 * has Trim drop chains from the old end of the list. The list, the map into it and bytes_ describe
 * the same chains and must change together. A returned copy borrows its pixels from a chain, so it
 * holds only until a later call drops that chain.
 */
#include "platform/sdl/BakeLevels.h"

#include <algorithm>

namespace engine {
namespace {

bool WorthHalving(int sourceWidth, int sourceHeight, int width, int height) {
  // Both sides must allow it, so a copy is never smaller than the bake. For 50 x 30, a source of
  // 401 x 130 is halved to 201 x 65 and then 101 x 33, where 33 < 60 stops it. The tests against 2
  // end the loop in For even for a target size of zero.
  return sourceWidth >= 2 * width && sourceHeight >= 2 * height && sourceWidth >= 2 && sourceHeight >= 2;
}

BakeSource SourceOf(const std::vector<uint8_t>& pixels, int width, int height) {
  return {pixels.data(), width, height, width * 4, BakeSource::Layout::PremultipliedTopDown};
}

}  // namespace

BakeLevels::Chain& BakeLevels::ChainOf(const void* identity, uint64_t version, const std::weak_ptr<const void>& guard) {
  const std::weak_ptr<const void> none;
  // Neither ordered before the other means no owner was given. An expired guard still counts as
  // guarded, since its control block remains.
  bool guarded = guard.owner_before(none) || none.owner_before(guard);
  auto found = chainOf_.find({identity, version});
  if (found != chainOf_.end()) {
    Chain& chain = *found->second;
    bool sameOwner = !chain.guard.owner_before(guard) && !guard.owner_before(chain.guard);
    if (chain.guarded == guarded && (!guarded || sameOwner)) {
      // Splicing moves the node without invalidating the iterator the map holds.
      chains_.splice(chains_.begin(), chains_, found->second);
      return chain;
    }
    // Another source at a freed one's address: start again.
    bytes_ -= chain.bytes;
    chains_.erase(found->second);
    chainOf_.erase(found);
  }
  chains_.push_front({identity, version, guard, guarded, {}, 0});
  chainOf_[{identity, version}] = chains_.begin();
  return chains_.front();
}

BakeSource BakeLevels::For(const BakeSource& source, const void* identity, uint64_t version,
                           const std::weak_ptr<const void>& guard, int width, int height) {
  if (!identity || !WorthHalving(source.width, source.height, width, height)) return source;
  Chain& chain = ChainOf(identity, version, guard);
  BakeSource from = source;
  for (size_t level = 0; WorthHalving(from.width, from.height, width, height); ++level) {
    if (level == chain.levels.size()) {
      // Each pixel the average of two by two (the last row or column of an
      // odd side alone), premultiplied.
      Level half;
      half.width = (from.width + 1) / 2;
      half.height = (from.height + 1) / 2;
      half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
      upper_.resize(static_cast<size_t>(from.width) * 4);
      lower_.resize(static_cast<size_t>(from.width) * 4);
      for (int y = 0; y < half.height; ++y) {
        int top = 2 * y, bottom = std::min(2 * y + 1, from.height - 1);
        PremultipliedRow(from, top, upper_.data());
        PremultipliedRow(from, bottom, lower_.data());
        uint8_t* out = &half.pixels[static_cast<size_t>(y) * static_cast<size_t>(half.width) * 4];
        for (int x = 0; x < half.width; ++x) {
          int left = 2 * x, right = std::min(2 * x + 1, from.width - 1);
          for (int c = 0; c < 4; ++c) {
            float sum = upper_[static_cast<size_t>(left) * 4 + static_cast<size_t>(c)] +
                        upper_[static_cast<size_t>(right) * 4 + static_cast<size_t>(c)] +
                        lower_[static_cast<size_t>(left) * 4 + static_cast<size_t>(c)] +
                        lower_[static_cast<size_t>(right) * 4 + static_cast<size_t>(c)];
            // Adding 0.5 before the cut rounds to nearest: a sum of 102 gives 25.5 and is stored
            // as 26.
            out[x * 4 + c] = static_cast<uint8_t>(std::min(sum / 4, 255.0f) + 0.5f);
          }
        }
      }
      chain.bytes += half.pixels.size();
      bytes_ += half.pixels.size();
      chain.levels.push_back(std::move(half));
    }
    const Level& next = chain.levels[level];
    from = SourceOf(next.pixels, next.width, next.height);
  }
  // `from` points into the chain, which trimming keeps: it is the newest.
  Trim();
  return from;
}

void BakeLevels::Trim() {
  // The front chain stays even when it alone exceeds the bound, because For is about to return a
  // pointer into it.
  while (bytes_ > maxBytes_ && chains_.size() > 1) {
    bytes_ -= chains_.back().bytes;
    chainOf_.erase({chains_.back().identity, chains_.back().version});
    chains_.pop_back();
  }
}

}  // namespace engine
