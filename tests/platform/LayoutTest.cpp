// Rows laid out by the layout pass, and laid out again after any change,
// however long they have been still.
#include <gtest/gtest.h>

#include <functional>

#include "platform/android/DeviceProfile.h"
#include "platform/engine/Screen.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/support/TestScene.h"

using engine::Node;

namespace {

// A row stretched over a panel at canvas x 100, three 100-wide children 10 apart.
struct Row : ::testing::Test {
  TestEngine t;
  Node* panel = nullptr;
  Node* row = nullptr;
  engine::LayoutGroup* layout = nullptr;
  void SetUp() override {
    panel = t.engine.Root().AddChild("Panel");
    panel->Rect().SetFixed({0, 0}, {100, 100}, {600, 100}, {0, 0});
    row = panel->AddChild("Row");
    row->Rect().SetStretch();
    layout = row->AddComponent<engine::LayoutGroup>();
    layout->spacing = 10;
    for (int i = 0; i < 3; ++i) AddCard();
    t.engine.StartScene();
  }
  Node* AddCard() {
    Node* card = row->AddChild("Card");
    card->Rect().sizeDelta = {100, 100};
    return card;
  }
  // Left edges of the row's children, from the row's left edge.
  std::vector<float> Lefts() const {
    std::vector<float> out;
    for (int i = 0; i < row->ChildCount(); ++i)
      if (Node* c = row->Child(i); c->ActiveSelf() && !c->IsDestroyed()) out.push_back(c->WorldRect().x - 100);
    return out;
  }
};

TEST_F(Row, ChildrenAreLaidOutSideBySide) {
  t.Frames(1);
  EXPECT_EQ(Lefts(), (std::vector<float>{0, 110, 220}));
}

// Laying out what is already in place writes nothing, and drawn-only
// changes (scale, tilt) are no layout's business: the layout generation, which
// every layout and fitting component watches, stands still.
TEST_F(Row, WhatIsAlreadyInPlaceAndDrawnOnlyChangesLeaveTheLayoutsStill) {
  t.Frames(3);
  row->Child(1)->Rect();  // taken for writing, nothing changed
  const uint64_t touched = Node::LayoutGeneration();
  t.Frames(3);
  EXPECT_EQ(Node::LayoutGeneration(), touched) << "the row was laid out again over the same places";
  const engine::Vec2 placed = static_cast<const Node*>(row->Child(1))->Rect().anchoredPosition;
  row->Child(1)->SetLocalScale({2, 2});
  row->Child(1)->SetRotationX(60);
  t.Frames(1);
  EXPECT_EQ(Node::LayoutGeneration(), touched);
  EXPECT_NEAR(row->Child(1)->WorldScale().y, 1.0f, 1e-5f) << "twice as tall, tilted by 60 degrees";
  EXPECT_EQ(static_cast<const Node*>(row->Child(1))->Rect().anchoredPosition, placed);
}

struct Change {
  const char* name;
  std::function<void(Row&)> apply;
  std::vector<float> lefts;
};
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class SettledRow : public Row, public ::testing::WithParamInterface<Change> {};

TEST_P(SettledRow, SettledRowIsLaidOutAgainAfterAChange) {
  t.Frames(5);
  GetParam().apply(*this);
  t.Frames(1);
  EXPECT_EQ(Lefts(), GetParam().lefts);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledRow,
    ::testing::Values(
        Change{"ChildResized", [](Row& r) { r.row->Child(0)->Rect().sizeDelta.x = 200; }, {0, 210, 320}},
        Change{"ChildAdded", [](Row& r) { r.AddCard(); }, {0, 110, 220, 330}},
        Change{"ChildHidden", [](Row& r) { r.row->Child(0)->SetActive(false); }, {0, 110}},
        Change{"ChildDestroyed", [](Row& r) { r.row->Child(1)->Destroy(); }, {0, 110}},
        // Laid out by its old anchors' width first, then by the width it has
        // once the row has set its anchors.
        Change{"ChildStretchedByItsAnchors", [](Row& r) {
                 auto& rect = r.row->Child(0)->Rect();
                 rect.anchorMin = {0, 1};
                 rect.anchorMax = {0.5f, 1};
                 rect.sizeDelta = {0, 100};
                 r.t.Frames(1);
               }, {0, 10, 120}},
        Change{"ChildMovedByHand", [](Row& r) { r.row->Child(1)->Rect().anchoredPosition.x += 50; }, {0, 110, 220}},
        Change{"ChildMovedByATween",
               [](Row& r) { r.t.engine.Tweening().Move(r.row->Child(1), {900, 900}, 0.5f); }, {0, 110, 220}},
        Change{"ChildResizedBySetSize", [](Row& r) { r.row->Child(0)->SetSize({50, 100}); }, {0, 60, 170}},
        Change{"ChildTakenOut", [](Row& r) { r.row->Child(0)->SetParent(r.panel); }, {0, 110}},
        Change{"ChildReordered", [](Row& r) {
                 r.row->Child(2)->Rect().sizeDelta.x = 50;
                 r.t.Frames(3);
                 r.row->Child(2)->SetSiblingIndex(0);
               }, {0, 60, 170}},
        Change{"SpacingChanged", [](Row& r) {
                 r.layout->spacing = 20;
                 r.layout->MarkChanged();
               }, {0, 120, 240}},
        Change{"PaddingAdded", [](Row& r) {
                 r.layout->paddingLeft = 5;
                 r.layout->MarkChanged();
               }, {5, 115, 225}},
        Change{"TurnedIntoAColumn", [](Row& r) {
                 r.layout->axis = engine::LayoutGroup::Axis::Vertical;
                 r.layout->MarkChanged();
               }, {0, 0, 0}},
        Change{"GroupSwitchedOffAndOn", [](Row& r) {
                 r.layout->SetEnabled(false);
                 r.row->Child(0)->Rect().sizeDelta.x = 200;
                 r.t.Frames(3);
                 r.layout->SetEnabled(true);
               }, {0, 210, 320}},
        Change{"PanelNarrowedUnderARightAlignedRow", [](Row& r) {
                 r.layout->childAlignment = engine::TextAnchor::UpperRight;
                 r.layout->MarkChanged();
                 r.t.Frames(3);
                 r.panel->Rect().sizeDelta.x = 400;
               }, {80, 190, 300}},
        // The row shrinks to its children about its centre, the middle of the panel.
        Change{"FittedToItsChildren", [](Row& r) {
                 r.layout->childAlignment = engine::TextAnchor::UpperRight;
                 r.layout->MarkChanged();
                 r.t.Frames(3);
                 r.layout->fitContent = true;
                 r.layout->MarkChanged();
               }, {140, 250, 360}},
        Change{"RowMovedToANarrowerPanel", [](Row& r) {
                 r.layout->childAlignment = engine::TextAnchor::UpperRight;
                 r.layout->MarkChanged();
                 Node* narrow = r.t.engine.Root().AddChild("Narrow");
                 narrow->Rect().SetFixed({0, 0}, {100, 100}, {400, 100}, {0, 0});
                 r.t.Frames(3);
                 r.row->SetParent(narrow, false);
               }, {80, 190, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

// A row that fits itself to its children places each by the size it has
// once the row is resized: a child sized by the row's width (half of it
// here) is placed by half the new width, not the old one.
TEST(FittingRow, PlacesChildrenByTheSizeItFitsItselfTo) {
  TestEngine t;
  Node* row = t.engine.Root().AddChild("Row");
  row->Rect().SetFixed({0, 0}, {0, 0}, {300, 100}, {0, 0});
  auto* layout = row->AddComponent<engine::LayoutGroup>();
  layout->fitContent = true;
  Node* fixed = row->AddChild("Fixed");
  fixed->Rect().SetFixed({0, 0}, {0, 0}, {100, 100});
  Node* half = row->AddChild("Half");
  half->Rect().SetFixed({0, 0}, {0, 0}, {0, 100});
  half->Rect().anchorMax = {0.5f, 0};
  layout->Arrange();
  EXPECT_EQ(row->Size().x, 250) << "100 and half of 300";
  EXPECT_EQ(static_cast<const Node*>(half)->Rect().anchoredPosition.x, 100 + 125 * 0.5f)
      << "its left edge after the fixed child, its pivot half of 125 further";
}

// In one pass, a group laid out after another sees the sizes the earlier
// one gave, even through a node whose size a group before both had read.
TEST(LayoutPass, AGroupSeesTheSizeAnEarlierGroupOfThePassGaveItsNode) {
  TestEngine t;
  Node* row = t.engine.Root().AddChild("Row");
  row->Rect().SetFixed({0, 0}, {0, 0}, {600, 200}, {0, 0});
  Node* cell = row->AddChild("Cell");
  cell->Rect().SetFixed({0, 0}, {0, 0}, {100, 100});
  Node* inner = cell->AddChild("Inner");
  inner->Rect().SetStretch();
  t.engine.StartScene();
  // Passes take groups in the order they woke: the inner one reads the
  // cell's size first, then the row resizes the cell, then the cell's own
  // group centres the inner node by the cell's size.
  inner->AddComponent<engine::LayoutGroup>();
  row->AddComponent<engine::LayoutGroup>()->childSize = {300, 120};
  cell->AddComponent<engine::LayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;

  engine::LayoutGroup::ArrangeAll();

  EXPECT_EQ(cell->Size().x, 300);
  EXPECT_EQ(static_cast<const Node*>(inner)->Rect().anchoredPosition.x, 150) << "centred in 300, not in 100";
}

// A group that laid out its node's children before a later group of the
// same pass resized that node lays them out again in the next pass, even
// though the later group is settled at once (it moved and resized the node,
// but changed no anchors' span).
TEST(LayoutPass, AGroupLaysOutAgainAfterALaterGroupOfThePassResizedItsNode) {
  TestEngine t;
  Node* row = t.engine.Root().AddChild("Row");
  row->Rect().SetFixed({0, 0}, {0, 0}, {600, 200}, {0, 0});
  Node* cell = row->AddChild("Cell");
  cell->Rect().SetFixed({0, 0}, {0, 0}, {100, 100});
  Node* inner = cell->AddChild("Inner");
  inner->Rect().SetFixed({0, 0}, {0, 0}, {20, 20});
  t.engine.StartScene();
  cell->AddComponent<engine::LayoutGroup>()->childAlignment = engine::TextAnchor::MiddleCenter;
  row->AddComponent<engine::LayoutGroup>()->childSize = {300, 120};

  t.Frames(2);

  EXPECT_EQ(static_cast<const Node*>(inner)->Rect().anchoredPosition.x, 150) << "centred in 300, not in 100";
}

}  // namespace

namespace {

struct CanvasCase {
  int screenWidth, screenHeight;
  engine::Vec2 canvas;
};

class CanvasShape : public ::testing::TestWithParam<CanvasCase> {};

// The reference 1080 x 1920 grows in one direction only: taller screens
// get more height, wider ones more width, so nothing authored is cut off.
TEST_P(CanvasShape, TheReferenceCanvasGrowsToTheScreensShape) {
  const CanvasCase& c = GetParam();
  const engine::Vec2 size = engine::Engine::CanvasFor(c.screenWidth, c.screenHeight);
  EXPECT_FLOAT_EQ(size.x, c.canvas.x);
  EXPECT_FLOAT_EQ(size.y, c.canvas.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasShape,
                         ::testing::Values(CanvasCase{1080, 1920, {1080, 1920}}, CanvasCase{540, 960, {1080, 1920}},
                                           CanvasCase{1080, 2400, {1080, 2400}}, CanvasCase{1080, 2340, {1080, 2340}},
                                           CanvasCase{1600, 2560, {1200, 1920}}, CanvasCase{0, 0, {1080, 1920}}));

TEST(CanvasShape, APreviewedDeviceShapesTheCanvasOfTheNextSceneAndLeavingPutsItBack) {
  engine::Engine early;  // built before the device was chosen, as the window does
  android::PreviewDevice(android::FindDeviceProfile("tall-20x9"));
  early.StartScene();
  EXPECT_FLOAT_EQ(early.Root().Size().y, 2400);
  {
    engine::Engine later;
    EXPECT_FLOAT_EQ(later.Root().Size().y, 2400);
  }
  android::PreviewDevice(nullptr);
  engine::Screen::Reset();
  engine::Engine desktop;
  EXPECT_FLOAT_EQ(desktop.Root().Size().x, 1080);
  EXPECT_FLOAT_EQ(desktop.Root().Size().y, 1920);
}

}  // namespace
