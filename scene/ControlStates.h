#pragma once
// Makes the human's controls show whether they can be pressed. The table's
// gate turns interaction off for Play, Cancel, Check and the hand while the
// human may not act; this shows it (the controls greyed, the hand dimmed),
// keeps Check off while no play stands to be checked (a lead), and keeps
// the human's card-count badge.
#include <array>
#include <cstdint>
#include <vector>

#include "hubs/GVar.h"
#include "platform/ui/Graphic.h"
#include "table/MyButton.h"

class Main;

namespace scene {

class ControlStates : public engine::ComponentOf<ControlStates> {
 public:
  Main* table = nullptr;
  MyButton* play = nullptr;
  MyButton* cancel = nullptr;
  MyButton* check = nullptr;
  engine::Node* hand = nullptr;
  engine::Text* humanCount = nullptr;

  // The hand's tint follows its cards, so the layout too.
  void Awake() override { SetUpdatingOnChangesOf(&GVar::TableChanges, true); }
  // Looked at after every change, and most change none of it: the work is
  // done apart, only for what moved.
  void Update() override;

 private:
  // What each piece follows, asked once in Update and again in Follow.
  static bool CheckLive();
  bool CheckToSet() const;
  bool LooksToRefresh(bool act) const;
  bool HandToTint(bool act) const;
  bool CountToShow() const;
  void Follow(bool act);
  void ShowActive(bool act);
  void TintHand(bool act);
  bool FacesFound() const;
  void FindFaces();
  void ShowCount(size_t count);

  bool shownActive_ = true;
  bool shownGateOpen_ = true;
  bool tintedActive_ = true;
  uint64_t tintedAt_ = ~uint64_t{0};
  // The hand's cards and their faces as last found, at layout generation
  // facesAt_ (the tint is painted far more often than the hand is dealt).
  struct CardFace {
    engine::Node* card;
    engine::RawImage* face;  // null for a card with none
  };
  std::vector<CardFace> faces_;
  const engine::Node* facesOf_ = nullptr;
  uint64_t facesAt_ = 0;
  uint64_t facesAttachedAt_ = 0;
  // The badge's text is written here alone, so the count it shows is known.
  size_t shownCount_ = ~size_t{0};
};

}  // namespace scene
