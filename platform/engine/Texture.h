#pragma once
// A texture the game can read and write pixel by pixel. Pixel (0, 0) is the
// bottom-left corner, as the colour wheel's arithmetic expects; the renderer
// flips rows when it uploads. `Apply` marks the pixels changed so that a
// renderer uploads them again (and only then).
//
// A texture may be made with its pixels to come: the loader fills them the
// first time anything reads or writes them, so art read from a cache costs
// nothing until it is drawn. It runs on the thread that first uses the
// texture; a texture with a loader is used from one thread only.
//
// Pixels read from a cache file come with the checksum they were stored
// under: a renderer can tell them by it without reading them. Anything that
// may change the pixels forgets it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::string name = {})
      : width_(width), height_(height), name_(std::move(name)),
        pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 0}) {}
  // Fills `pixels` (empty on the call) with width x height colours.
  using Loader = std::function<void(std::vector<Color32>& pixels)>;
  Texture(int width, int height, std::string name, Loader load)
      : width_(width), height_(height), name_(std::move(name)), load_(std::move(load)) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Color32 GetPixel(int x, int y) const { return Pixels()[Index(x, y)]; }
  void SetPixel(int x, int y, Color32 c) { Pixels()[Index(x, y)] = c; }
  // Row-major from the bottom row up, left to right within a row.
  std::vector<Color32>& Pixels() {
    Load();
    storedSum_ = 0;
    return pixels_;
  }
  const std::vector<Color32>& Pixels() const {
    Load();
    return pixels_;
  }
  // The pixels are there (made so, or loaded since).
  bool Loaded() const { return !load_; }
  void SetStoredSum(uint64_t sum) { storedSum_ = sum; }
  // 0 when there is none, or the pixels may have changed since.
  uint64_t StoredSum() const { return storedSum_; }
  void Apply() {
    ++version_;
    storedSum_ = 0;
  }
  unsigned long long Version() const { return version_; }
 private:
  void Load() const {
    if (!load_) return;
    Loader load = std::move(load_);
    load_ = nullptr;
    load(pixels_);
  }
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_, height_;
  std::string name_;
  mutable std::vector<Color32> pixels_;
  mutable Loader load_;
  unsigned long long version_ = 1;
  uint64_t storedSum_ = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// A short sound: mono 16-bit samples.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
