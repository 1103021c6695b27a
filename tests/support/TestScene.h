#pragma once
// A fresh engine with the widget event system and a headless clock, for one
// test. The game's static hubs are reset by scene::ResetStatics.
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/EventSystem.h"

struct TestEngine {
  engine::Engine engine;
  engine::HeadlessBackend clock{engine};
  TestEngine() { engine::EventSystem::Install(engine); }
  void Frames(int n) { clock.StepFrames(n); }
  void AdvanceMs(int64_t ms) { clock.Advance(ms); }
};
