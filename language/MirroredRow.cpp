#include "language/MirroredRow.h"

#include <algorithm>

#include "hubs/GSave.h"
#include "language/MyText.h"

namespace {

// Its own inverse: applied twice, a child is back where it was authored.
void Flip(engine::Node* child) {
  engine::RectTransform& r = child->Rect();
  const float left = r.anchorMin.x, right = r.anchorMax.x;
  r.anchorMin.x = 1 - right;
  r.anchorMax.x = 1 - left;
  r.pivot.x = 1 - r.pivot.x;
  r.anchoredPosition.x = -r.anchoredPosition.x;
  if (auto* text = child->GetComponent<engine::Text>()) {
    auto* localised = child->GetComponent<MyText>();
    if (!localised || localised->yykey.empty()) text->alignment = MyText::Mirrored(text->alignment);
  }
}

}  // namespace

void MirroredRow::Awake() {
  languageSubscription_.Add(MyUiAction::YyIdChange, [this](int id) { Apply(id == MyText::kArabicId); });
}

void MirroredRow::Start() {
  // A row made while Arabic is already the language reads from the right
  // from its first frame; by now its children are all there.
  Apply(GSave::YyID == MyText::kArabicId);
}

void MirroredRow::Apply(bool mirrored) {
  if (mirrored == mirrored_) return;
  mirrored_ = mirrored;
  for (int i = 0; i < node()->ChildCount(); ++i) {
    engine::Node* child = node()->Child(i);
    Flip(child);
    if (std::find(alsoInside.begin(), alsoInside.end(), child->Name()) != alsoInside.end())
      for (int k = 0; k < child->ChildCount(); ++k) Flip(child->Child(k));
  }
}
