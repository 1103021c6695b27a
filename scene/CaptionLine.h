#pragma once
// The caption line over the table: says in words what just happened (see
// table/TableCaption.h). The latest caption stays until the next one, so a
// player who looked away can still read it; captions raised in the same
// frame (two seats discarding after the deal) stand one under the other.
// The text follows a change of language.
#include <cstdint>
#include <string>
#include <vector>

#include "hubs/HubSubscription.h"
#include "hubs/TextFormat.h"
#include "platform/engine/Delegate.h"
#include "platform/ui/Graphic.h"
#include "table/TableCaption.h"

namespace scene {

class CaptionLine : public engine::ComponentOf<CaptionLine> {
 public:
  static constexpr size_t kMaxLines = 2;
  engine::Text* label = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Show(TableCaption caption);
  const std::vector<TableCaption>& Lines() const { return lines_; }

 private:
  void Render(int languageId);
  Captions::Writer writer_;
  std::vector<TableCaption> lines_;
  GMethod::TextValues args_;
  std::string key_;  // the caption's key as the language table takes it
  uint64_t frame_ = 0;
  HubSubscription<engine::Event<int>> languageSubscription_;
  HubSubscription<engine::Event<const TableEvent&>> tableSubscription_;
};

}  // namespace scene
