/*
 * Insets a photo in its holder and gives its backdrop and its direct child images one corner
 * radius.
 */
#include "cosmetics/PhotoFrame.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace GMethod {
void FitRoundPhoto(engine::Node* photo, float ring) {
  if (!photo || !photo->Parent()) return;
  engine::Vec2 holder = photo->Parent()->Size();
  // Half the holder's shorter side less the ring: 100 by 80 with a ring of 4 gives 36. A ring
  // wider than that half gives 0.
  float radius = std::max(0.0f, std::min(holder.x, holder.y) / 2 - ring);
  photo->Rect().SetStretch(ring, ring, ring, ring);
  auto* backdrop = photo->GetComponent<engine::Image>();
  if (!backdrop) backdrop = photo->AddComponent<engine::Image>();
  backdrop->color = engine::Color::FromBytes(30, 44, 58);
  backdrop->cornerRadius = radius;
  backdrop->raycastTarget = false;
  for (int i = 0; i < photo->ChildCount(); ++i)
    if (auto* layer = photo->Child(i)->GetComponent<engine::Image>()) layer->cornerRadius = radius;
}
}  // namespace GMethod
