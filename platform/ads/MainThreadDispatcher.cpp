/*
 * Runs the SDK's queued main-thread actions on each component update.
 */
#include "platform/ads/MainThreadDispatcher.h"

#include "platform/ads/Sdk.h"

namespace ads {

void MainThreadDispatcher::Update() { Sdk::RunMainThreadActions(); }

}  // namespace ads
