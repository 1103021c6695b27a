// Node tree: finding, moving between parents, rectangles and template copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "tests/platform/Probes.h"
#include "tests/support/TestScene.h"

using engine::Node;
using engine::Vec2;

namespace {

// The tolerance applies to each axis on its own, and the axis is appended to the label, so a
// failure reads as, say, "kept scale.y".
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << ".x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << ".y";
}

// A fixed-size node placed by its pivot relative to the canvas's lower-left corner.
Node* Place(Node* parent, const std::string& name, Vec2 position, Vec2 size, Vec2 scale = {1, 1}) {
  Node* n = parent->AddChild(name);
  // Anchor {0, 0} is the lower-left corner of the parent given, so position equals the world
  // position under the root. Under another node it is measured from that node's corner: "Parent"
  // at {100, 100} in a 600-unit "Grand" centred on (200, 400) has its pivot at (-100 + 100, 100 +
  // 100) = (0, 200).
  n->Rect().SetFixed({0, 0}, position, size);
  n->Rect().localScale = scale;
  return n;
}

// A node's world transform worked out level by level from the root, with
// none of the answers the node tree keeps between calls.
std::pair<engine::WorldTransform, engine::Rect> WorldByHand(const Node* n) {
  const engine::RectTransform& r = n->Rect();
  if (!n->Parent()) {
    // The root has no parent to be composed with, so its tilt is applied here: 60 degrees leaves
    // half the height, and the absolute value keeps a node turned past 90 degrees from getting a
    // negative scale.
    const float tilt = std::fabs(std::cos(r.rotationX * 3.14159265f / 180.0f));
    return {{r.anchoredPosition, {r.localScale.x, r.localScale.y * tilt}}, n->LocalRectGivenParentSize({0, 0})};
  }
  // The parent has to be resolved first, because anchors are fractions of its rectangle and the
  // child's offset is scaled by its world scale.
  const auto [parentWorld, parentLocal] = WorldByHand(n->Parent());
  // ComposeChild is the tree's own arithmetic for a single level. What this check does
  // independently is climb to the root afresh on every call, so it exposes an out-of-date kept
  // answer rather than an error inside ComposeChild.
  return {Node::ComposeChild(parentWorld, parentLocal, *n),
          n->LocalRectGivenParentSize({parentLocal.width, parentLocal.height})};
}

// Every test gets a new engine. The reference to the root must stay declared after the engine,
// since members are initialised in declaration order.
struct Nodes : ::testing::Test {
  TestEngine t;
  Node& root = t.engine.Root();
};

TEST_F(Nodes, FindsByPathOfChildNamesAndByNameAnywhereBelow) {
  Node* seats = root.AddChild("Table")->AddChild("Seats");
  Node* first = seats->AddChild("Seat");
  // A second child of the same name makes the path "Table/Seats/Seat" ambiguous, so the first
  // expectation below really tests which of the two wins.
  seats->AddChild("Seat");
  Node* deep = first->AddChild("Photo");

  EXPECT_EQ(root.Find("Table/Seats/Seat"), first) << "first match at each step";
  EXPECT_EQ(root.Find("Table/Seats/Seat/Photo"), deep);
  EXPECT_EQ(root.Find(""), &root);
  EXPECT_EQ(root.Find("Table/Nobody"), nullptr);
  EXPECT_EQ(root.FindDeep("Photo"), deep);
  EXPECT_EQ(root.FindDeep("Nobody"), nullptr);
  // The path leaves out the node it starts from, the root, so it can be handed straight back to
  // root.Find, as the look-up of the same string above shows.
  EXPECT_EQ(deep->Path(), "Table/Seats/Seat/Photo");
  EXPECT_EQ(deep->Root(), &root);
  EXPECT_EQ(seats->Child(1)->SiblingIndex(), 1);
}

