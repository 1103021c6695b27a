/*
 * Turns table events into captions and keeps them as keys and values, not finished text, so that
 * the same lines can be written again in another language. A table event goes through writer_ to
 * Show, which stores the caption and renders; a language change goes straight to Render.
 */
#include "scene/CaptionLine.h"

#include "hubs/GSave.h"
#include "hubs/MyUiAction.h"
#include "hubs/TextFormat.h"
#include "platform/engine/Time.h"
#include "platform/ui/PanelGroup.h"
#include "hubs/DbManager.h"
#include "hubs/GAction.h"

namespace scene {

void CaptionLine::Awake() {
  tableSubscription_.Add(GAction::ATableEvent, [this](const TableEvent& e) {
    if (auto caption = writer_.Caption(e, DbManager::MyDb.Score)) Show(std::move(*caption));
  });
  languageSubscription_.Add(MyUiAction::YyIdChange, [this](int id) { Render(id); });
}

void CaptionLine::OnDestroy() {
  tableSubscription_.Remove();
  languageSubscription_.Remove();
}

void CaptionLine::Show(TableCaption caption) {
  const uint64_t frame = engine::Time::FrameCount();
  // Captions of one frame add up and a new frame starts afresh. With a limit of two, a third in
  // the same frame drops the oldest: A, B, C leaves B, C.
  if (frame != frame_) lines_.clear();
  frame_ = frame;
  lines_.push_back(std::move(caption));
  if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
  if (auto* group = node()->GetComponent<engine::PanelGroup>()) group->alpha = 1;
  Render(GSave::YyID);
}

void CaptionLine::Render(int languageId) {
  // With no label the lines are still kept.
  if (!label) return;
  std::string text;
  for (const TableCaption& caption : lines_) {
    // The values' list and the key's text are kept between captions; only
    // their texts are new.
    args_.clear();
    for (const auto& [name, value] : caption.values)
      if (!name.empty()) args_.emplace_back(name, value);
    // Unused slots have an empty name. A seat outside 0 to 2 reads "?".
    for (const auto& [name, seat] : caption.seats)
      if (!name.empty())
        args_.emplace_back(name, seat >= 0 && seat < 3 ? DbManager::MyDb.PlayerName[static_cast<size_t>(seat)] : "?");
    key_.assign(caption.key);
    if (text.empty()) {
      text = GMethod::YyText(key_, args_, languageId);
    } else {
      text += "\n";
      text += GMethod::YyText(key_, args_, languageId);
    }
  }
  label->text = std::move(text);
}

}  // namespace scene
