// Pointer and keyboard input through the widget tree: panel groups, drags
// against clicks, text fields, sliders and toggle groups.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "tests/support/TestScene.h"

using engine::InputEvent;
using engine::Node;
using engine::Vec2;

namespace {

// Press, MoveTo and Release only queue an event, while Click, Type and Key also run a frame. A
// test that builds its own gesture therefore ends it with t.Frames(1) before it checks anything.
struct Input : ::testing::Test {
  TestEngine t;
  // Bound to the engine in t, so t has to stay declared first.
  Node& root = t.engine.Root();

  // A node with a picture covering canvas (x, y)..(x + w, y + h).
  Node* Area(Node* parent, const std::string& name, float x, float y, float w, float h) {
    Node* n = parent->AddChild(name);
    // Anchor and pivot are both the lower left corner, which makes (x, y) the corner itself; y
    // grows upwards.
    n->Rect().SetFixed({0, 0}, {x, y}, {w, h}, {0, 0});
    n->AddComponent<engine::Image>();
    return n;
  }
  engine::Button* CountingButton(Node* n, int* clicks) {
    auto* b = n->AddComponent<engine::Button>();
    // The listener keeps the pointer, so the counter must live for as long as clicks can arrive.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Send(InputEvent::Type type, Vec2 at = {}, std::string text = {}) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.text = std::move(text);
    t.engine.QueueInput(std::move(e));
  }
  void Press(Vec2 at) { Send(InputEvent::Type::PointerDown, at); }
  void MoveTo(Vec2 at) { Send(InputEvent::Type::PointerMove, at); }
  void Release(Vec2 at) { Send(InputEvent::Type::PointerUp, at); }
  void Click(Vec2 at) { Press(at); Release(at); t.Frames(1); }
  void Type(const std::string& text) { Send(InputEvent::Type::Text, {}, text); t.Frames(1); }
  void Key(const std::string& key) { Send(InputEvent::Type::Key, {}, key); t.Frames(1); }
};

struct GroupCase {
  const char* name;
  float alpha;
  bool interactable, blocksRaycasts;
  int backClicks, frontClicks;
  // Name of the node that takes the press, which may differ from a click being counted: the locked
  // panel's button takes the press and counts 0 clicks.
  const char* pressTarget;
};
// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class PanelGroups : public Input, public ::testing::WithParamInterface<GroupCase> {};

// The point (300, 300) lies on Back, on Panel and on Front, and later siblings and children lie in
// front. With blocksRaycasts off the press falls through both Panel and Front to Back. With it on,
// Front takes the press even at alpha 0, and interactable then decides whether the click counts.
TEST_P(PanelGroups, PanelGroupDecidesWhetherAClickReachesItsButtonsOrWhatLiesBehind) {
  const GroupCase& c = GetParam();
  int backClicks = 0, frontClicks = 0;
  CountingButton(Area(&root, "Back", 100, 100, 400, 400), &backClicks);
  Node* panel = Area(&root, "Panel", 0, 0, 1080, 1920);
  auto* group = panel->AddComponent<engine::PanelGroup>();
  group->alpha = c.alpha;
  group->interactable = c.interactable;
  group->blocksRaycasts = c.blocksRaycasts;
  CountingButton(Area(panel, "Front", 100, 100, 400, 400), &frontClicks);
  t.engine.StartScene();

  Click({300, 300});

  EXPECT_EQ(backClicks, c.backClicks);
  EXPECT_EQ(frontClicks, c.frontClicks);
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_NE(engine::EventSystem::LastPressTarget(), nullptr);
  EXPECT_EQ(engine::EventSystem::LastPressTarget()->Name(), c.pressTarget);
}

INSTANTIATE_TEST_SUITE_P(
    ShownHiddenLocked, PanelGroups,
    ::testing::Values(GroupCase{"HiddenLetsTheClickThrough", 0, false, false, 1, 0, "Back"},
                      GroupCase{"ShownCatchesIt", 1, true, true, 0, 1, "Front"},
                      GroupCase{"LockedCatchesThePointerButIgnoresTheClick", 1, false, true, 0, 0, "Front"},
                      GroupCase{"TransparentButCatchingStillCatches", 0, true, true, 0, 1, "Front"}),
    [](const auto& info) { return std::string(info.param.name); });

// A button whose look, once refreshed, has another panel's buttons refreshed.
class RefreshingButton : public engine::ComponentOf<RefreshingButton, engine::Button> {
 public:
  Node* other = nullptr;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override {
    Button::DoStateTransition(state, instant);
    // Clearing the pointer before the nested refresh makes it happen once, even if that refresh
    // leads back to this button.
    if (Node* next = std::exchange(other, nullptr)) engine::Selectable::RefreshStates(next);
  }
};

TEST_F(Input, ARefreshAskedWhileRefreshingReachesEveryButtonOfBothPanels) {
  std::vector<engine::Selectable*> buttons;
  Node* panels[2];
  for (int p = 0; p < 2; ++p) {
    panels[p] = Area(&root, "Panel" + std::to_string(p), 0, 0, 1080, 1920);
    for (int b = 0; b < 4; ++b) {
      Node* area = Area(panels[p], "Button" + std::to_string(b), 100.0f * b, 0, 100, 100);
      // The first button of the first panel starts the second refresh while the first one is still
      // under way.
      buttons.push_back(p == 0 && b == 0 ? area->AddComponent<RefreshingButton>() : area->AddComponent<engine::Button>());
    }
  }
  t.engine.StartScene();
  // The groups arrive after the scene has started and are locked by a plain field write, so the
  // test asks for the refresh itself.
  for (Node* panel : panels) panel->AddComponent<engine::PanelGroup>()->interactable = false;
  static_cast<RefreshingButton*>(buttons[0])->other = panels[1];

  // Only the first panel is refreshed from here; the second is reached through the first button's
  // transition. All eight buttons must end up Disabled.
  engine::Selectable::RefreshStates(panels[0]);

  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->CurrentState(), engine::SelectionState::Disabled) << i;
}

