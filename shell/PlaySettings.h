#pragma once
// The player's play settings (GSave's GameSpeed, SoundVolume, SoundMute,
// ReduceMotion, FourColourDeck): read from the stored preferences when the
// component is created, stored again whenever the player changes one, and
// applied at once.
//
//   Game speed      the engine's time scale: x1, x2, x4; every wait and tween
//                   counts scaled time, so the whole table speeds up together
//                   and the rules and draws stay the same.
//   Volume, mute    the volume every sound effect plays at (SoundManager).
//   Reduce motion   read by the table's flights, flips and deal.
//   Difficulty      the computer seats' level (ComLevels), from their next
//                   turn; Normal is the game's own decision tables.
//   Four colours    raised through AFourColourDeck; the scene redraws the
//                   card faces in place, so every card shown changes at once.
#include <array>

#include "hubs/HubReset.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

class PlaySettings : public engine::ComponentOf<PlaySettings> {
 public:
  static constexpr std::array<float, 3> SpeedScales{1, 2, 4};
  static constexpr int VolumeStep = 10;

  // After any setting changed (or was loaded): the settings rows refresh.
  static inline engine::Event<> AChanged;
  // The deck's colours, with the new value.
  static inline engine::Action<bool> AFourColourDeck;

  void Awake() override;

  // Reads every setting from the preferences (defaults when absent) and
  // applies it.
  static void Load();
  static void SetGameSpeed(int speed);
  static void SetSoundVolume(int volume);
  static void SetSoundMute(bool mute);
  static void SetReduceMotion(bool reduce);
  static void SetFourColourDeck(bool fourColour);
  // 0 Normal, 1 Hard: both computer seats play at it from their next turn.
  static void SetDifficulty(int level);

  // The volume a clip plays at, 0 to 1; 0 when muted.
  static float ClipVolume();
  static void ResetAll();
  static inline const hubs::HubReset kReset{&ResetAll};
};
