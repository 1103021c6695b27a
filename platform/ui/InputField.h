#pragma once
// A one-line text field. A click gives it keyboard focus; typed text is
// appended up to `characterLimit` characters (code points); control
// characters are refused; Backspace deletes; Enter, Escape or losing focus
// ends the edit and fires `onEndEdit`.
#include <string>

#include "platform/engine/Delegate.h"
#include "platform/ui/Selectable.h"

namespace engine {

class InputField : public ComponentOf<InputField, Selectable> {
 public:
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  int characterLimit = 0;  // 0: no limit
  Event<std::string> onEndEdit;
  Event<std::string> onValueChanged;

  const std::string& GetText() const { return text_; }
  void SetText(const std::string& text);
  bool Focused() const { return focused_; }

  bool TakesClick() const override { return true; }
  bool TakesFocus() const override { return true; }
  void OnPointerClick(const PointerEventData&) override;
  void OnFocus(bool focused) override;
  void OnTextInput(const std::string& text) override;
  void OnKey(const std::string& key) override;
  void RemapAfterClone(const CloneMap& map) override;
  void Awake() override;

  // Drops control characters and cuts to the limit.
  static std::string Sanitize(const std::string& text, int limit);
 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