TEST_F(Nodes, SetParentKeepsTheOnScreenPlaceAndScaleWhenAsked) {
  Node* from = Place(&root, "from", {200, 300}, {100, 100}, {2, 2});
  Node* to = Place(&root, "to", {800, 1000}, {100, 100}, {0.5f, 4});
  Node* card = from->AddChild("card");
  card->Rect().anchoredPosition = {10, 20};
  card->Rect().localScale = {1.5f, 1};
  // A new child is anchored at its parent's centre, so its offset is scaled by the parent and
  // added to the parent's position: (200 + 10 * 2, 300 + 20 * 2) = (220, 340). Scales multiply the
  // same way: (1.5 * 2, 1 * 2) = (3, 2).
  ExpectNear(card->WorldPosition(), {220, 340}, "before");
  ExpectNear(card->WorldScale(), {3, 2}, "scale before");

  card->SetParent(to, true);

  EXPECT_EQ(card->Parent(), to);
  EXPECT_EQ(from->ChildCount(), 0);
  ExpectNear(card->WorldPosition(), {220, 340}, "kept position");
  ExpectNear(card->WorldScale(), {3, 2}, "kept scale");
  // To keep the world scale, the local one is divided by the new parent's: 3 / 0.5 = 6 across and
  // 2 / 4 = 0.5 up. The uneven scale of "to" would show a mix-up of the axes.
  ExpectNear(card->Rect().localScale, {6, 0.5f}, "local scale");
}

TEST_F(Nodes, SetParentWithoutKeepingCarriesTheLocalPlaceIntoTheNewParent) {
  Node* from = Place(&root, "from", {200, 300}, {100, 100}, {2, 2});
  Node* to = Place(&root, "to", {800, 1000}, {100, 100}, {0.5f, 4});
  Node* card = from->AddChild("card");
  card->Rect().anchoredPosition = {10, 20};
  card->Rect().localScale = {1.5f, 1};

  card->SetParent(to, false);

  // The local values come through unchanged, and it is the world ones that move: (800 + 10 * 0.5,
  // 1000 + 20 * 4) = (805, 1080), with scale (1.5 * 0.5, 1 * 4) = (0.75, 4).
  ExpectNear(card->Rect().anchoredPosition, {10, 20}, "local position");
  ExpectNear(card->Rect().localScale, {1.5f, 1}, "local scale");
  ExpectNear(card->WorldPosition(), {805, 1080}, "new world position");
  ExpectNear(card->WorldScale(), {0.75f, 4}, "new world scale");
}

TEST_F(Nodes, SetParentKeepsTheHeightOfATiltedNode) {
  Node* from = Place(&root, "from", {200, 300}, {100, 100}, {1, 2});
  Node* to = Place(&root, "to", {600, 600}, {100, 100}, {1, 1});
  Node* card = from->AddChild("card");
  card->Rect().rotationX = 60;
  // The height is read before the move, as the value to be kept. Under "to", whose scale is 1, the
  // card needs a local height scale of 2 for 100 * 2 * 0.5 = 100. Taking over the world scale,
  // which already includes the tilt and is 2 * 0.5 = 1, would apply the tilt twice and show 50.
  float before = card->WorldRect().height;

  card->SetParent(to, true);

  EXPECT_NEAR(card->WorldRect().height, before, 1e-3f);
  EXPECT_NEAR(before, 100, 1e-3f);  // 100 units, twice as tall, half shown
}

struct RectCase {
  // Called with the child first and the parent second, so that a case can also alter the parent,
  // as the tilted-parent one does.
  const char* name;
  std::function<void(engine::RectTransform& child, engine::RectTransform& parent)> setup;
  engine::Rect expected;  // in canvas units
};
// GoogleTest finds this by argument-dependent look-up, so it has to stay in the same namespace as
// RectCase. It makes a failing case print its name.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class Rectangles : public Nodes, public ::testing::WithParamInterface<RectCase> {};

TEST_P(Rectangles, WorldRectFollowsAnchorsPivotPositionSizeScaleAndTilt) {
  // The parent covers canvas (0, 0)..(400, 200).
  Node* parent = root.AddChild("parent");
  // With its pivot in the lower-left corner at the canvas origin, the parent's local coordinates
  // equal canvas units, so the expected rectangles can be worked out directly from 400 by 200.
  parent->Rect().SetFixed({0, 0}, {0, 0}, {400, 200}, {0, 0});
  Node* child = parent->AddChild("child");
  // The setup runs before the first read of the rectangle and overrides whatever it needs.
  // Anything it leaves alone keeps the defaults of a new child, such as the centred pivot.
  GetParam().setup(child->Rect(), parent->Rect());

  engine::Rect r = child->WorldRect();
  const engine::Rect& e = GetParam().expected;
  EXPECT_NEAR(r.x, e.x, 1e-3f);
  EXPECT_NEAR(r.y, e.y, 1e-3f);
  EXPECT_NEAR(r.width, e.width, 1e-3f);
  EXPECT_NEAR(r.height, e.height, 1e-3f);
}

