/*
 * Builds the whole table as a tree of nodes placed by fixed figures, and hands back raw pointers
 * to the parts that later code changes. The computer seats are built first, then the declared
 * rank, the human's own areas, the start and game controls, and last the Main component, which is
 * given pointers to nodes made before it. Seat indexes run through everything: 0 is the human, 1
 * the left computer seat, 2 the right one. Several figures depend on each other across areas, so
 * moving one area can mean changing another.
 */
#include "scene/TablePanel.h"

#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "scene/FitBetween.h"
#include "scene/SceneKit.h"
#include "table/Main.h"

namespace scene {
namespace {
using engine::Node;
using engine::Vec2;

// The corner radius is half the height, so the ends are round: 22 units high gives a radius of 11.
// The score runs from 0 to 200 and starts at 100, half way. Nothing here takes input; the bar only
// displays.
engine::Slider* AddScoreBar(Node* parent, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  Node* bar = Place(parent, "ScoreBar", anchor, position, size, pivot);
  auto* back = AddImage(bar, "", engine::Color::FromBytes(0, 0, 0, 110));
  back->cornerRadius = size.y / 2;
  back->raycastTarget = false;
  Node* fill = Stretch(bar, "Fill");
  auto* fillImage = AddImage(fill, "", colors::kGold);
  fillImage->cornerRadius = size.y / 2;
  fillImage->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->minValue = 0;
  slider->maxValue = 200;
  slider->wholeNumbers = true;
  slider->interactable = false;
  slider->fillRect = fill;
  slider->SetValueWithoutNotify(100);
  return slider;
}

// Groups laid side by side are 12 apart while they fit. In a computer seat's 488 units, three
// groups of two cards take 3 x 145 + 2 x 12 = 459; a fourth would need 616, which is why the
// spacing is allowed to shrink.
Node* AddLaidArea(Node* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot,
                  engine::TextAnchor align) {
  Node* area = Place(parent, name, anchor, position, size, pivot);
  auto* layout = area->AddComponent<engine::LayoutGroup>();
  layout->spacing = 12;
  layout->childAlignment = align;
  layout->shrinkSpacingToFit = true;
  return area;
}

// Seat 1 goes to the left edge and any other number to the right. The anchor doubles as the pivot,
// so 18 is the gap to the table's side in both cases. The frame ends 112 + 350 = 462 below the
// top, a figure BuildTablePanel relies on when it places the declared rank.
SeatRefs BuildSeat(Node* table, int seat) {
  SeatRefs refs;
  bool left = seat == 1;
  Vec2 anchor = left ? Vec2{0, 1} : Vec2{1, 1};
  refs.root = Place(table, "Seat" + std::to_string(seat), anchor, {left ? 18.0f : -18.0f, -112}, {516, 350}, anchor);
  auto* frame = AddImage(refs.root, "UI/panel", engine::Color::FromBytes(10, 44, 32, 245));
  frame->cornerRadius = 28;
  frame->raycastTarget = false;

  refs.photoHolder = Place(refs.root, "Photo", {0, 1}, {18, -18}, {140, 140}, {0, 1});
  // Half of 140, which makes the square holder a circle.
  AddImage(refs.photoHolder, "", engine::Color::FromBytes(255, 255, 255, 40))->cornerRadius = 70;

  Node* name = Place(refs.root, "Name", {0, 1}, {172, -20}, {240, 56}, {0, 1});
  refs.name = AddLiteral(name, "", 38, colors::kCream, engine::TextAnchor::MiddleLeft);
  refs.name->bold = true;

  refs.scoreBar = AddScoreBar(refs.root, {0, 1}, {172, -96}, {180, 22}, {0, 1});
  Node* score = Place(refs.root, "ScoreText", {0, 1}, {358, -82}, {70, 50}, {0, 1});
  refs.scoreText = AddLiteral(score, "100", 34, colors::kGold, engine::TextAnchor::MiddleLeft);

  Node* back = Place(refs.root, "CardBack", {1, 1}, {-18, -18}, {80, 112}, {1, 1});
  refs.cardBack = AddRaw(back, "p1/0");
  back->AddComponent<engine::Shadow>()->effectDistance = {3, -5};
  Node* badge = Place(back, "Count", {0.5f, 0.5f}, {0, 0}, {64, 64});
  AddImage(badge, "", engine::Color::FromBytes(0, 0, 0, 170))->cornerRadius = 32;
  refs.remaining = AddLiteral(Stretch(badge, "Label"), "0", 38, engine::Color::White());
  refs.remaining->bold = true;

  // 14 + 488 + 14 fills the frame's width of 516.
  refs.laid = AddLaidArea(refs.root, "Laid", {0, 0}, {14, 14}, {488, 160}, {0, 0},
                          engine::TextAnchor::MiddleLeft);
  return refs;
}
}  // namespace

// Measured from the bottom, the human's areas stack without touching: controls 40 to 210, hand 236
// to 506, own seat 560 to 710, laid cards 795 to 965. The returned pointers own nothing and are
// valid only while the nodes live.
TableRefs BuildTablePanel(Node* canvas) {
  TableRefs t;
  t.root = Stretch(canvas, "Table");
  t.root->AddComponent<engine::PanelGroup>();
  AddThemedImage(Stretch(t.root, "Background"), "UI/table", colors::kFelt)->raycastTarget = false;

  t.topBar = Place(t.root, "TopBar", {0.5f, 1}, {0, 0}, {1080, 96}, {0.5f, 1});

  t.seats[1] = BuildSeat(t.root, 1);
  t.seats[2] = BuildSeat(t.root, 2);

  // The declared rank, shown on the centre of the table: midway between the
  // computer seats' bottom edge (462 below the top) and the top of the
  // human's laid cards (965 above the bottom), however tall the safe area,
  // and smaller where that band is shorter than the box.
  Node* declared = Place(t.root, "Declared", {0.5f, 0.5f}, {0, (965 - 462) / 2.0f}, {220, 300});
  auto* fit = declared->AddComponent<FitBetween>();
  // 965 is the top of the human's laid row, 880 + 170 / 2, and 462 the bottom of the computer
  // seats. Both also stand in the box's offset above, so change them together. A table 1920 high
  // leaves a band of 493 for the 300 high box; one 1700 high leaves only 273.
  fit->bottomTaken = 965;
  fit->topTaken = 462;
  fit->margin = 8;
  auto* well = AddImage(declared, "", engine::Color::FromBytes(255, 255, 255, 28));
  well->cornerRadius = 24;
  well->raycastTarget = false;
  // Tall enough for Arabic with its vowel marks at the authored size.
  Node* declaredLabel = Place(declared, "Label", {0.5f, 1}, {0, -4}, {220, 64}, {0.5f, 1});
  AddText(declaredLabel, "宣称", 34, colors::kCream);
  Node* statement = Place(declared, "StatementCard", {0.5f, 0}, {0, 20}, {160, 224}, {0.5f, 0});
  t.statementCard = AddRaw(statement, "");
  // Alpha 0 keeps the card invisible at first, so showing one means raising the alpha as well as
  // setting the picture.
  t.statementCard->color = {1, 1, 1, 0};
  t.statementCard->raycastTarget = false;

  // The pivot is the middle, unlike the hand's, so 880 is the row's centre and not its lower edge.
  t.humanLaid = AddLaidArea(t.root, "HumanLaid", {0.5f, 0}, {0, 880}, {1040, 170}, {0.5f, 0.5f},
                            engine::TextAnchor::MiddleCenter);

  // The human's own seat: photo, name and score, left above the hand.
  SeatRefs& human = t.seats[0];
  // Only part of SeatRefs is filled for the human: cardBack, remaining and laid stay null. The
  // count and the laid row are in humanCount and humanLaid instead.
  human.root = Place(t.root, "Seat0", {0, 0}, {18, 560}, {620, 150}, {0, 0});
  auto* humanFrame = AddImage(human.root, "UI/panel", engine::Color::FromBytes(10, 44, 32, 245));
  humanFrame->cornerRadius = 28;
  humanFrame->raycastTarget = false;
  human.photoHolder = Place(human.root, "Photo", {0, 0.5f}, {14, 0}, {124, 124}, {0, 0.5f});
  AddImage(human.photoHolder, "", engine::Color::FromBytes(255, 255, 255, 40))->cornerRadius = 62;
  Node* humanName = Place(human.root, "Name", {0, 1}, {156, -16}, {300, 56}, {0, 1});
  human.name = AddLiteral(humanName, "", 38, colors::kCream, engine::TextAnchor::MiddleLeft);
  human.name->bold = true;
  human.scoreBar = AddScoreBar(human.root, {0, 1}, {156, -96}, {300, 22}, {0, 1});
  // Starts 80 below the top because the count badge, which reaches 78 down, covers part of the
  // same width.
  Node* humanScore = Place(human.root, "ScoreText", {0, 1}, {470, -80}, {120, 50}, {0, 1});
  human.scoreText = AddLiteral(humanScore, "100", 34, colors::kGold, engine::TextAnchor::MiddleLeft);
  // The human's card count, in the same badge as the computer seats'.
  Node* humanBadge = Place(human.root, "Count", {1, 1}, {-14, -14}, {64, 64}, {1, 1});
  AddImage(humanBadge, "", engine::Color::FromBytes(0, 0, 0, 170))->cornerRadius = 32;
  t.humanCount = AddLiteral(Stretch(humanBadge, "Label"), "0", 38, engine::Color::White());
  t.humanCount->bold = true;

  t.hand = Place(t.root, "Hand", {0.5f, 0}, {0, 236}, {1056, 270}, {0.5f, 0});
  // Six cards of 160 with gaps of 6 take 990 of the 1056 units. Seven need 1120 before any gap, so
  // from there the spacing has to go negative and the cards overlap.
  auto* handLayout = t.hand->AddComponent<engine::LayoutGroup>();
  handLayout->spacing = 6;
  handLayout->childAlignment = engine::TextAnchor::LowerCenter;
  handLayout->shrinkSpacingToFit = true;
  // Where the pile flies when the human takes it: into the hand, low on the table.
  t.humanPileTarget = Place(t.root, "HumanPileTarget", {0.5f, 0}, {0, 360}, {110, 150});

  // Start control, replaced by the game controls once a game is dealt.
  t.startPanel = Place(t.root, "StartPanel", {0.5f, 0}, {0, 40}, {1040, 170}, {0.5f, 0});
  t.startPanel->AddComponent<engine::PanelGroup>();
  t.startButton = AddButton(t.startPanel, "Start", {0.5f, 0.5f}, {0, 0}, {560, 140}, "开始游戏", colors::kGold, 56);

  // Same rectangle as the start panel, so the two must not be shown together; this one starts
  // hidden.
  t.controls = Place(t.root, "Controls", {0.5f, 0}, {0, 40}, {1040, 170}, {0.5f, 0});
  AddHiddenGroup(t.controls);
  t.cancelButton = AddButton(t.controls, "Cancel", {0, 0.5f}, {170, 0}, {300, 128}, "取消", colors::kMuted, 46);
  t.playButton = AddButton(t.controls, "Play", {0.5f, 0.5f}, {0, 0}, {340, 140}, "出牌", colors::kPlay, 54);
  t.checkButton = AddButton(t.controls, "Check", {1, 0.5f}, {-170, 0}, {300, 128}, "质疑", colors::kCheck, 50);

  // Added after the other areas, so what is put in it is drawn over them.
  t.tempList = Stretch(t.root, "TempList");

  Main* main = t.root->AddComponent<Main>();
  t.main = main;
  // These are set after AddComponent returns, so code that Main runs while being added cannot
  // count on them.
  main->cardsList = t.hand;
  main->cardOutList = t.humanLaid;
  // A bare node without a picture: it serves as a place, the size of one laid card.
  main->cardBackImage = t.humanPileTarget;
  main->tempList = t.tempList;
  main->statementCard = t.statementCard;
  for (size_t i = 0; i < 3; ++i) {
    main->playersScoreSlider[i] = t.seats[i].scoreBar;
    main->playersScoreText[i] = t.seats[i].scoreText;
    main->playersName[i] = t.seats[i].name;
  }
  // Shifted by one against the seat numbers: index 0 is seat 1 and index 1 is seat 2.
  main->cardBackPattern = {t.seats[1].cardBack, t.seats[2].cardBack};
  return t;
}

}  // namespace scene
