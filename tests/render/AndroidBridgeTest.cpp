/*
 * Plays an Android device on a desktop: Java calls made through the bridge are answered from a
 * chosen device profile, and the tests check what those calls return, throw or leave recorded.
 * Tests pick a profile through the fixture, reach further Java objects from the current activity,
 * and read the outcome back from the bridge or the screen. The profile, the bridge and the screen
 * are shared by the whole process, so the fixture clears all three after each test.
 */
#include <gtest/gtest.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Screen.h"
#include "tests/support/TestScene.h"

namespace {

using android::Bridge;
using android::JavaClass;
using android::JavaException;
using android::JavaObject;

class AndroidPreview : public ::testing::Test {
 protected:
  // An unknown name fails here, before PreviewDevice is reached; a fatal assertion returns only
  // from this helper, so the test body still runs on.
  void Preview(const char* name) {
    const auto* profile = android::FindDeviceProfile(name);
    ASSERT_NE(profile, nullptr) << name;
    android::PreviewDevice(profile);
  }
  void TearDown() override {
    android::PreviewDevice(nullptr);
    Bridge::Reset();
    engine::Screen::Reset();
  }
};

TEST_F(AndroidPreview, OnADesktopEveryCallFails) {
  android::PreviewDevice(nullptr);
  EXPECT_FALSE(Bridge::Available());
  EXPECT_THROW(JavaClass("android.os.Build$VERSION"), JavaException);
  EXPECT_THROW(Bridge::CurrentActivity(), JavaException);
}

TEST_F(AndroidPreview, ApiLevelComesFromTheProfile) {
  for (const auto& profile : android::DeviceProfiles()) {
    android::PreviewDevice(&profile);
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"), profile.sdkInt) << profile.name;
  }
}

TEST_F(AndroidPreview, BarHeightsComeFromTheProfile) {
  Preview("phone-19.5x9");
  JavaObject resources = Bridge::CurrentActivity().Call<JavaObject>("getResources");
  int status = resources.Call<int>("getIdentifier", "status_bar_height", "dimen", "android");
  int navigation = resources.Call<int>("getIdentifier", "navigation_bar_height", "dimen", "android");
  // An unknown name gives id 0, as the last check shows, so a zero here would make the heights
  // below meaningless.
  ASSERT_NE(status, 0);
  EXPECT_EQ(resources.Call<int>("getDimensionPixelSize", status), 63);
  EXPECT_EQ(resources.Call<int>("getDimensionPixelSize", navigation), 126);
  EXPECT_EQ(resources.Call<int>("getIdentifier", "no_such_height", "dimen", "android"), 0);
}

TEST_F(AndroidPreview, PreviewSetsTheScreenAndItsSafeArea) {
  Preview("phone-19.5x9");
  EXPECT_EQ(engine::Screen::Width(), 1080);
  EXPECT_EQ(engine::Screen::Height(), 2340);
  engine::Rect safe = engine::Screen::SafeArea();
  // y grows upwards, so y + height is the top edge: 2340 - 90 = 2250 leaves 90 pixels at the top,
  // more than this profile's 63 pixel status bar.
  EXPECT_EQ(safe.y + safe.height, 2340 - 90) << "the top edge is the largest y";
}

TEST_F(AndroidPreview, InsetsControllerExistsFromApi30) {
  Preview("classic-16x9");  // API 29
  JavaObject window = Bridge::CurrentActivity().Call<JavaObject>("getWindow");
  EXPECT_THROW(window.Call<JavaObject>("getInsetsController"), JavaException);
  window.Call("addFlags", 2048);
  // The window flag alone must show the bar, and the call that threw above must not count as
  // having asked for the controller.
  EXPECT_TRUE(Bridge::Bars().statusBarShown);
  EXPECT_FALSE(Bridge::Bars().insetsControllerAsked);
}

TEST_F(AndroidPreview, StatusBarWithLightIconsOverATransparentBar) {
  Preview("phone-19.5x9");
  JavaObject window = Bridge::CurrentActivity().Call<JavaObject>("getWindow");
  JavaObject controller = window.Call<JavaObject>("getInsetsController");
  // The first argument is the new value and the second the mask of bits it applies to, so 0 under
  // mask 8 clears that one bit.
  controller.Call("setSystemBarsAppearance", 0, 8);
  controller.Call("show", 1);
  window.Call("setStatusBarColor", 0);
  android::SystemBars bars = Bridge::Bars();
  EXPECT_EQ(bars.appearance & 8, 0);
  EXPECT_TRUE(bars.statusBarShown);
  EXPECT_EQ(bars.statusBarColor, 0u);
}

TEST_F(AndroidPreview, UiThreadActionsRunLater) {
  Preview("tall-20x9");
  int ran = 0;
  // The action is only queued by this call. It captures the local by reference, so it has to run
  // before the test returns.
  Bridge::CurrentActivity().Call("runOnUiThread", [&] { ++ran; });
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(Bridge::PendingUiThreadActions(), 1u);
  Bridge::RunUiThreadActions();
  EXPECT_EQ(ran, 1);
}

TEST_F(AndroidPreview, HeadlessFramesRunTheUiThreadBetweenFrames) {
  Preview("tall-20x9");
  TestEngine t;
  bool ran = false;
  Bridge::CurrentActivity().Call("runOnUiThread", [&] { ran = true; });
  EXPECT_FALSE(ran) << "the posting step returns first";
  t.Frames(1);
  EXPECT_TRUE(ran);
}

TEST_F(AndroidPreview, EveryObjectIsReleased) {
  Preview("tablet");
  int before = Bridge::LiveReferences();
  {
    JavaObject activity = Bridge::CurrentActivity();
    JavaObject resources = activity.Call<JavaObject>("getResources");
    EXPECT_EQ(Bridge::LiveReferences(), before + 2);
    // Releasing early takes one off the count at once, and the destructor must not take it off
    // again: before + 2, then before + 1, then before once resources goes too.
    activity.Dispose();
    EXPECT_EQ(Bridge::LiveReferences(), before + 1);
    EXPECT_THROW(activity.Call<JavaObject>("getWindow"), JavaException) << "a released object cannot be used";
  }
  EXPECT_EQ(Bridge::LiveReferences(), before);
}

TEST_F(AndroidPreview, UnknownMethodsAndNamesFail) {
  Preview("phone-19.5x9");
  EXPECT_THROW(Bridge::CurrentActivity().Call("finishAffinity"), JavaException);
  EXPECT_THROW(JavaClass("com.example.Nothing"), JavaException);
  EXPECT_EQ(android::FindDeviceProfile("no-such-phone"), nullptr);
}

}  // namespace
