#include "assets/generate/Content.h"

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "assets/generate/ArtCache.h"
#include "assets/generate/Generators.h"
#include "hubs/Cards.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"

namespace {

// Jobs write only their own slot, so the pool needs no locking beyond the
// shared counter.
// `first` runs on the calling thread while the pool starts on the jobs.
void RunJobs(std::vector<std::function<void()>>& jobs, int threads, const std::function<void()>& first = {}) {
  if (threads <= 0) threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  threads = std::min(threads, static_cast<int>(jobs.size()));
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  if (first) first();
  worker();
  for (auto& thread : pool) thread.join();
}

std::string FacePath(int cardId) { return "p0/" + CardName(cardId); }

std::vector<int> AllCardIds() {
  std::vector<int> ids;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) ids.push_back(suit * 16 + rank);
  return ids;
}

// The faces GenerateContent registered, kept so they can be redrawn in place.
std::mutex registeredFacesMutex;
std::vector<engine::TexturePtr> registeredFaces;

// What draws each picture, in the order the content lists them. The felt is
// first; the faces, which need the lettering, go last.
struct Picture {
  std::string path;
  std::function<art::Canvas(const art::RankGlyphs&)> draw;
  bool lettered = false;
};

std::vector<Picture> Pictures(const ContentOptions& options) {
  using namespace art;
  std::vector<Picture> pictures;
  auto add = [&pictures](std::string path, std::function<Canvas()> draw) {
    pictures.push_back({std::move(path), [draw = std::move(draw)](const RankGlyphs&) { return draw(); }});
  };
  add("UI/table", [] { return DrawUi("table"); });
  for (int k = 0; k < kCardBackCount; ++k) add("p1/" + std::to_string(k), [k] { return DrawCardBack(k); });
  for (int k = 0; k < 8; ++k) add(std::string("Avatar/Parts/hair/") + kHairNames[k], [k] { return DrawHair(k); });
  const std::pair<const char*, PhotoLayer> layers[] = {{"faceShadow", PhotoLayer::FaceShadow},
                                                       {"face", PhotoLayer::Face},
                                                       {"cloth", PhotoLayer::Cloth},
                                                       {"clothShadow", PhotoLayer::ClothShadow}};
  for (auto [name, layer] : layers)
    add(std::string("Avatar/Parts/") + name, [layer = layer] { return DrawPhotoLayer(layer); });
  for (const char* name : kUiNames)
    if (std::string(name) != "table") add(std::string("UI/") + name, [name] { return DrawUi(name); });
  for (int id : AllCardIds())
    pictures.push_back({FacePath(id),
                        [id, four = options.fourColourSuits](const RankGlyphs& glyphs) {
                          return DrawCardFace(id, glyphs, four);
                        },
                        true});
  return pictures;
}

}  // namespace

engine::TexturePtr DrawPicture(const std::string& path, const ContentOptions& options) {
  for (const Picture& picture : Pictures(options)) {
    if (picture.path != path) continue;
    art::RankGlyphs glyphs;
    if (picture.lettered) glyphs = art::RankGlyphs::Load(options.fontLettering);
    return picture.draw(glyphs).ToTexture(path);
  }
  return nullptr;
}

