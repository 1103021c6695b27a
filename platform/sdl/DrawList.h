#pragma once
// One frame's drawing as a list of commands, and what changed since the last
// frame's list: the rectangles of the output that must be drawn again.
//
// A command says everything that decides the pixels it writes (where, what
// picture and which version of it, tint, shape, clip), so two equal commands
// write the same pixels over the same starting pixels. The first command of
// a frame covers the whole canvas opaquely. Commands of the old and the new
// list are paired off when equal; the pairs kept are the longest run that
// keeps its order. Every pixel outside the bounds of the commands left over
// (old ones gone, new ones come) is covered by the same commands in the same
// order in both frames, so it has not changed.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/Baker.h"

namespace engine {

struct DrawCommand {
  enum class Op : uint8_t { Fill, Copy, Fan };
  Op op = Op::Fill;
  bool whole = false;             // an integer rectangle (baking), else the float one
  bool flipX = false, flipY = false;
  // While fading it is baked with its own opacity (`ownAlpha`) and the
  // panel's fade (`fadeBy`) is applied as it is copied; else it is baked
  // with its tint.
  bool fading = false;
  Uint8 ownAlpha = 255, fadeBy = 255;
  SDL_Rect bounds{};              // output pixels it may write, inside `clip`
  SDL_Rect clip{};
  SDL_FRect rect{};               // destination
  SDL_Color tint{255, 255, 255, 255};
  BakeShape shape;
  // The picture: who it is and which version; none for a flat colour.
  const void* identity = nullptr;
  uint64_t version = 0;
  std::weak_ptr<const void> guard;  // the source's lifetime, when its address can be reused

  // For drawing it this frame only; not compared.
  BakeSource pixels;
  SDL_Texture* texture = nullptr;

  bool SameAs(const DrawCommand& other) const;
};

class DrawList {
 public:
  std::vector<DrawCommand>& Commands() { return commands_; }
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  void Clear() { commands_.clear(); }
  DrawCommand& Add() { return commands_.emplace_back(); }

  // The rectangles (inside `area`) where `next` differs from this list.
  // Few and possibly overlapping; empty when nothing changed.
  void Changes(const DrawList& next, const SDL_Rect& area, std::vector<SDL_Rect>& dirty) const;

 private:
  std::vector<DrawCommand> commands_;
  // Scratch for the diff, kept to spare allocations.
  mutable std::vector<int> pairs_, order_, tails_;
  mutable std::vector<bool> kept_;
};

// Merges overlapping or nearby rectangles, then the closest pairs until at
// most `most` are left.
void MergeRects(std::vector<SDL_Rect>& rects, size_t most);

}  // namespace engine
