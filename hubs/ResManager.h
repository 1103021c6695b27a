#pragma once
// The registry of shared templates and textures: the avatar photo template,
// the computer seats' face-down card group template, the eight hair-style
// textures and the eight card backs. Filled when the registry is created;
// the textures arrive one per frame, so anything drawn before then is drawn
// again on ATexturesLoaded.
#include <array>

#include "hubs/HubReset.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

class ResManager : public engine::ComponentOf<ResManager> {
 public:
  static inline engine::Node* Photo = nullptr;
  static inline engine::Node* OpponentCards = nullptr;
  static inline std::array<engine::TexturePtr, 8> HairTexture{};
  static inline std::array<engine::TexturePtr, 8> CardBackPatternTexture{};
  // Raised once both loaders have finished.
  static inline engine::Event<> ATexturesLoaded;

  void Awake() override;
  static void ResCardBackPatternLoad();
  // Puts the chosen card back on the opponent card template.
  static void OpponentCardsBackPatternSet();
  static bool TexturesLoaded() { return _loadersDone == 2; }
  static void ResetAll() {
    Photo = nullptr;
    OpponentCards = nullptr;
    HairTexture.fill(nullptr);
    CardBackPatternTexture.fill(nullptr);
    ATexturesLoaded.Clear();
    _loadersDone = 0;
  }

 private:
  static void LoaderDone();
  static inline int _loadersDone = 0;

 public:
  static inline const hubs::HubReset kReset{&ResetAll};
};
