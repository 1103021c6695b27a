#pragma once
// The theme: day or night (GSave::isNightMode) and a title colour pair, a
// two-colour gradient chosen by GSave::TitleBarColor from TitleColor.
// Rows 0 to 33 are Material Design tones, two rows to a hue, darker to
// lighter, the second colour of row 2h being the first of row 2h + 1; rows
// 34 to 47 are saturated colours and greys. When the scene starts the
// manager tells the image widgets to take their theme colours; by day text
// widgets keep their authored colours. The player may choose night in the
// settings: then the texts are told too (TextColorChange), and the choice
// is remembered.
#include <array>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

class ThemeManager : public engine::ComponentOf<ThemeManager> {
 public:
  using ColorPair = std::array<engine::Color32, 2>;
  static constexpr int TitleColorCount = 48;

  static constexpr std::array<ColorPair, TitleColorCount> TitleColor{{
      {{{229, 57, 53, 255}, {244, 67, 54, 255}}},
      {{{244, 67, 54, 255}, {239, 83, 80, 255}}},
      {{{244, 81, 30, 255}, {255, 87, 34, 255}}},
      {{{255, 87, 34, 255}, {255, 112, 67, 255}}},
      {{{245, 124, 0, 255}, {251, 140, 0, 255}}},
      {{{251, 140, 0, 255}, {255, 152, 0, 255}}},
      {{{255, 160, 0, 255}, {255, 179, 0, 255}}},
      {{{255, 179, 0, 255}, {255, 193, 7, 255}}},
      {{{124, 179, 66, 255}, {139, 195, 74, 255}}},
      {{{139, 195, 74, 255}, {156, 204, 101, 255}}},
      {{{67, 160, 71, 255}, {76, 175, 80, 255}}},
      {{{76, 175, 80, 255}, {102, 187, 106, 255}}},
      {{{0, 137, 123, 255}, {0, 150, 136, 255}}},
      {{{0, 150, 136, 255}, {38, 166, 154, 255}}},
      {{{0, 172, 193, 255}, {0, 188, 212, 255}}},
      {{{0, 188, 212, 255}, {38, 198, 218, 255}}},
      {{{3, 155, 229, 255}, {3, 169, 244, 255}}},
      {{{3, 169, 244, 255}, {41, 182, 246, 255}}},
      {{{30, 136, 229, 255}, {33, 150, 243, 255}}},
      {{{33, 150, 243, 255}, {66, 165, 245, 255}}},
      {{{57, 73, 171, 255}, {63, 81, 181, 255}}},
      {{{63, 81, 181, 255}, {92, 107, 192, 255}}},
      {{{94, 53, 177, 255}, {103, 58, 183, 255}}},
      {{{103, 58, 183, 255}, {126, 87, 194, 255}}},
      {{{142, 36, 170, 255}, {156, 39, 176, 255}}},
      {{{156, 39, 176, 255}, {171, 71, 188, 255}}},
      {{{216, 27, 96, 255}, {233, 30, 99, 255}}},
      {{{233, 30, 99, 255}, {236, 64, 122, 255}}},
      {{{109, 76, 65, 255}, {121, 85, 72, 255}}},
      {{{121, 85, 72, 255}, {141, 110, 99, 255}}},
      {{{84, 110, 122, 255}, {96, 125, 139, 255}}},
      {{{96, 125, 139, 255}, {120, 144, 156, 255}}},
      {{{66, 66, 66, 255}, {97, 97, 97, 255}}},
      {{{97, 97, 97, 255}, {117, 117, 117, 255}}},
      {{{216, 0, 0, 255}, {255, 51, 25, 255}}},
      {{{255, 109, 0, 255}, {255, 140, 0, 255}}},
      {{{127, 163, 0, 255}, {117, 193, 0, 255}}},
      {{{0, 109, 255, 255}, {0, 158, 255, 255}}},
      {{{127, 0, 255, 255}, {160, 43, 255, 255}}},
      {{{211, 0, 211, 255}, {255, 58, 255, 255}}},
      {{{73, 73, 73, 255}, {99, 99, 99, 255}}},
      {{{216, 0, 0, 255}, {255, 85, 0, 255}}},
      {{{255, 109, 0, 255}, {255, 178, 0, 255}}},
      {{{127, 163, 0, 255}, {226, 204, 0, 255}}},
      {{{0, 109, 255, 255}, {173, 209, 255, 255}}},
      {{{191, 102, 255, 255}, {102, 178, 255, 255}}},
      {{{211, 0, 211, 255}, {255, 58, 99, 255}}},
      {{{73, 73, 73, 255}, {140, 140, 140, 255}}},
  }};

  // The player's choice of day or night, kept in the preference "NIGHT"
  // (absent: day, the game's first look).
  static inline const char* NightModeKey = "NIGHT";
  // Stores the choice and recolours every image and text that takes theme
  // colours.
  static void SetNightMode(bool night);

  void Start() override;
};