// Each expected rectangle is {x, y, width, height} from the lower-left corner. Centred: the anchor
// is at (200, 100), less half the size gives (150, 75). Upper right: (400 - 100, 200 - 50) = (300,
// 150), where the pivot corner sits. Margins 10, 20, 30, 40 are left, bottom, right, top: 400 - 10
// - 30 = 360 wide and 200 - 20 - 40 = 140 high. The closing lambda turns the case names into test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rectangles,
    ::testing::Values(
        RectCase{"CentredOnItsAnchor",
                 [](auto& c, auto&) { c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 50}); }, {150, 75, 100, 50}},
        RectCase{"PivotAtLowerLeftPlacedFromTheUpperRightAnchor",
                 [](auto& c, auto&) { c.SetFixed({1, 1}, {-100, -50}, {100, 50}, {0, 0}); }, {300, 150, 100, 50}},
        RectCase{"StretchedWithMargins", [](auto& c, auto&) { c.SetStretch(10, 20, 30, 40); }, {10, 20, 360, 140}},
        RectCase{"StretchedByOffsetsMinAndMax",
                 [](auto& c, auto&) {
                   // The same rectangle as the margins case, reached through the corners. The
                   // maximum offset is measured from the parent's upper-right corner, so inward is
                   // negative: the corner lands at (400 - 30, 200 - 40) = (370, 160).
                   c.anchorMin = {0, 0};
                   c.anchorMax = {1, 1};
                   c.SetOffsetMin({10, 20});
                   c.SetOffsetMax({-30, -40});
                 },
                 {10, 20, 360, 140}},
        RectCase{"StretchedAcrossOnly",
                 [](auto& c, auto&) {
                   // Where the anchors differ, sizeDelta is added to the span between them: 400 +
                   // 0 across. Where they coincide it is the whole size: 60 high, centred on y =
                   // 100, hence starting at 70.
                   c.anchorMin = {0, 0.5f};
                   c.anchorMax = {1, 0.5f};
                   c.sizeDelta = {0, 60};
                 },
                 {0, 70, 400, 60}},
        RectCase{"ScaledAboutItsPivot",
                 [](auto& c, auto&) {
                   // The pivot at (200, 100) stays put while the size becomes 200 by 50, so the
                   // lower-left corner moves to (200 - 100, 100 - 25) = (100, 75).
                   c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 100});
                   c.localScale = {2, 0.5f};
                 },
                 {100, 75, 200, 50}},
        RectCase{"ScaledAboutALowerLeftPivot",
                 [](auto& c, auto&) {
                   // The same scale as above, but the fixed point is now the corner itself, so x
                   // and y stay at the anchor and the size grows away from it.
                   c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0});
                   c.localScale = {2, 0.5f};
                 },
                 {200, 100, 200, 50}},
        RectCase{"TiltedSixtyDegreesShowsHalfItsHeight",
                 [](auto& c, auto&) {
                   // The cosine of 60 degrees is 0.5, so 50 of the 100 units show, and they close
                   // in on the pivot line at y = 100: 75 to 125.
                   c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 100});
                   c.rotationX = 60;
                 },
                 {150, 75, 100, 50}},
        RectCase{"TiltedEdgeOnHasNoHeight",
                 [](auto& c, auto&) {
                   // The rectangle collapses onto the pivot line, which is why y is 100 and not
                   // the untilted 50.
                   c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 100});
                   c.rotationX = 90;
                 },
                 {150, 100, 100, 0}},
        RectCase{"TurnedOverKeepsItsHeight",
                 [](auto& c, auto&) {
                   // The cosine is -1 here. The height must come from its absolute value, or the
                   // rectangle would have a negative height.
                   c.SetFixed({0.5f, 0.5f}, {0, 0}, {100, 100});
                   c.rotationX = 180;
                 },
                 {150, 50, 100, 100}},
        RectCase{"InsideATiltedParent",
                 [](auto& c, auto& p) {
                   // The tilt is inherited. About its pivot at y = 0 the parent shows 100 of its
                   // 200 units, so its top anchor is at y = 100. The child's offset of -50 shrinks
                   // to -25 and its height to 50, which puts it at 75 - 25 = 50 up to 100.
                   p.rotationX = 60;
                   c.SetFixed({0.5f, 1}, {0, -50}, {100, 100});
                 },
                 {150, 50, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nodes, OffsetsReadBackWhatTheyWereSetTo) {
  Node* parent = root.AddChild("parent");
  parent->Rect().SetFixed({0, 0}, {0, 0}, {400, 200}, {0, 0});
  Node* child = parent->AddChild("child");
  child->Rect().SetStretch(10, 20, 30, 40);
  ExpectNear(child->Rect().OffsetMin(), {10, 20}, "offsetMin");
  // Margins of 30 and 40 read back negated, because this offset runs from the parent's upper-right
  // corner to the child's.
  ExpectNear(child->Rect().OffsetMax(), {-30, -40}, "offsetMax");
  ExpectNear(child->Size(), {360, 140}, "size");

  // The child is still stretched, so the size asked for has to be reconciled with the parent's 400
  // by 200 rather than stored as a plain size.
  child->SetSize({100, 100});
  ExpectNear(child->Size(), {100, 100}, "size after SetSize");
}

// A component that points at parts of its own subtree and at something outside it.
struct Binder : engine::ComponentOf<Binder> {
  Node* face = nullptr;
  engine::Text* label = nullptr;
  Node* outside = nullptr;
  // The copied fields still point into the original at this stage. Remap swaps a pointer to
  // something inside the copied subtree for its counterpart and hands back any other unchanged, so
  // the three fields can be treated alike.
  void RemapAfterClone(const engine::CloneMap& map) override {
    face = map.Remap(face);
    label = map.Remap(label);
    outside = map.Remap(outside);
  }
};

// Builds a card that has no parent and belongs to the caller. It holds both kinds of reference the
// clone test needs: into its own subtree (face, label, the button's graphic) and out of it.
std::unique_ptr<Node> CardTemplate(Node* outside) {
  auto card = std::make_unique<Node>("Card");
  card->tag = "item";
  Node* face = card->AddChild("Face");
  auto* image = face->AddComponent<engine::Image>();
  auto* button = face->AddComponent<engine::Button>();
  // This reference belongs to an engine component, so its remapping is checked apart from the one
  // Binder does for itself.
  button->targetGraphic = image;
  auto* label = card->AddChild("Label")->AddComponent<engine::Text>();
  label->text = "05";
  auto* binder = card->AddComponent<Binder>();
  binder->face = face;
  binder->label = label;
  binder->outside = outside;
  return card;
}

TEST_F(Nodes, CloneRemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
  Node* hud = root.AddChild("hud");
  auto original = CardTemplate(hud);

  auto copy = original->Clone();

  // A fatal check, since the lines after it dereference the copy; the same holds for the binder
  // below.
  ASSERT_NE(copy, nullptr);
  auto* binder = copy->GetComponent<Binder>();
  ASSERT_NE(binder, nullptr);
  EXPECT_EQ(binder->face, copy->Find("Face"));
  EXPECT_EQ(binder->label, copy->Find("Label")->GetComponent<engine::Text>());
  EXPECT_EQ(binder->label->text, "05");
  EXPECT_EQ(binder->outside, hud);
  EXPECT_EQ(copy->Find("Face")->GetComponent<engine::Button>()->targetGraphic,
            copy->Find("Face")->GetComponent<engine::Image>());
  EXPECT_EQ(copy->tag, "item");
  EXPECT_EQ(original->GetComponent<Binder>()->face, original->Find("Face")) << "the original is untouched";
}

// Small copies are looked up in the order they were filled, larger ones
// sorted: either way every reference inside lands on its copy.
TEST_F(Nodes, CopiesOfEverySizeRemapEachReferenceToItsCopy) {
  Node* hud = root.AddChild("hud");
  // The lengths run from a single node, whose binder points at itself, to 30. Each node brings a
  // text and a binder along, so the number of copied objects grows faster than the length.
  for (int length : {1, 4, 8, 9, 30}) {
    // A chain of nodes, each binding the one below it (the last, the top)
    // and, through its label, the text of the one above it.
    auto top = std::make_unique<Node>("0");
    std::vector<Node*> chain{top.get()};
    for (int i = 1; i < length; ++i) chain.push_back(chain.back()->AddChild(std::to_string(i)));
    std::vector<Binder*> binders;
    for (Node* n : chain) {
      n->AddComponent<engine::Text>()->text = n->Name();
      binders.push_back(n->AddComponent<Binder>());
    }
    // Binding needs a loop of its own, because a binder may point to nodes and texts further along
    // the chain, and those must exist first.
    for (int i = 0; i < length; ++i) {
      // The remainder closes the chain into a ring. With 4 nodes, binder 3 gets node 0 as its
      // face, and binder 0 gets the label of node (0 + 4 - 1) % 4 = 3. Adding the length before
      // subtracting keeps the index from going negative.
      binders[i]->face = chain[(i + 1) % length];
      binders[i]->label = chain[(i + length - 1) % length]->GetComponent<engine::Text>();
      binders[i]->outside = hud;
    }

    auto copy = top->Clone();

    std::vector<Node*> copied{copy.get()};
    // Every node in the chain has at most one child, so following Child(0) finds the copies by
    // position, without relying on the remapping under test.
    for (int i = 1; i < length; ++i) copied.push_back(copied.back()->Child(0));
    for (int i = 0; i < length; ++i) {
      auto* binder = copied[i]->GetComponent<Binder>();
      EXPECT_EQ(binder->face, copied[(i + 1) % length]) << length << " nodes, binder " << i;
      EXPECT_EQ(binder->label, copied[(i + length - 1) % length]->GetComponent<engine::Text>())
          << length << " nodes, binder " << i;
      EXPECT_EQ(binder->outside, hud);
    }
  }
}

TEST_F(Nodes, ARefHoldsWhileItsNodeLivesAndNoLongerHoweverLateItWasTaken) {
  Node* original = root.AddChild("original");
  engine::NodeRef early(original);
  std::unique_ptr<Node> copy = original->Clone();
  engine::NodeRef toCopy(copy.get());
  // Taken after the original was cloned, unlike the early one, so the two together show that
  // copying a node does not disturb references to it.
  engine::NodeRef late(original);
  EXPECT_EQ(early.Get(), original);
  EXPECT_EQ(late.Get(), original);
  EXPECT_EQ(toCopy.Get(), copy.get());

  copy.reset();
  EXPECT_FALSE(toCopy);
  EXPECT_EQ(early.Get(), original) << "a copy's end is not its original's";

  original->Destroy();
  // A frame is run so that the destruction has taken effect before the references are asked. The
  // raw pointer must not be used from here on.
  t.Frames(1);
  EXPECT_FALSE(early);
  EXPECT_FALSE(late);
}

TEST(Templates, InstantiatedCopyWakesInItsNewParentWhileThePrototypeSleeps) {
  // Declared before the engine so that it outlives the scene, whose recorders were given its
  // address.
  probe::Journal journal;
  TestEngine t;
  auto prototype = std::make_unique<Node>("Row");
  prototype->AddComponent<probe::Recorder>(&journal, "row", false);
  t.engine.StartScene();

  Node* list = t.engine.Root().AddChild("list");
  Node* first = engine::Resources::Instantiate(prototype.get(), list);
  engine::Resources::Instantiate(prototype.get(), list);
  t.Frames(1);

  EXPECT_EQ(first->Parent(), list);
  EXPECT_EQ(list->ChildCount(), 2);
  // Two entries of each sort, not three: the prototype has no place in the scene and stays silent.
  // Both copies wake before either starts.
  EXPECT_EQ(journal, (probe::Journal{"Awake row", "Awake row", "Start row", "Start row"}));
}

// A copy whose waking makes another copy: each wakes every one of its own
// components once, the inner one inside the outer's first Awake.
TEST(Templates, ACopyMadeWhileACopyWakesWakesWholeAndSoDoesTheFirst) {
  probe::Journal journal;
  TestEngine t;
  t.engine.StartScene();
  Node* list = t.engine.Root().AddChild("list");
  auto inner = std::make_unique<Node>("Inner");
  inner->AddComponent<probe::Recorder>(&journal, "inner", false);
  inner->AddChild("Child")->AddComponent<probe::Recorder>(&journal, "inner child", false);
  auto outer = std::make_unique<Node>("Outer");
  // The hook is set on the prototype's recorder and has to travel with the copy, as it is the
  // copy's waking that runs it. It captures locals by reference, which is sound while they outlive
  // the instantiation below.
  outer->AddComponent<probe::Recorder>(&journal, "outer", false)->onAwake = [&] {
    engine::Resources::Instantiate(inner.get(), list);
  };
  outer->AddChild("Child")->AddComponent<probe::Recorder>(&journal, "outer child", false);

  // No frame follows, so the journal shows that waking takes place within this call.
  engine::Resources::Instantiate(outer.get(), list);

  EXPECT_EQ(journal, (probe::Journal{"Awake outer", "Awake inner", "Awake inner child", "Awake outer child"}));
}

// A copy's remapping may change the copy before it joins the scene: it then
// wakes as a walk of it would find it, not as it was when copied.
TEST(Templates, ACopyChangedByItsRemapWakesAsItStandsWhenAdopted) {
  struct Case {
    const char* change;
    std::function<void(Node& copy, Node& outside, probe::Journal& journal)> remap;
    probe::Journal awakes;
  };
  // The expected order is a walk from the top: a node's own components, then its children in
  // sibling order. A component added to the card therefore wakes before "a" and "b", while an
  // added child comes after them. A child moved out goes to a node that is not in the scene, so it
  // does not wake.
  const std::vector<Case> cases = {
      {"nothing", [](Node&, Node&, probe::Journal&) {}, {"Awake card", "Awake a", "Awake b"}},
      {"a component added",
       [](Node& copy, Node&, probe::Journal& journal) { copy.AddComponent<probe::Recorder>(&journal, "added", false); },
       {"Awake card", "Awake added", "Awake a", "Awake b"}},
      {"a child added",
       [](Node& copy, Node&, probe::Journal& journal) {
         copy.AddChild("c")->AddComponent<probe::Recorder>(&journal, "c", false);
       },
       {"Awake card", "Awake a", "Awake b", "Awake c"}},
      {"children reordered", [](Node& copy, Node&, probe::Journal&) { copy.Child(1)->SetSiblingIndex(0); },
       {"Awake card", "Awake b", "Awake a"}},
      {"a child moved out", [](Node& copy, Node& outside, probe::Journal&) { copy.Child(0)->SetParent(&outside); },
       {"Awake card", "Awake b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    probe::Journal journal;
    TestEngine t;
    t.engine.StartScene();
    // Stands apart from the engine's tree and takes ownership of the child that the last case
    // moves out.
    Node outside("outside");
    Node prototype("card");
    // Runs the case's change on the copy handed to it, leaving the prototype as it was. The
    // captured references last for this pass of the loop, which also covers the instantiation.
    prototype.AddComponent<probe::Recorder>(&journal, "card", false)->onRemap = [&](Node& copy) {
      c.remap(copy, outside, journal);
    };
    prototype.AddChild("a")->AddComponent<probe::Recorder>(&journal, "a", false);
    prototype.AddChild("b")->AddComponent<probe::Recorder>(&journal, "b", false);

    engine::Resources::Instantiate(&prototype, t.engine.Root().AddChild("list"));

    EXPECT_EQ(journal, c.awakes);
  }
}

// Whether a node is active in the hierarchy is kept until a flag or a parent
// changes. A subtree built alone kept its answers there, as the tree kept
// its own; a copy has kept none; a subtree moved from another parent kept
// the answers it had there. Joining a parent, each answers for its new place.
struct Joining {
  // Where the subtree was before it joined, and so what answer it may bring along: true when built
  // alone or moved from a shown parent, false when moved from a hidden one.
  enum From { BuiltAlone, Copied, MovedFromShown, MovedFromHidden } from;
  bool parentShown;
};
class JoiningSubtree : public ::testing::TestWithParam<Joining> {};

TEST_P(JoiningSubtree, AnswersForItsNewParent) {
  const Joining c = GetParam();
  TestEngine t;
  Node* parent = t.engine.Root().AddChild("parent");
  parent->SetActive(c.parentShown);
  Node* old = t.engine.Root().AddChild("old");
  old->SetActive(c.from != Joining::MovedFromHidden);
  auto alone = std::make_unique<Node>("alone");
  alone->AddChild("leaf");
  // The question matters as much as its answer: asking makes the subtree hold a "true" before it
  // joins. With a hidden parent, that answer has to be dropped.
  EXPECT_TRUE(alone->Child(0)->ActiveInHierarchy());
  Node* leaf = nullptr;
  if (c.from == Joining::BuiltAlone || c.from == Joining::Copied) {
    // Cloning leaves the original in "alone", while the other branch empties it. Either way
    // "joining" is the sole owner of the subtree that gets adopted.
    std::unique_ptr<Node> joining = c.from == Joining::Copied ? alone->Clone() : std::move(alone);
    // Taken before ownership is handed over. The leaf itself stays where it is in memory, so the
    // pointer remains good after the adoption.
    leaf = joining->Child(0);
    EXPECT_EQ(parent->ActiveInHierarchy(), c.parentShown);
    parent->AdoptChild(std::move(joining));
  } else {
    leaf = old->AdoptChild(std::move(alone))->Child(0);
    // Makes the leaf hold the answer for its old place. In the hidden case that is false, which
    // must turn to true under a shown parent.
    EXPECT_EQ(leaf->ActiveInHierarchy(), c.from == Joining::MovedFromShown);
    EXPECT_EQ(parent->ActiveInHierarchy(), c.parentShown);
    leaf->Parent()->SetParent(parent);
  }

  // The leaf is asked before its parent, so it cannot lean on an answer that the parent has just
  // refreshed.
  EXPECT_EQ(leaf->ActiveInHierarchy(), c.parentShown);
  EXPECT_EQ(leaf->Parent()->ActiveInHierarchy(), c.parentShown);
}

// The four histories, each with a hidden and a shown parent, so a kept answer is tried both where
// it happens to be right and where it is wrong.
INSTANTIATE_TEST_SUITE_P(Cases, JoiningSubtree,
                         ::testing::Values(Joining{Joining::BuiltAlone, false}, Joining{Joining::BuiltAlone, true},
                                           Joining{Joining::Copied, false}, Joining{Joining::Copied, true},
                                           Joining{Joining::MovedFromShown, false},
                                           Joining{Joining::MovedFromShown, true},
                                           Joining{Joining::MovedFromHidden, false},
                                           Joining{Joining::MovedFromHidden, true}));

}  // namespace

// Look-ups by a class's own type, by a base, by an interface beside the
// component base and by an unrelated type answer as dynamic_cast does, in
// the components' order, the first time and again from what was learnt.
TEST_F(Nodes, ComponentLookUpsAnswerAsACastDoesByBaseInterfaceAndOrder) {
  Node* n = root.AddChild("Mixed");
  auto* image = n->AddComponent<engine::Image>();
  auto* button = n->AddComponent<engine::Button>();
  auto* toggle = n->AddComponent<engine::Toggle>();
  // The second pass repeats the same questions, including the one that finds nothing, so a
  // remembered miss is checked as well as a remembered hit.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first look-up" : "remembered");
    EXPECT_EQ(n->GetComponent<engine::Image>(), image);
    EXPECT_EQ(n->GetComponent<engine::Graphic>(), image);
    EXPECT_EQ(n->GetComponent<engine::Selectable>(), button) << "the first of two";
    EXPECT_EQ(n->GetComponent<engine::Toggle>(), toggle);
    // An interface beside the component base may sit at another address within the object. The
    // look-up must return the adjusted pointer, which the static_cast works out here.
    EXPECT_EQ(n->GetComponent<engine::PointerHandler>(), static_cast<engine::PointerHandler*>(button));
    EXPECT_EQ(n->GetComponent<engine::RawImage>(), nullptr);
    std::vector<engine::Selectable*> selectables;
    // Starts from the root, so the search has to descend to the node and still list the button
    // before the toggle, in the order they were attached.
    root.GetComponentsInChildren(selectables);
    EXPECT_EQ(selectables, (std::vector<engine::Selectable*>{button, toggle}));
  }
}

namespace {
struct Sealed final : engine::ComponentOf<Sealed> {};
// A second final class, which no node gets, so that a node holding Sealed can be asked for a class
// it lacks.
struct AlsoSealed final : engine::ComponentOf<AlsoSealed> {};
}  // namespace

// A class nothing derives from is only looked for on the nodes that noted it
// when it was attached: it is found where it was added and on a copy, from
// below and from above, and nowhere else.
TEST_F(Nodes, ALookUpOfAFinalClassFindsItWhereAddedAndOnACopy) {
  Node* holder = root.AddChild("Holder");
  Node* inner = holder->AddChild("Inner");
  // Gives the inner node a component, so that its miss for Sealed below is not merely that of an
  // empty node.
  inner->AddComponent<engine::Image>();
  auto* sealed = holder->AddComponent<Sealed>();
  EXPECT_EQ(holder->GetComponent<Sealed>(), sealed);
  EXPECT_EQ(inner->GetComponentInParent<Sealed>(), sealed);
  EXPECT_EQ(inner->GetComponent<Sealed>(), nullptr);
  EXPECT_EQ(holder->GetComponent<AlsoSealed>(), nullptr);

  auto copy = holder->Clone();
  Sealed* copied = copy->GetComponent<Sealed>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, sealed);
  // Climbing from the copied child must reach the copy's own component and not the original's,
  // which the inequality above has shown to be a different object.
  EXPECT_EQ(copy->Find("Inner")->GetComponentInParent<Sealed>(), copied);
  std::vector<Sealed*> found;
  copy->GetComponentsInChildren(found);
  EXPECT_EQ(found, std::vector<Sealed*>{copied});
}

