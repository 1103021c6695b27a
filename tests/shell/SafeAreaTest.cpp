// The safe-area panel and the status bar, against made-up and listed
// Android devices and against a desktop without Android.
#include <gtest/gtest.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/DeviceProfile.h"
#include "platform/engine/Screen.h"
#include "shell/SafeAreaSet.h"
#include "shell/StatusBar.h"
#include "tests/support/TestScene.h"

namespace {

// Canvas > SafeArea (the component) > BannerPanel > Content, both panels
// stretched; maxPanel is a panel 1920 units high, whatever shape the canvas
// takes on the previewed device.
struct SafeAreaScene {
  TestEngine world;
  engine::Node* safeArea = nullptr;
  engine::Node* bannerPanel = nullptr;
  SafeAreaSet* component = nullptr;

  // Only builds the tree. Start() is separate, so a test can change the authored rectangle or take
  // a reading before the component runs.
  SafeAreaScene() {
    engine::Node& canvas = world.engine.Root();
    safeArea = canvas.AddChild("SafeArea");
    safeArea->Rect().SetStretch();
    bannerPanel = safeArea->AddChild("BannerPanel");
    bannerPanel->Rect().SetStretch();
    bannerPanel->AddChild("Content")->Rect().SetStretch();
    component = safeArea->AddComponent<SafeAreaSet>();
    engine::Node* maxPanel = canvas.AddChild("MaxPanel");
    maxPanel->Rect().sizeDelta = {1080, 1920};
    component->maxPanel = maxPanel;
  }
  void Start() { world.engine.StartScene(); }
  // An edge pulled down from the top has a negative offset, so the sign is turned to give a
  // positive inset.
  float Top() const { return -safeArea->Rect().OffsetMax().y; }
  float Bottom() const { return bannerPanel->Rect().OffsetMin().y; }
};

class SafeAreaTest : public ::testing::Test {
 protected:
  // The previewed device, the bridge, the screen and the lift event are shared by the whole
  // process. The preview is dropped here also because it may point at device_, which is destroyed
  // with the fixture.
  void TearDown() override {
    android::PreviewDevice(nullptr);
    android::Bridge::Reset();
    engine::Screen::Reset();
    SafeAreaSet::ActionBannerLiftUp.Reset();
  }
  // PreviewDevice takes a pointer, so the profile is kept in the fixture, where it outlives the
  // test body.
  void Preview(android::DeviceProfile device) {
    device_ = std::move(device);
    android::PreviewDevice(&device_);
  }
  android::DeviceProfile device_;
};

// Height, cut-out and bar are in device pixels, while the expected inset is in canvas units:
// pixels times 1920 over the screen height.
struct InsetCase {
  const char* what;
  int height;
  int cutout;
  int statusBar;
  float inset;
};

class SafeAreaInset : public SafeAreaTest, public ::testing::WithParamInterface<InsetCase> {};

TEST_P(SafeAreaInset, TheTopComesDownByTheTallerOfCutOutAndStatusBar) {
  const InsetCase& c = GetParam();
  Preview({"made-up", 1080, c.height, {0, c.cutout, 0, 0}, c.statusBar, 48, 33, 3});
  SafeAreaScene scene;
  // Counted before Start(), so the later comparison covers just the bridge objects the component
  // takes and releases while starting.
  const int references = android::Bridge::LiveReferences();
  scene.Start();
  EXPECT_NEAR(scene.Top(), c.inset, 1e-3f) << c.what;
  EXPECT_EQ(scene.safeArea->Rect().OffsetMin().y, 0);
  EXPECT_EQ(scene.safeArea->Rect().OffsetMin().x, 0);
  EXPECT_EQ(scene.safeArea->Rect().OffsetMax().x, 0);
  EXPECT_EQ(android::Bridge::LiveReferences(), references) << "every bridge object released";
}

// On a 2400-pixel screen a pixel is 0.8 units, so a 110-pixel cut-out gives 88 and an 80-pixel bar
// 64. The larger of the two is used, not their sum.
INSTANTIATE_TEST_SUITE_P(
    Devices, SafeAreaInset,
    ::testing::Values(InsetCase{"a 24-pixel bar on a 1920-pixel screen", 1920, 0, 24, 24},
                      InsetCase{"a cut-out taller than the bar", 2400, 110, 80, 110 * 0.8f},
                      InsetCase{"a bar taller than the cut-out", 2400, 40, 80, 80 * 0.8f},
                      InsetCase{"neither", 1920, 0, 0, 0}));

// The phone's 90 pixels on a 2340-pixel screen come to about 73.8 units.
TEST_F(SafeAreaTest, AListedPhoneWithACutOutFollowsTheSafeArea) {
  android::PreviewDevice(android::FindDeviceProfile("phone-19.5x9"));
  SafeAreaScene scene;
  scene.Start();
  EXPECT_NEAR(scene.Top(), 90 * 1920.0f / 2340, 1e-3f);
}

// Asking for a bar height throws when there is no Android, yet starting the scene lets nothing
// escape and keeps the authored inset of 33.
TEST_F(SafeAreaTest, WithoutAndroidTheRectangleIsLeftAsAuthored) {
  SafeAreaScene scene;
  scene.safeArea->Rect().SetStretch(0, 0, 0, 33);
  scene.Start();
  EXPECT_EQ(scene.Top(), 33);
  EXPECT_THROW(scene.component->_getAndroidHeight(true), android::JavaException);
}

// The argument picks the resource: true for the status bar, false for the navigation bar. Their
// heights differ, so a mix-up would show.
TEST_F(SafeAreaTest, TheNavigationBarHeightComesFromItsOwnResource) {
  Preview({"made-up", 1080, 1920, {}, 24, 126, 33, 3});
  SafeAreaScene scene;
  EXPECT_EQ(scene.component->_getAndroidHeight(true), 24);
  EXPECT_EQ(scene.component->_getAndroidHeight(false), 126);
}

// The height comes in screen pixels: 150 on a 2400-pixel screen is 120 units. Both lifting and
// putting back wait for the next frame, and only the lower edge moves.
TEST_F(SafeAreaTest, ABannerLiftsTheContentOneFrameLaterAndZeroPutsItBack) {
  engine::Screen::Set(1080, 2400);
  SafeAreaScene scene;
  scene.Start();
  SafeAreaSet::ActionBannerLiftUp(150);
  EXPECT_EQ(scene.Bottom(), 0);
  scene.world.Frames(1);
  EXPECT_NEAR(scene.Bottom(), 120, 1e-3f);
  EXPECT_EQ(scene.bannerPanel->Rect().OffsetMax().y, 0);
  SafeAreaSet::ActionBannerLiftUp(0);
  EXPECT_NEAR(scene.Bottom(), 120, 1e-3f);
  scene.world.Frames(1);
  EXPECT_EQ(scene.Bottom(), 0);
}

// The later lift must win. Were the two applied in reverse, the content would end at 160.
TEST_F(SafeAreaTest, LiftsRaisedInOneFrameLandInTheOrderRaised) {
  SafeAreaScene scene;
  scene.Start();
  SafeAreaSet::ActionBannerLiftUp(160);
  SafeAreaSet::ActionBannerLiftUp(60);
  scene.world.Frames(1);
  EXPECT_NEAR(scene.Bottom(), 60, 1e-3f);
}

// The event is static and outlives the scene. A handler left behind would call into a destroyed
// component.
TEST_F(SafeAreaTest, TheLiftEventGoesWithTheComponent) {
  auto scene = std::make_unique<SafeAreaScene>();
  scene->Start();
  EXPECT_TRUE(static_cast<bool>(SafeAreaSet::ActionBannerLiftUp));
  scene.reset();
  EXPECT_FALSE(static_cast<bool>(SafeAreaSet::ActionBannerLiftUp));
}

struct BarsCase {
  int api;
  bool controllerAsked;
  int appearance;
  unsigned color;
  int flags;
};

class StatusBarApi : public SafeAreaTest, public ::testing::WithParamInterface<BarsCase> {};

TEST_P(StatusBarApi, ShowsTheBarOnTheUiThreadTheWayTheApiLevelAllows) {
  const BarsCase& c = GetParam();
  Preview({"made-up", 1080, 1920, {}, 24, 48, c.api, 3});
  // Starts the bridge from a clean count, so the pending action and the references checked below
  // belong to this scene.
  android::Bridge::Reset();
  TestEngine world;
  world.engine.Root().AddComponent<StatusBar>();
  world.engine.StartScene();
  // Starting the scene only queues the work; the bar changes when RunUiThreadActions() runs the
  // queue.
  EXPECT_EQ(android::Bridge::PendingUiThreadActions(), 1u);
  EXPECT_FALSE(android::Bridge::Bars().statusBarShown) << "not before the UI thread runs";
  android::Bridge::RunUiThreadActions();
  const android::SystemBars bars = android::Bridge::Bars();
  EXPECT_TRUE(bars.statusBarShown);
  EXPECT_EQ(bars.insetsControllerAsked, c.controllerAsked);
  EXPECT_EQ(bars.appearance, c.appearance);
  EXPECT_EQ(bars.statusBarColor, c.color);
  EXPECT_EQ(bars.windowFlags, c.flags);
  EXPECT_EQ(android::Bridge::LiveReferences(), 0);
}

// Levels 29 and 30 lie on either side of the change: up to 29 the bar is set through window flags,
// appearance and an opaque black colour, from 30 through the insets controller, which leaves those
// three at 0.
INSTANTIATE_TEST_SUITE_P(Levels, StatusBarApi,
                         ::testing::Values(BarsCase{29, false, 8, 0xFF000000u, 0x800},
                                           BarsCase{30, true, 0, 0u, 0}, BarsCase{34, true, 0, 0u, 0}));

// With no device previewed, the component must not even queue an action.
TEST_F(SafeAreaTest, WithoutAndroidTheStatusBarIsLeftToTheSystem) {
  TestEngine world;
  world.engine.Root().AddComponent<StatusBar>();
  EXPECT_NO_THROW(world.engine.StartScene());
  EXPECT_EQ(android::Bridge::PendingUiThreadActions(), 0u);
  EXPECT_FALSE(android::Bridge::Bars().statusBarShown);
}

}  // namespace
