/*
 * Puts text, image, raw image and toggle widgets into a bare scene and checks what they subscribe
 * to and which colours, texts and alignments they show. A widget's fields are set first and
 * Start() is called afterwards, because the subscriptions follow the fields as they stand when the
 * scene starts. After that a test raises a hub event, or calls the widget's setter directly, and
 * looks at the widget. The events and the GSave values are global, so the fixture's base resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "language/MyImage.h"
#include "language/MyRawImage.h"
#include "language/MyText.h"
#include "language/MyToggle.h"
#include "language/ThemeManager.h"
#include "platform/engine/Resources.h"
#include "tests/language/LanguageTestSupport.h"

namespace {

using engine::Color32;

// Alpha is 0.5 on purpose: a widget that was repainted shows 255, one that was left alone still
// shows the half.
constexpr engine::Color kAuthored{0.8f, 0.4f, 0.2f, 0.5f};

Color32 Grey(uint8_t v) { return {v, v, v, 255}; }

class WidgetTest : public SceneTest {
 protected:
  // The fields are filled in after the component is added but before Start(), which is early
  // enough for the subscriptions.
  MyText* AddText(const std::string& key, bool colorChange = true) {
    auto* text = AddNodeWith<MyText>("Text");
    text->yykey = key;
    text->colorChange = colorChange;
    text->text = "authored";
    text->color = kAuthored;
    return text;
  }
  MyImage* AddImage(MyImage::ColorScheme scheme, bool colorChange = true) {
    auto* image = AddNodeWith<MyImage>("Image");
    image->colorScheme = scheme;
    image->colorChange = colorChange;
    image->color = kAuthored;
    return image;
  }
};

// ---- subscriptions --------------------------------------------------------

TEST_F(WidgetTest, ATextSubscribesByItsSwitchesAsTheyAreAtCreation) {
  AddText("你赢了", true);
  AddText("", true);
  AddText("你输了", false);
  Start();
  // The first and third texts have a key, so two follow the language; the first and second have
  // colorChange on, so two follow the theme. The two switches are independent.
  EXPECT_EQ(MyUiAction::YyIdChange.Count(), 2u);
  EXPECT_EQ(MyUiAction::TextColorChange.Count(), 2u);
}

TEST_F(WidgetTest, ALanguageChangeAsksTheLookupForTheTextsOwnKey) {
  MyText* keyed = AddText("你赢了");
  MyText* plain = AddText("");
  Start();
  std::vector<std::pair<std::string, int>> asked;
  // Stands in for the lookup a YyManager would bind, recording what is asked and writing the
  // answer into the widget, as the real one does.
  MyUiAction::GetYyText = [&](MyText* mt, std::string key, int id) {
    asked.emplace_back(key, id);
    mt->text = "looked up";
  };
  MyUiAction::YyIdChange.Invoke(5);
  // One entry only: the text without a key never asks and keeps what was authored.
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"你赢了", 5}}));
  EXPECT_EQ(keyed->text, "looked up");
  EXPECT_EQ(plain->text, "authored");
}

TEST_F(WidgetTest, ArabicMirrorsLeftAndRightAlignmentAndOtherLanguagesRestoreIt) {
  MyText* left = AddText("key");
  left->alignment = engine::TextAnchor::MiddleLeft;
  MyText* centred = AddText("key");
  Start();
  // Language 1 is Arabic. The widget has to remember its authored alignment, or the switch back to
  // language 0 below could not restore it.
  left->SetLocalizeText(1);
  centred->SetLocalizeText(1);
  EXPECT_EQ(left->alignment, engine::TextAnchor::MiddleRight);
  // Centred is also the default alignment, since this text never sets one.
  EXPECT_EQ(centred->alignment, engine::TextAnchor::MiddleCenter);
  left->SetLocalizeText(0);
  EXPECT_EQ(left->alignment, engine::TextAnchor::MiddleLeft);
}

TEST_F(WidgetTest, ADestroyedWidgetNoLongerReacts) {
  MyText* text = AddText("你赢了");
  MyImage* image = AddImage(MyImage::ColorScheme::通用白黑);
  auto* raw = AddNodeWith<MyRawImage>("Raw");
  raw->autoChange = true;
  Start();
  // Asserted before the widgets go, so that the zeros further down mean an unsubscription and not
  // a widget that never subscribed.
  ASSERT_EQ(MyUiAction::YyIdChange.Count(), 1u);
  ASSERT_EQ(MyUiAction::ImageColorChange.Count(), 1u);
  ASSERT_EQ(MyUiAction::RawImageTexChange.Count(), 1u);
  text->node()->Destroy();
  image->node()->Destroy();
  raw->node()->Destroy();
  // The counts are read after a frame has run, which gives the destroyed nodes time to be removed.
  env_.Frames(1);
  EXPECT_EQ(MyUiAction::YyIdChange.Count(), 0u);
  EXPECT_EQ(MyUiAction::TextColorChange.Count(), 0u);
  EXPECT_EQ(MyUiAction::ImageColorChange.Count(), 0u);
  EXPECT_EQ(MyUiAction::RawImageTexChange.Count(), 0u);
  int lookups = 0;
  MyUiAction::GetYyText = [&](MyText*, std::string, int) { ++lookups; };
  // Raises the events once more: a handler left behind would run on a destroyed widget or count a
  // lookup.
  MyUiAction::YyIdChange.Invoke(1);
  MyUiAction::ImageColorChange.Invoke();
  EXPECT_EQ(lookups, 0);
}

TEST_F(WidgetTest, ACopyFromATemplateSubscribesOnItsOwn) {
  MyText* original = AddText("你赢了");
  Start();
  engine::Node* copyNode = engine::Resources::Instantiate(original->node(), &Root());
  // The copy is made after the scene started and still gets a subscription of its own, so the
  // count goes from 1 to 2.
  ASSERT_EQ(MyUiAction::YyIdChange.Count(), 2u);
  copyNode->Destroy();
  env_.Frames(1);
  // Destroying the copy must remove the copy's handler and not the original's; the lookup below
  // shows which one is left.
  EXPECT_EQ(MyUiAction::YyIdChange.Count(), 1u);
  MyUiAction::GetYyText = [](MyText* mt, std::string, int) { mt->text = "still here"; };
  MyUiAction::YyIdChange.Invoke(0);
  EXPECT_EQ(original->text, "still here");
}

TEST_F(WidgetTest, ARawImageFollowsTheTextureEventOnlyWhenAsked) {
  auto* following = AddNodeWith<MyRawImage>("Following");
  following->autoChange = true;
  auto* fixed = AddNodeWith<MyRawImage>("Fixed");
  Start();
  auto texture = std::make_shared<engine::Texture>(2, 2, "new");
  MyUiAction::RawImageTexChange.Invoke(texture);
  EXPECT_EQ(following->texture, texture);
  // autoChange is off unless set, so this image ignores the event and keeps its empty texture.
  EXPECT_EQ(fixed->texture, nullptr);
}

// ---- theme colours --------------------------------------------------------

struct SchemeCase {
  int scheme;
  int night;
  Color32 expected;
};

TEST_F(WidgetTest, TextSchemesGiveTheirDayAndNightColours) {
  // Each row is scheme number, night flag and expected bytes. The alpha of 255 shows that a scheme
  // replaces the authored alpha as well as the tint.
  const SchemeCase cases[] = {
      {0, 0, Grey(51)},  {0, 1, Grey(160)}, {1, 0, Grey(248)},         {1, 1, Grey(224)},
      {2, 0, Grey(102)}, {2, 1, Grey(144)}, {4, 1, {229, 57, 53, 255}}, {5, 1, {244, 67, 54, 255}},
  };
  MyText* text = AddText("");
  Start();
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE("scheme " + std::to_string(c.scheme) + " night " + std::to_string(c.night));
    // One widget runs through all the rows. The flag and the scheme are set before the event
    // because the handler reads both when it runs.
    GSave::isNightMode = c.night;
    text->colorScheme = static_cast<MyText::ColorScheme>(c.scheme);
    MyUiAction::TextColorChange.Invoke();
    EXPECT_EQ(text->color.ToBytes(), c.expected);
  }
}

TEST_F(WidgetTest, ImageSchemesGiveTheirDayAndNightColours) {
  // Scheme 0 runs the other way round from the text's scheme 0: the image goes from 248 by day to
  // 51 at night, the text from 51 to 160, so the two stay in contrast.
  const SchemeCase cases[] = {
      {0, 0, Grey(248)}, {0, 1, Grey(51)},  {1, 0, Grey(248)}, {1, 1, Grey(224)},           {2, 0, Grey(144)},
      {2, 1, Grey(102)}, {6, 0, Grey(51)},  {6, 1, Grey(160)}, {4, 1, {229, 57, 53, 255}}, {5, 0, {244, 67, 54, 255}},
  };
  MyImage* image = AddImage(MyImage::ColorScheme::通用白黑);
  Start();
  for (const SchemeCase& c : cases) {
    SCOPED_TRACE("scheme " + std::to_string(c.scheme) + " night " + std::to_string(c.night));
    GSave::isNightMode = c.night;
    image->colorScheme = static_cast<MyImage::ColorScheme>(c.scheme);
    MyUiAction::ImageColorChange.Invoke();
    EXPECT_EQ(image->color.ToBytes(), c.expected);
  }
}

TEST_F(WidgetTest, ColouredSchemeIsOpaqueByDayAndDarkensAtNight) {
  MyText* text = AddText("");
  text->colorScheme = MyText::ColorScheme::彩色可变暗;
  MyImage* image = AddImage(MyImage::ColorScheme::彩色可变暗);
  Start();
  // The setters are called directly, so this test does not depend on the events.
  text->SetTextColor();
  image->SetImageColor();
  EXPECT_EQ(text->color, (engine::Color{0.8f, 0.4f, 0.2f, 1}));
  EXPECT_EQ(image->color, (engine::Color{0.8f, 0.4f, 0.2f, 1}));
  GSave::isNightMode = 1;
  text->SetTextColor();
  image->SetImageColor();
  // Colours are compared exactly here, so the products are written out as float expressions; 0.8,
  // 0.4 and 0.2 become about 0.6, 0.3 and 0.15.
  EXPECT_EQ(text->color, (engine::Color{0.8f * 0.75f, 0.4f * 0.75f, 0.2f * 0.75f, 1}));
  EXPECT_EQ(image->color, text->color);
}

TEST_F(WidgetTest, ColourStaysWhenTheSwitchIsOffOrTheSchemeUnknown) {
  MyText* off = AddText("", false);
  MyImage* offImage = AddImage(MyImage::ColorScheme::通用白黑, false);
  MyText* unknown = AddText("");
  // The cast makes a scheme number no case handles; such a widget must be left alone and not turn
  // black or white.
  unknown->colorScheme = static_cast<MyText::ColorScheme>(9);
  MyImage* unknownImage = AddImage(static_cast<MyImage::ColorScheme>(7));
  MyImage* badRow = AddImage(MyImage::ColorScheme::渐变0);
  Start();
  // Row 48 lies just past the last usable one: 47 still gives a colour in the next test. It is set
  // after Start() so that the setters below meet it.
  GSave::TitleBarColor = 48;
  for (MyText* t : {off, unknown}) t->SetTextColor();
  for (MyImage* i : {offImage, unknownImage, badRow}) i->SetImageColor();
  for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{off, unknown, offImage, unknownImage, badRow})
    EXPECT_EQ(g->color, kAuthored);
}

TEST_F(WidgetTest, TheThemeManagerColoursTheImagesWhenTheSceneStarts) {
  MyImage* first = AddImage(MyImage::ColorScheme::渐变0);
  MyImage* second = AddImage(MyImage::ColorScheme::渐变1);
  MyImage* plain = AddImage(MyImage::ColorScheme::通用白黑);
  MyText* text = AddText("");
  AddNodeWith<ThemeManager>("ThemeManager");
  Start();
  // The test raises no event before this point, so the colours come from the ThemeManager's own
  // start.
  EXPECT_EQ(first->color.ToBytes(), (Color32{229, 57, 53, 255}));
  EXPECT_EQ(second->color.ToBytes(), (Color32{244, 67, 54, 255}));
  EXPECT_EQ(plain->color.ToBytes(), Grey(248));
  EXPECT_EQ(text->color, kAuthored) << "texts keep their authored colour";

  // Changing the values alone repaints nothing; the images follow when the event is raised.
  GSave::TitleBarColor = 47;
  GSave::isNightMode = 1;
  MyUiAction::ImageColorChange.Invoke();
  EXPECT_EQ(second->color.ToBytes(), Grey(140));
  EXPECT_EQ(plain->color.ToBytes(), Grey(51));
}

TEST(ThemeTitleColors, MaterialRowsChainDarkerToLighter) {
  // Rows 2h and 2h+1 belong together: for h = 16 these are rows 32 and 33, so the chain covers the
  // first 34 rows. The darker row must end on the colour the lighter one begins with.
  for (int h = 0; h < 17; ++h) {
    const auto& darker = ThemeManager::TitleColor[static_cast<size_t>(2 * h)];
    const auto& lighter = ThemeManager::TitleColor[static_cast<size_t>(2 * h + 1)];
    EXPECT_EQ(darker[1], lighter[0]) << "hue " << h;
  }
  // A channel holds at most 255, so a sum of 510 means that both ends of the row are opaque.
  for (const auto& row : ThemeManager::TitleColor) EXPECT_EQ(row[0].a + row[1].a, 510);
  EXPECT_EQ(ThemeManager::TitleColor[34][0], (Color32{216, 0, 0, 255}));
  EXPECT_EQ(ThemeManager::TitleColor[45][1], (Color32{102, 178, 255, 255}));
}

TEST_F(WidgetTest, AToggleCopyKeepsItsSettingsAndPointsIntoTheCopy) {
  engine::Node* toggleNode = Root().AddChild("Toggle");
  auto* toggle = toggleNode->AddComponent<MyToggle>();
  toggle->m_Label = "lang";
  toggle->m_Id = 7;
  // A pointer to a child is the delicate part of a copy: taken over unchanged, it would leave the
  // copy working on the original's background.
  toggle->m_TogBG = toggleNode->AddChild("Bg")->AddComponent<engine::Image>();
  Start();
  engine::Node* copy = engine::Resources::Instantiate(toggleNode, &Root());
  auto* copied = copy->GetComponent<MyToggle>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->m_Label, "lang");
  EXPECT_EQ(copied->m_Id, 7);
  // Looked up below the copy, so a pointer still aimed at the original's child fails.
  EXPECT_EQ(copied->m_TogBG, copy->Find("Bg")->GetComponent<engine::Image>());
}

}  // namespace
