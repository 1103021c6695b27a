#pragma once
// Saved interface state: the theme settings, the current language id and
// the player's play settings. The language id outlives a run as the stored
// preference "YYID"; each play setting as a preference of its own (see
// DataName), written by shell/PlaySettings when the player changes it.
#include <string>

#include "hubs/HubReset.h"

namespace GSave {

// 0 = day, 1 = night; nothing in the game changes it, the widgets still read
// it every time they take a theme colour.
inline int isNightMode = 0;
// Row of ThemeManager::TitleColor, 0 to 47.
inline int TitleBarColor = 0;
// Current language id, 0 to 15; 0 until the language manager has started.
inline int YyID = 0;

// Play settings; the defaults are the game as it always played.
// Game speed: 0 normal, 1 fast (x2), 2 very fast (x4) game time.
inline int GameSpeed = 0;
// Volume of every sound effect, 0 to 100, and the mute switch over it.
inline int SoundVolume = 100;
inline bool SoundMute = false;
// Card flights, flips and the deal become short fades or instant moves.
inline bool ReduceMotion = false;
// Card faces with a colour per suit.
inline bool FourColourDeck = false;
// How the computer players play: 0 Normal (the game's own tables), 1 Hard.
inline int Difficulty = 0;

namespace DataName {
inline const std::string YyID = "YYID";
inline const std::string GameSpeed = "GAME_SPEED";
inline const std::string SoundVolume = "SOUND_VOLUME";
inline const std::string SoundMute = "SOUND_MUTE";
inline const std::string ReduceMotion = "REDUCE_MOTION";
inline const std::string FourColourDeck = "FOUR_COLOUR_DECK";
inline const std::string Difficulty = "COM_LEVEL";
}  // namespace DataName

inline void ResetAll() {
  isNightMode = 0;
  TitleBarColor = 0;
  YyID = 0;
  GameSpeed = 0;
  SoundVolume = 100;
  SoundMute = false;
  ReduceMotion = false;
  FourColourDeck = false;
  Difficulty = 0;
}
inline const hubs::HubReset kReset{&ResetAll};

}  // namespace GSave
