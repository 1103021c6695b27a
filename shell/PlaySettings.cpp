/*
 * Each setter follows one path: bring the value into range, keep it in GSave, store it in the
 * preferences, apply it where something must act, then raise AChanged. Load does the same from the
 * stored values without writing them back.
 */
#include "shell/PlaySettings.h"

#include <algorithm>

#include "hubs/ComLevel.h"
#include "hubs/GSave.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"

namespace {
// The speed is an index into SpeedScales, so it must be 0 to 2; Load and SetGameSpeed both clamp
// it.
void ApplySpeed() {
  engine::Time::SetTimeScale(PlaySettings::SpeedScales[static_cast<size_t>(GSave::GameSpeed)]);
}
void ApplyDifficulty() { ComLevels::SetBoth(GSave::Difficulty == 1 ? ComLevel::Hard : ComLevel::Normal); }
}  // namespace

void PlaySettings::Awake() { Load(); }

void PlaySettings::Load() {
  using engine::Prefs;
  GSave::GameSpeed = std::clamp(Prefs::GetInt(GSave::DataName::GameSpeed, 0), 0, 2);
  GSave::SoundVolume = std::clamp(Prefs::GetInt(GSave::DataName::SoundVolume, 100), 0, 100);
  GSave::SoundMute = Prefs::GetInt(GSave::DataName::SoundMute, 0) != 0;
  GSave::ReduceMotion = Prefs::GetInt(GSave::DataName::ReduceMotion, 0) != 0;
  GSave::FourColourDeck = Prefs::GetInt(GSave::DataName::FourColourDeck, 0) != 0;
  GSave::Difficulty = std::clamp(Prefs::GetInt(GSave::DataName::Difficulty, 0), 0, 1);
  // Applied only after every value is read, so a listener never sees a mix of loaded and earlier
  // settings.
  ApplyDifficulty();
  ApplySpeed();
  AFourColourDeck(GSave::FourColourDeck);
  AChanged();
}

void PlaySettings::SetGameSpeed(int speed) {
  // A speed of 5 becomes 2, which is x4, and 2 is also what gets stored.
  GSave::GameSpeed = std::clamp(speed, 0, 2);
  engine::Prefs::SetInt(GSave::DataName::GameSpeed, GSave::GameSpeed);
  ApplySpeed();
  AChanged();
}

void PlaySettings::SetSoundVolume(int volume) {
  GSave::SoundVolume = std::clamp(volume, 0, 100);
  engine::Prefs::SetInt(GSave::DataName::SoundVolume, GSave::SoundVolume);
  AChanged();
}

void PlaySettings::SetSoundMute(bool mute) {
  GSave::SoundMute = mute;
  engine::Prefs::SetInt(GSave::DataName::SoundMute, mute ? 1 : 0);
  AChanged();
}

void PlaySettings::SetReduceMotion(bool reduce) {
  GSave::ReduceMotion = reduce;
  engine::Prefs::SetInt(GSave::DataName::ReduceMotion, reduce ? 1 : 0);
  AChanged();
}

void PlaySettings::SetDifficulty(int level) {
  GSave::Difficulty = std::clamp(level, 0, 1);
  engine::Prefs::SetInt(GSave::DataName::Difficulty, GSave::Difficulty);
  ApplyDifficulty();
  AChanged();
}

void PlaySettings::SetFourColourDeck(bool fourColour) {
  GSave::FourColourDeck = fourColour;
  engine::Prefs::SetInt(GSave::DataName::FourColourDeck, fourColour ? 1 : 0);
  AFourColourDeck(fourColour);
  AChanged();
}

// A volume of 70 gives 0.7. Muting leaves SoundVolume alone, so unmuting brings the old volume
// back.
float PlaySettings::ClipVolume() {
  return GSave::SoundMute ? 0.0f : static_cast<float>(GSave::SoundVolume) / 100.0f;
}

// Drops the listeners only; the settings keep their values.
void PlaySettings::ResetAll() {
  AChanged.Clear();
  AFourColourDeck.Reset();
}
