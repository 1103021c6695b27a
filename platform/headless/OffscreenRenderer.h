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
  // `bake`: the software renderer's fast path (Baker.h); without it the
  // renderer scales and tints as it draws, as on a graphics card (slow here,
  // but the same pictures: tests draw both ways). `everyPixel`: draw the
  // whole picture every time rather than what changed since the last (the
  // same pictures again).
  explicit OffscreenRenderer(int width = 540, int height = 960, bool bake = true, bool everyPixel = false);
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
  // baking) and texts laid out, to see the caches work.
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
