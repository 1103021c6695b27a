// The card faces answer as the map of names they are: a card name's slot
// must follow the map through every change, and other names are plain keys.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "hubs/CardFaces.h"

namespace {

engine::TexturePtr Face(const std::string& name) { return std::make_shared<engine::Texture>(1, 1, name); }

TEST(CardFaces, FindEachNameAsAMapDoesThroughClearsAndRefills) {
  // Card names, the edges of the slots, and names beside them.
  const std::vector<std::string> names = {"00", "0C", "3C", "3F", "1A", "0A", "40", "0a", "0G", "/0", "3", "300", "", "item"};
  CardFaces faces;
  for (int fill = 0; fill < 2; ++fill) {
    SCOPED_TRACE(fill);
    faces.clear();
    for (const std::string& name : names) {
      EXPECT_TRUE(faces.find(name) == faces.end()) << name;
      EXPECT_THROW(faces.at(name), std::out_of_range) << name;
    }
    std::vector<engine::TexturePtr> made;
    for (const std::string& name : names) made.push_back(faces[name] = Face(name + std::to_string(fill)));
    ASSERT_EQ(faces.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(faces.at(names[i]), made[i]) << names[i];
      EXPECT_EQ(faces[names[i]], made[i]) << names[i];
      ASSERT_TRUE(faces.find(names[i]) != faces.end()) << names[i];
      EXPECT_EQ(faces.find(names[i])->first, names[i]);
    }
    EXPECT_EQ(faces.size(), names.size());
  }
  // Listed in name order, as the standard map would.
  std::string previous;
  size_t listed = 0;
  for (const auto& [name, face] : faces) {
    if (listed++ > 0) {
      EXPECT_LT(previous, name);
    }
    previous = name;
  }
  EXPECT_EQ(listed, names.size());
}

}  // namespace