TEST_F(Input, ClickOutsideEveryPictureReachesNoButton) {
  int clicks = 0;
  CountingButton(Area(&root, "Button", 100, 100, 100, 100), &clicks);
  Click({600, 600});
  // This click does hit the button, so a count of 1 also shows that input arrives at all.
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
}

// The press lands on First (x 100..200) and the release on Second (x 400..500). A click needs both
// on the same button.
TEST_F(Input, ReleaseOverAnotherButtonClicksNeither) {
  int first = 0, second = 0;
  CountingButton(Area(&root, "First", 100, 100, 100, 100), &first);
  CountingButton(Area(&root, "Second", 400, 100, 100, 100), &second);
  Press({150, 150});
  Release({450, 150});
  t.Frames(1);
  EXPECT_EQ(first + second, 0);
}

// A scrolling list: the viewport (200, 200)..(600, 1000), content 2000 tall
// hanging from its top, a button row at the top of the content.
struct ScrollList : Input {
  Node* viewport = nullptr;
  Node* content = nullptr;
  int rowClicks = 0;
  void SetUp() override {
    viewport = Area(&root, "Viewport", 200, 200, 400, 800);
    viewport->AddComponent<engine::Mask>();
    content = viewport->AddChild("Content");
    // Anchored and pivoted at the top edge, so anchoredPosition.y is 0 at the top of the list and
    // grows as the content moves up.
    content->Rect().SetFixed({0.5f, 1}, {0, 0}, {400, 2000}, {0.5f, 1});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    Node* row = content->AddChild("Row");
    // Centred 50 below the content's top, the row covers canvas y 900..1000 while the list is
    // unscrolled.
    row->Rect().SetFixed({0.5f, 1}, {0, -50}, {400, 100});
    row->AddComponent<engine::Image>();
    CountingButton(row, &rowClicks);
    t.engine.StartScene();
  }
};

TEST_F(ScrollList, DragPastTheThresholdScrollsTheListAndCancelsTheClick) {
  Press({400, 950});
  MoveTo({400, 955});
  MoveTo({400, 1015});
  Release({400, 1015});
  t.Frames(1);
  EXPECT_EQ(rowClicks, 0);
  // 60 is the step from 955 to 1015. The first 5 units, still below the threshold, are not made up
  // for.
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 60);
}

TEST_F(ScrollList, SmallWobbleBelowTheThresholdIsStillAClick) {
  Press({400, 950});
  MoveTo({404, 955});
  Release({404, 955});
  t.Frames(1);
  EXPECT_EQ(rowClicks, 1);
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 0);
}

// The content can move by its height less the viewport's, 2000 - 800 = 1200. The drag of 5000
// stops there, and the scroll event, whose amount of 100 would have to cover those 1200, stops at
// 0.
TEST_F(ScrollList, ScrollingStopsAtBothEndsOfTheContent) {
  Press({400, 300});
  MoveTo({400, 320});
  MoveTo({400, 320 + 5000});
  Release({400, 5320});
  t.Frames(1);
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 1200);
  t.engine.QueueInput({InputEvent::Type::Scroll, {400, 600}, 100, {}});
  t.Frames(1);
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 0);
}

