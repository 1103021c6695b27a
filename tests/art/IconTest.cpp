// The application icon at the desktop's sizes: the same picture at every
// size (drawn, not resampled), transparent outside its rounded square.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/generate/Generators.h"

namespace {

// The mean colour of the `block` x `block` square at (x, y).
art::Rgba Average(const art::Canvas& canvas, int x, int y, int block) {
  art::Rgba sum{0, 0, 0, 0};
  for (int dy = 0; dy < block; ++dy)
    for (int dx = 0; dx < block; ++dx) {
      const art::Rgba& p = canvas.At(x + dx, y + dy);
      sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
    }
  float n = static_cast<float>(block * block);
  return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

class IconSizes : public ::testing::TestWithParam<int> {};

TEST_P(IconSizes, IsTheLargeIconInSmall) {
  const int size = GetParam();
  static const art::Canvas large = art::DrawIcon(512);
  art::Canvas icon = art::DrawIcon(size);
  ASSERT_EQ(icon.Width(), size);
  ASSERT_EQ(icon.Height(), size);
  EXPECT_EQ(icon.At(0, 0).a, 0) << "the corner outside the rounded square is clear";
  EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
  // Compare cells of an 8 x 8 grid with the 512 icon's. Below 64 pixels the
  // corner pip is left out, so one cell may differ more than the rest.
  const int cell = size / 8, largeCell = 512 / 8;
  float worst = 0, total = 0;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      art::Rgba a = Average(icon, gx * cell, gy * cell, cell);
      art::Rgba b = Average(large, gx * largeCell, gy * largeCell, largeCell);
      float difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      worst = std::max(worst, difference);
      total += difference;
    }
  EXPECT_LT(worst, 0.2f);
  EXPECT_LT(total / 64, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Desktop, IconSizes, ::testing::Values(48, 64, 128, 256));

TEST(Icon, ShowsAWhiteCardOnGreenFelt) {
  art::Canvas icon = art::DrawIcon(256);
  art::Rgba card = icon.At(150, 80), felt = icon.At(20, 128);
  EXPECT_GT(std::min({card.r, card.g, card.b}), 0.95f) << "the face card's white, right of its spade";
  EXPECT_GT(felt.g, felt.r + 0.1f);
  EXPECT_GT(felt.g, felt.b + 0.1f);
  EXPECT_EQ(felt.a, 1);
}

}  // namespace
