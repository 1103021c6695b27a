#include <gtest/gtest.h>

#include <set>

#include "hubs/GAction.h"
#include "hubs/GgCtrl.h"
#include "table/MyButton.h"
#include "tests/avatar/AvatarEditorScene.h"

namespace {

class AvatarEditor : public testing::Test {
 protected:
  void SetUp() override {
    GgCtrl::AShowRewardAdPanel = [this](bool show) { offers += show ? 1 : 0; };
  }
  AvatarEditorScene s;
  AvatarPanel* editor = s.editor;
  int offers = 0;
};

TEST_F(AvatarEditor, OpensOnTheStoredAvatarWithItsListsAndClosesEmpty) {
  DbManager::MyDb.HairId[0] = 5;
  DbManager::MyDb.AvatarColors[0] = {0xE01B2A, 0xFFC386, 0x5679FF};
  editor->ShowPanel(true);
  EXPECT_TRUE(editor->IsOpen());
  EXPECT_EQ(editor->HairId(), 5);
  EXPECT_EQ(editor->hairUI->sprite, ResManager::HairTexture[5]);
  EXPECT_EQ(s.Tint(2), s.Hex(0xE01B2A));
  EXPECT_EQ(s.Tint(4), s.Hex(GMethod::B24Scale(0x5679FF, 0.5f)));
  ASSERT_EQ(editor->hairListContent->ChildCount(), 8);
  ASSERT_EQ(editor->colorBallList->ChildCount(), 7);
  EXPECT_EQ(s.Hair(7)->hairImage->sprite, ResManager::HairTexture[7]);
  EXPECT_EQ((std::array{s.Slider(0), s.Slider(1), s.Slider(2)}), (std::array{0xE0, 0x1B, 0x2A})) << "hair is selected";
  EXPECT_EQ(s.Label(1), "27");

  editor->ShowPanel(false);
  EXPECT_FALSE(editor->IsOpen());
  s.Frames(1);
  EXPECT_EQ(editor->hairListContent->ChildCount(), 0);
  EXPECT_EQ(editor->colorBallList->ChildCount(), 0);
}

// Closed, the editor's preview shows the avatar it will open on (the
// pictures baked ahead while the table idles are those): the stored one,
// and again after an edit left unconfirmed.
TEST_F(AvatarEditor, ClosedItsPreviewShowsTheStoredAvatar) {
  const std::array<int, 3> stored = DbManager::MyDb.AvatarColors[0];
  EXPECT_EQ(s.Tint(2), s.Hex(stored[0]));
  EXPECT_EQ(s.Tint(1), s.Hex(stored[1]));
  EXPECT_EQ(s.Tint(3), s.Hex(stored[2]));
  editor->ShowPanel(true);
  s.SelectPart(2);
  s.Ball(3)->Press();
  ASSERT_NE(s.Tint(3), s.Hex(stored[2]));
  const std::array<engine::Color32, 5> open{s.Tint(0), s.Tint(1), s.Tint(2), s.Tint(3), s.Tint(4)};
  editor->ShowPanel(false);
  EXPECT_EQ(s.Tint(3), s.Hex(stored[2]));
  EXPECT_EQ(s.Tint(4), s.Hex(GMethod::B24Scale(stored[2], 0.5f)));
  editor->ShowPanel(true);
  EXPECT_EQ(s.Tint(3), s.Hex(stored[2])) << "the edit was not kept";
  EXPECT_NE(open[3], s.Tint(3));
  // Hair styles arriving while the editor is open leave the edit shown.
  s.Ball(3)->Press();
  const engine::Color32 edited = s.Tint(3);
  ResManager::ATexturesLoaded();
  EXPECT_EQ(s.Tint(3), edited);
}

struct BalanceCase {
  int balance;
  std::set<int> selectable;
};

void PrintTo(const BalanceCase& c, std::ostream* os) { *os << "balance " << c.balance; }

class HairPrices : public AvatarEditor, public testing::WithParamInterface<BalanceCase> {};

TEST_P(HairPrices, CoverWhatTheBalanceCannotReach) {
  const BalanceCase& c = GetParam();
  DbManager::MyDb.Diamond = c.balance;
  for (int k = 0; k < 8; ++k) {
    editor->ShowPanel(true);
    ASSERT_EQ(editor->hairListContent->ChildCount(), 8);
    HairItem* item = s.Hair(k);
    EXPECT_EQ(item->needDimonds->text, GMethod::StrAdd0(AvatarPanel::_needDiamonds[static_cast<size_t>(k)]));
    const bool free = c.selectable.count(k) == 1;
    EXPECT_EQ(item->blackPanel->ActiveSelf(), !free) << "style " << k;
    const int offersBefore = offers;
    item->bt->Press();
    EXPECT_EQ(offers - offersBefore, free ? 0 : 1) << "style " << k;
    EXPECT_EQ(editor->IsOpen(), free) << "style " << k;
    if (free) {
      EXPECT_EQ(editor->HairId(), k);
      EXPECT_EQ(editor->hairUI->sprite, ResManager::HairTexture[static_cast<size_t>(k)]);
      editor->YesButton();
      EXPECT_EQ(DbManager::MyDb.HairId[0], k);
    }
    EXPECT_EQ(DbManager::MyDb.Diamond, c.balance) << "prices are never spent";
    editor->ShowPanel(false);
    s.Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, HairPrices,
                         testing::Values(BalanceCase{0, {0, 4}}, BalanceCase{2, {0, 1, 2, 4, 5, 6}}),
                         [](const testing::TestParamInfo<BalanceCase>& info) {
                           return "Balance" + std::to_string(info.param.balance);
                         });

TEST_F(AvatarEditor, TheSelectedPartLooksRaisedAndTheOthersPressedIn) {
  editor->ShowPanel(true);
  for (int part : {0, 2, 1}) {
    s.SelectPart(part);
    EXPECT_EQ(editor->PartId(), part);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor->partShadows[static_cast<size_t>(i)]->inset, i != part) << part;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(editor->toggles[static_cast<size_t>(i)]->isOn, i == part);
  }
}

TEST_F(AvatarEditor, AColourBallOnTheFacePaintsFaceAndShadowAndSetsTheSliders) {
  editor->ShowPanel(true);
  s.SelectPart(1);
  const int color = AvatarPanel::_colorBallsColor[1][5];  // B56717
  EXPECT_EQ(s.Ball(5)->normalColor.ToBytes(), s.Hex(color)) << "the balls show the face palette";
  s.Ball(5)->Press();
  EXPECT_EQ(s.Tint(1), s.Hex(color));
  EXPECT_EQ(s.Tint(0), s.Hex(GMethod::B24Scale(color, 0.9f)));
  EXPECT_EQ(s.Tint(2), s.Hex(AvatarPanel::_defaultColor[0])) << "hair untouched";
  EXPECT_EQ(editor->ThisColor()[1], color);
  EXPECT_EQ((std::array{s.Slider(0), s.Slider(1), s.Slider(2)}), (std::array{0xB5, 0x67, 0x17}));
  EXPECT_EQ(s.Label(0), "181");
}

TEST_F(AvatarEditor, GreenAt128OnCloth00D1FFMakes0080FF) {
  editor->ShowPanel(true);
  s.SelectPart(2);
  ASSERT_EQ(editor->ThisColor()[2], 0x00D1FF);
  editor->sliders[1]->SetValue(128);
  EXPECT_EQ(editor->ThisColor()[2], 0x0080FF);
  EXPECT_EQ(s.Label(1), "128");
  EXPECT_EQ(s.Tint(3), s.Hex(0x0080FF));
  EXPECT_EQ(s.Tint(4), s.Hex(GMethod::B24Scale(0x0080FF, 0.5f)));
  EXPECT_EQ(editor->ThisColor()[0], AvatarPanel::_defaultColor[0]);
}

TEST_F(AvatarEditor, DefaultsResetTheColoursAndKeepTheHairStyle) {
  editor->ShowPanel(true);
  s.Hair(4)->bt->Press();
  s.SelectPart(0);
  s.Ball(0)->Press();
  s.SelectPart(2);
  s.Ball(6)->Press();
  editor->DefaultButton();
  EXPECT_EQ(editor->ThisColor(), AvatarPanel::_defaultColor);
  EXPECT_EQ(editor->HairId(), 4);
  EXPECT_EQ(editor->hairUI->sprite, ResManager::HairTexture[4]);
  EXPECT_EQ(s.Tint(3), s.Hex(0x00D1FF));
  EXPECT_EQ((std::array{s.Slider(0), s.Slider(1), s.Slider(2)}), (std::array{0x00, 0xD1, 0xFF})) << "cloth is selected";
}

TEST_F(AvatarEditor, ClosingWithoutConfirmingLeavesTheProfileAndReopensOnIt) {
  const MyDB before = DbManager::MyDb;
  const int saves = s.game.Saves();
  editor->ShowPanel(true);
  s.Hair(4)->bt->Press();
  editor->sliders[0]->SetValue(7);
  editor->ShowPanel(false);
  EXPECT_EQ(DbManager::MyDb, before);
  EXPECT_EQ(s.game.Saves(), saves);
  editor->ShowPanel(true);
  EXPECT_EQ(editor->HairId(), before.HairId[0]);
  EXPECT_EQ(editor->ThisColor(), before.AvatarColors[0]);
  EXPECT_EQ(s.Slider(0), 0x71);
  EXPECT_EQ(editor->hairListContent->ChildCount(), 16) << "reopened in the same frame, the list is built again";
  s.Frames(1);
  EXPECT_EQ(editor->hairListContent->ChildCount(), 8) << "the old list has gone at the end of the frame";
  EXPECT_EQ(editor->colorBallList->ChildCount(), 7);
}

TEST_F(AvatarEditor, ConfirmingSavesSeatZeroAndRepaintsItOnTheTable) {
  DbManager::MyDb.Diamond = 3;
  editor->ShowPanel(true);
  s.Hair(7)->bt->Press();
  s.SelectPart(1);
  s.Ball(6)->Press();
  const int saves = s.game.Saves();
  editor->YesButton();
  EXPECT_FALSE(editor->IsOpen());
  EXPECT_EQ(s.game.Saves(), saves + 1);
  EXPECT_EQ(DbManager::MyDb.HairId[0], 7);
  const std::array<int, 3> saved{0x713B01, 0x984F06, 0x00D1FF};
  EXPECT_EQ(DbManager::MyDb.AvatarColors[0], saved);
  EXPECT_EQ(DbManager::MyDb.Diamond, 3);
  engine::Node* table = s.game.Table().playersPhoto[0];
  EXPECT_EQ(table->Child(2)->GetComponent<engine::Image>()->sprite, ResManager::HairTexture[7]);
  EXPECT_EQ(table->Child(1)->GetComponent<engine::Image>()->color.ToBytes(), s.Hex(0x984F06));
}

TEST_F(AvatarEditor, APhotoPaintedBehindTheOpenEditorLeavesTheEditAlone) {
  editor->ShowPanel(true);
  s.SelectPart(2);
  s.Ball(3)->Press();
  const std::array<int, 3> editing = editor->ThisColor();
  GAction::ACreatePlayerPhoto(s.game.Table().playersPhoto[2], 2);
  GAction::ACreateRandomPhoto(s.game.Table().playersPhoto[1], 1);
  EXPECT_EQ(editor->ThisColor(), editing);
  editor->YesButton();
  EXPECT_EQ(DbManager::MyDb.AvatarColors[0], editing);
}

TEST_F(AvatarEditor, TheColourWheelButtonAlternatesTheBodySize) {
  editor->ShowPanel(true);
  for (int press = 1; press <= 4; ++press) {
    editor->ShowColorWheelPanel();
    const bool open = press % 2 == 1;
    EXPECT_EQ(editor->colorWheelPanel->blocksRaycasts, open);
    EXPECT_EQ(editor->panel6448->Size(), open ? engine::Vec2(640, 850) : engine::Vec2(640, 480));
  }
  editor->ShowColorWheelPanel();
  editor->ShowPanel(false);
  editor->ShowPanel(true);
  EXPECT_TRUE(editor->colorWheelPanel->blocksRaycasts) << "the wheel keeps its state across openings";
}

TEST_F(AvatarEditor, OpensFromThePlayersPhotoAndTheTopBar) {
  for (engine::Node* control : {s.game.scene.table.seats[0].photoHolder, s.game.scene.table.topBar->Find("Avatar")}) {
    ASSERT_NE(control, nullptr);
    s.Frames(1);
    s.Tap(control->WorldRect().Center());
    EXPECT_TRUE(editor->IsOpen()) << control->Path();
    s.Tap(s.game.scene.overlay->Find("AvatarPanel/Box/Buttons/Close")->WorldRect().Center());
    EXPECT_FALSE(editor->IsOpen());
  }
  editor->ShowPanel(true);
  engine::InputEvent escape;
  escape.type = engine::InputEvent::Type::Key;
  escape.text = "Escape";
  s.game.Engine().QueueInput(escape);
  s.Frames(1);
  EXPECT_FALSE(editor->IsOpen()) << "Escape closes it";
}

}  // namespace

