/*
 * Builds a vertical list of settings rows whose controls hold no value of their own. Each choice,
 * switch or stepper reads its setting through get and passes clicks to set, which does not repaint
 * anything by itself. The repainting is a function each of them adds to refresh, so refresh must
 * run once after the rows are built and again whenever a setting or the language changes;
 * AddPlayRows arranges both.
 */
#include "scene/SettingsRows.h"

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/TextKeys.h"
#include "language/MirroredRow.h"
#include "platform/ui/LayoutGroup.h"
#include "scene/SceneKit.h"

namespace scene {
namespace {
constexpr float kRowHeight = 88;
const engine::Color kLit = colors::kGold;
const engine::Color kUnlit = engine::Color::FromBytes(255, 255, 255, 50);

void Light(MyButton* button, bool lit) {
  // The button tints from its normal colour when pressed: both change.
  button->normalColor = lit ? kLit : kUnlit;
  if (auto* image = button->node()->GetComponent<engine::Image>()) image->color = button->normalColor;
  for (engine::Text* text : button->highlightText) text->color = lit ? colors::kInk : engine::Color::White();
}
}  // namespace

SettingsRows AddSettingsRows(engine::Node* box, float top, float width) {
  SettingsRows rows;
  rows.list = Place(box, "Rows", {0.5f, 1}, {0, -top}, {width, 0}, {0.5f, 1});
  auto* layout = rows.list->AddComponent<engine::LayoutGroup>();
  layout->axis = engine::LayoutGroup::Axis::Vertical;
  layout->spacing = 8;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  layout->fitContent = true;
  return rows;
}

engine::Node* SettingsRows::AddRow(const std::string& name, const std::string& labelKey) {
  // This is the real width only because the list has a fixed rectangle; on a stretched one
  // sizeDelta would be relative to the parent.
  const float width = list->Rect().sizeDelta.x;
  engine::Node* row = Place(list, name, {0.5f, 1}, {0, 0}, {width, kRowHeight}, {0.5f, 1});
  AddText(Place(row, "Label", {0, 0.5f}, {0, 0}, {width * 0.42f, kRowHeight}, {0, 0.5f}), labelKey, 36,
          colors::kCream, engine::TextAnchor::MiddleLeft);
  // Refers by name to the node placed on the next line, so the two strings must match.
  row->AddComponent<MirroredRow>()->alsoInside = {"Control"};
  return Place(row, "Control", {1, 0.5f}, {0, 0}, {width * 0.56f, kRowHeight - 12}, {1, 0.5f});
}

void SettingsRows::AddChoice(const std::string& name, const std::string& labelKey,
                             const std::vector<std::string>& optionKeys, std::function<int()> get,
                             std::function<void(int)> set) {
  engine::Node* control = AddRow(name, labelKey);
  const float width = control->Rect().sizeDelta.x;
  const float height = control->Rect().sizeDelta.y;
  const int n = static_cast<int>(optionKeys.size());
  // There is one gap of 10 fewer than there are options: a width of 448 with three options gives
  // (448 - 20) / 3, about 142.7 each.
  const float each = (width - 10.0f * static_cast<float>(n - 1)) / static_cast<float>(n);
  std::vector<MyButton*> buttons;
  for (int i = 0; i < n; ++i) {
    // Centres are measured from the control's right edge. With width 448 and three options they
    // are about -376.7, -224 and -71.3, so the last button ends exactly at that edge.
    float x = -width + each / 2 + static_cast<float>(i) * (each + 10);
    MyButton* b = scene::AddButton(control, "Option" + std::to_string(i), {1, 0.5f}, {x, 0}, {each, height},
                                   optionKeys[static_cast<size_t>(i)], kUnlit, 30);
    // The option's position is the value stored, so reordering optionKeys changes what a saved
    // setting means.
    b->onClick.AddListener([set, i] { set(i); });
    buttons.push_back(b);
  }
  // The refresh list can outlive the row, so the captured button pointers are used only after this
  // reference is checked.
  engine::NodeRef alive(control);
  refresh->Add([alive, buttons, get] {
    if (!alive) return;
    const int current = get();
    for (size_t i = 0; i < buttons.size(); ++i) Light(buttons[i], static_cast<int>(i) == current);
  });
}

void SettingsRows::AddSwitch(const std::string& name, const std::string& labelKey, std::function<bool()> get,
                             std::function<void(bool)> set) {
  engine::Node* control = AddRow(name, labelKey);
  const engine::Vec2 size{220, control->Rect().sizeDelta.y};
  MyButton* b = scene::AddButton(control, "Switch", {1, 0.5f}, {-size.x / 2, 0}, size, TextKeys::Off, kUnlit, 32);
  b->onClick.AddListener([get, set] { set(!get()); });
  auto* caption = b->highlightText.empty() ? nullptr : dynamic_cast<MyText*>(b->highlightText[0]);
  engine::NodeRef alive(control);
  refresh->Add([alive, b, caption, get] {
    if (!alive) return;
    const bool on = get();
    Light(b, on);
    if (caption) {
      // The key changes before the lookup, so the caption is translated from the new state into
      // the current language.
      caption->yykey = on ? TextKeys::On : TextKeys::Off;
      caption->SetLocalizeText(GSave::YyID);
    }
  });
}

void SettingsRows::AddStepper(const std::string& name, const std::string& labelKey, std::function<int()> get,
                              std::function<void(int)> set, int step, const std::string& unit) {
  engine::Node* control = AddRow(name, labelKey);
  const float width = control->Rect().sizeDelta.x;
  const float height = control->Rect().sizeDelta.y;
  // Two square buttons flank the value. With width 448 and height 76 their centres are at -410 and
  // -38, and the value's 276 leaves a gap of 10 on each side.
  MyButton* minus = scene::AddButton(control, "Minus", {1, 0.5f}, {-width + height / 2, 0}, {height, height}, "",
                                     kUnlit, 44);
  MyButton* plus = scene::AddButton(control, "Plus", {1, 0.5f}, {-height / 2, 0}, {height, height}, "", kUnlit, 44);
  // An en dash, not the minus sign: the Latin face has no minus sign, and
  // looking for one would open every other script's face (megabytes each).
  for (auto [button, sign] : {std::pair{minus, "\u2013"}, std::pair{plus, "+"}})
    if (!button->highlightText.empty()) button->highlightText[0]->text = sign;
  auto* value = AddLiteral(Place(control, "Value", {1, 0.5f}, {-width / 2, 0}, {width - 2 * height - 20, height}),
                           "", 38, colors::kGold);
  value->bold = true;
  // Nothing is clamped here: at 0 with a step of 10, minus passes -10, so any limit has to be
  // applied by set.
  minus->onClick.AddListener([get, set, step] { set(get() - step); });
  plus->onClick.AddListener([get, set, step] { set(get() + step); });
  engine::NodeRef alive(control);
  refresh->Add([alive, value, get, unit] {
    if (alive) value->text = std::to_string(get()) + unit;
  });
}

MyButton* SettingsRows::AddButton(const std::string& name, const std::string& labelKey, std::function<void()> onClick) {
  const float width = list->Rect().sizeDelta.x;
  engine::Node* row = Place(list, name, {0.5f, 1}, {0, 0}, {width, kRowHeight}, {0.5f, 1});
  // The scene:: prefix is needed because the member AddButton hides the free function. This row
  // adds nothing to refresh, as it shows no setting.
  MyButton* b = scene::AddButton(row, "Button", {0.5f, 0.5f}, {0, 0}, {width * 0.7f, kRowHeight - 8}, labelKey,
                                 engine::Color::FromBytes(70, 110, 200), 40);
  b->onClick.AddListener(std::move(onClick));
  return b;
}

}  // namespace scene
