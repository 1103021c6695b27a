/*
 * Turns the theme state in GSave into engine colours. The state is read anew on each call, so a
 * widget must ask again after a change.
 */
#include "language/ThemeColor.h"

#include "hubs/GSave.h"
#include "language/ThemeManager.h"

namespace ThemeColor {

engine::Color FromBytes(engine::Color32 color) {
  return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

engine::Color DayOrNight(const DayNightPair& pair) { return FromBytes(pair[GSave::isNightMode != 0 ? 1 : 0]); }

engine::Color Darkened(engine::Color authored) {
  float factor = GSave::isNightMode != 0 ? NightDarkening : 1.0f;
  return {authored.r * factor, authored.g * factor, authored.b * factor, 1.0f};
}

std::optional<engine::Color> Title(int which) {
  int row = GSave::TitleBarColor;
  // The row is range-checked here, but which is not: callers must pass 0 or 1.
  if (row < 0 || row >= ThemeManager::TitleColorCount) return std::nullopt;
  return FromBytes(ThemeManager::TitleColor[static_cast<size_t>(row)][static_cast<size_t>(which)]);
}

}  // namespace ThemeColor
