/*
 * Calls Destroy on a node's children; a null node is ignored.
 */
#include "opponents/TransformClear.h"

namespace GMethod {
void TransformClear(engine::Node* t) {
  if (!t) return;
  for (int i = 0; i < t->ChildCount(); ++i) t->Child(i)->Destroy();
}
}  // namespace GMethod