GeneratedContent BuildContent(const ContentOptions& options) {
  using namespace art;
  // The font is read on this thread while the pool draws what needs no
  // lettering; the faces wait for it.
  art::RankGlyphs glyphs;
  std::promise<void> lettering;
  std::shared_future<void> letteringReady = lettering.get_future().share();
  GeneratedContent content;
  std::vector<std::function<void()>> jobs;
  const std::vector<Picture> pictures = Pictures(options);
  auto texture = [&](const Picture& picture) {
    size_t slot = content.textures.size();
    content.textures.push_back({picture.path, nullptr});
    jobs.push_back([&content, slot, &picture, &glyphs, letteringReady] {
      if (picture.lettered) letteringReady.wait();
      content.textures[slot].second = picture.draw(glyphs).ToTexture(picture.path);
    });
  };
  // The felt is the biggest piece: first, so no thread is left with it at the
  // end.
  texture(pictures.front());
  for (const char* name : kSoundNames) {
    size_t slot = content.clips.size();
    content.clips.push_back({std::string("Sound/") + name, nullptr});
    jobs.push_back([&content, slot, name] {
      content.clips[slot].second = std::make_shared<engine::AudioClip>(SynthesiseSound(name));
    });
  }
  for (size_t i = 1; i < pictures.size(); ++i) texture(pictures[i]);
  RunJobs(jobs, options.threads, [&] {
    glyphs = RankGlyphs::Load(options.fontLettering);
    lettering.set_value();
  });
  return content;
}

namespace {
// A damaged picture in a cache file is drawn again with the options it was
// drawn with.
art::RedrawPicture RedrawWith(const ContentOptions& options) {
  return [options](const std::string& path) { return DrawPicture(path, options); };
}
}  // namespace

std::string ArtCacheFile(const std::string& name) { return engine::Paths::CacheDir() + name; }

void GenerateContent(const ContentOptions& options) {
  GeneratedContent content;
  if (options.cacheFile.empty()) {
    content = BuildContent(options);
  } else {
    std::string key = art::ArtCacheKey(options);
    if (std::optional<GeneratedContent> cached = art::ReadArtCache(options.cacheFile, key, RedrawWith(options))) {
      content = std::move(*cached);
    } else {
      content = BuildContent(options);
      art::WriteArtCache(options.cacheFile, key, content);
    }
  }
  std::lock_guard lock(registeredFacesMutex);
  registeredFaces.clear();
  for (auto& [path, texture] : content.textures) {
    if (path.rfind("p0/", 0) == 0) registeredFaces.push_back(texture);
    engine::Resources::RegisterTexture(path, texture);
  }
  for (auto& [path, clip] : content.clips) engine::Resources::RegisterClip(path, clip);
}

void RedrawCardFaces(const ContentOptions& options) {
  using namespace art;
  std::lock_guard lock(registeredFacesMutex);
  // A player who keeps four-colour suits on redraws the faces at every start:
  // those are cached too, in their own file.
  const std::string key = options.cacheFile.empty() ? "" : ArtCacheKey(options) + "; faces only";
  if (!key.empty()) {
    std::optional<GeneratedContent> cached = ReadArtCache(options.cacheFile, key, RedrawWith(options));
    bool fits = cached && cached->textures.size() == registeredFaces.size();
    for (size_t i = 0; fits && i < registeredFaces.size(); ++i)
      fits = cached->textures[i].second->Pixels().size() == registeredFaces[i]->Pixels().size();
    if (fits) {
      for (size_t i = 0; i < registeredFaces.size(); ++i) {
        registeredFaces[i]->Pixels() = std::move(cached->textures[i].second->Pixels());
        registeredFaces[i]->Apply();
      }
      return;
    }
  }
  const RankGlyphs glyphs = RankGlyphs::Load(options.fontLettering);
  std::vector<std::function<void()>> jobs;
  std::vector<int> ids = AllCardIds();
  for (size_t i = 0; i < registeredFaces.size() && i < ids.size(); ++i) {
    engine::Texture* face = registeredFaces[i].get();
    int id = ids[i];
    jobs.push_back([face, id, &glyphs, &options] { DrawCardFace(id, glyphs, options.fourColourSuits).CopyTo(*face); });
  }
  RunJobs(jobs, options.threads);
  if (key.empty()) return;
  GeneratedContent faces;
  for (size_t i = 0; i < registeredFaces.size() && i < ids.size(); ++i)
    faces.textures.emplace_back(FacePath(ids[i]), registeredFaces[i]);
  WriteArtCache(options.cacheFile, key, faces);
}
