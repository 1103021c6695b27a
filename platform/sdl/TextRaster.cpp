/*
 * Renders a batch of strings with one font, opened for the call and closed again, and reduces each
 * surface to the alpha of its inked rectangle.
 */
#include "platform/sdl/TextRaster.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/FontFinder.h"

namespace engine {
namespace {

// The rendered text's coverage cropped to its ink; false when it has none.
bool CropInk(SDL_Surface* surface, int baseline, InkBitmap& glyph) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto alpha = [&](int x, int y) {
    // Pitch counts bytes and may include padding, so the row is found in bytes before pixels are
    // indexed.
    auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<float>((pixel & surface->format->Amask) >> surface->format->Ashift) / 255.0f;
  };
  // The box starts inside out: the first inked pixel sets all four edges, and a blank surface
  // leaves x1 at -1, so ok is false.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alpha(x, y) > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  bool ok = x1 >= x0 && y1 >= y0;
  if (ok) {
    glyph.width = x1 - x0 + 1;
    glyph.height = y1 - y0 + 1;
    glyph.values.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        glyph.values[static_cast<size_t>(y - y0) * glyph.width + (x - x0)] = alpha(x, y);
    // Ink in rows 4 to 24 with the baseline at 20 gives 16; ink ending at row 14 gives 11.
    glyph.capHeight = static_cast<float>(std::min(baseline, y1 + 1) - y0);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return ok;
}

}  // namespace

std::vector<InkBitmap> RasteriseTexts(const std::string& pattern, int points, const std::vector<std::string>& texts) {
  std::string file = text::FontFinder::ByPattern(pattern);
  // The lookup is tested first, so its failure leaves no TTF_Init without a TTF_Quit.
  if (file.empty() || TTF_Init() != 0) return {};
  std::vector<InkBitmap> bitmaps(texts.size());
  bool ok = false;
  if (TTF_Font* font = TTF_OpenFont(file.c_str(), points)) {
    ok = true;
    int baseline = TTF_FontAscent(font);
    for (size_t i = 0; i < texts.size() && ok; ++i) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, texts[i].c_str(), SDL_Color{255, 255, 255, 255});
      ok = surface && CropInk(surface, baseline, bitmaps[i]);
      if (surface) SDL_FreeSurface(surface);
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
  // The vector was sized up front, so a failure leaves unfilled entries to drop.
  if (!ok) bitmaps.clear();
  return bitmaps;
}

}  // namespace engine