// A slider over canvas x 100..500, values 0..10.
struct SliderInput : Input {
  engine::Slider* slider = nullptr;
  std::vector<float> changes;
  void SetUp() override {
    Node* n = Area(&root, "Slider", 100, 100, 400, 40);
    slider = n->AddComponent<engine::Slider>();
    slider->maxValue = 10;
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    t.engine.StartScene();
  }
};

// The slider is 400 wide for 10 values, so x 150 gives (150 - 100) / 400 * 10 = 1.25, 160 gives
// 1.5 and 400 gives 7.5. 900 lies past the end and is held at 10, and releasing there adds no
// fifth change.
TEST_F(SliderInput, PressAndDragSetTheValueAndFireTheChangeHandler) {
  Press({150, 120});
  MoveTo({160, 120});
  MoveTo({400, 120});
  MoveTo({900, 120});
  Release({900, 120});
  t.Frames(1);
  using ::testing::FloatEq;
  EXPECT_THAT(changes, ::testing::ElementsAre(FloatEq(1.25f), FloatEq(1.5f), FloatEq(7.5f), FloatEq(10)));
  EXPECT_FLOAT_EQ(slider->Value(), 10);
}

TEST_F(SliderInput, SettingTheSameValueFiresNothingAndSilentSetsFireNothing) {
  slider->SetValue(4);
  slider->SetValue(4);
  slider->SetValueWithoutNotify(6);
  // Clamped to maxValue, so the handler hears 10 and not 20. The silent 6 before it left no entry.
  slider->SetValue(20);
  EXPECT_THAT(changes, ::testing::ElementsAre(4.0f, 10.0f));
}

TEST_F(SliderInput, DragOverASliderInsideAListMovesTheSliderNotTheList) {
  Node* viewport = Area(&root, "Viewport", 0, 600, 1080, 600);
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  Node* content = viewport->AddChild("Content");
  content->Rect().SetFixed({0.5f, 1}, {0, 0}, {1080, 2000}, {0.5f, 1});
  scroll->content = content;
  // The content's top is at canvas y 1200 and its bottom at -800, so 1700 above the bottom puts
  // the slider at y 900..940, under the press at 920.
  Node* n = Area(content, "Volume", 100, 1700, 400, 40);
  auto* volume = n->AddComponent<engine::Slider>();
  Press({100, 920});
  MoveTo({300, 925});
  Release({300, 925});
  t.Frames(1);
  // (300 - 100) / 400 is half of the slider's default range.
  EXPECT_FLOAT_EQ(volume->Value(), 0.5f);
  EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 0);
}

// A name field with a text child, at most five characters.
struct NameField : Input {
  engine::InputField* field = nullptr;
  std::vector<std::string> ended;
  void SetUp() override {
    Node* n = Area(&root, "Name", 100, 100, 400, 80);
    field = n->AddComponent<engine::InputField>();
    field->textComponent = n->AddChild("Text")->AddComponent<engine::Text>();
    field->characterLimit = 5;
    field->onEndEdit.Add([this](const std::string& s) { ended.push_back(s); });
    // Gives a click away from the field a picture to land on.
    Area(&root, "Elsewhere", 600, 600, 100, 100);
    t.engine.StartScene();
  }
};

// The limit counts characters, not bytes: "abcdé" is five characters in six bytes, so "fgh" finds
// no room, and Backspace takes the whole two-byte é. The tab and the delete character are dropped
// on the way in.
TEST_F(NameField, ClickFocusesTypingIsLimitedBackspaceDeletesAndEnterEndsTheEdit) {
  Type("ignored");
  EXPECT_EQ(field->GetText(), "") << "no focus, no typing";

  Click({200, 120});
  ASSERT_TRUE(field->Focused());
  Type("ab\tc");
  // The literal is split because d is a hex digit and would otherwise be read as part of the \x
  // escape.
  Type("\x7f" "dé");
  Type("fgh");
  EXPECT_EQ(field->GetText(), "abcdé");
  EXPECT_EQ(field->textComponent->text, "abcdé");
  Key("Backspace");
  EXPECT_EQ(field->GetText(), "abcd");
  EXPECT_TRUE(ended.empty());

  Key("Return");
  EXPECT_FALSE(field->Focused());
  EXPECT_THAT(ended, ::testing::ElementsAre("abcd"));
  // The edit has ended, so this goes nowhere although there is room for a fifth character.
  Type("z");
  EXPECT_EQ(field->GetText(), "abcd");
}

