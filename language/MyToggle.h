#pragma once
// A toggle with three authored settings that nothing reads; it behaves
// exactly as the engine's toggle.
#include <string>

#include "platform/engine/Node.h"
#include "platform/ui/Selectable.h"

class MyToggle : public engine::ComponentOf<MyToggle, engine::Toggle> {
 public:
  std::string m_Label;
  int m_Id = 0;
  engine::Image* m_TogBG = nullptr;

  void RemapAfterClone(const engine::CloneMap& map) override {
    engine::Toggle::RemapAfterClone(map);
    m_TogBG = map.Remap(m_TogBG);
  }
};
