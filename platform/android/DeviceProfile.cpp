/*
 * Holds a fixed table of device profiles and a pointer to the one being previewed. Starting a
 * preview pushes the profile's size, safe area and canvas into the engine; ending it restores the
 * default canvas and leaves the screen as it was.
 */
#include "platform/android/DeviceProfile.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace android {
namespace {
const DeviceProfile* gPreviewed = nullptr;
}

engine::Rect DeviceProfile::SafeArea() const {
  // The origin is at the bottom left, so y is the bottom inset, not the top one: phone-19.5x9
  // gives y 0 and height 2340 - 90 = 2250.
  return {static_cast<float>(safeInsets.left), static_cast<float>(safeInsets.bottom),
          static_cast<float>(width - safeInsets.left - safeInsets.right),
          static_cast<float>(height - safeInsets.top - safeInsets.bottom)};
}

const std::vector<DeviceProfile>& DeviceProfiles() {
  static const std::vector<DeviceProfile> profiles = {
      {"phone-19.5x9", 1080, 2340, {0, 90, 0, 0}, 63, 126, 33, 2.625f},
      {"tall-20x9", 1080, 2400, {0, 110, 0, 0}, 80, 132, 30, 2.75f},
      {"classic-16x9", 1080, 1920, {0, 0, 0, 0}, 72, 144, 29, 3.0f},
      {"tablet", 1600, 2560, {0, 0, 0, 0}, 48, 96, 34, 2.0f},
  };
  return profiles;
}

const DeviceProfile* FindDeviceProfile(std::string_view name) {
  for (const DeviceProfile& p : DeviceProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

void PreviewDevice(const DeviceProfile* profile) {
  // Only the pointer is kept, so the profile must outlive the preview; entries of DeviceProfiles()
  // do.
  gPreviewed = profile;
  if (profile) engine::Screen::Set(profile->width, profile->height, profile->SafeArea());
  engine::Engine::SetCanvasSize(profile ? engine::Engine::CanvasFor(profile->width, profile->height)
                                        : engine::Vec2{engine::Engine::kCanvasWidth, engine::Engine::kCanvasHeight});
}

const DeviceProfile* PreviewedDevice() { return gPreviewed; }

}  // namespace android
