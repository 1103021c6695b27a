/*
 * Checks the helpers that take 24-bit colours apart, convert and darken them, and the one that
 * pads small numbers to two digits.
 */
#include <gtest/gtest.h>

#include "hubs/ColorHelpers.h"

namespace {

TEST(ColorHelpers, HexToColorIsOpaqueWithTheThreeBytes) {
  engine::Color32 c = GMethod::HexToColor(0xE01B2A).ToBytes();
  EXPECT_EQ(c, (engine::Color32{0xE0, 0x1B, 0x2A, 255}));
}

struct ByteCase { int order; int expected; };
class B24ToB8Test : public testing::TestWithParam<ByteCase> {};
TEST_P(B24ToB8Test, PicksTheChannelOfItsOrder) {
  EXPECT_EQ(GMethod::B24ToB8(0xE01B2A, GetParam().order), GetParam().expected);
}
// The order is the bit just above the wanted channel: 24 for red, 16 for green, 8 for blue. Other
// orders give 0.
INSTANTIATE_TEST_SUITE_P(E01B2A, B24ToB8Test,
                         testing::Values(ByteCase{24, 0xE0}, ByteCase{16, 0x1B}, ByteCase{8, 0x2A},
                                         ByteCase{12, 0}, ByteCase{0, 0}, ByteCase{32, 0}));

struct ScaleCase { int color; float scale; int expected; };
class B24ScaleTest : public testing::TestWithParam<ScaleCase> {};
TEST_P(B24ScaleTest, ScalesEachChannelAndTruncates) {
  EXPECT_EQ(GMethod::B24Scale(GetParam().color, GetParam().scale), GetParam().expected);
}
// Channels are scaled separately and cut, not rounded: for 0xFDB06A at 0.9, 253 gives 227.7 and so
// 0xE3, 176 gives 158.4 and so 0x9E, 106 gives 95.4 and so 0x5F.
INSTANTIATE_TEST_SUITE_P(Shadows, B24ScaleTest,
                         testing::Values(ScaleCase{0xFDB06A, 0.9f, 0xE39E5F}, ScaleCase{0x00D1FF, 0.5f, 0x00687F},
                                         ScaleCase{0xFFFFFF, 0.5f, 0x7F7F7F}, ScaleCase{0x000000, 0.9f, 0}));

struct PadCase { int value; const char* expected; };
class StrAdd0Test : public testing::TestWithParam<PadCase> {};
TEST_P(StrAdd0Test, GivesTwoDigitsBelowTen) {
  EXPECT_EQ(GMethod::StrAdd0(GetParam().value), GetParam().expected);
}
// 9 and 10 lie on either side of the padding limit; 100 shows that longer numbers are not cut.
INSTANTIATE_TEST_SUITE_P(Figures, StrAdd0Test,
                         testing::Values(PadCase{0, "00"}, PadCase{7, "07"}, PadCase{9, "09"}, PadCase{10, "10"},
                                         PadCase{19, "19"}, PadCase{100, "100"}));

}  // namespace
