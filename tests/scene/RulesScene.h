#pragma once
// The shared test scene, started, with the rules button and panels at hand.
#include <vector>

#include "hubs/GSave.h"
#include "language/TeachPanelObj.h"
#include "scene/GameScene.h"
#include "table/MyButton.h"
#include "tests/support/TestGame.h"

struct RulesScene {
  TestGame game;
  scene::GameScene& scene = game.Scene();

  engine::Engine& Engine() { return game.Engine(); }
  void Frames(int n) { game.Frames(n); }

  engine::Node* Layer() const { return scene.overlay->Find("TeachPanel"); }
  MyButton* RulesButton() const { return scene.table.topBar->Find("Rules")->GetComponent<MyButton>(); }
  // Presses the rules button in language `id` and lets the panel settle.
  TeachPanelObj* Open(int id, int frames = 1) {
    GSave::YyID = id;
    RulesButton()->Press();
    TeachPanelObj* panel = Layer()->LastChild()->GetComponent<TeachPanelObj>();
    game.Frames(frames);
    return panel;
  }
  // Live panels, bottom first.
  std::vector<engine::Node*> Panels() const {
    std::vector<engine::Node*> out;
    for (int i = 0; i < Layer()->ChildCount(); ++i)
      if (!Layer()->Child(i)->IsDestroyed()) out.push_back(Layer()->Child(i));
    return out;
  }
};
