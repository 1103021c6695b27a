#pragma once
// A row laid out from the left that reads from the right in Arabic: while
// Arabic is the language, its children stand mirrored across the row
// (anchors, pivot and position), and its untranslated texts (numbers) with
// their alignment mirrored too; translated texts mirror their own alignment.
#include <string>
#include <vector>

#include "hubs/HubSubscription.h"
#include "hubs/MyUiAction.h"
#include "platform/engine/Node.h"

class MirroredRow : public engine::ComponentOf<MirroredRow> {
 public:
  // Children whose own children swap sides too (a settings row's control
  // holding several buttons).
  std::vector<std::string> alsoInside;

  void Awake() override;
  void Start() override;
  void OnDestroy() override { languageSubscription_.Remove(); }
  void Apply(bool mirrored);
  bool Mirrored() const { return mirrored_; }

 private:
  bool mirrored_ = false;
  HubSubscription<engine::Event<int>> languageSubscription_;
};
