/*
 * Builds the language list when it opens and empties it when it closes. Each entry's button
 * carries its own index into Pick, which stores it as the language id, announces it and closes the
 * list. Start has to run first, as it fetches the panel group and the entry template.
 */
#include "language/YyListPanel.h"

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/Panels.h"
#include "hubs/TransformClear.h"
#include "language/YyManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

void YyListPanel::Start() {
  _cg = node()->GetComponent<engine::PanelGroup>();
  _yyText = engine::Resources::LoadTemplate("UI/YyText");
}

void YyListPanel::ShowYyListPanel(bool show) {
  GMethod::SetCg(_cg, show);
  ShowPanel(show);
}

void YyListPanel::ShowPanel(bool show) {
  if (!show) {
    // Otherwise the next opening would append its entries to the old ones.
    GMethod::TransformClear(listContent);
    return;
  }
  // The index is also the language id, so _yYname must keep the id order.
  for (int i = 0; i < 16; ++i) {
    engine::Node* entry = engine::Resources::Instantiate(_yyText, listContent);
    if (!entry) return;
    auto* text = entry->GetComponentInChildren<engine::Text>();
    if (text) {
      text->text = _yYname[static_cast<size_t>(i)];
      if (i == YyManager::ThaiId) text->font = YyManager::ThiFont;
    }
    auto* button = entry->GetComponent<engine::Button>();
    if (button) button->onClick.AddListener([this, i] { Pick(i); });
    if (i == GSave::YyID) MarkCurrent(entry, button, text);
  }
}

void YyListPanel::MarkCurrent(engine::Node* entry, engine::Button* button, engine::Text* text) {
  if (text) {
    text->bold = true;
    text->color = kCurrentText;
  }
  if (auto* image = entry->GetComponent<engine::Image>()) image->color = kCurrentBack;
  if (button) button->normalColor = kCurrentBack;
}

void YyListPanel::Pick(int id) {
  // Set before the event, so that handlers reading GSave::YyID see the new language.
  GSave::YyID = id;
  engine::Prefs::SetInt(GSave::DataName::YyID, id);
  MyUiAction::YyIdChange.Invoke(id);
  GMethod::SetCg(_cg, false);
  ShowPanel(false);
}