TEST_F(NameField, ClickingElsewhereEndsTheEdit) {
  Click({200, 120});
  Type("Ann");
  Click({650, 650});
  EXPECT_FALSE(field->Focused());
  EXPECT_THAT(ended, ::testing::ElementsAre("Ann"));
}

TEST_F(NameField, KeysWithoutAFocusedFieldGoToTheUnhandledKeyEvent) {
  std::vector<std::string> keys;
  auto token = engine::EventSystem::UnhandledKey().Add([&](const std::string& k) { keys.push_back(k); });
  Key("Escape");
  Click({200, 120});
  // The click has focused the field by now, so this key is the field's and does not reach the
  // event, even with no text to delete.
  Key("Backspace");
  engine::EventSystem::UnhandledKey().Remove(token);  // the event outlives this test
  EXPECT_THAT(keys, ::testing::ElementsAre("Escape"));
}

struct SanitizeCase {
  const char* typed;
  // 0 means no limit.
  int limit;
  const char* kept;
};
// PrintToString escapes the control characters, which would otherwise garble the report.
void PrintTo(const SanitizeCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.typed)) << " limit " << c.limit;
}

class Sanitizing : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(Sanitizing, TypedTextDropsControlCharactersAndStopsAtTheLimit) {
  EXPECT_EQ(engine::InputField::Sanitize(GetParam().typed, GetParam().limit), GetParam().kept);
}

// The two bytes c2 85 are the control character U+0085 and go, while c2 a0 is the no-break space
// and stays. An escape sequence loses only its escape character, so "[A" remains. Bytes that are
// not valid UTF-8 are dropped, and the limit of 3 keeps three whole Japanese characters, nine
// bytes.
INSTANTIATE_TEST_SUITE_P(Cases, Sanitizing,
                         ::testing::Values(SanitizeCase{"a\nb\rc\td", 0, "abcd"}, SanitizeCase{"\x1b[A\x7f", 0, "[A"},
                                           SanitizeCase{"x\xc2\x85y\xc2\xa0z", 0, "xy\xc2\xa0z"},
                                           SanitizeCase{"héllo wörld", 5, "héllo"},
                                           SanitizeCase{"日本語のテキスト", 3, "日本語"},
                                           SanitizeCase{"ok\x80\xff", 0, "ok"}));

// Three toggles under one group; the first starts on.
struct ToggleGroups : Input {
  engine::ToggleGroup* group = nullptr;
  std::vector<engine::Toggle*> toggles;
  std::vector<std::string> changes;
  void SetUp() override {
    Node* holder = root.AddChild("Group");
    // The holder fills the root, so positions given to Area below it are still canvas positions.
    holder->Rect().SetStretch();
    group = holder->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Node* n = Area(holder, "Toggle" + std::to_string(i), 100 + 200.0f * i, 100, 100, 100);
      auto* toggle = n->AddComponent<engine::Toggle>();
      toggle->group = group;
      // Set before the handler is added and the scene starts, so the log begins empty.
      toggle->isOn = i == 0;
      toggle->onValueChanged.Add([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
      toggles.push_back(toggle);
    }
    t.engine.StartScene();
  }
  // Centre of toggle i, which covers x 100 + 200i to 200 + 200i and y 100 to 200.
  Vec2 At(int i) const { return {150 + 200.0f * i, 150}; }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (auto* tg : toggles) s.push_back(tg->isOn);
    return s;
  }
};

TEST_F(ToggleGroups, TurningOneOnTurnsTheOthersOff) {
  Click(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The toggle going off is reported before the one coming on.
  EXPECT_THAT(changes, ::testing::ElementsAre("0 off", "2 on"));
}

TEST_F(ToggleGroups, TheOnToggleStaysOnUnlessTheGroupAllowsSwitchingOff) {
  // Clicking the toggle that is on would leave the group with none, so it stays on until
  // allowSwitchOff is set.
  Click(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  group->allowSwitchOff = true;
  Click(At(0));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
}

TEST_F(ToggleGroups, ToggleOutsideTheGroupsSubtreeIsStillSwitchedOff) {
  // A group is joined by reference, wherever the toggle sits in the tree.
  Node* n = Area(&root, "Stray", 100, 400, 100, 100);
  auto* stray = n->AddComponent<engine::Toggle>();
  stray->group = group;
  // Checks both directions: the stray coming on switches toggle 0 off, and toggle 1 coming on
  // later switches the stray off.
  Click({150, 450});
  EXPECT_TRUE(stray->isOn);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  Click(At(1));
  EXPECT_FALSE(stray->isOn);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

}  // namespace
