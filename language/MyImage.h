#pragma once
// An image widget that takes theme colours. At creation it keeps its
// authored colour and, with colorChange set, adds SetImageColor to
// MyUiAction::ImageColorChange (the theme manager raises it when the scene
// starts); at destruction it removes it.
//
// Schemes: 0 通用白黑 248 by day / 51 by night, 1 保持白色 248 / 224,
// 2 白色偏暗 144 / 102, 6 通用黑白 51 / 160 (greys), 3 彩色可变暗 the authored
// colour, 0.75 of it at night, 4 渐变0 and 5 渐变1 the title row's colours.
#include <array>
#include <string>

#include "hubs/HubSubscription.h"
#include "hubs/MyUiAction.h"
#include "language/ThemeColor.h"
#include "platform/ui/Graphic.h"

class MyImage : public engine::ComponentOf<MyImage, engine::Image> {
 public:
  enum class ColorScheme { 通用白黑 = 0, 保持白色 = 1, 白色偏暗 = 2, 彩色可变暗 = 3, 渐变0 = 4, 渐变1 = 5, 通用黑白 = 6 };

  bool colorChange = true;
  ColorScheme colorScheme = ColorScheme::通用白黑;
  std::string label;
  std::string dataName;

  void Awake() override;
  void OnDestroy() override;

  void SetImageColor();

  engine::Color AuthoredColor() const { return _initialColor; }

 private:
  engine::Color _initialColor;
  // Day/night pairs of schemes 0, 1, 2 and 6.
  static constexpr std::array<ThemeColor::DayNightPair, 4> _colorScheme{{
      {{{248, 248, 248, 255}, {51, 51, 51, 255}}},
      {{{248, 248, 248, 255}, {224, 224, 224, 255}}},
      {{{144, 144, 144, 255}, {102, 102, 102, 255}}},
      {{{51, 51, 51, 255}, {160, 160, 160, 255}}},
  }};
  HubSubscription<engine::Event<>> imageColorSubscription_;
};
