#pragma once
// The interface event hub between the language and theme managers and the
// widgets. Widgets add their handlers when they are created and remove them
// when they are destroyed, so raising an event reaches every live widget.
// `GetYyText` is the one lookup, assigned by the language manager.
#include <string>

#include "hubs/HubReset.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Texture.h"

class MyText;

namespace MyUiAction {

// Language id: every MyText with a key looks itself up.
inline engine::Event<int> YyIdChange;
inline engine::Event<> TextColorChange;
// Widget, key, language id: sets the widget's text.
inline engine::Action<MyText*, std::string, int> GetYyText;
inline engine::Event<> ImageColorChange;
inline engine::Event<engine::TexturePtr> RawImageTexChange;

// Drops every handler (tests build several scenes in one process).
inline void ResetAll() {
  YyIdChange.Clear();
  TextColorChange.Clear();
  GetYyText.Reset();
  ImageColorChange.Clear();
  RawImageTexChange.Clear();
}
inline const hubs::HubReset kReset{&ResetAll};

}  // namespace MyUiAction
