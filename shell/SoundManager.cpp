#include "hubs/SoundManager.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Resources.h"
#include "shell/PlaySettings.h"

void SoundManager::Awake() {
  APalySound = [this](SoundId id) { PalySound(id); };
}

void SoundManager::Start() {
  using engine::Resources;
  _soundPa = Resources::LoadClip("Sound/pa");
  _soundOpen = Resources::LoadClip("Sound/open");
  _soundRecycle = Resources::LoadClip("Sound/recycle");
  _soundCorrect = Resources::LoadClip("Sound/correct");
  _soundWrong = Resources::LoadClip("Sound/wrong");
  _soundShuffle = Resources::LoadClip("Sound/shuffle");
}

void SoundManager::PalySound(SoundId soundid) {
  engine::AudioClipPtr clip;
  switch (soundid) {
    case SoundId::Pa: clip = _soundPa; break;
    case SoundId::Open: clip = _soundOpen; break;
    case SoundId::Recycle: clip = _soundRecycle; break;
    case SoundId::Wrong: clip = _soundWrong; break;
    case SoundId::Correct: clip = _soundCorrect; break;
    case SoundId::Shuffle: clip = _soundShuffle; break;
    default: return;
  }
  // A desktop has no positional audio to speak of: the camera's position
  // only mattered for a 3D listener, so the clip plays flat, at the
  // player's volume; a muted clip is not played at all.
  const float volume = PlaySettings::ClipVolume();
  if (volume <= 0) return;
  engine::Audio::PlayOneShot(clip, volume);
}
