/*
 * Draws an engine's canvas with SDL's software renderer into a surface in memory, then copies the
 * pixels out or writes them as a PNG. The constructor sets up surface, renderer and drawer in that
 * order, and Ok tells whether all three exist. Render and SavePng both run layout, draw, and flush
 * before they touch the surface. SaveScreenshot wraps this in one renderer kept between calls.
 */
#include "platform/headless/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/Renderer.h"

namespace engine {
namespace {

bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
  std::string problem = WritePngFile(surface, path);
  if (problem.empty()) return true;
  Log::Write("Screenshot: " + problem);
  if (error) *error = problem;
  return false;
}

}  // namespace

struct OffscreenRenderer::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
  // Torn down in reverse order of creation: the drawer uses the renderer, and the renderer draws
  // into the surface.
  ~Impl() {
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

OffscreenRenderer::OffscreenRenderer(int width, int height, bool bake, Redraw redraw)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  // Also reached when the surface could not be made. The drawer stays null, which is what Ok
  // tests, and the other methods then return empty results, zero or failure.
  if (!impl_->renderer) {
    Log::Write(std::string("Screenshot: no software renderer: ") + SDL_GetError());
    return;
  }
  RendererOptions options;
  options.baking = bake ? RendererOptions::Baking::On : RendererOptions::Baking::Off;
  options.targetFormat = SDL_PIXELFORMAT_RGBA32;
  options.redraw = redraw == Redraw::Everything ? RendererOptions::Redraw::Everything : RendererOptions::Redraw::Changes;
  // The surface holds the last frame between draws, so changes can be drawn straight over it.
  // ChangesInATexture also redraws only changes but leaves this false.
  options.outputKeepsPicture = redraw == Redraw::Changes;
  impl_->drawer = std::make_unique<SdlRenderer>(impl_->renderer, text::FontLibrary::Shared(), options);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Ok() const { return impl_->drawer != nullptr; }

Snapshot OffscreenRenderer::Render(Engine& engine) {
  Snapshot shot;
  // The empty snapshot has width and height 0, which Snapshot::SavePng refuses.
  if (!Ok()) return shot;
  engine.RunLayout();
  impl_->drawer->Draw(engine.Root());
  // SDL may queue draw commands; flushing carries them out so that the surface holds the finished
  // frame before its pixels are read directly.
  SDL_RenderFlush(impl_->renderer);
  SDL_Surface* s = impl_->surface;
  shot.width = s->w;
  shot.height = s->h;
  shot.pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  // Copied row by row because a surface's pitch, its bytes per row, may be larger than width times
  // the pixel size, while the snapshot's rows are packed.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(s->w)],
                static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * sizeof(Color32));
  return shot;
}

bool OffscreenRenderer::SavePng(Engine& engine, const std::string& path, std::string* error) {
  if (!Ok()) {
    if (error) *error = "no renderer";
    return false;
  }
  engine.RunLayout();
  impl_->drawer->Draw(engine.Root());
  SDL_RenderFlush(impl_->renderer);
  return WritePng(impl_->surface, path, error);
}

unsigned long long OffscreenRenderer::PixelUploads() const {
  if (!Ok()) return 0;
  // With baking on, the count is of bakes; otherwise it is of texture uploads.
  return impl_->drawer->Baking() ? impl_->drawer->Bakes() : impl_->drawer->Textures().Uploads();
}

unsigned long long OffscreenRenderer::TextRasterisations() const {
  return Ok() ? impl_->drawer->Texts().Rasterisations() : 0;
}

bool Snapshot::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  // The surface borrows the snapshot's pixels without copying them, and SDL's signature needs the
  // const cast. Freeing the surface leaves the vector's memory alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width, height, 32,
                                                            width * static_cast<int>(sizeof(Color32)),
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = WritePng(surface, path, nullptr);
  SDL_FreeSurface(surface);
  return ok;
}

bool SaveScreenshot(Engine& engine, const std::string& path, int width, int height, std::string* error) {
  static std::unique_ptr<OffscreenRenderer> kept;
  // Asking for another size replaces the kept renderer and its caches, so alternating between two
  // sizes rebuilds it on every call.
  if (!kept || kept->Width() != width || kept->Height() != height)
    kept = std::make_unique<OffscreenRenderer>(width, height);
  return kept->SavePng(engine, path, error);
}

}  // namespace engine