namespace {
struct Marked : engine::ComponentOf<Marked> {};
// Even kinds are Marked, odd ones are not.
template <int N>
struct Kind : engine::ComponentOf<Kind<N>, std::conditional_t<N % 2 == 0, Marked, engine::Component>> {};
// The comma fold runs from left to right, so the kinds are attached in ascending order: Kind<0>,
// which is Marked, then Kind<1>, which is not, and so on.
template <int... N>
void AddKinds(Node* n, std::integer_sequence<int, N...>) {
  (n->AddComponent<Kind<N>>(), ...);
}
}  // namespace

// More classes than a look-up remembers at once in its quick table, looked
// up in turn, several times: each answer is still the cast's.
TEST_F(Nodes, ComponentLookUpsOfManyClassesAnswerAsACastDoes) {
  Node* n = root.AddChild("Many");
  // The numbers run from 0 to 149, which gives 75 kinds that should be found as Marked and 75 that
  // should not.
  AddKinds(n, std::make_integer_sequence<int, 150>{});
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < n->Components().size(); ++i) {
      engine::Component* c = n->Components()[i].get();
      // The neighbours in this order have opposite answers, so one class taking over another's
      // remembered answer would be likely to show up against the plain cast.
      EXPECT_EQ(engine::ComponentAs<Marked>(c), dynamic_cast<Marked*>(c)) << "kind " << i << ", pass " << pass;
    }
}

