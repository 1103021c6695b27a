/*
 * Brings one headless game up and down. Process-wide state comes first (device, data directory,
 * preferences, log, random source), then the engine, its clock and the scene, and last the
 * automatic player, which needs the scene's finished controls. The panel search hands that player
 * each close button with the group of its panel.
 */
#include "automation/GameSession.h"

#include "table/Main.h"

#include <random>

#include "platform/android/DeviceProfile.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PanelGroup.h"
#include "table/MyButton.h"

namespace {
bool IsCloseControl(const std::string& name) {
  return name == "Ok" || name == "Close" || name == "CloseButton" || name == "Back";
}

// Depth first: a child is tested before its own subtree, and that subtree before the next sibling.
// The starting node itself is not tested; null means no close button below it.
MyButton* FindCloseControl(engine::Node* node) {
  for (int i = 0; i < node->ChildCount(); ++i) {
    engine::Node* child = node->Child(i);
    if (auto* button = child->GetComponent<MyButton>(); button && IsCloseControl(child->Name())) return button;
    if (MyButton* found = FindCloseControl(child)) return found;
  }
  return nullptr;
}
}  // namespace

// The panels over the table that a person closes after a game, and the
// full-screen adverts: each one with its own group and a close control.
std::vector<AutoPlayer::Closer> ResultPanelClosers(scene::GameScene& scene) {
  std::vector<AutoPlayer::Closer> closers;
  for (engine::Node* layer : {scene.overlay, scene.ads}) {
    if (!layer) continue;
    for (int i = 0; i < layer->ChildCount(); ++i) {
      engine::Node* panel = layer->Child(i);
      auto* group = panel->GetComponent<engine::PanelGroup>();
      if (!group) continue;
      if (MyButton* close = FindCloseControl(panel)) closers.push_back({group, close});
    }
  }
  return closers;
}

GameSession::GameSession(const SessionSetup& setup) {
  // The scene starts on the previewed device, as it would on the phone.
  if (!setup.device.empty()) android::PreviewDevice(android::FindDeviceProfile(setup.device));
  engine::Paths::SetDataDirOverride(setup.dataDir);
  engine::Paths::EnsureDataDir();
  engine::Prefs::Reload();
  engine::Log::Reset();
  engine::Log::OpenFile(setup.logToFile ? engine::Paths::DataDir() + "game.log" : "");
  engine::Audio::TakePlayed();
  scene::ResetStatics();

  // An explicit seed of 0 counts as given, because the optional is tested and not its value. The
  // result is kept so that Seed() can report a drawn one too.
  seed_ = setup.seed ? *setup.seed : std::random_device{}();
  engine::Random::Seed(seed_);
  engine::Random::Script(setup.draws);

  engine_ = std::make_unique<engine::Engine>();
  clock_ = std::make_unique<engine::HeadlessBackend>(*engine_);
  clock_->SetSkipIdleFrames(setup.skipIdleFrames);
  engine::EventSystem::Install(*engine_);
  scene_ = scene::BuildGameScene(*engine_);
  scene_.table.main->keepsRound = setup.keepRound;
  if (setup.autoplay) {
    autoPlayer_ = scene_.overlay->AddComponent<AutoPlayer>();
    autoPlayer_->table = scene_.table.main;
    autoPlayer_->chooser = scene_.chooser;
    autoPlayer_->startButton = scene_.table.startButton;
    autoPlayer_->playButton = scene_.table.playButton;
    autoPlayer_->cancelButton = scene_.table.cancelButton;
    autoPlayer_->checkButton = scene_.table.checkButton;
    // Collected once from the scene as built; a panel added later is not in the list.
    autoPlayer_->closers = ResultPanelClosers(scene_);
    autoPlayer_->seed = seed_;
    autoPlayer_->thinkMs = setup.autoThinkMs;
  }
  if (setup.startScene) StartScene();
}

void GameSession::StartScene() {
  if (!engine_->SceneStarted()) engine_->StartScene();
}

GameSession::~GameSession() {
  // The clock was built on the engine, so it goes first. Both are reset here, not left to the
  // members' own destruction, so that the statics are cleared after the engine is gone.
  clock_.reset();
  engine_.reset();
  scene::ResetStatics();
  engine::Log::OpenFile("");
}
