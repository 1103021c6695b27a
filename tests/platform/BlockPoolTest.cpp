// Nodes and components share blocks that are freed and handed out again.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Node.h"

namespace {

// A component of N bytes of its own, written with a pattern of its number.
template <size_t N>
struct Filled : engine::ComponentOf<Filled<N>> {
  std::array<unsigned char, N> bytes;
  void Fill(int number) {
    for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<unsigned char>(number * 31 + i);
  }
  bool Holds(int number) const {
    for (size_t i = 0; i < N; ++i)
      if (bytes[i] != static_cast<unsigned char>(number * 31 + i)) return false;
    return true;
  }
};

template <size_t N>
void ExpectWholeAfterReuse() {
  // Made, half freed, made again: every object still holds its own bytes,
  // whichever blocks the others took.
  std::vector<std::unique_ptr<engine::Component>> made;
  for (int i = 0; i < 40; ++i) {
    auto c = std::make_unique<Filled<N>>();
    c->Fill(i);
    made.push_back(std::move(c));
  }
  for (int i = 0; i < 40; i += 2) made[static_cast<size_t>(i)].reset();
  for (int i = 0; i < 40; i += 2) {
    auto c = std::make_unique<Filled<N>>();
    c->Fill(i);
    made[static_cast<size_t>(i)] = std::move(c);
  }
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(static_cast<Filled<N>*>(made[static_cast<size_t>(i)].get())->Holds(i)) << N << " bytes, object " << i;
}

}  // namespace

TEST(BlockPool, ObjectsOfEverySizeStayWholeWhenBlocksAreReused) {
  ExpectWholeAfterReuse<1>();
  ExpectWholeAfterReuse<8>();
  ExpectWholeAfterReuse<100>();
  ExpectWholeAfterReuse<1000>();
  ExpectWholeAfterReuse<5000>();
  // Freed small, taken for a larger size: no block is handed to a size it cannot hold.
  {
    std::vector<std::unique_ptr<engine::Component>> small;
    for (int i = 0; i < 40; ++i) small.push_back(std::make_unique<Filled<24>>());
  }
  ExpectWholeAfterReuse<40>();
  std::vector<std::unique_ptr<engine::Node>> nodes;
  for (int i = 0; i < 40; ++i) nodes.push_back(std::make_unique<engine::Node>("n" + std::to_string(i)));
  nodes.erase(nodes.begin(), nodes.begin() + 20);
  for (int i = 40; i < 60; ++i) nodes.push_back(std::make_unique<engine::Node>("n" + std::to_string(i)));
  for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->Name(), "n" + std::to_string(i + 20));
}

// A node's lists grow one item at a time and give their old blocks back:
// lists growing side by side never share a block.
TEST(BlockPool, ListsGrowingSideBySideKeepTheirItems) {
  std::vector<engine::block_pool::Vector<int>> lists(8);
  for (int item = 0; item < 200; ++item)
    for (size_t l = 0; l < lists.size(); ++l)
      if (item < static_cast<int>(20 * (l + 1))) lists[l].push_back(static_cast<int>(l) * 1000 + item);
  for (size_t l = 0; l < lists.size(); ++l) {
    ASSERT_EQ(lists[l].size(), std::min<size_t>(200, 20 * (l + 1)));
    for (size_t i = 0; i < lists[l].size(); ++i) EXPECT_EQ(lists[l][i], static_cast<int>(l * 1000 + i)) << l;
  }
}
