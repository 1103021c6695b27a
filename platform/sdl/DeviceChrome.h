#pragma once
// What a previewed phone draws over the game: its cut-out, and the status
// bar when the game has made it visible (in the colour it asked for, icons
// light or dark as it asked).
#include <SDL2/SDL.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"

namespace engine {

// The device's screen fitted into the output, centred.
SDL_Rect FitDeviceScreen(int outputWidth, int outputHeight, const android::DeviceProfile& device);

void DrawDeviceChrome(SDL_Renderer* renderer, const SDL_Rect& screen, const android::DeviceProfile& device,
                      const android::SystemBars& bars);

}  // namespace engine
