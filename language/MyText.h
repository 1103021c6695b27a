#pragma once
// A text widget that translates itself and takes theme colours.
//
// At creation it keeps its authored colour, adds SetLocalizeText to
// MyUiAction::YyIdChange when it has a key and SetTextColor to
// MyUiAction::TextColorChange when colorChange is set; at destruction it
// removes them. It neither translates nor colours itself at creation: it
// waits for the next raising of those events (the language manager raises
// YyIdChange when the scene starts).
//
// Schemes: 0 通用黑白 51 by day / 160 by night, 1 保持白色 248 / 224,
// 2 黑色偏白 102 / 144 (greys), 3 彩色可变暗 the authored colour, 0.75 of it
// at night, 4 渐变0 and 5 渐变1 the first and second colour of the title row.
#include <array>
#include <string>

#include "hubs/HubSubscription.h"
#include "hubs/MyUiAction.h"
#include "language/ThemeColor.h"
#include "platform/ui/Graphic.h"

class MyText : public engine::ComponentOf<MyText, engine::Text> {
 public:
  enum class ColorScheme { 通用黑白 = 0, 保持白色 = 1, 黑色偏白 = 2, 彩色可变暗 = 3, 渐变0 = 4, 渐变1 = 5 };

  bool constant = true;
  bool colorChange = true;
  ColorScheme colorScheme = ColorScheme::通用黑白;
  // Language key (the Simplified Chinese text); empty: not translated.
  std::string yykey;
  std::string label;

  bool GETConstant() const { return constant; }
  bool GETColorChange() const { return colorChange; }
  const std::string& GETYykey() const { return yykey; }
  const std::string& GETLabel() const { return label; }
  // Write-only, as authored scenes use it.
  void GETColorScheme(ColorScheme value) { colorScheme = value; }

  void Awake() override;
  void OnDestroy() override;

  // Looks the key up in language `id`; in Arabic, left and right alignment
  // are mirrored.
  void SetLocalizeText(int id);
  static constexpr int kArabicId = 1;
  static engine::TextAnchor Mirrored(engine::TextAnchor a);
  void SetTextColor();

  // The colour captured at creation.
  engine::Color AuthoredColor() const { return _textColor; }

 private:
  engine::Color _textColor;
  engine::TextAnchor _authoredAlignment = engine::TextAnchor::MiddleCenter;
  bool _alignmentKept = false;
  // Day/night pairs of schemes 0, 1 and 2.
  static constexpr std::array<ThemeColor::DayNightPair, 3> _colorScheme{{
      {{{51, 51, 51, 255}, {160, 160, 160, 255}}},
      {{{248, 248, 248, 255}, {224, 224, 224, 255}}},
      {{{102, 102, 102, 255}, {144, 144, 144, 255}}},
  }};
  HubSubscription<engine::Event<int>> yyIdChangeSubscription_;
  HubSubscription<engine::Event<>> textColorSubscription_;
};
