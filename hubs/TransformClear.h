#pragma once
#include "platform/engine/Node.h"

namespace GMethod {
// Destroys every child of `t`; they disappear at the end of the frame, so
// the child count seen during the same frame does not change.
void TransformClear(engine::Node* t);
}  // namespace GMethod
