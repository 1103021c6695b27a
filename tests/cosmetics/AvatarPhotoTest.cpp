/*
 * Checks how a profile record becomes a painted avatar photo, and when a random avatar is drawn
 * and stored. A photo is a node with five image layers, coloured from a hair style and three
 * colours kept per seat in the static DbManager::MyDb. The fixture waits until the textures have
 * arrived, because a hair style without its texture is left hidden. Random draws are scripted or
 * counted, so the tests can tell a fresh draw from a repaint of what is stored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hubs/ColorHelpers.h"
#include "hubs/GAction.h"
#include "platform/engine/Resources.h"
#include "tests/cosmetics/CosmeticsScene.h"

namespace {

engine::Image* Layer(engine::Node* photo, int i) { return photo->Child(i)->GetComponent<engine::Image>(); }
engine::Color32 Tint(engine::Node* photo, int i) { return Layer(photo, i)->color.ToBytes(); }
// Goes through the same conversion as a Color32 comparison of the layer, so both sides of a check
// are rounded alike.
engine::Color32 Hex(int h24) { return GMethod::HexToColor(h24).ToBytes(); }

// The five layers show exactly this hair style and these colours.
void ExpectPhoto(engine::Node* photo, int hair, const std::array<int, 3>& colors) {
  // The colours come as hair, face, cloth, but the layers are ordered differently: hair is layer
  // 2, face layer 1 and cloth layer 3. Layers 0 and 4 are darker shades worked out from face and
  // cloth, not stored: a cloth of 0x00D1FF at 0.5 gives 0x00687F on layer 4.
  EXPECT_EQ(Layer(photo, 2)->sprite, ResManager::HairTexture[static_cast<size_t>(hair)]);
  EXPECT_TRUE(Layer(photo, 2)->Enabled());
  EXPECT_EQ(Tint(photo, 2), Hex(colors[0]));
  EXPECT_EQ(Tint(photo, 1), Hex(colors[1]));
  EXPECT_EQ(Tint(photo, 0), Hex(GMethod::B24Scale(colors[1], 0.9f)));
  EXPECT_EQ(Tint(photo, 3), Hex(colors[2]));
  EXPECT_EQ(Tint(photo, 4), Hex(GMethod::B24Scale(colors[2], 0.5f)));
}

bool InPalette(int part, int color) {
  const auto& palette = AvatarPanel::_colorBallsColor[static_cast<size_t>(part)];
  return std::find(palette.begin(), palette.end(), color) != palette.end();
}

class AvatarScene : public testing::Test {
 protected:
  void SetUp() override { game.StartLoaded(); }
  engine::Node* TablePhoto(int seat) { return game.Table().playersPhoto[static_cast<size_t>(seat)]; }
  // A separate copy of the photo prefab, so that painting it leaves the photos on the table as
  // they were.
  engine::Node* NewPhoto() {
    return engine::Resources::Instantiate(ResManager::Photo, game.Engine().Root().AddChild("Scratch"));
  }
  CosmeticsScene game;
};

TEST_F(AvatarScene, ANewProfileDrawsTwoComputerSeatsOnceAndKeepsThem) {
  const MyDB& db = DbManager::MyDb;
  EXPECT_EQ(game.Saves(), 2) << "after the names, after the photos";
  EXPECT_EQ(db.HairId[0], 0);
  // Seat 0, the human's, gets no random avatar: it shows style 0 and the same default colours that
  // replace unusable ones in a record.
  ExpectPhoto(TablePhoto(0), 0, {0x713B01, 0xFDB06A, 0x00D1FF});
  for (int seat : {1, 2}) {
    const size_t s = static_cast<size_t>(seat);
    ASSERT_GE(db.HairId[s], 0);
    ASSERT_LT(db.HairId[s], 8);
    for (int part = 0; part < 3; ++part) EXPECT_TRUE(InPalette(part, db.AvatarColors[s][static_cast<size_t>(part)]));
    ExpectPhoto(TablePhoto(seat), db.HairId[s], db.AvatarColors[s]);
  }

  // A copy is needed here, since db refers to the live record and would change along with it.
  const MyDB drawn = db;
  const uint64_t draws = engine::Random::DrawCount();
  // Runs the table's setup a second time on a filled profile. It must paint from the record, with
  // no new draw and no save.
  game.Table().UiInit();
  EXPECT_EQ(engine::Random::DrawCount(), draws);
  EXPECT_EQ(game.Saves(), 2);
  EXPECT_EQ(DbManager::MyDb, drawn) << "what the store holds is what was drawn";
  for (int seat : {1, 2})
    ExpectPhoto(TablePhoto(seat), drawn.HairId[static_cast<size_t>(seat)], drawn.AvatarColors[static_cast<size_t>(seat)]);
}

TEST_F(AvatarScene, ARandomPhotoDrawsStyleHairFaceClothInThatOrder) {
  engine::Node* photo = NewPhoto();
  // 9 % 8 = 1 picks the style, 3 % 7 = 3 the hair colour 0x00BF00, 8 % 7 = 1 the face colour
  // 0xFFC386 and 13 % 7 = 6 the cloth colour 0xFF3B4A. A change in the order of the draws would
  // shift these results.
  engine::Random::Script({9, 3, 8, 13});  // each taken modulo 8, 7, 7, 7
  const uint64_t before = engine::Random::DrawCount();
  GAction::ACreateRandomPhoto(photo, 2);
  EXPECT_EQ(engine::Random::DrawCount() - before, 4u);
  EXPECT_EQ(DbManager::MyDb.HairId[2], 1);
  const std::array<int, 3> expected{0x00BF00, 0xFFC386, 0xFF3B4A};
  EXPECT_EQ(DbManager::MyDb.AvatarColors[2], expected);
  ExpectPhoto(photo, 1, expected);
  EXPECT_EQ(game.Avatar()->ThisColor(), expected) << "the painters record what they paint";
}

TEST_F(AvatarScene, RandomPhotosStayInsideTheStylesAndPalettes) {
  engine::Node* photo = NewPhoto();
  // The first four values are the last valid indices, 7 for the style and 6 for a palette. The
  // next four are one past them and wrap to 0.
  engine::Random::Script({7, 6, 6, 6, 8, 7, 7, 7});
  for (int round = 0; round < 2; ++round) {
    GAction::ACreateRandomPhoto(photo, 1);
    EXPECT_EQ(DbManager::MyDb.HairId[1], round == 0 ? 7 : 0);
    for (int part = 0; part < 3; ++part) EXPECT_TRUE(InPalette(part, DbManager::MyDb.AvatarColors[1][static_cast<size_t>(part)]));
  }
}

struct DamagedCase {
  const char* name;
  int hairId;
  std::array<int, 3> colors;
  int drawnHair;
  std::array<int, 3> drawnColors;
};
class DamagedRecordTest : public AvatarScene, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRecordTest, IsDrawnWithTheDefaults) {
  const DamagedCase& c = GetParam();
  // The record is written directly, past the code that normally fills it, to imitate a profile
  // read back with unusable values.
  DbManager::MyDb.HairId[1] = c.hairId;
  DbManager::MyDb.AvatarColors[1] = c.colors;
  engine::Node* photo = NewPhoto();
  GAction::ACreatePlayerPhoto(photo, 1);
  ExpectPhoto(photo, c.drawnHair, c.drawnColors);
}
// Fields fall back one by one, so a bad value never drags the good ones with it. In the last case
// 0x1000000 is one more than 24 bits can hold and -7 is negative, so hair and cloth take their
// defaults while 0xFFC386 stays.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    testing::Values(DamagedCase{"HairPastTheLast", 42, {0xE01B2A, 0xFFD3AA, 0xC777F8}, 0, {0xE01B2A, 0xFFD3AA, 0xC777F8}},
                    DamagedCase{"NegativeHair", -3, {0xE01B2A, 0xFFD3AA, 0xC777F8}, 0, {0xE01B2A, 0xFFD3AA, 0xC777F8}},
                    DamagedCase{"UnsetColours", 5, {-1, -1, -1}, 5, {0x713B01, 0xFDB06A, 0x00D1FF}},
                    DamagedCase{"ColourPast24Bits", 3, {0x1000000, 0xFFC386, -7}, 3, {0x713B01, 0xFFC386, 0x00D1FF}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST_F(AvatarScene, OddPhotosAndSeatsDoNotCrash) {
  const MyDB before = DbManager::MyDb;
  const uint64_t draws = engine::Random::DrawCount();
  engine::Node* twoLayers = game.Engine().Root().AddChild("TwoLayers");
  twoLayers->AddChild("a")->AddComponent<engine::Image>();
  twoLayers->AddChild("b");
  // Seats run from 0 to 2; -1 and 3 are the nearest numbers outside on either side.
  for (int seat : {-1, 3}) {
    GAction::ACreatePlayerPhoto(NewPhoto(), seat);
    GAction::ACreateRandomPhoto(NewPhoto(), seat);
  }
  // Compared before the calls below, because a random photo for the valid seat 2 draws and stores
  // even when the photo is null.
  EXPECT_EQ(engine::Random::DrawCount(), draws) << "no seat, no draw";
  EXPECT_EQ(DbManager::MyDb, before);
  // This photo lacks three of the five layers, and its second child has no Image.
  GAction::ACreatePlayerPhoto(twoLayers, 0);
  GAction::ACreatePlayerPhoto(nullptr, 0);
  GAction::ACreateRandomPhoto(nullptr, 2);
  EXPECT_GE(DbManager::MyDb.HairId[2], 0) << "a random avatar is stored even with nothing to paint";
}

TEST_F(AvatarScene, AHairStyleNotYetLoadedIsLeftOutUntilPaintedAgain) {
  engine::Node* photo = NewPhoto();
  const engine::TexturePtr loaded = ResManager::HairTexture[0];
  ResManager::HairTexture[0] = nullptr;
  GAction::ACreatePlayerPhoto(photo, 0);
  EXPECT_FALSE(Layer(photo, 2)->Enabled()) << "no flat square over the face";
  // The texture table is static, so the entry taken out above is put back, which also lets the
  // second paint find the style.
  ResManager::HairTexture[0] = loaded;
  GAction::ACreatePlayerPhoto(photo, 0);
  EXPECT_TRUE(Layer(photo, 2)->Enabled());
  EXPECT_EQ(Layer(photo, 2)->sprite, loaded);
}

TEST(AvatarStartUp, PhotosDrawnBeforeTheStylesArrivedAreDrawnAgain) {
  CosmeticsScene game;
  // Start instead of StartLoaded: the photos are painted while the textures are still on their
  // way, so the hair layer begins hidden.
  game.Start();
  engine::Node* photo = game.Table().playersPhoto[0];
  EXPECT_FALSE(photo->Child(2)->GetComponent<engine::Image>()->Enabled());
  // The limit of 120 frames lets the test fail instead of hanging if the textures never arrive.
  // Nothing here paints the photo again; the game has to do that itself.
  for (int i = 0; i < 120 && !ResManager::TexturesLoaded(); ++i) game.Frames(1);
  ASSERT_TRUE(ResManager::TexturesLoaded());
  ExpectPhoto(photo, 0, {0x713B01, 0xFDB06A, 0x00D1FF});
  EXPECT_EQ(game.scene.table.seats[1].cardBack->texture, ResManager::CardBackPatternTexture[0]);
}

TEST_F(AvatarScene, TheEditorIsInTheSceneHiddenWithItsPreview) {
  auto* group = game.Avatar()->node()->GetComponent<engine::PanelGroup>();
  EXPECT_EQ(group->alpha, 0);
  // A closed editor stays in the scene at alpha 0, so it must also let touches through to the
  // table beneath it.
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(game.Avatar()->Group(), group);
  ASSERT_NE(game.Avatar()->photo, nullptr);
  game.Avatar()->SetPhotoColor(1, 0xFFA140);
  EXPECT_EQ(Tint(game.Avatar()->photo, 1), Hex(0xFFA140));
  EXPECT_EQ(game.Avatar()->ThisColor()[1], 0xFFA140);
  // There are three parts, 0 to 2, so 5 names none and the colour set before must survive.
  game.Avatar()->SetPhotoColor(5, 0x123456);
  EXPECT_EQ(game.Avatar()->ThisColor()[1], 0xFFA140);
}

}  // namespace
