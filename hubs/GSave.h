#pragma once
// Saved interface state: the theme settings and the current language id.
// Only the language id outlives a run, as the stored preference "YYID".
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

namespace DataName {
inline const std::string YyID = "YYID";
}  // namespace DataName

inline void ResetAll() {
  isNightMode = 0;
  TitleBarColor = 0;
  YyID = 0;
}
inline const hubs::HubReset kReset{&ResetAll};

}  // namespace GSave
