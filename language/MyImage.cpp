/*
 * Recolours an image when the theme event is raised, from a day/night pair, its authored colour or
 * a title colour.
 */
#include "language/MyImage.h"

void MyImage::Awake() {
  engine::Image::Awake();
  // Kept before any recolouring, so repeated darkening starts from the authored colour each time.
  _initialColor = color;
  if (colorChange) imageColorSubscription_.Add(MyUiAction::ImageColorChange, [this] { SetImageColor(); });
}

void MyImage::OnDestroy() {
  engine::Image::OnDestroy();
  imageColorSubscription_.Remove();
}

void MyImage::SetImageColor() {
  if (!colorChange) return;
  switch (colorScheme) {
    case ColorScheme::通用白黑:
    case ColorScheme::保持白色:
    case ColorScheme::白色偏暗:
      color = ThemeColor::DayOrNight(_colorScheme[static_cast<size_t>(colorScheme)]);
      return;
    case ColorScheme::通用黑白:
      // This scheme's value is 6 but its pair sits at index 3, so the cast used above would
      // overrun the array.
      color = ThemeColor::DayOrNight(_colorScheme[3]);
      return;
    case ColorScheme::彩色可变暗:
      color = ThemeColor::Darkened(_initialColor);
      return;
    case ColorScheme::渐变0:
    case ColorScheme::渐变1:
      if (auto title = ThemeColor::Title(colorScheme == ColorScheme::渐变0 ? 0 : 1)) color = *title;
      return;
  }
}
