#pragma once
// The six sound effects. Other parts raise `APalySound` with a sound id; the
// manager plays the clip once, overlapping freely with anything playing.
#include "hubs/HubReset.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

class SoundManager : public engine::ComponentOf<SoundManager> {
 public:
  enum class SoundId { Pa = 0, Open = 1, Recycle = 2, Wrong = 3, Correct = 4, Shuffle = 5 };
  static inline engine::Action<SoundId> APalySound;
  static inline const hubs::HubReset kReset{[] { APalySound.Reset(); }};

  engine::Node* cameraT = nullptr;

  void Awake() override;
  void Start() override;
  void PalySound(SoundId soundid);

 private:
  engine::AudioClipPtr _soundPa, _soundOpen, _soundCorrect, _soundWrong, _soundRecycle, _soundShuffle;
};
