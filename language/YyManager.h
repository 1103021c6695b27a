#pragma once
// The language manager. When it is created it becomes the lookup behind
// MyUiAction::GetYyText. When the scene starts it restores the language id
// from the stored preference "YYID" (English, 0, when there is none; the
// preference is only written by the language list), builds the language
// table GVar::YyDictionary from its asset if this run has none yet (see
// YyTable.h for the format), and raises MyUiAction::YyIdChange so that every
// localised text shows the current language.
//
// Language ids: 0 English, 1 Arabic, 2 German, 3 Russian, 4 French, 5 Korean,
// 6 Portuguese, 7 Japanese, 8 Thai, 9 Turkish, 10 Spanish, 11 Italian,
// 12 Indonesian, 13 Vietnamese, 14 Simplified Chinese, 15 Traditional Chinese.
// Thai is the one language with a font of its own; fonts are names the
// renderer resolves.
#include <string>
#include <string_view>

#include "platform/engine/Node.h"

class MyText;

class YyManager : public engine::ComponentOf<YyManager> {
 public:
  static constexpr int ThaiId = 8;

  // The Thai font, as authored in the scene.
  std::string thiFont = "Thai";
  // Resource path of the language table; dropped once the table is built.
  std::string ta = "language/yy.txt";

  // Copy of thiFont taken at scene start, and the built-in font.
  static inline std::string ThiFont = "Thai";
  static inline std::string ArialFont = "Arial.ttf";

  void Awake() override;
  void Start() override;

  // The text of `key` in language `id` into `mt`; the key itself when the
  // table lacks it. Needs no manager, so the bound lookup cannot outlive one.
  static void GetYyText(MyText* mt, const std::string& key, int id);
  // The font for GSave::YyID: ThiFont for Thai, else ArialFont.
  static std::string SetFont();
  // The same choice, from this manager's own thiFont.
  std::string IsThi() const;

  // Builds the table from `text` unless it exists; one log line names the
  // lines that did not fit the format. False when the table already existed.
  static bool BuildTable(std::string_view text, std::string_view assetName);
};
