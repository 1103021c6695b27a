#pragma once
// A fresh scene for one test with every hub the language, theme and shell
// code touches reset before and after it.
#include <gtest/gtest.h>

#include <string>

#include "hubs/GAction.h"
#include "hubs/GSave.h"
#include "hubs/GVar.h"
#include "hubs/MyUiAction.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/support/TestScene.h"

struct ResetLanguageHubs {
  ResetLanguageHubs() { All(); }
  ~ResetLanguageHubs() { All(); }
  static void All() {
    GVar::ResetAll();
    GAction::ResetAll();
    MyUiAction::ResetAll();
    GSave::ResetAll();
    engine::Prefs::DeleteKey(GSave::DataName::YyID);
    engine::Log::Reset();
  }
};

class SceneTest : public ::testing::Test {
 protected:
  // Declared first: the hubs are reset before the engine exists and again
  // after its widgets have unsubscribed.
  ResetLanguageHubs hubs_;
  TestEngine env_;

  engine::Node& Root() { return env_.engine.Root(); }
  template <class T>
  T* AddNodeWith(const std::string& name) { return Root().AddChild(name)->AddComponent<T>(); }
  void Start() { env_.engine.StartScene(); }
  // Runs frames until at least `ms` of game time have passed since the scene
  // began (it stops on the first frame at or after `ms`).
  void AdvanceTo(int64_t ms) {
    while (env_.clock.elapsedMicros() < ms * 1000) env_.clock.Step();
  }
};

inline int CountLogLinesContaining(const std::string& part) {
  int n = 0;
  for (const std::string& line : engine::Log::All())
    if (line.find(part) != std::string::npos) ++n;
  return n;
}
