#pragma once
// The templates the table instantiates: "item" (a card of the human's hand:
// a button whose first child is the face), "PlayerCards" (a laid group of
// the human), "OpponentCards" (a computer seat's laid group: a face-down
// card whose first child shows the back), "BoomCards" (a row of four faces)
// and "Photo" (an avatar of five tinted layers).
namespace scene {
void RegisterTemplates();
}
