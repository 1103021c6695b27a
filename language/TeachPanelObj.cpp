/*
 * Fills one freshly cloned rules panel in the current language. ShowObj translates the captions,
 * takes the body from GetText, then waits a frame before sizing the scroll content. GetText also
 * sets the title, font and alignment, and relies on Section to cut the rules text by its markers.
 */
#include "language/TeachPanelObj.h"

#include <vector>

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/TextKeys.h"
#include "language/MyText.h"
#include "language/YyManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {
constexpr int kArabicId = 1;
}  // namespace

void TeachPanelObj::Awake() {
  if (closeButton) closeButton->onClick.AddListener([this] { DestroyObj(); });
}

void TeachPanelObj::RemapAfterClone(const engine::CloneMap& map) {
  // Without the remap the clone would go on pointing at the template's nodes.
  content = map.Remap(content);
  titleText = map.Remap(titleText);
  contentText = map.Remap(contentText);
  closeButton = map.Remap(closeButton);
}

engine::Task<> TeachPanelObj::ShowObj() {
  // Taken before the wait, because the panel may be destroyed while this is suspended; afterwards
  // it is tested first, ahead of the members.
  engine::NodeRef alive(node());
  // The panel's other captions (the close button) were made after the
  // scene's language event went out, so they would keep their keys.
  std::vector<MyText*> captions;
  node()->GetComponentsInChildren(captions);
  for (MyText* caption : captions)
    if (!caption->yykey.empty()) caption->SetLocalizeText(GSave::YyID);

  if (!_rt) _rt = content;
  std::string text = GetText();
  if (contentText) contentText->text = std::move(text);
  co_await engine::NextFrame();
  // Closed within the frame it opened in.
  if (!alive || !_rt || !contentText) co_return;
  // The width stays as it was; only the height follows the text.
  _rt->SetSize({_rt->Size().x, contentText->node()->Size().y});
}

std::string TeachPanelObj::GetText() {
  int id = GSave::YyID;
  // Done first because the last fallback below returns the title's text.
  MyUiAction::GetYyText.Invoke(titleText, TextKeys::GameIntroduction, id);
  if (id == YyManager::ThaiId && contentText) contentText->font = YyManager::ThiFont;
  // Arabic reads from the right: its lines hang from the right edge.
  if (id == kArabicId && contentText) contentText->alignment = engine::TextAnchor::UpperRight;

  std::string rules = engine::Resources::LoadText(ta);
  // An id outside the table gives an empty label, which leads to the English section.
  std::string_view label = id >= 0 && id < static_cast<int>(_label.size()) ? _label[static_cast<size_t>(id)] : "";
  if (!label.empty())
    if (std::optional<std::string> section = Section(rules, label)) return *std::move(section);
  engine::Log::Write("rules text: no section for language " + std::to_string(id) + ", showing English");
  if (std::optional<std::string> english = Section(rules, _label[0])) return *std::move(english);
  engine::Log::Write("rules text: no English section either");
  return titleText ? titleText->text : std::string(TextKeys::GameIntroduction);
}

void TeachPanelObj::DestroyObj() { node()->Destroy(); }

std::optional<std::string> TeachPanelObj::Section(std::string_view rules, std::string_view label) {
  std::string start = "[" + std::string(label) + "S]";
  std::string end = "[" + std::string(label) + "E]";
  size_t begin = rules.find(start);
  size_t stop = rules.find(end);
  if (begin == std::string_view::npos || stop == std::string_view::npos) return std::nullopt;
  // With label "x" and rules "[xS]Hi[xE]", begin moves from 0 to 4 and stop is 6, so the two
  // characters "Hi" are returned.
  begin += start.size();
  // Keeps the unsigned length below from wrapping; when both are equal the section exists but is
  // empty.
  if (stop < begin) return std::nullopt;
  return std::string(rules.substr(begin, stop - begin));
}
