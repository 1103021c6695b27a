#pragma once
// Tells the player, once a run, when their progress is at risk: the profile
// could not be loaded or saved, or an unreadable file had to be set aside.
// The first problem of a run writes one line to standard error at once
// (game.log may sit in the very folder that cannot be written) and shows its
// translated message in the message box as soon as the scene can show it;
// later problems of the run go to the log only.
#include <string>

#include "hubs/HubReset.h"

class ProfileNotice {
 public:
  // `key`: the language key of the message; `line`: the stderr line.
  static void Tell(const std::string& key, const std::string& line);
  // From now on messages show at once; a message told earlier shows now.
  static void SceneReady();
  static bool Told();
  static void ResetAll();
  static inline const hubs::HubReset kReset{&ResetAll};
};
