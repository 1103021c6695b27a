#pragma once
// Phones and a tablet the desktop build can pretend to be, so that the safe
// area, the status bar and the Android calls of the device shell can be seen
// and tested without a device. All sizes are physical pixels, portrait.
//
//   name            screen      cut-out  status  nav   API  density
//   phone-19.5x9    1080x2340   90       63      126   33   2.625
//   tall-20x9       1080x2400   110      80      132   30   2.75
//   classic-16x9    1080x1920   none     72      144   29   3
//   tablet          1600x2560   none     48      96    34   2
//
// The cut-out is the unsafe strip at the top; on the tall phone it is taller
// than the status bar, on the classic one only the status bar counts, and the
// classic one is below API 30 (no insets controller).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/RectTransform.h"

namespace android {

struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct DeviceProfile {
  std::string name;
  int width = 1080, height = 1920;
  Insets safeInsets;  // cut-outs and rounded corners
  int statusBarHeight = 0;
  int navigationBarHeight = 0;
  int sdkInt = 30;
  float density = 1;

  // The safe area as the engine reports it: origin at the bottom left.
  engine::Rect SafeArea() const;
};

const std::vector<DeviceProfile>& DeviceProfiles();
// Null for a name no profile has.
const DeviceProfile* FindDeviceProfile(std::string_view name);

// From now on the engine's screen and the Android bridge answer as this
// device; null goes back to a desktop (no Android runtime; the screen is left
// to the back end).
void PreviewDevice(const DeviceProfile* profile);
const DeviceProfile* PreviewedDevice();

}  // namespace android
