#pragma once
// One rules panel, made from the template "UI/TeachPanelObj" each time the
// rules button is pressed, and destroyed by its close button.
//
// The rules text asset holds one section per language, in any order, each
// between a start and an end marker built from the language's label:
//   [英S]\r\n ...English... \r\n[英E]\r\n\r\n[阿S]\r\n ...Arabic... \r\n[阿E]
// Labels by language id: 英 阿 德 俄 法 韩 葡 日 泰 土 西 意 印 越 简 繁.
// A section is cut without trimming, so it begins with the line break that
// follows its start marker. When the current language has no section (or
// its end marker is missing or stands before its start), the English section
// is shown; when that is missing too, the panel's translated title.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class MyText;

class TeachPanelObj : public engine::ComponentOf<TeachPanelObj> {
 public:
  // Resource path of the rules text.
  std::string ta = "rules/rules.txt";
  // The scroll view's content, sized to the text once the text has its height.
  engine::Node* content = nullptr;
  MyText* titleText = nullptr;
  engine::Text* contentText = nullptr;
  // Its click is bound to DestroyObj when the panel is created: a binding
  // made in the template would point at the template's own component.
  engine::Button* closeButton = nullptr;

  void Awake() override;
  void RemapAfterClone(const engine::CloneMap& map) override;

  // Fills the panel; started by the rules button, not awaited.
  engine::Task<> ShowObj();
  // Translates the title, picks the font (and the right edge for Arabic) and
  // returns the current language's section of the rules text.
  std::string GetText();
  void DestroyObj();

  // The text between "[" label "S]" and "[" label "E]" (first occurrences of
  // each, both searched from the beginning); none when either is missing or
  // the end comes before the start.
  static std::optional<std::string> Section(std::string_view rules, std::string_view label);

 private:
  static constexpr std::array<std::string_view, 16> _label{
      "英", "阿", "德", "俄", "法", "韩", "葡", "日", "泰", "土", "西", "意", "印", "越", "简", "繁"};
  // Content's node, whose rectangle is written (never a kept reference to
  // the rectangle itself: writing through the node tells the layout).
  engine::Node* _rt = nullptr;
};
