// The sound manager on its own: which clip each sound id plays, when the
// clips are loaded, and what it does with an id it does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hubs/SoundManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Resources.h"
#include "tests/support/TestScene.h"

namespace {

using Id = SoundManager::SoundId;

const std::vector<std::string> kClipPaths = {"Sound/pa",      "Sound/open",  "Sound/recycle",
                                             "Sound/correct", "Sound/wrong", "Sound/shuffle"};

// The name is what the played list reports, so it identifies the clip in the checks. The samples
// are silent, but the clip is not empty.
engine::AudioClipPtr Clip(const std::string& name) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(16, 0);
  return clip;
}

// A scene of one camera and the manager; each clip is named after its path.
struct SoundScene {
  TestEngine world;
  SoundManager* manager = nullptr;
  // The clips are registered and the camera is set before the scene starts. Taking both lists at
  // the end discards what building this scene or an earlier test left in them, so a test sees only
  // its own loads and plays.
  SoundScene() {
    for (const std::string& path : kClipPaths) engine::Resources::RegisterClip(path, Clip(path));
    engine::Node* managers = world.engine.Root().AddChild("Managers");
    manager = managers->AddComponent<SoundManager>();
    manager->cameraT = world.engine.Root().AddChild("Camera");
    engine::Resources::TakeClipLoads();
    engine::Audio::TakePlayed();
  }
  // The event is static, so its handler is removed while the manager still exists; the engine is
  // destroyed after this body.
  ~SoundScene() { SoundManager::APalySound.Reset(); }
  void Start() { world.engine.StartScene(); }
};

struct ClipCase {
  Id id;
  const char* clip;
};

class SoundClips : public ::testing::TestWithParam<ClipCase> {};

// Comparing the whole list checks two things at once: the right clip was played, and nothing else
// was, not even the same clip twice.
TEST_P(SoundClips, EachIdPlaysItsOwnClipOnce) {
  SoundScene scene;
  scene.Start();
  SoundManager::APalySound(GetParam().id);
  EXPECT_EQ(engine::Audio::TakePlayed(), std::vector<std::string>{GetParam().clip});
}

INSTANTIATE_TEST_SUITE_P(Ids, SoundClips,
                         ::testing::Values(ClipCase{Id::Pa, "Sound/pa"}, ClipCase{Id::Open, "Sound/open"},
                                           ClipCase{Id::Recycle, "Sound/recycle"}, ClipCase{Id::Wrong, "Sound/wrong"},
                                           ClipCase{Id::Correct, "Sound/correct"},
                                           ClipCase{Id::Shuffle, "Sound/shuffle"}));

// The casts make values that none of the six named ids has, one too high and one negative. Both
// must be ignored without a sound.
TEST(SoundManager, AnIdOutsideTheSixPlaysNothing) {
  SoundScene scene;
  scene.Start();
  SoundManager::APalySound(static_cast<Id>(6));
  SoundManager::APalySound(static_cast<Id>(-1));
  EXPECT_TRUE(engine::Audio::TakePlayed().empty());
}

// Taking the list also empties it, so each check covers only the loads since the one before: none
// at creation, six at start, none while playing. The order is part of the check, with the correct
// sound loaded before the wrong one.
TEST(SoundManager, TheClipsAreLoadedWhenTheSceneStartsInTheirOwnOrder) {
  SoundScene scene;
  EXPECT_TRUE(engine::Resources::TakeClipLoads().empty()) << "nothing at creation";
  scene.Start();
  EXPECT_EQ(engine::Resources::TakeClipLoads(),
            (std::vector<std::string>{"Sound/pa", "Sound/open", "Sound/recycle", "Sound/correct", "Sound/wrong",
                                      "Sound/shuffle"}));
  SoundManager::APalySound(Id::Pa);
  SoundManager::APalySound(Id::Pa);
  EXPECT_TRUE(engine::Resources::TakeClipLoads().empty()) << "held for the scene, not loaded per play";
}

// Repeated requests are neither merged nor dropped, even for the same clip with no frame between
// them.
TEST(SoundManager, TwoRequestsInOneFramePlayTwoOverlappingSounds) {
  SoundScene scene;
  scene.Start();
  SoundManager::APalySound(Id::Wrong);
  SoundManager::APalySound(Id::Wrong);
  EXPECT_EQ(engine::Audio::TakePlayed(), (std::vector<std::string>{"Sound/wrong", "Sound/wrong"}));
}

TEST(SoundManager, AClipMissingFromTheResourcesIsSilentAndTheOthersStillPlay) {
  SoundScene scene;
  // Replaces the clip registered by the scene's constructor. This has to come before Start(),
  // because the manager loads its clips there and keeps them.
  engine::Resources::RegisterClip("Sound/open", nullptr);
  scene.Start();
  SoundManager::APalySound(Id::Open);
  SoundManager::APalySound(Id::Correct);
  EXPECT_EQ(engine::Audio::TakePlayed(), std::vector<std::string>{"Sound/correct"});
}

}  // namespace
