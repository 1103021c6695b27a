/*
 * Keeps a field's text and focus flag and shows both through Refresh. Text set by code or typed
 * goes through Sanitize, but only user edits fire onValueChanged. The field asks EventSystem for
 * focus and changes its flag when OnFocus comes back.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/EventSystem.h"

namespace engine {
namespace {
// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for junk).
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC3 shifted by 5 gives 6, so two bytes; a stray 0xA9 matches no case and returns 1, which
  // Sanitize drops as invalid.
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}
}  // namespace

std::string InputField::Sanitize(const std::string& text, int limit) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = SequenceLength(c);
    // A sequence cut short at the end of the text is dropped.
    if (i + len > text.size()) break;
    bool control = len == 1 && (c < 0x20 || c == 0x7F);
    // C1 controls U+0080..U+009F are encoded as C2 80..C2 9F.
    if (len == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) control = true;
    bool invalid = len == 1 && c >= 0x80;
    if (!control && !invalid) {
      if (limit > 0 && count >= limit) break;
      out.append(text, i, len);
      ++count;
    }
    i += len;
  }
  return out;
}

void InputField::Awake() {
  Selectable::Awake();
  Refresh();
}

void InputField::SetText(const std::string& text) {
  text_ = Sanitize(text, characterLimit);
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->color.a = text_.empty() && !focused_ ? 0.5f : 0.0f;
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) EventSystem::Focus(this);
}

void InputField::OnFocus(bool focused) {
  // Worked out before the flag is overwritten, so onEndEdit fires only when focus is really lost.
  bool ended = focused_ && !focused;
  focused_ = focused;
  Refresh();
  if (ended) onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(const std::string& text) {
  // Sanitized as a whole, so the limit covers old and new text together.
  std::string next = Sanitize(text_ + text, characterLimit);
  if (next == text_) return;
  text_ = next;
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::OnKey(const std::string& key) {
  if (key == "Backspace" && !text_.empty()) {
    // Steps back over continuation bytes to remove a whole code point: for 61 C3 A9 the cut moves
    // from 2 to 1, leaving 61.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    Refresh();
    onValueChanged.Invoke(text_);
  } else if (key == "Return" || key == "Enter" || key == "Escape") {
    // Comes back as OnFocus(false), which fires onEndEdit.
    EventSystem::Focus(nullptr);
  }
}

void InputField::RemapAfterClone(const CloneMap& map) {
  Selectable::RemapAfterClone(map);
  textComponent = map.Remap(textComponent);
  placeholder = map.Remap(placeholder);
}

}  // namespace engine
