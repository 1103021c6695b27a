/*
 * Compares two frames' command lists and yields the output rectangles to draw again. `Changes`
 * trims the equal ends, pairs equal commands in what remains by hash, keeps the longest run of
 * pairs in unchanged order, and collects the bounds of the commands outside it. `MergeRects` then
 * joins those bounds into a few larger ones. `SameAs` has the last word on equality; the hash only
 * narrows the search.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Rectangles closer than this are drawn as one: drawing a strip between them
// again costs less than walking the commands once more.
constexpr int kNear = 16;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Guards match when they share a control block or are both empty, even after the object is gone. A
// new object at a reused address has another control block, so it is not taken for the old one.
bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Equal commands must hash equal, so use only fields that `SameAs` compares here. Leaving some out
// merely lets more unequal commands collide.
uint64_t HashOf(const DrawCommand& c) {
  uint64_t h = static_cast<uint64_t>(c.op);
  // The casts to 32 bits keep a negative y from spreading its sign over x: -1 fills just the low
  // half.
  h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.bounds.x)) << 32 | static_cast<uint32_t>(c.bounds.y));
  h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.bounds.w)) << 32 | static_cast<uint32_t>(c.bounds.h));
  h = Mix(h, reinterpret_cast<uintptr_t>(c.identity));
  h = Mix(h, c.version);
  uint32_t tint = 0;
  std::memcpy(&tint, &c.tint, sizeof tint);
  return Mix(h, tint);
}

int64_t Area(const SDL_Rect& r) { return static_cast<int64_t>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

// With a spanning x 0 to 10, b at x = 25 is near (25 - 16 < 10) and b at 26 is not; both axes must
// pass.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x - kNear < b.x + b.w && b.x - kNear < a.x + a.w && a.y - kNear < b.y + b.h && b.y - kNear < a.y + a.h;
}

}  // namespace

// A new field that affects the pixels has to be compared here, or a change in it would leave old
// pixels on the screen.
bool DrawCommand::SameAs(const DrawCommand& o) const {
  return op == o.op && whole == o.whole && flipX == o.flipX && flipY == o.flipY && fading == o.fading &&
         ownAlpha == o.ownAlpha && fadeBy == o.fadeBy && SameRect(bounds, o.bounds) &&
         SameRect(clip, o.clip) && SameFRect(rect, o.rect) && tint.r == o.tint.r && tint.g == o.tint.g &&
         tint.b == o.tint.b && tint.a == o.tint.a && shape.kind == o.shape.kind && shape.radius == o.shape.radius &&
         shape.amount == o.shape.amount && identity == o.identity && version == o.version && SameOwner(guard, o.guard);
}

void DrawList::Changes(const DrawList& next, const SDL_Rect& area, std::vector<SDL_Rect>& dirty) const {
  dirty.clear();
  const auto& before = commands_;
  const auto& after = next.commands_;
  const size_t n = before.size(), m = after.size();
  // Most frames change a few commands in the middle: skip the equal ends.
  size_t head = 0;
  while (head < n && head < m && before[head].SameAs(after[head])) ++head;
  // Bounded by what the head left over, so no command is counted twice: from A to A A the head
  // takes one and the tail none, leaving one new command.
  size_t tail = 0;
  while (tail < n - head && tail < m - head && before[n - 1 - tail].SameAs(after[m - 1 - tail])) ++tail;
  const size_t oldCount = n - head - tail, newCount = m - head - tail;
  if (oldCount == 0 && newCount == 0) return;

  // Pair each new command with an equal old one not yet taken, found by hash.
  std::vector<std::pair<uint64_t, int>> hashed;
  hashed.reserve(oldCount);
  for (size_t i = 0; i < oldCount; ++i) hashed.emplace_back(HashOf(before[head + i]), static_cast<int>(i));
  std::sort(hashed.begin(), hashed.end());
  std::vector<bool> taken(oldCount, false);
  pairs_.assign(newCount, -1);
  for (size_t j = 0; j < newCount; ++j) {
    const DrawCommand& command = after[head + j];
    uint64_t h = HashOf(command);
    // Index -1 sorts before every real one, so the search starts at the first old command with
    // this hash and equal commands pair up in order.
    auto it = std::lower_bound(hashed.begin(), hashed.end(), std::make_pair(h, -1));
    for (; it != hashed.end() && it->first == h; ++it) {
      auto i = static_cast<size_t>(it->second);
      if (!taken[i] && before[head + i].SameAs(command)) {
        taken[i] = true;
        pairs_[j] = it->second;
        break;
      }
    }
  }
  // Of the pairs, keep the longest run whose old order is the new order.
  order_.clear();   // new indices of paired commands, in new order
  for (size_t j = 0; j < newCount; ++j)
    if (pairs_[j] >= 0) order_.push_back(static_cast<int>(j));
  tails_.clear();   // tails_[k]: position in order_ ending the best run of length k + 1
  std::vector<int> previous(order_.size(), -1);
  // Old B C D becoming C D B gives pairs 1, 2, 0. C starts a run and D extends it; B then replaces
  // C as the best run of length 1, but `previous` still links D to C. Walking back from D keeps C
  // and D.
  for (size_t p = 0; p < order_.size(); ++p) {
    int value = pairs_[static_cast<size_t>(order_[p])];
    auto it = std::lower_bound(tails_.begin(), tails_.end(), value,
                               [&](int at, int v) { return pairs_[static_cast<size_t>(order_[static_cast<size_t>(at)])] < v; });
    if (it != tails_.begin()) previous[p] = *(it - 1);
    if (it == tails_.end()) tails_.push_back(static_cast<int>(p));
    else *it = static_cast<int>(p);
  }
  kept_.assign(newCount, false);
  for (int p = tails_.empty() ? -1 : tails_.back(); p >= 0; p = previous[static_cast<size_t>(p)])
    kept_[static_cast<size_t>(order_[static_cast<size_t>(p)])] = true;
  // A pair that was not kept has moved in the order, so both its old and its new bounds are added
  // below.
  std::vector<bool> oldKept(oldCount, false);
  for (size_t j = 0; j < newCount; ++j)
    if (kept_[j]) oldKept[static_cast<size_t>(pairs_[j])] = true;

  std::vector<SDL_Rect> changed;
  auto add = [&](const SDL_Rect& r) {
    SDL_Rect inside;
    if (SDL_IntersectRect(&r, &area, &inside)) changed.push_back(inside);
  };
  for (size_t i = 0; i < oldCount; ++i)
    if (!oldKept[i]) add(before[head + i].bounds);
  for (size_t j = 0; j < newCount; ++j)
    if (!kept_[j]) add(after[head + j].bounds);
  dirty = std::move(changed);
  MergeRects(dirty, 8);
}

void MergeRects(std::vector<SDL_Rect>& rects, size_t most) {
  std::vector<SDL_Rect> merged;
  for (SDL_Rect r : rects) {
    // Swallow every kept rectangle near this one, growing it, until none is.
    for (size_t i = 0; i < merged.size();) {
      if (Near(merged[i], r)) {
        r = Union(merged[i], r);
        merged[i] = merged.back();
        merged.pop_back();
        // The grown rectangle may now reach one already passed over, so the scan starts again.
        i = 0;
      } else {
        ++i;
      }
    }
    merged.push_back(r);
  }
  while (merged.size() > most) {
    size_t bestA = 0, bestB = 1;
    int64_t bestWaste = INT64_MAX;
    for (size_t a = 0; a < merged.size(); ++a)
      for (size_t b = a + 1; b < merged.size(); ++b) {
        // The cost of a join is the area neither rectangle covers: two 10x10 squares 90 apart make
        // 110x10, so 1100 - 200 = 900.
        int64_t waste = Area(Union(merged[a], merged[b])) - Area(merged[a]) - Area(merged[b]);
        if (waste < bestWaste) {
          bestWaste = waste;
          bestA = a;
          bestB = b;
        }
      }
    merged[bestA] = Union(merged[bestA], merged[bestB]);
    // `bestB` is always after `bestA`, so erasing it does not move the joined rectangle.
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  rects = std::move(merged);
}

}  // namespace engine
