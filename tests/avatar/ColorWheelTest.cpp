/*
 * Checks the avatar editor's colour picker from both ends: the textures it paints and the colour a
 * pick hands on. The hue slider chooses a row of the strip, that row's colour repaints the square,
 * and the texel under the marker goes to the three sliders, from which the editor's stored colour
 * and preview follow. The fixture opens the editor first, then the wheel, and runs a frame before
 * a test touches them. Square coordinates start at the bottom-left, with white at the top-left,
 * the pure hue at the top-right and black along the bottom row.
 */
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "tests/avatar/AvatarEditorScene.h"

namespace {

using engine::Color32;
using engine::Vec2;

constexpr Color32 kRed{255, 0, 0, 255}, kYellow{255, 255, 0, 255}, kGreen{0, 255, 0, 255},
    kCyan{0, 255, 255, 255}, kBlue{0, 0, 255, 255}, kMagenta{255, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class ColorWheelTest : public testing::Test {
 protected:
  void SetUp() override {
    s.editor->ShowPanel(true);
    s.editor->ShowColorWheelPanel();
    s.Frames(1);
  }
  Color32 SquareAt(int x, int y) const { return s.Square()->Texture()->GetPixel(x, y); }
  // Red, green and blue in that order, so a pure green pick reads {0, 255, 0}.
  std::array<int, 3> Sliders() const { return {s.Slider(0), s.Slider(1), s.Slider(2)}; }
  // The canvas point over texel (x, y) of the square.
  Vec2 OverSquare(float x, float y) const {
    // Adding texels straight to canvas units works only while the square is laid out at one unit
    // per texel, 320 by 320.
    const engine::Rect r = s.Square()->node()->WorldRect();
    return {r.x + x, r.y + y};
  }
  AvatarEditorScene s;
};

struct StripRow {
  int row;
  Color32 color;
};

TEST_F(ColorWheelTest, TheStripRunsThroughSixBandsInEveryColumn) {
  // A band is 53 rows long, so a channel moves by 255 / 53, about 4.81, a row. Row 264 is 52 steps
  // into the blue to magenta band: red is 52 * 4.81 = 250. Row 317 is 52 steps into the last band,
  // where blue has fallen to 255 - 250 = 5.
  const StripRow rows[] = {{0, kRed},     {53, kYellow},  {106, kGreen},           {159, kCyan},
                           {212, kBlue},  {265, kMagenta}, {264, {250, 0, 255, 255}}, {317, {255, 0, 5, 255}},
                           {319, kRed}};  // blue overshoots below 0 in the last two rows
  const engine::TexturePtr& strip = s.Strip()->Texture();
  ASSERT_EQ(strip->Width(), 32);
  ASSERT_EQ(strip->Height(), 320);
  for (const StripRow& r : rows)
    for (int x : {0, 31}) EXPECT_EQ(strip->GetPixel(x, r.row), r.color) << "row " << r.row << " column " << x;
}

TEST_F(ColorWheelTest, HueOneDrawsTheRedSquare) {
  // Passing through 0.5 makes the step to 1 a real change of value, wherever the slider stood
  // after the setup.
  s.Hue()->SetValue(0.5f);
  s.Hue()->SetValue(1);
  EXPECT_EQ(SquareAt(0, 319), kWhite);
  EXPECT_EQ(SquareAt(319, 319), kRed);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(SquareAt(x, 0), kBlack) << "column " << x;
}

// Drawn texel by texel and only when the hue changes: still every texel as
// the square's colours give it, whatever hue came before.
TEST_F(ColorWheelTest, TheSquareHoldsItsColoursForEachHueInTurn) {
  // The second green hue repeats the one before it, which covers the case where nothing needs
  // redrawing, and red comes back later to show that no texel of the hues between is left behind.
  const engine::Color hues[] = {{1, 0, 0, 1}, {0.3f, 0.8f, 0.1f, 1}, {0.3f, 0.8f, 0.1f, 1}, {1, 0, 0, 1},
                                {0, 0, 1, 1}, {1, 0.5f, 0.25f, 1}};
  for (const engine::Color& hue : hues) {
    s.Square()->SetColorPanel(hue);
    const std::vector<engine::Color> colours = s.Square()->CalcArrayColor(hue);
    const std::vector<Color32>& texels = s.Square()->Texture()->Pixels();
    ASSERT_EQ(texels.size(), colours.size());
    for (size_t i = 0; i < texels.size(); ++i) {
      Color32 want = colours[i].ToBytes();
      // The texture is opaque whatever alpha the calculated colours carry, so only red, green and
      // blue are taken from them.
      want.a = 255;
      ASSERT_EQ(texels[i], want) << "texel " << i << " of hue " << hue.r << "," << hue.g << "," << hue.b;
    }
  }
}

TEST_F(ColorWheelTest, ThePureGreenCornerPicksGreenIntoTheEditor) {
  s.SelectPart(2);
  s.Square()->SetColorPanel({0, 1, 0, 1});
  // The marker is placed by hand, which picks nothing by itself here; SetShowColor then reads the
  // texel below it and passes the colour on.
  s.Marker()->node()->Rect().anchoredPosition = {319, 319};
  s.Marker()->SetShowColor();
  EXPECT_EQ(Sliders(), (std::array{0, 255, 0}));
  EXPECT_EQ(s.editor->ThisColor()[2], 0x00FF00);
  EXPECT_EQ(s.Tint(3), s.Hex(0x00FF00)) << "the preview follows through the slider handler";
  EXPECT_EQ(s.Manager()->colorShow->color.ToBytes(), kGreen);
}

TEST_F(ColorWheelTest, AHueChangePicksAgainUnderTheMarker) {
  s.Marker()->node()->Rect().anchoredPosition = {319, 319};
  // (1 - 0.5) * 319 = 159.5, cut to 159, the row where the strip is pure cyan. The marker stays in
  // the top-right corner, which shows the hue unmixed.
  s.Hue()->SetValue(0.5f);  // row 159
  EXPECT_EQ(SquareAt(319, 319), kCyan);
  EXPECT_EQ(Sliders(), (std::array{0, 255, 255}));
  EXPECT_EQ(s.editor->ThisColor()[0], 0x00FFFF) << "hair is selected";
}

TEST_F(ColorWheelTest, TheHueHandleStandsBesideTheHueItDraws) {
  engine::Node* hue = s.Hue()->node();
  engine::Node* strip = s.Strip()->node();
  const engine::Rect r = hue->WorldRect();
  for (float height : {0.25f, 0.6f, 0.9f}) {
    const Vec2 at{r.x + r.width / 2, r.y + r.height * height};
    s.Tap(at);
    ASSERT_NEAR(s.Hue()->Value(), height, 0.01f);
    // The slider runs upwards while rows are counted from the other end: a value of 0.25 gives
    // 0.75 * 319 = 239.25, so row 239.
    const int picked = static_cast<int>((1 - s.Hue()->Value()) * 319);
    EXPECT_EQ(SquareAt(319, 319), s.Strip()->Texture()->GetPixel(0, picked));
    // The strip is drawn upside down, so the row shown beside the handle is
    // the row the hue was read from.
    const float shown = strip->World().Inverse(at).y - strip->LocalRect().y;
    // The tolerance of a row and a half leaves room for the cut to a whole row and for the
    // slider's value being only close to the tapped height.
    EXPECT_NEAR(shown, static_cast<float>(picked), 1.5f) << "at " << height;
  }
}

struct DragCase {
  const char* name;
  Vec2 to;  // in texels of the square, from its bottom-left
  Vec2 marker;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class MarkerDrag : public ColorWheelTest, public testing::WithParamInterface<DragCase> {};

TEST_P(MarkerDrag, StaysOnTheSquare) {
  const DragCase& c = GetParam();
  struct Grab {
    const char* by;
    Vec2 at;
    engine::Node* node;
  };
  // Two nodes can receive the press, the square and the marker lying over it, and a drag from
  // either must end at the same place.
  for (const Grab& grab : {Grab{"the square", {160, 100}, s.Square()->node()}, Grab{"the marker", {160, 160}, s.Marker()->node()}}) {
    s.Marker()->node()->Rect().anchoredPosition = {160, 160};
    s.Frames(1);
    // Proves which node takes the press before dragging. Without it both rounds could run through
    // the same handler and the test would still pass.
    ASSERT_EQ(engine::EventSystem::HitTest(OverSquare(grab.at.x, grab.at.y)), grab.node) << grab.by;
    s.Drag(OverSquare(grab.at.x, grab.at.y), OverSquare(c.to.x, c.to.y));
    EXPECT_EQ(s.MarkerAt(), c.marker) << grab.by;
    const Color32 picked = SquareAt(static_cast<int>(c.marker.x), static_cast<int>(c.marker.y));
    EXPECT_EQ(Sliders(), (std::array<int, 3>{picked.r, picked.g, picked.b})) << grab.by;
  }
}

// Each axis is limited to 0..319 on its own: {-90, 120} keeps its 120 and moves only x to 0, while
// {600, 700} is limited on both axes and ends in the corner.
INSTANTIATE_TEST_SUITE_P(Edges, MarkerDrag,
                         testing::Values(DragCase{"Inside", {40, 250}, {40, 250}},
                                         DragCase{"PastTheLeft", {-90, 120}, {0, 120}},
                                         DragCase{"BelowTheBottom", {200, -60}, {200, 0}},
                                         DragCase{"PastTheRight", {500, 30}, {319, 30}},
                                         DragCase{"AboveTheTop", {70, 410}, {70, 319}},
                                         DragCase{"PastTheTopRightCorner", {600, 700}, {319, 319}},
                                         DragCase{"PastTheBottomLeftCorner", {-300, -300}, {0, 0}}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(ColorWheelTest, AClickOnTheMarkersOverhangPicksFromTheEdge) {
  s.Marker()->node()->Rect().anchoredPosition = {319, 100};
  s.Frames(1);
  // The marker is centred on its position, so at x = 319 part of it hangs over the right edge. A
  // tap at 335 still hits it and must be drawn back to 319.
  s.Tap(OverSquare(335, 100));  // on the marker, past the square
  EXPECT_EQ(s.MarkerAt(), (Vec2{319, 100}));
  s.Tap(OverSquare(25.5f, 200.75f));
  // The marker keeps the fractions of the tapped point; only the colour lookup goes down to a
  // whole texel, here (25, 200).
  EXPECT_EQ(s.MarkerAt(), (Vec2{25.5f, 200.75f}));
  const Color32 picked = SquareAt(25, 200);
  EXPECT_EQ(Sliders(), (std::array<int, 3>{picked.r, picked.g, picked.b}));
}

// The editor is closed when the game starts: its square is worked out when
// something first reads it (a window baking the editor ahead), not in the
// frames of a game nothing draws, and is the red one.
TEST(ColorWheelStart, TheRedSquareIsWorkedOutWhenFirstRead) {
  CosmeticsScene game;
  AvatarPanel* editor = scene::BuildAvatarEditor(game.scene);
  game.Start();
  const engine::TexturePtr square =
      editor->colorWheelPanel->node()->GetComponentInChildren<ColorWheel::ColorPanel>()->Texture();
  ASSERT_TRUE(square);
  game.Frames(10);
  // Has to come before the first GetPixel, because that read is what makes the texture work out
  // its texels.
  EXPECT_FALSE(square->Loaded());
  EXPECT_EQ(square->GetPixel(319, 319), kRed);
  EXPECT_EQ(square->GetPixel(0, 319), kWhite);
  EXPECT_EQ(square->GetPixel(200, 0), kBlack);
}

TEST_F(ColorWheelTest, PositionsOffTheSquareReadItsEdges) {
  s.Square()->SetColorPanel({0, 0, 1, 1});
  // {400, 500} is read as (319, 319), the pure hue, and {-3, -0.5} as (0, 0), which lies in the
  // black row.
  EXPECT_EQ(s.Square()->GetColorByPosition({400, 500}).ToBytes(), kBlue);
  EXPECT_EQ(s.Square()->GetColorByPosition({-3, -0.5f}).ToBytes(), kBlack);
}

}  // namespace
