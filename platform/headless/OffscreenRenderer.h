#pragma once
// The window's renderer without a window: SDL's software renderer over a
// surface in memory, so a headless run (tests, automation) can look at any
// frame or save it as a PNG. Needs no display and no video subsystem.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace engine {

struct Snapshot {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // rows from the top down, as on screen

  // (x, y) in screen pixels, y from the top.
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  bool SavePng(const std::string& path) const;
};

class OffscreenRenderer {
 public:
  // How a frame is drawn over the last: only what changed, in the surface
  // itself or in a texture copied over it (as a window with overlays
  // does), or everything. The same pictures, all three.
  enum class Redraw { Changes, ChangesInATexture, Everything };
  // `bake`: the software renderer's fast path (Baker.h); without it the
  // renderer scales and tints as it draws, as on a graphics card (slow here,
  // but the same pictures: tests draw both ways) and draws every frame whole.
  explicit OffscreenRenderer(int width = 540, int height = 960, bool bake = true, Redraw redraw = Redraw::Changes);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ok() const;
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Runs the engine's layout passes, then draws its canvas.
  Snapshot Render(Engine& engine);
  // False when the file could not be written; `error` then says why.
  bool SavePng(Engine& engine, const std::string& path, std::string* error = nullptr);

  // Pixels sent to the renderer so far (texture uploads, or bakes when
  // baking) and texts' pixels made (a tall text's in strips), to see the
  // caches work.
  unsigned long long PixelUploads() const;
  unsigned long long TextRasterisations() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int width_, height_;
};

// One frame of `engine` as a PNG at `path` (folders made as needed). Keeps
// the renderer of the last size asked for, so repeated shots reuse uploads.
bool SaveScreenshot(Engine& engine, const std::string& path, int width = 540, int height = 960,
                    std::string* error = nullptr);

}  // namespace engine
