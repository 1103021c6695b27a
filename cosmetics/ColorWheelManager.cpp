#include "cosmetics/ColorWheelManager.h"

#include <algorithm>
#include <cmath>

#include "cosmetics/ColorWheelCircle.h"
#include "cosmetics/ColorWheelPanel.h"
#include "cosmetics/ColorWheelRGB.h"

namespace ColorWheel {

void StoreOpaque(engine::Texture& texture, const std::vector<engine::Color>& pixels) {
  std::vector<engine::Color32>& out = texture.Pixels();
  const size_t n = std::min(out.size(), pixels.size());
  for (size_t i = 0; i < n; ++i) {
    engine::Color32 c = pixels[i].ToBytes();
    c.a = 255;
    out[i] = c;
  }
  texture.Apply();
}

void ColorManager::Start() {
  _crgb = node()->GetComponentInChildren<ColorRGB>();
  _cp = node()->GetComponentInChildren<ColorPanel>();
  _cc = node()->GetComponentInChildren<ColorCircle>();
  // The hue slider and the marker live inside this wheel and go with it, so
  // the handlers are never removed.
  if (sliderCrgb) sliderCrgb->onValueChanged.Add([this](float value) { OnCRGBValueChanged(value); });
  if (_cc) _cc->OnGETPos.Add([this](engine::Vec2 pos) { CC_getPos(pos); });
}

void ColorManager::RemapAfterClone(const engine::CloneMap& map) {
  sliderCrgb = map.Remap(sliderCrgb);
  colorShow = map.Remap(colorShow);
  for (auto*& s : rgbSliders) s = map.Remap(s);
}

void ColorManager::CC_getPos(engine::Vec2 pos) {
  if (!_cp) return;
  const engine::Color c = _cp->GetColorByPosition(pos);
  if (colorShow) colorShow->color = c;
  // The stored texel's 8-bit levels; each slider fires the editor's handler
  // as it changes, and after the third the part's colour is the pick.
  const float channels[3] = {c.r, c.g, c.b};
  _picking = true;
  for (size_t i = 0; i < rgbSliders.size(); ++i)
    if (rgbSliders[i]) rgbSliders[i]->SetValue(std::round(channels[i] * 255.0f));
  _picking = false;
}

void ColorManager::ShowColor(int colorHex) {
  if (!_crgb) _crgb = node()->GetComponentInChildren<ColorRGB>();
  if (!_cp) _cp = node()->GetComponentInChildren<ColorPanel>();
  if (!_cc) _cc = node()->GetComponentInChildren<ColorCircle>();
  const float r = static_cast<float>((colorHex >> 16) & 0xFF) / 255.0f;
  const float g = static_cast<float>((colorHex >> 8) & 0xFF) / 255.0f;
  const float b = static_cast<float>(colorHex & 0xFF) / 255.0f;
  const float high = std::max({r, g, b}), low = std::min({r, g, b});
  const float value = high;
  const float saturation = high > 0 ? (high - low) / high : 0;
  // Hue as a fraction of the circle, red at 0, through yellow, green, cyan,
  // blue and magenta: the order of the strip from its top.
  float hue = 0;
  if (high > low) {
    const float span = high - low;
    if (high == r) hue = (g - b) / span;
    else if (high == g) hue = 2 + (b - r) / span;
    else hue = 4 + (r - g) / span;
    hue /= 6;
    if (hue < 0) hue += 1;
  }
  const float sliderValue = 1 - hue;
  if (sliderCrgb) sliderCrgb->SetValueWithoutNotify(sliderValue);
  if (_crgb && _cp) _cp->SetColorPanel(_crgb->GetColorBySliderValue(sliderCrgb ? sliderCrgb->Value() : sliderValue));
  if (_cc) {
    const float side = static_cast<float>(ColorWidthHright - 1);
    _cc->node()->Rect().anchoredPosition = {saturation * side, value * side};
  }
  if (colorShow) colorShow->color = engine::Color{r, g, b, 1};
}

void ColorManager::OnCRGBValueChanged(float value) {
  if (!_crgb || !_cp) return;
  _cp->SetColorPanel(_crgb->GetColorBySliderValue(value));
  if (_cc) _cc->SetShowColor();
}

}  // namespace ColorWheel
