/*
 * Keeps the node's top edge below the status bar and any cutout, and raises its first child when a
 * banner needs room at the bottom. Both work in screen pixels turned into layout units by
 * UnitsPerPixel.
 */
#include "shell/SafeAreaSet.h"

#include <algorithm>

#include "platform/android/AndroidBridge.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

void SafeAreaSet::Awake() {
  ActionBannerLiftUp = [this](float bh) { BannerLiftUp(bh); };
  _handlerOwner = this;
}

void SafeAreaSet::Start() { Set(); }

void SafeAreaSet::OnDestroy() {
  // A later instance takes over the handler in its Awake; an earlier one destroyed after that must
  // not remove it.
  if (_handlerOwner != this) return;
  ActionBannerLiftUp.Reset();
  _handlerOwner = nullptr;
}

float SafeAreaSet::UnitsPerPixel() const {
  const int screenHeight = engine::Screen::Height();
  if (!maxPanel || screenHeight <= 0) return 0;
  // A panel 1920 units high on a 2400 pixel screen gives 0.8, so 100 pixels become 80 units.
  return maxPanel->Size().y / static_cast<float>(screenHeight);
}

void SafeAreaSet::Set() {
  const float k = UnitsPerPixel();
  if (k <= 0) return;
  float status = 0;
  try {
    status = _getAndroidHeight(true);
  } catch (const android::JavaException& e) {
    android::LogBridgeFailure("SafeAreaSet", e);
    return;
  }
  const engine::Rect safe = engine::Screen::SafeArea();
  // The safe area is measured from the bottom: with y 0 and height 2300 of 2400, 100 pixels are
  // left at the top.
  const float topSafe = k * (static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height));
  const float topStatus = k * status;
  const float top = std::max(topSafe, topStatus);
  engine::RectTransform& rect = node()->Rect();
  rect.SetOffsetMax({0, -top});
  rect.SetOffsetMin({0, 0});
}

float SafeAreaSet::_getAndroidHeight(bool getStatus) {
  // Every bridge object is released when it goes out of scope, thrown or not.
  android::JavaObject activity = android::Bridge::CurrentActivity();
  auto resources = activity.Call<android::JavaObject>("getResources");
  const int id = resources.Call<int>("getIdentifier", std::string(getStatus ? "status_bar_height" : "navigation_bar_height"),
                                     std::string("dimen"), std::string("android"));
  // Android returns 0 when no such resource exists, which counts as no height.
  if (id == 0) return 0;
  return static_cast<float>(resources.Call<int>("getDimensionPixelSize", id));
}

void SafeAreaSet::BannerLiftUp(float bh) { engine::Spawn(LiftUp(bh)); }

engine::Task<> SafeAreaSet::LiftUp(float bh) {
  const float bottom = UnitsPerPixel() * bh;
  engine::NodeRef bannerPanel(node()->ChildCount() > 0 ? node()->Child(0) : nullptr);
  // Nothing after the wait touches this component, and the reference tells whether the panel still
  // exists.
  co_await engine::NextFrame();
  engine::Node* panel = bannerPanel.Get();
  if (!panel) co_return;
  engine::RectTransform& rect = panel->Rect();
  rect.SetOffsetMax({0, 0});
  rect.SetOffsetMin({0, bottom});
}
