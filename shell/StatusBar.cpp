/*
 * Reads the system's API level, then posts a single closure to the activity's UI thread, and that
 * closure picks one of two ways to bring the bar up. A bridge exception thrown while reading the
 * level or posting the closure ends as a logged failure, so the component still finishes waking.
 */
#include "shell/StatusBar.h"

#include "platform/android/AndroidBridge.h"
#include "platform/engine/Log.h"

namespace {
// Android's constants, by their names there.
constexpr int APPEARANCE_LIGHT_STATUS_BARS = 8;
constexpr int STATUS_BARS = 1;  // WindowInsets.Type.statusBars()
constexpr int FLAG_FORCE_NOT_FULLSCREEN = 0x800;
constexpr int kInsetsControllerApi = 30;
}  // namespace

void StatusBar::Awake() {
  int version = -1;
  try {
    android::JavaClass buildVersion("android.os.Build$VERSION");
    version = buildVersion.GetStatic<int>("SDK_INT");
    buildVersion.Dispose();

    android::JavaObject activity = android::Bridge::CurrentActivity();
    // The closure holds its own copies of the activity and the level, since Awake's locals may be
    // gone when it runs.
    activity.Call("runOnUiThread", [activity, version]() mutable {
      android::JavaObject window = activity.Call<android::JavaObject>("getWindow");
      // Level 30 itself takes the controller route; 29 falls to the window flag.
      if (version >= kInsetsControllerApi) {
        auto controller = window.Call<android::JavaObject>("getInsetsController");
        // Clearing the light-bars bit draws the icons light.
        controller.Call("setSystemBarsAppearance", 0, APPEARANCE_LIGHT_STATUS_BARS);
        controller.Call("show", STATUS_BARS);
        window.Call("setStatusBarColor", 0);
      } else {
        window.Call("addFlags", FLAG_FORCE_NOT_FULLSCREEN);
      }
      activity.Dispose();
    });
  } catch (const android::JavaException& e) {
    android::LogBridgeFailure("StatusBar", e);
  }
}
