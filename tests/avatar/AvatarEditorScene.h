#pragma once
// The whole game scene with the avatar editor built in, started, every
// texture and both item templates loaded; handles on the editor's parts.
#include <string>

#include "cosmetics/AvatarPanel.h"
#include "cosmetics/ColorWheelCircle.h"
#include "cosmetics/ColorWheelManager.h"
#include "cosmetics/ColorWheelPanel.h"
#include "cosmetics/ColorWheelRGB.h"
#include "cosmetics/HairItem.h"
#include "hubs/ColorHelpers.h"
#include "scene/AvatarEditor.h"
#include "tests/cosmetics/CosmeticsScene.h"

struct AvatarEditorScene {
  CosmeticsScene game;
  AvatarPanel* editor = nullptr;

  AvatarEditorScene() {
    editor = scene::BuildAvatarEditor(game.scene);
    game.StartLoaded();
    for (int i = 0; i < 30 && !editor->Loaded(); ++i) game.Frames(1);
  }

  void Frames(int n) { game.Frames(n); }
  engine::Node* Photo() const { return editor->photo; }
  engine::Color32 Tint(int layer) const { return Photo()->Child(layer)->GetComponent<engine::Image>()->color.ToBytes(); }
  static engine::Color32 Hex(int h24) { return GMethod::HexToColor(h24).ToBytes(); }
  HairItem* Hair(int k) const { return editor->hairListContent->Child(k)->GetComponent<HairItem>(); }
  engine::Button* Ball(int k) const { return editor->colorBallList->Child(k)->GetComponent<engine::Button>(); }
  int Slider(int i) const { return static_cast<int>(editor->sliders[static_cast<size_t>(i)]->Value()); }
  const std::string& Label(int i) const { return editor->texts[static_cast<size_t>(i)]->text; }
  void SelectPart(int part) const { editor->toggles[static_cast<size_t>(part)]->SetIsOn(true); }

  engine::Node* Wheel() const { return editor->colorWheelPanel->node(); }
  ColorWheel::ColorManager* Manager() const { return Wheel()->GetComponent<ColorWheel::ColorManager>(); }
  ColorWheel::ColorPanel* Square() const { return Wheel()->GetComponentInChildren<ColorWheel::ColorPanel>(); }
  ColorWheel::ColorRGB* Strip() const { return Wheel()->GetComponentInChildren<ColorWheel::ColorRGB>(); }
  ColorWheel::ColorCircle* Marker() const { return Wheel()->GetComponentInChildren<ColorWheel::ColorCircle>(); }
  engine::Slider* Hue() const { return Manager()->sliderCrgb; }
  engine::Vec2 MarkerAt() const {
    return static_cast<const engine::Node*>(Marker()->node())->Rect().anchoredPosition;
  }
  // A press, a move and a release through the event system, a frame each.
  void Drag(engine::Vec2 from, engine::Vec2 to) {
    using Type = engine::InputEvent::Type;
    Pointer(Type::PointerDown, from);
    Pointer(Type::PointerMove, to);
    Pointer(Type::PointerUp, to);
  }
  void Pointer(engine::InputEvent::Type type, engine::Vec2 at) {
    engine::InputEvent event;
    event.type = type;
    event.position = at;
    game.Engine().QueueInput(event);
    Frames(1);
  }
  void Tap(engine::Vec2 at) { Drag(at, at); }
};
