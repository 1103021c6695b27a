#pragma once
// The colour rules that MyText and MyImage share. A fixed scheme is a
// day/night pair chosen by GSave::isNightMode; a "coloured" scheme is the
// authored colour, darkened to 0.75 at night and always opaque; a gradient
// scheme is one colour of title row GSave::TitleBarColor, day or night.
#include <array>
#include <optional>

#include "platform/engine/Math.h"

namespace ThemeColor {

using DayNightPair = std::array<engine::Color32, 2>;

inline constexpr float NightDarkening = 0.75f;

engine::Color FromBytes(engine::Color32 color);
engine::Color DayOrNight(const DayNightPair& pair);
engine::Color Darkened(engine::Color authored);
// Null when GSave::TitleBarColor is not a row of the table.
std::optional<engine::Color> Title(int which);

}  // namespace ThemeColor
