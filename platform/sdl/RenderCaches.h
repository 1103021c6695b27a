#pragma once
// What the renderer keeps between frames, per SDL_Renderer: the uploaded copy
// of each engine texture (uploaded again only when its version changes) and
// each laid-out text (made again only when what it looks like changes; its
// colour is applied when drawn, so a colour change costs nothing).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

class TextAnswers;
class TextCache;
struct BakeSource;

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

// A laid-out text whose pixels (white coverage) are made when first drawn.
// A tall one (the rules) is made in strips of rows, each when it first
// comes into sight, so that opening it makes only what shows. One answered
// from the last start (TextAnswers.h) is laid out only when its pixels are
// made.
struct TextImage {
  static constexpr int kStripRows = 256;

  text::TextBlock block;
  text::TextStyle style;
  text::Align align = text::Align::Left;
  std::vector<SDL_Surface*> strips;  // rows [i * kStripRows, ...); null until made
  SDL_Surface* whole = nullptr;      // all rows at once, for a text in strips drawn scaled
  SDL_Texture* texture = nullptr;    // made from the whole on first use
  int width = 0, height = 0;         // 0: an empty text
  int pixelSize = 0;
  // Strip i's pixels are known as serial + i, the whole as serial +
  // StripCount(); never reused, even after eviction.
  uint64_t serial = 0;
  // Answered and not laid out yet: what to lay out, and the checksum its
  // pixels will have (BakeStore::SumOfPixels).
  std::unique_ptr<TextKey> unlaid;
  uint64_t answeredSum = 0;
  TextCache* owner = nullptr;

  int StripCount() const { return static_cast<int>(strips.size()); }
  uint64_t WholeSerial() const { return StripCount() == 1 ? serial : serial + static_cast<uint64_t>(StripCount()); }
  int StripTop(int i) const { return i * kStripRows; }
  int StripRows(int i) const { return StripCount() == 1 ? height : std::min(kStripRows, height - StripTop(i)); }
};

// Least recently used texts beyond the bound are dropped.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, text::FontLibrary& fonts, size_t maxEntries = 512)
      : renderer_(renderer), fonts_(fonts), maxEntries_(maxEntries) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Laid out, or answered from the last start; no pixels are made yet.
  TextImage& Get(const TextKey& key);
  // Texts not yet here are answered from `answers` while it is set.
  void SetAnswers(const TextAnswers* answers) { answers_ = answers; }
  // Hands the answers for the texts here whose pixels are known to `to`,
  // the most recently drawn first.
  void KeepAnswers(TextAnswers& to) const;
  // Layouts made so far (a text answered and never drawn makes none).
  uint64_t Layouts() const { return layouts_; }
  // Strip i's pixels, made on first use; null if they cannot be made.
  SDL_Surface* Strip(TextImage& image, int i);
  // All rows in one surface (strip 0 for a text in one strip).
  SDL_Surface* Whole(TextImage& image);
  SDL_Texture* TextureOf(TextImage& image);
  // An answered text not laid out yet (`unlaid`), to bake from: known by
  // the checksum its pixels had, laid out and drawn if they are read.
  static BakeSource Unread(TextImage& image);
  size_t Size() const { return entries_.size(); }
  // Strips (or wholes) of texts made so far.
  uint64_t Rasterisations() const { return rasterisations_; }

 private:
  struct Entry {
    std::string key;
    TextImage image;
  };
  void LayOut(TextImage& image, const TextKey& key);
  void LayOutAnswered(TextImage& image);
  SDL_Renderer* renderer_;
  text::FontLibrary& fonts_;
  size_t maxEntries_;
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
  uint64_t rasterisations_ = 0;
  uint64_t layouts_ = 0;
  uint64_t serials_ = 0;
  const TextAnswers* answers_ = nullptr;
};

void Release(TextImage& image);

}  // namespace engine
