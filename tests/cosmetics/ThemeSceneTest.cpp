// Day and night in the whole scene: by day the table looks as authored; the
// settings' switch darkens every themed surface and label and is
// remembered; the buttons and the texts the game writes keep their colours.
#include <gtest/gtest.h>

#include <vector>

#include "hubs/GSave.h"
#include "language/MyImage.h"
#include "language/MyText.h"
#include "language/MyToggle.h"
#include "language/ThemeManager.h"
#include "platform/engine/Prefs.h"
#include "scene/SceneKit.h"
#include "table/MyButton.h"
#include "tests/cosmetics/CosmeticsScene.h"

namespace {

// Alpha is forced to 1 because a themed widget shows opaque even when its authored colour is
// translucent.
engine::Color Opaque(engine::Color c) { return {c.r, c.g, c.b, 1}; }
// Three quarters of each channel, so 0.8 becomes 0.6, while alpha is set to 1 and not scaled.
engine::Color Darkened(engine::Color c) { return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1}; }

// The tolerance absorbs float rounding; alpha is compared too, so a widget with the right tint but
// the wrong opacity still fails.
void ExpectColor(engine::Color actual, engine::Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

struct Themed {
  std::vector<MyImage*> images;
  std::vector<MyText*> texts;
};

// Walks the whole scene from the root and keeps the widgets whose colorChange is on, since those
// are the ones the theme may repaint. The pointers belong to the scene, so the result must not be
// used after `game` is gone.
Themed ThemedWidgets(CosmeticsScene& game) {
  Themed found;
  std::vector<MyImage*> images;
  std::vector<MyText*> texts;
  game.Engine().Root().GetComponentsInChildren(images);
  game.Engine().Root().GetComponentsInChildren(texts);
  for (MyImage* image : images)
    if (image->colorChange) found.images.push_back(image);
  for (MyText* text : texts)
    if (text->colorChange) found.texts.push_back(text);
  return found;
}

// The path has to match the node names in the settings panel, as GetComponent is called straight
// on whatever the lookup returns.
MyToggle* NightSwitch(CosmeticsScene& game) {
  return game.Overlay("OptionPanel/Box/NightMode/Switch")->GetComponent<MyToggle>();
}
engine::Color Felt(CosmeticsScene& game) {
  return game.scene.table.root->Find("Background")->GetComponent<MyImage>()->color;
}
engine::Color SettingsTitle(CosmeticsScene& game) {
  return game.Overlay("OptionPanel/Box/Title")->GetComponent<MyText>()->color;
}

TEST(ThemeScene, ByDayEveryThemedWidgetShowsItsAuthoredColour) {
  CosmeticsScene game;
  game.Start();
  const Themed themed = ThemedWidgets(game);
  // The lower bounds keep the loops below from passing over empty lists.
  EXPECT_GE(themed.images.size(), 8u) << "the felt and every panel's box";
  EXPECT_GE(themed.texts.size(), 20u) << "the panels' titles and labels";
  for (MyImage* image : themed.images) ExpectColor(image->color, Opaque(image->AuthoredColor()), image->node()->Path());
  for (MyText* text : themed.texts) ExpectColor(text->color, Opaque(text->AuthoredColor()), text->node()->Path());
  EXPECT_FALSE(NightSwitch(game)->isOn);
  EXPECT_FALSE(engine::Prefs::HasKey(ThemeManager::NightModeKey)) << "nothing stored until the player chooses";
}

TEST(ThemeScene, TheNightSwitchDarkensSurfacesAndLabelsAndDayBringsThemBack) {
  CosmeticsScene game;
  game.Start();
  // Both colours are read before the switch is touched, as the reference for widgets that must not
  // change.
  const engine::Color buttonBefore = game.scene.table.startButton->targetGraphic->color;
  const engine::Color scoreBefore = game.scene.table.seats[0].scoreText->color;
  NightSwitch(game)->SetIsOn(true);  // as a tap on it does
  EXPECT_EQ(GSave::isNightMode, 1);
  // The choice is already in the preferences when SetIsOn returns; no frame is run in between.
  EXPECT_EQ(engine::Prefs::GetInt(ThemeManager::NightModeKey), 1);
  // Ranging over a member of the returned temporary is sound, because the loop keeps the whole
  // Themed object alive until it ends.
  for (MyImage* image : ThemedWidgets(game).images)
    ExpectColor(image->color, Darkened(image->AuthoredColor()), image->node()->Path());
  for (MyText* text : ThemedWidgets(game).texts)
    ExpectColor(text->color, Darkened(text->AuthoredColor()), text->node()->Path());
  // The loops above trust the authored colour the widget itself reports; these two checks compare
  // with the scene's own constants instead.
  ExpectColor(Felt(game), Darkened(scene::colors::kFelt), "the felt");
  ExpectColor(SettingsTitle(game), Darkened(scene::colors::kGold), "the settings' title");
  ExpectColor(game.scene.table.startButton->targetGraphic->color, buttonBefore, "a button keeps its colour");
  ExpectColor(game.scene.table.seats[0].scoreText->color, scoreBefore, "a text the game writes keeps its colour");

  NightSwitch(game)->SetIsOn(false);
  EXPECT_EQ(GSave::isNightMode, 0);
  // The default of -1 tells a stored 0 from a missing key: going back to day writes 0 and does not
  // delete the entry.
  EXPECT_EQ(engine::Prefs::GetInt(ThemeManager::NightModeKey, -1), 0);
  // Compared without Opaque, so this holds only while kFelt and kGold themselves have alpha 1.
  ExpectColor(Felt(game), scene::colors::kFelt, "the felt by day again");
  ExpectColor(SettingsTitle(game), scene::colors::kGold, "the title by day again");
}

TEST(ThemeScene, TheNightChosenBeforeARestartIsTheNightTheGameStartsIn) {
  // Declared outside both blocks so that the directory outlives the first scene and the second one
  // finds its preferences there.
  TempDataDir dir;  // kept for the restart
  {
    // The block destroys the first scene before the second is built, so the two never run side by
    // side.
    CosmeticsScene first(7, dir.Dir());
    first.Start();
    NightSwitch(first)->SetIsOn(true);
  }
  {
    CosmeticsScene again(7, dir.Dir());
    again.Start();
    EXPECT_EQ(GSave::isNightMode, 1);
    EXPECT_TRUE(NightSwitch(again)->isOn);
    ExpectColor(Felt(again), Darkened(scene::colors::kFelt), "the felt");
    ExpectColor(SettingsTitle(again), Darkened(scene::colors::kGold), "texts too, from the start");
  }
}

}  // namespace
