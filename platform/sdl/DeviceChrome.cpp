/*
 * Places a device's screen in the output and paints a status bar and a top cutout over it.
 * DrawDeviceChrome gets the scale back from the height of the rectangle, as FitDeviceScreen
 * returns it. The cutout is drawn last and covers the bar where they meet; the renderer keeps the
 * changed colour and blend mode.
 */
#include "platform/sdl/DeviceChrome.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Rect FitDeviceScreen(int outputWidth, int outputHeight, const android::DeviceProfile& device) {
  // The smaller ratio makes both sides fit: a 1080 x 2160 device in 1000 x 1000 gets min(0.926,
  // 0.463), so 500 x 1000 at x = 250.
  float scale = std::min(static_cast<float>(outputWidth) / static_cast<float>(device.width),
                         static_cast<float>(outputHeight) / static_cast<float>(device.height));
  int w = static_cast<int>(std::lround(static_cast<float>(device.width) * scale));
  int h = static_cast<int>(std::lround(static_cast<float>(device.height) * scale));
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

void DrawDeviceChrome(SDL_Renderer* renderer, const SDL_Rect& screen, const android::DeviceProfile& device,
                      const android::SystemBars& bars) {
  float k = static_cast<float>(screen.h) / static_cast<float>(device.height);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  float barHeight = static_cast<float>(device.statusBarHeight) * k;
  if (bars.statusBarShown && barHeight >= 1) {
    // The colour is packed as ARGB and each cast keeps the low byte: 0x80102030 gives alpha 0x80
    // and red 0x10.
    Uint8 a = static_cast<Uint8>(bars.statusBarColor >> 24);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(bars.statusBarColor >> 16),
                           static_cast<Uint8>(bars.statusBarColor >> 8), static_cast<Uint8>(bars.statusBarColor), a);
    SDL_FRect strip{static_cast<float>(screen.x), static_cast<float>(screen.y), static_cast<float>(screen.w), barHeight};
    // A fully transparent bar needs no strip, but its icons are still drawn.
    if (a) SDL_RenderFillRectF(renderer, &strip);
    // Stand-ins for the clock on the left and the battery on the right.
    bool lightIcons = (bars.appearance & 8) == 0;
    Uint8 ink = lightIcons ? 235 : 30;
    SDL_SetRenderDrawColor(renderer, ink, ink, ink, 255);
    float icon = barHeight * 0.4f, top = strip.y + (barHeight - icon) / 2;
    SDL_FRect clock{strip.x + strip.w * 0.05f, top, icon * 2.2f, icon};
    // Its own width is taken off so that the right edge lands at 95%, mirroring the clock's left
    // edge at 5%.
    SDL_FRect battery{strip.x + strip.w * 0.95f - icon * 1.6f, top, icon * 1.6f, icon};
    SDL_RenderFillRectF(renderer, &clock);
    SDL_RenderFillRectF(renderer, &battery);
  }
  float cutout = static_cast<float>(device.safeInsets.top) * k;
  if (cutout >= 1) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    float width = static_cast<float>(screen.w) * 0.28f;
    SDL_FRect notch{static_cast<float>(screen.x) + (static_cast<float>(screen.w) - width) / 2,
                    static_cast<float>(screen.y), width, cutout};
    SDL_RenderFillRectF(renderer, &notch);
  }
}

}  // namespace engine
