#pragma once
// The object of the advert service on its own: the SDK dispatcher, `Gg`,
// `GgCtrl` and the house adverts with the few widgets they drive, its own
// data directory for the preferences, and a wall clock the test sets.
// The SDK runs its thread in lockstep with the frames, so what a frame
// asked of it has happened by the next frame.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdTime.h"
#include "ads/Gg.h"
#include "ads/HouseAds.h"
#include "hubs/DbManager.h"
#include "hubs/GgCtrl.h"
#include "platform/ads/MainThreadDispatcher.h"
#include "platform/ads/Sdk.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Screen.h"
#include "shell/SafeAreaSet.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestScene.h"

inline ads::Settings WithMode(ads::Settings::Mode mode) {
  ads::Settings s;
  s.mode = mode;
  return s;
}

struct AdWorld {
  TempDataDir ownDir;
  std::filesystem::path dataDir = ownDir.Dir();
  AdTime::LocalTime now{2024, 3, 15, 20, 30, 0};
  std::unique_ptr<TestEngine> world;
  Gg* gg = nullptr;
  GgCtrl* ctrl = nullptr;
  HouseAds* house = nullptr;
  std::vector<float> lifts;
  int saves = 0;

  explicit AdWorld(const ads::Settings& settings = {}) {
    engine::Paths::SetDataDirOverride(dataDir.string());
    engine::Screen::Reset();
    AdTime::SetClock([this] { return now; });
    ads::Sdk::ResetForTests();
    ads::Sdk::Configure(settings);
    DbManager::MyDb = MyDB{};
    DbManager::ASaveLoadData = [this](bool save) { saves += save ? 1 : 0; };
    Restart();
  }

  ~AdWorld() {
    world.reset();
    ads::Sdk::ResetForTests();
    AdTime::ResetClock();
    DbManager::ASaveLoadData.Reset();
    SafeAreaSet::ActionBannerLiftUp.Reset();
    engine::Paths::SetDataDirOverride("");
    engine::Prefs::Reload();
  }

  // A new start of the app over the same data directory.
  void Restart() {
    world.reset();
    engine::Prefs::Reload();
    engine::Log::Reset();
    world = std::make_unique<TestEngine>();
    Build(world->engine.Root());
    world->engine.StartScene();
    // Who hears the banner: a recorder stands in for the safe area.
    SafeAreaSet::ActionBannerLiftUp = [this](float bh) { lifts.push_back(bh); };
  }

  void Frames(int n) { world->Frames(n); }
  void AdvanceMs(int64_t ms) { world->AdvanceMs(ms); }
  void Settle() { Frames(4); }
  void AdvanceClock(long long seconds) { now = AdTime::AddSeconds(now, seconds); }
  void StoreTime(const std::string& key, long long secondsAgo) {
    engine::Prefs::SetString(key, AdTime::Format(AdTime::AddSeconds(now, -secondsAgo)));
  }
  bool Logged(const std::string& line) const {
    for (auto& l : engine::Log::All())
      if (l == line) return true;
    return false;
  }

  // Runs frames until the house advert may be closed (at most a minute).
  bool WatchToTheEnd() {
    for (int f = 0; f < 3600 && !house->Closable(); ++f) Frames(1);
    return house->Closable();
  }

 private:
  void Build(engine::Node& canvas) {
    engine::Node* object = canvas.AddChild("Ads");
    object->AddComponent<ads::MainThreadDispatcher>();
    gg = object->AddComponent<Gg>();
    ctrl = object->AddComponent<GgCtrl>();
    house = object->AddComponent<HouseAds>();

    ctrl->videoAdPanel = canvas.AddChild("VideoAdPanel")->AddComponent<engine::PanelGroup>();
    engine::Node* panel = ctrl->videoAdPanel->node();
    ctrl->timeRing = panel->AddChild("TimeRing")->AddComponent<engine::Image>();
    ctrl->timeRing->type = engine::Image::Type::Filled;
    ctrl->timeText = ctrl->timeRing->node()->AddChild("Number")->AddComponent<engine::Text>();
    ctrl->yesButton = panel->AddChild("Watch")->AddComponent<engine::Button>();
    ctrl->diamondCountText = panel->AddChild("Balance")->AddComponent<engine::Text>();
    ctrl->transitionPanel = canvas.AddChild("TransitionPanel")->AddComponent<engine::PanelGroup>();
    ctrl->transitionPanel->alpha = 0;
    ctrl->transitionPanel->interactable = false;
    ctrl->transitionPanel->blocksRaycasts = false;

    engine::Node* advert = canvas.AddChild("HouseAdvert");
    house->fullScreenPanel = advert->AddComponent<engine::PanelGroup>();
    house->fullScreenPanel->alpha = 0;
    house->fullScreenPanel->interactable = false;
    house->fullScreenPanel->blocksRaycasts = false;
    house->countdownRing = advert->AddChild("Countdown")->AddComponent<engine::Image>();
    house->countdownText = house->countdownRing->node()->AddChild("Number")->AddComponent<engine::Text>();
    house->closeButton = advert->AddChild("Close")->AddComponent<engine::Button>();
  }
};