// A move remembers the parent it placed a child in; whatever changes that
// parent's place between two moves, the first child reads its new place and
// the second lands where it is sent.
TEST_F(Nodes, AMoveLandsWhereSentWhateverMovedTheParentSinceTheLastMove) {
  // Each change receives the grandparent, the parent and the unrelated node, in that order, and
  // uses the one it needs.
  const std::vector<std::pair<const char*, std::function<void(Node*, Node*, Node*)>>> changes = {
      {"nothing", [](Node*, Node*, Node*) {}},
      {"the parent's rectangle", [](Node*, Node* parent, Node*) { parent->Rect().anchoredPosition = {40, -30}; }},
      {"the parent's scale", [](Node*, Node* parent, Node*) { parent->SetLocalScale({2, 0.5f}); }},
      {"the parent moved", [](Node*, Node* parent, Node*) { parent->SetWorldPosition({300, 200}); }},
      {"the grandparent moved", [](Node* grand, Node*, Node*) { grand->SetWorldPosition({500, 700}); }},
      {"the grandparent grew", [](Node* grand, Node*, Node*) { grand->SetSize({900, 300}); }},
      {"the parent put elsewhere", [](Node*, Node* parent, Node* other) { parent->SetParent(other, false); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Node* grand = Place(&root, "Grand", {200, 400}, {600, 600});
    Node* other = Place(&root, "Other", {700, 900}, {200, 200}, {1.5f, 1.5f});
    Node* parent = Place(grand, "Parent", {100, 100}, {300, 300});
    Node* first = Place(parent, "First", {0, 0}, {50, 50});
    Node* second = Place(parent, "Second", {0, 0}, {50, 50});
    // The first move, after which the parent's place may be remembered. The parent's corner is at
    // (-150, 50), so "First" ends up 400 units from it on both axes.
    first->SetWorldPosition({250, 450});
    change(grand, parent, other);
    // "First" keeps its local place, so it has to follow the change. When the parent's scale
    // becomes {2, 0.5}, its corner moves to (-300, 125) and "First" reads (-300 + 400 * 2, 125 +
    // 400 * 0.5) = (500, 325).
    ExpectNear(first->WorldPosition(), WorldByHand(first).first.origin, "first, read after the change");
    ExpectNear(first->WorldScale(), WorldByHand(first).first.scale, "first's scale, read after the change");
    second->SetWorldPosition({610, 820});
    // Checked by hand before being read back: if the move and the read used the same out-of-date
    // parent, they would agree with each other and still be wrong.
    ExpectNear(WorldByHand(second).first.origin, {610, 820}, "second");
    ExpectNear(second->WorldPosition(), {610, 820}, "second, read back");
    // Clears both trees before the next change. Both have to go, as the last change leaves the
    // parent under "Other".
    grand->Destroy();
    other->Destroy();
    t.engine.Frame(16667);
  }
}