namespace {

TEST_F(AvatarEditor, AnUnsavedEditOutlivesTheVideoOfferForAStyleTooDear) {
  DbManager::MyDb.Diamond = 0;
  DbManager::MyDb.AvatarColors[0] = {0xE01B2A, 0xFFC386, 0x5679FF};
  editor->ShowPanel(true);
  editor->sliders[1]->SetValue(0x80);  // hair: E0 80 2A
  const std::array<int, 3> edited = editor->ThisColor();
  ASSERT_EQ(edited[0], 0xE0802A);
  s.Hair(7)->bt->Press();  // 7 diamonds: the offer opens instead
  EXPECT_EQ(offers, 1);
  EXPECT_FALSE(editor->IsOpen());
  s.Frames(1);

  editor->ShowPanel(true);
  EXPECT_EQ(editor->ThisColor(), edited);
  EXPECT_EQ((std::array{s.Slider(0), s.Slider(1), s.Slider(2)}), (std::array{0xE0, 0x80, 0x2A}));
  EXPECT_EQ(s.Tint(2), s.Hex(0xE0802A));
  EXPECT_EQ(s.Manager()->colorShow->color.ToBytes(), s.Hex(0xE0802A)) << "the wheel's swatch agrees";
  EXPECT_EQ(DbManager::MyDb.AvatarColors[0][0], 0xE01B2A) << "still unsaved";

  // Closed by the player, the edit is dropped as before.
  editor->ShowPanel(false);
  s.Frames(1);
  editor->ShowPanel(true);
  EXPECT_EQ(editor->ThisColor()[0], 0xE01B2A);
}

TEST_F(AvatarEditor, TheWheelOpensOnTheCurrentColourAndPicksItBack) {
  struct Case {
    int part;
    int color;
  };
  for (const Case& c : {Case{0, 0xE01B2A}, Case{1, 0xFFC386}, Case{2, 0x5679FF}, Case{2, 0x808080}}) {
    DbManager::MyDb.AvatarColors[0] = {0xE01B2A, 0xFFC386, c.part == 2 ? c.color : 0x5679FF};
    editor->ShowPanel(true);
    s.SelectPart(c.part);
    editor->ShowColorWheelPanel();
    EXPECT_EQ(s.Manager()->colorShow->color.ToBytes(), s.Hex(c.color)) << std::hex << c.color;
    // The texel under the marker is the colour, to within the square's steps.
    const engine::Color under = s.Square()->GetColorByPosition(s.MarkerAt());
    const engine::Color want = GMethod::HexToColor(c.color);
    EXPECT_NEAR(under.r, want.r, 0.02f) << std::hex << c.color;
    EXPECT_NEAR(under.g, want.g, 0.02f) << std::hex << c.color;
    EXPECT_NEAR(under.b, want.b, 0.02f) << std::hex << c.color;
    EXPECT_EQ(editor->ThisColor()[static_cast<size_t>(c.part)], c.color) << "opening the wheel picks nothing";
    editor->ShowColorWheelPanel();
    editor->ShowPanel(false);
    s.Frames(1);
  }
}

}  // namespace
