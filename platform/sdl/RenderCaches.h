#pragma once
// What the renderer keeps between frames, per SDL_Renderer: the uploaded copy
// of each engine texture (uploaded again only when its version changes) and
// each laid-out text (made again only when what it looks like changes; its
// colour is applied when drawn, so a colour change costs nothing).
#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Texture.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null for an empty texture or when the upload fails (one log line).
  SDL_Texture* Get(const TexturePtr& texture);
  // Drops the copies of textures that no longer exist.
  void Sweep();
  size_t Size() const { return entries_.size(); }
  uint64_t Uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    unsigned long long version = 0;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  bool Upload(const Texture& source, Entry& entry);

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<Color32> flipped_;
  uint64_t uploads_ = 0;
  bool reportedFailure_ = false;
};

struct TextKey {
  std::string text;
  text::TextStyle style;
  int wrapWidth = 0;   // 0: no wrapping
  int fitWidth = 0;    // best fit box; 0: no best fit
  int fitHeight = 0;
  text::Align align = text::Align::Left;
  // What Auto means for Han at the time (the interface language's face).
  text::HanVariant defaultHan = text::HanVariant::Simplified;
  std::string Serialise() const;
};

struct TextImage {
  SDL_Surface* surface = nullptr;  // white coverage; null for an empty text
  SDL_Texture* texture = nullptr;  // made from it on first use
  int width = 0, height = 0;
  int pixelSize = 0;
  uint64_t serial = 0;             // never reused, even after eviction
};

// Least recently used texts beyond the bound are dropped.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, text::FontLibrary& fonts, size_t maxEntries = 512)
      : renderer_(renderer), fonts_(fonts), maxEntries_(maxEntries) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  TextImage& Get(const TextKey& key);
  SDL_Texture* TextureOf(TextImage& image);
  size_t Size() const { return entries_.size(); }
  uint64_t Rasterisations() const { return rasterisations_; }

 private:
  struct Entry {
    std::string key;
    TextImage image;
  };
  SDL_Renderer* renderer_;
  text::FontLibrary& fonts_;
  size_t maxEntries_;
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
  uint64_t rasterisations_ = 0;
};

void Release(TextImage& image);

}  // namespace engine
