// A returning start draws its first frame's texts from the last start's
// answers and bakes: nothing is laid out or drawn, and the frame is the
// one the last start showed. A text whose bake is missing is laid out and
// drawn then; a stale or damaged file of answers is not used.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/BakeStore.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextAnswers.h"
#include "platform/ui/Graphic.h"
#include "tests/render/SampleScenes.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestScene.h"

namespace {

constexpr const char* kLooks = "fonts as they are";

// One start of the game up to its first frame: the language scene (a text
// in each of the sixteen languages, and shapes) drawn through a software
// renderer with the two files of the cache folder.
struct Start {
  // `retitled`: the first text reads otherwise, as after a change of name.
  Start(const std::string& bakes, const std::string& texts, const std::string& looks = kLooks, bool retitled = false)
      : store(bakes), answers(texts, looks) {
    render_test::BuildLanguageScene(scene.engine.Root());
    if (retitled) {
      std::vector<engine::Text*> labels;
      scene.engine.Root().GetComponentsInChildren(labels);
      labels.at(0)->text += " 2";
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    engine::RendererOptions options;
    options.targetFormat = SDL_PIXELFORMAT_ARGB8888;
    options.outputKeepsPicture = true;
    drawer = std::make_unique<engine::SdlRenderer>(renderer, engine::text::FontLibrary::Shared(), options);
    drawer->SetBakeStore(&store);
    drawer->Texts().SetAnswers(&answers);
    drawer->Draw(scene.engine.Root());
  }
  ~Start() {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // What the game does once its first frame is shown.
  void Keep() {
    drawer->SetBakeStore(nullptr);
    drawer->Texts().SetAnswers(nullptr);
    drawer->Texts().KeepAnswers(answers);
    EXPECT_TRUE(store.Write());
    EXPECT_TRUE(answers.Write());
  }
  std::vector<uint8_t> Pixels() const {
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->pitch) * surface->h};
  }
  TestEngine scene;
  engine::BakeStore store;
  engine::TextAnswers answers;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::SdlRenderer> drawer;
};

class TextAnswersTest : public testing::Test {
 protected:
  void SetUp() override {
    bakes = dir.File("bakes.cache");
    texts = dir.File("texts.cache");
    Start first(bakes, texts);
    ASSERT_GT(first.drawer->Texts().Layouts(), 16u);
    first.Keep();
    shown = first.Pixels();
  }
  TempDataDir dir;
  std::string bakes, texts;
  std::vector<uint8_t> shown;
};

TEST_F(TextAnswersTest, TheNextStartLaysOutAndDrawsNoText) {
  Start next(bakes, texts);
  EXPECT_GT(next.answers.Stored(), 16u);
  EXPECT_EQ(next.drawer->Texts().Layouts(), 0u);
  EXPECT_EQ(next.drawer->Texts().Rasterisations(), 0u);
  EXPECT_EQ(next.drawer->Bakes(), 0u);
  EXPECT_TRUE(next.Pixels() == shown) << "the answered frame differs from the one the answers came from";
  // Its answers are the same: the file is left as it is.
  auto written = std::filesystem::last_write_time(texts);
  next.Keep();
  EXPECT_EQ(std::filesystem::last_write_time(texts), written);
}

TEST_F(TextAnswersTest, ATextWhoseBakeIsGoneIsLaidOutAndDrawnThen) {
  std::filesystem::remove(bakes);
  Start next(bakes, texts);
  EXPECT_EQ(next.drawer->Texts().Layouts(), next.drawer->Texts().Rasterisations());
  EXPECT_GT(next.drawer->Texts().Rasterisations(), 16u);
  EXPECT_TRUE(next.Pixels() == shown);
  // Those bakes are kept under the checksum the answers gave, and found so.
  next.Keep();
  Start after(bakes, texts);
  EXPECT_EQ(after.drawer->Texts().Rasterisations(), 0u);
  EXPECT_TRUE(after.Pixels() == shown);
}

// A start that draws another text keeps the others' answers beside its
// own: the start after it, drawing the first start's texts, finds them all.
TEST_F(TextAnswersTest, AnotherStartsAnswersAreKeptBesideItsOwn) {
  {
    Start retitled(bakes, texts, kLooks, true);
    EXPECT_EQ(retitled.drawer->Texts().Layouts(), 1u);
    retitled.Keep();
  }
  Start next(bakes, texts);
  EXPECT_EQ(next.drawer->Texts().Layouts(), 0u);
  EXPECT_TRUE(next.Pixels() == shown);
}

TEST_F(TextAnswersTest, AStaleOrDamagedFileIsNotUsed) {
  for (const char* fault : {"a byte flipped", "cut short", "other fonts"}) {
    SCOPED_TRACE(fault);
    const auto size = std::filesystem::file_size(texts);
    std::string looks = kLooks;
    if (std::string(fault) == "a byte flipped") {
      std::fstream file(texts, std::ios::in | std::ios::out | std::ios::binary);
      file.seekg(static_cast<std::streamoff>(size - 12));
      const char byte = static_cast<char>(file.get());
      file.seekp(static_cast<std::streamoff>(size - 12));
      file.put(static_cast<char>(byte ^ 0x5a));
    } else if (std::string(fault) == "cut short") {
      std::filesystem::resize_file(texts, size - 5);
    } else {
      looks = "a font installed since";
    }
    Start next(bakes, texts, looks);
    EXPECT_EQ(next.answers.Stored(), 0u);
    EXPECT_GT(next.drawer->Texts().Layouts(), 16u);
    EXPECT_TRUE(next.Pixels() == shown);
    // Written afresh for the start after.
    next.Keep();
    EXPECT_GT(engine::TextAnswers(texts, looks).Stored(), 16u);
  }
}

TEST(TextAnswersLooks, NameEveryFontFaceAndTheProgram) {
  std::string looks = engine::TextAnswers::LooksOf(engine::text::FontLibrary::Shared());
  EXPECT_NE(looks.find("program "), std::string::npos);
  EXPECT_NE(looks.find("library "), std::string::npos) << "the text libraries are not named";
  size_t faces = 0;
  for (size_t at = looks.find("font "); at != std::string::npos; at = looks.find("font ", at + 1)) ++faces;
  EXPECT_EQ(faces, 2u * engine::text::kFaceCount);
}

}  // namespace
