#include "hubs/TransformClear.h"

namespace GMethod {
void TransformClear(engine::Node* t) {
  if (!t) return;
  // From the last child: outside a running engine a destroyed child leaves
  // its parent at once.
  for (int i = t->ChildCount() - 1; i >= 0; --i) t->Child(i)->Destroy();
}
}  // namespace GMethod
