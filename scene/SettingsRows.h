#pragma once
// The rows of the settings panel: one list, one builder per kind of row, so
// a new setting is one call. Every row shows a translated label at the
// start and its control at the end, and shows the current value again
// whenever `refresh` is raised (the settings changed, the panel opened).
//
//   choice    one button per option, the current one lit
//   switch    one button that reads On or Off
//   stepper   minus, the value, plus
//   button    one button that does something (opens a panel)
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"

class MyButton;

namespace scene {

struct SettingsRows {
  engine::Node* list = nullptr;  // vertical layout of the rows
  // Raised to show every row's current value.
  std::shared_ptr<engine::Event<>> refresh = std::make_shared<engine::Event<>>();

  void AddChoice(const std::string& name, const std::string& labelKey, const std::vector<std::string>& optionKeys,
                 std::function<int()> get, std::function<void(int)> set);
  void AddSwitch(const std::string& name, const std::string& labelKey, std::function<bool()> get,
                 std::function<void(bool)> set);
  void AddStepper(const std::string& name, const std::string& labelKey, std::function<int()> get,
                  std::function<void(int)> set, int step, const std::string& unit);
  MyButton* AddButton(const std::string& name, const std::string& labelKey, std::function<void()> onClick);

 private:
  // A row with its label; returns the area its control goes in.
  engine::Node* AddRow(const std::string& name, const std::string& labelKey);
};

// The list of rows inside `box`, from `top` (units below the box's top edge)
// down, `width` wide.
SettingsRows AddSettingsRows(engine::Node* box, float top, float width);

}  // namespace scene
