#pragma once
// The language list: the sixteen languages by their own names. A pick
// applies at once to every localised text, is stored as "YYID" for the next
// run, and closes the list. The current language's entry stands out: bold
// gold text on a gold back.
#include <array>
#include <string>

#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"

class YyListPanel : public engine::ComponentOf<YyListPanel> {
 public:
  engine::Node* listContent = nullptr;

  void Start() override;
  void ShowYyListPanel(bool show);
  void ShowPanel(bool show);
  void RemapAfterClone(const engine::CloneMap& map) override { listContent = map.Remap(listContent); }

  static inline const std::array<std::string, 16> _yYname{
      "English", "العربية", "Deutsche Sprache", "Русский язык", "Langue française", "한국어",
      "Língua portuguesa", "日本語", "ภาษาไทย", "Türkçe", "Idioma español", "Lingua italiana",
      "Bahasa Indonesia", "Tiếng Việt", "简体中文", "繁體中文"};

 private:
  static constexpr engine::Color kCurrentText{0.957f, 0.769f, 0.188f, 1};
  static constexpr engine::Color kCurrentBack{0.957f, 0.769f, 0.188f, 0.28f};
  void MarkCurrent(engine::Node* entry, engine::Button* button, engine::Text* text);
  void Pick(int id);
  engine::PanelGroup* _cg = nullptr;
  engine::Node* _yyText = nullptr;
};
