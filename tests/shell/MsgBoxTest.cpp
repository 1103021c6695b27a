/*
 * Runs the message box, the start-button group and the options panel in small scenes and checks
 * what a player would see of them. The message tests raise text through the GAction::AShowMsgBox
 * event, step the clock with AdvanceTo and read the panel group's alpha, its input flags, the
 * node's scale and whether the node is active. The times given to AdvanceTo are milliseconds on
 * one running clock, not steps, so they must rise within a test. The options tests replace the
 * shared DbManager data and its save event, which therefore have to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "hubs/DbManager.h"
#include "hubs/Panels.h"
#include "hubs/TextKeys.h"
#include "language/MyText.h"
#include "language/YyManager.h"
#include "platform/engine/Resources.h"
#include "platform/ui/InputField.h"
#include "shell/ButtonGroup.h"
#include "shell/MsgBox.h"
#include "shell/OptionPanel.h"
#include "tests/language/LanguageTestSupport.h"

namespace {

// Builds one line of the language table: the key, the plain text for language 0, then fifteen
// numbered copies. Language 2 of "No more than three" reads "No more than three 2", so a test can
// tell from the text which column was used.
std::string Row(const std::string& key, const std::string& english) {
  std::string line = key + "<=>" + english;
  for (int id = 1; id < 16; ++id) line += ";" + english + " " + std::to_string(id);
  return line;
}

// A message box as the scene authors it: active, hidden by its panel group.
class MsgBoxTest : public SceneTest {
 protected:
  // The table is registered and the box fully wired before Start() runs the scene. The group's
  // alpha is 0 but the node stays active, so the box is hidden without being switched off.
  void SetUp() override {
    engine::Resources::RegisterText("msg/yy.txt", Row(TextKeys::SelectAtLeastOneCard, "Select at least one card") +
                                                      "\n" + Row(TextKeys::NoMoreThanThreeCards, "No more than three"));
    AddNodeWith<YyManager>("YyManager")->ta = "msg/yy.txt";
    box_ = Root().AddChild("MsgBox");
    group_ = box_->AddComponent<engine::PanelGroup>();
    group_->alpha = 0;
    msgBox_ = box_->AddComponent<MsgBox>();
    msgBox_->msgText = box_->AddChild("Text")->AddComponent<MyText>();
    Start();
  }
  float Scale() const { return box_->Rect().localScale.x; }

  engine::Node* box_ = nullptr;
  engine::PanelGroup* group_ = nullptr;
  MsgBox* msgBox_ = nullptr;
};

// Follows one message through its life. The opening is over by 250 ms, the closing starts at 2000
// ms and lasts 250 ms, and the checks sit just before and just after those edges.
TEST_F(MsgBoxTest, AMessageFadesInStaysTwoSecondsAndCloses) {
  GAction::AShowMsgBox(TextKeys::SelectAtLeastOneCard);
  EXPECT_EQ(msgBox_->msgText->text, "Select at least one card");
  EXPECT_TRUE(box_->ActiveSelf());
  // Nothing has advanced yet: the text and input flags change within the call, while alpha and
  // scale only take their starting values.
  EXPECT_EQ(group_->alpha, 0.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.95f);
  EXPECT_TRUE(group_->interactable && group_->blocksRaycasts);

  AdvanceTo(250);
  EXPECT_EQ(group_->alpha, 1.0f);
  EXPECT_EQ(Scale(), 1.0f);

  AdvanceTo(1980);  // the last frame before 2 s
  EXPECT_EQ(group_->alpha, 1.0f);
  EXPECT_TRUE(group_->interactable);

  AdvanceTo(2010);
  // Input is cut as soon as the closing begins, though the box is still partly visible and its
  // node stays active until the fade ends.
  EXPECT_FALSE(group_->interactable || group_->blocksRaycasts);
  EXPECT_LT(group_->alpha, 1.0f);
  EXPECT_LT(Scale(), 1.0f);
  EXPECT_TRUE(box_->ActiveSelf());

  AdvanceTo(2230);  // the last frame before 2.25 s
  EXPECT_TRUE(box_->ActiveSelf());
  AdvanceTo(2260);
  EXPECT_FALSE(box_->ActiveSelf());
  EXPECT_EQ(group_->alpha, 0.0f);
}

// A new message does not cancel the timer of the one before. The first, raised at 0, fires at 2000
// ms and closes the box only 500 ms after the second message came; the second timer fires at 3500
// ms on a box already closed.
TEST_F(MsgBoxTest, ASecondMessageRestartsTheBoxAndTheFirstTimerClosesIt) {
  GAction::AShowMsgBox(TextKeys::SelectAtLeastOneCard);
  AdvanceTo(1500);
  // Changed between the two messages to show that the language is looked up when a message is
  // raised.
  GSave::YyID = 2;
  GAction::AShowMsgBox(TextKeys::NoMoreThanThreeCards);
  EXPECT_EQ(msgBox_->msgText->text, "No more than three 2");
  EXPECT_EQ(group_->alpha, 0.0f);
  EXPECT_FLOAT_EQ(Scale(), 0.95f);

  AdvanceTo(1750);
  EXPECT_EQ(group_->alpha, 1.0f);
  AdvanceTo(2010);
  EXPECT_LT(group_->alpha, 1.0f) << "the first message's timer";
  AdvanceTo(2260);
  EXPECT_FALSE(box_->ActiveSelf());

  AdvanceTo(3510);  // the second timer closes the closed box once more
  EXPECT_FALSE(box_->ActiveSelf());
  AdvanceTo(4000);
  EXPECT_FALSE(box_->ActiveSelf());
}

// The first message's closing has begun when the second comes: the second
// still gets its full two seconds, and the closing does not switch it off.
TEST_F(MsgBoxTest, AMessageRaisedWhileTheFirstClosesStaysUpItsFullTime) {
  // Unlike the test above, the first timer has already fired here, so only the second is left.
  // Raised at 2100 ms, it fires at 4100 ms and the box is gone by about 4350 ms, which is why 4080
  // and 4400 are checked.
  GAction::AShowMsgBox(TextKeys::SelectAtLeastOneCard);
  AdvanceTo(2100);
  ASSERT_LT(group_->alpha, 1.0f) << "the first message is closing";
  GAction::AShowMsgBox(TextKeys::NoMoreThanThreeCards);
  EXPECT_EQ(msgBox_->msgText->text, "No more than three");

  AdvanceTo(2400);  // past the end of the first message's closing
  EXPECT_TRUE(box_->ActiveSelf());
  AdvanceTo(3100);  // one second after the second message
  EXPECT_TRUE(box_->ActiveSelf());
  EXPECT_EQ(group_->alpha, 1.0f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(group_->interactable);

  AdvanceTo(4080);  // the last frame before its two seconds are up
  EXPECT_EQ(group_->alpha, 1.0f);
  AdvanceTo(4400);
  EXPECT_FALSE(box_->ActiveSelf()) << "then its own timer closes it";
}

// The table's second message comes a frame after the first closing began.
TEST_F(MsgBoxTest, TheClosingAndTheOpeningDoNotFightOverTheBox) {
  GAction::AShowMsgBox(TextKeys::SelectAtLeastOneCard);
  AdvanceTo(2010);
  GAction::AShowMsgBox(TextKeys::NoMoreThanThreeCards);
  float last = group_->alpha;
  // Samples at 2030, 2047 and so on up to 2285 ms. A closing still running would pull alpha down
  // between two samples; equal values are allowed because alpha stays at 1 once the opening is
  // done.
  for (int ms = 2030; ms <= 2300; ms += 17) {
    AdvanceTo(ms);
    EXPECT_GE(group_->alpha, last) << "at " << ms << " ms the box only fades in";
    last = group_->alpha;
  }
  EXPECT_EQ(group_->alpha, 1.0f);
}

// The lookup falls back to the key itself, so an untranslated message still shows its raw text.
TEST_F(MsgBoxTest, AKeyMissingFromTheTableIsShownUnchanged) {
  GAction::AShowMsgBox("上家已出完牌，必须质疑 (not in this table)");
  EXPECT_EQ(msgBox_->msgText->text, "上家已出完牌，必须质疑 (not in this table)");
}

// The box goes while its two-second timer is pending, and the clock then runs past 2000 ms so that
// the timer's moment comes with no box left.
TEST_F(MsgBoxTest, ADestroyedBoxLeavesNoHandlerAndItsTimerEndsQuietly) {
  GAction::AShowMsgBox(TextKeys::SelectAtLeastOneCard);
  box_->Destroy();
  AdvanceTo(2500);
  EXPECT_FALSE(static_cast<bool>(GAction::AShowMsgBox));
}

// ---- start-button group ---------------------------------------------------

TEST_F(SceneTest, StartButtonSwapsTheStartPanelForTheSecondGroupAndBack) {
  // Uses the plain scene fixture, as no message box is needed. The second group is hidden
  // beforehand, so that the swap is visible in both groups.
  auto* groups = AddNodeWith<ButtonGroup>("Buttons");
  groups->startPanel = Root().AddChild("Start")->AddComponent<engine::PanelGroup>();
  groups->group2 = Root().AddChild("Group2")->AddComponent<engine::PanelGroup>();
  GMethod::SetCg(groups->group2, false);
  Start();
  groups->StartButton();
  EXPECT_EQ(groups->startPanel->alpha, 0.0f);
  EXPECT_FALSE(groups->startPanel->interactable || groups->startPanel->blocksRaycasts);
  EXPECT_EQ(groups->group2->alpha, 1.0f);
  EXPECT_TRUE(groups->group2->interactable && groups->group2->blocksRaycasts);
  groups->RestoreButtonState();
  EXPECT_EQ(groups->startPanel->alpha, 1.0f);
  EXPECT_EQ(groups->group2->alpha, 0.0f);
  // The swap works through alpha and the input flags alone; neither node is switched off.
  EXPECT_TRUE(groups->startPanel->node()->ActiveSelf() && groups->group2->node()->ActiveSelf());
}

// ---- options panel --------------------------------------------------------

class OptionPanelTest : public SceneTest {
 protected:
  // The name is stored before Start(), since the field has to show it from the start. The save
  // event only records its argument, so no real profile is written.
  void SetUp() override {
    DbManager::MyDb = MyDB{};
    DbManager::MyDb.PlayerName[0] = "Ana";
    DbManager::ASaveLoadData = [this](bool save) { saves_.push_back(save); };
    engine::Node* panelNode = Root().AddChild("OptionPanel");
    cg_ = panelNode->AddComponent<engine::PanelGroup>();
    panel_ = panelNode->AddComponent<OptionPanel>();
    field_ = panelNode->AddChild("Name")->AddComponent<engine::InputField>();
    panel_->playerNameIf = field_;
    panel_->diamondText = panelNode->AddChild("Diamonds")->AddComponent<engine::Text>();
    Start();
  }
  // The recording handler holds this fixture's address and must not outlive it.
  void TearDown() override {
    DbManager::ASaveLoadData.Reset();
    DbManager::MyDb = MyDB{};
  }
  // Clearing first makes the typed text replace the old name instead of adding to it. Gaining and
  // then losing focus is what makes the panel take the edit as finished.
  void EditName(const std::string& typed) {
    field_->SetText("");
    field_->OnTextInput(typed);
    field_->OnFocus(true);
    field_->OnFocus(false);  // the edit ends
  }

  engine::PanelGroup* cg_ = nullptr;
  OptionPanel* panel_ = nullptr;
  engine::InputField* field_ = nullptr;
  std::vector<bool> saves_;
};

TEST_F(OptionPanelTest, ShowsTheStoredName) { EXPECT_EQ(field_->GetText(), "Ana"); }

struct NameCase {
  const char* what;
  std::string typed;
  std::string stored;
};

// The limit cases cut 20 letters to 16, and 18 Chinese characters, three bytes each in UTF-8, also
// to 16. In the control-character case the hex escape ends before the l, which is not a hex digit.
TEST_F(OptionPanelTest, EndingTheEditStoresAndSavesTheName) {
  const NameCase cases[] = {
      {"a name", "Bea", "Bea"},
      {"an empty name becomes Player", "", "Player"},
      {"blanks are stored as typed", "   ", "   "},
      {"control characters are refused", "Ca\tro\x7Fl", "Carol"},
      {"sixteen characters at most", "Maximiliana-Josefina", "Maximiliana-Jose"},
      {"the limit counts characters, not bytes", "王小明王小明王小明王小明王小明王小明", "王小明王小明王小明王小明王小明王"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the comparison with a single true means exactly one save and no
    // load per edit.
    saves_.clear();
    EditName(c.typed);
    EXPECT_EQ(field_->GetText(), c.stored);
    EXPECT_EQ(DbManager::MyDb.PlayerName[0], c.stored);
    EXPECT_EQ(saves_, std::vector<bool>{true});
  }
}

// The balance is changed behind the panel's back between the two calls, so closing must read it
// again instead of keeping the 7 shown on opening.
TEST_F(OptionPanelTest, OpeningOrClosingShowsTheCurrentBalance) {
  DbManager::MyDb.Diamond = 7;
  panel_->ShowPanel(true);
  EXPECT_EQ(panel_->diamondText->text, "7");
  EXPECT_EQ(cg_->alpha, 1.0f);
  EXPECT_TRUE(cg_->interactable && cg_->blocksRaycasts);
  DbManager::MyDb.Diamond = 8;  // a rewarded video paid one
  panel_->ShowPanel(false);
  EXPECT_EQ(panel_->diamondText->text, "8");
  EXPECT_EQ(cg_->alpha, 0.0f);
  EXPECT_FALSE(cg_->interactable || cg_->blocksRaycasts);
}

}  // namespace
