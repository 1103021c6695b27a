#pragma once
// The options panel: the player's name and the diamond balance. Opening or
// closing it refreshes the balance (a rewarded video may have paid one).
// Ending the edit of the name field stores the name in the profile and saves
// it; an empty name becomes "Player". The panel binds PlayerNameInputEnd to
// the field's end of editing itself, so the scene binds only ShowPanel.
#include <string>

#include "hubs/MyDB.h"
#include "platform/engine/Node.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelGroup.h"

class OptionPanel : public engine::ComponentOf<OptionPanel> {
 public:
  static constexpr int PlayerNameLimit = kPlayerNameLimit;
  static inline const std::string DefaultPlayerName = "Player";

  engine::InputField* playerNameIf = nullptr;
  engine::Text* diamondText = nullptr;

  void Awake() override;
  void Start() override;
  void RemapAfterClone(const engine::CloneMap& map) override {
    playerNameIf = map.Remap(playerNameIf);
    diamondText = map.Remap(diamondText);
  }

  void ShowPanel(bool show);
  void PlayerNameInputEnd();

 private:
  engine::PanelGroup* _cg = nullptr;
};
