#include "language/MyText.h"

void MyText::Awake() {
  engine::Text::Awake();
  _textColor = color;
  if (!yykey.empty())
    yyIdChangeSubscription_.Add(MyUiAction::YyIdChange, [this](int id) { SetLocalizeText(id); });
  if (colorChange) textColorSubscription_.Add(MyUiAction::TextColorChange, [this] { SetTextColor(); });
}

void MyText::OnDestroy() {
  engine::Text::OnDestroy();
  // Removed by what was added at creation rather than by the switches as they
  // stand now: a handler left behind would call into a freed widget.
  yyIdChangeSubscription_.Remove();
  textColorSubscription_.Remove();
}

void MyText::SetLocalizeText(int id) {
  MyUiAction::GetYyText.Invoke(this, yykey, id);
  // Arabic reads from the right: a label set against the left edge moves to
  // the right edge, and back for every other language.
  if (!_alignmentKept) {
    _authoredAlignment = alignment;
    _alignmentKept = true;
  }
  alignment = id == kArabicId ? Mirrored(_authoredAlignment) : _authoredAlignment;
}

engine::TextAnchor MyText::Mirrored(engine::TextAnchor a) {
  using A = engine::TextAnchor;
  switch (a) {
    case A::UpperLeft: return A::UpperRight;
    case A::MiddleLeft: return A::MiddleRight;
    case A::LowerLeft: return A::LowerRight;
    case A::UpperRight: return A::UpperLeft;
    case A::MiddleRight: return A::MiddleLeft;
    case A::LowerRight: return A::LowerLeft;
    default: return a;
  }
}

void MyText::SetTextColor() {
  if (!colorChange) return;
  switch (colorScheme) {
    case ColorScheme::通用黑白:
    case ColorScheme::保持白色:
    case ColorScheme::黑色偏白:
      color = ThemeColor::DayOrNight(_colorScheme[static_cast<size_t>(colorScheme)]);
      return;
    case ColorScheme::彩色可变暗:
      color = ThemeColor::Darkened(_textColor);
      return;
    case ColorScheme::渐变0:
    case ColorScheme::渐变1:
      if (auto title = ThemeColor::Title(colorScheme == ColorScheme::渐变0 ? 0 : 1)) color = *title;
      return;
  }
}
