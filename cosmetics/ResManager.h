#pragma once
// The registry of shared templates and textures: the avatar photo template,
// the computer seats' face-down card group template, the eight hair-style
// textures and the eight card backs. Filled when the registry is created;
// the textures arrive one per frame.
#include <array>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

class ResManager : public engine::ComponentOf<ResManager> {
 public:
  static inline engine::Node* Photo = nullptr;
  static inline engine::Node* OpponentCards = nullptr;
  static inline std::array<engine::TexturePtr, 8> HairTexture{};
  static inline std::array<engine::TexturePtr, 8> CardBackPatternTexture{};

  void Awake() override;
  // Puts the chosen card back on the opponent card template.
  static void OpponentCardsBackPatternSet();
  static void ResetAll();
};
