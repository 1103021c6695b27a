#pragma once
// Draws the engine's node tree with an SDL_Renderer (a window's, or the
// software renderer over a surface for screenshots).
//
// The 1080 x 1920 canvas is fitted into the output and centred; what is left
// over are letterbox bars. Canvas y runs up, SDL's down. The tree is drawn in
// order, parent before children, later siblings on top: inactive nodes and
// subtrees whose panel-group opacity has come to 0 are passed over. Per node:
// its shadow (behind), its graphic, an inset shadow (over the graphic, inside
// its edges), then its children, clipped to its rectangle when it has a mask
// (nested masks intersect). Rectangles are placed by the composed world
// transform, so a card turning about its horizontal axis is drawn with its
// height shrinking to nothing and growing back.
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/RenderCaches.h"

namespace engine {

class Graphic;
class Image;
class Text;

// Where the canvas sits in the output, in output pixels.
struct Viewport {
  float x = 0, y = 0;   // top-left corner of the canvas
  float scale = 1;      // pixels per canvas unit
  int outputWidth = 0, outputHeight = 0;

  static Viewport Fit(int outputWidth, int outputHeight);
  static Viewport Fit(int outputWidth, int outputHeight, const SDL_Rect& area);
  // Canvas point (y up) to output pixel (y down), and back.
  SDL_FPoint ToPixels(Vec2 canvas) const;
  Vec2 ToCanvas(float px, float py) const;
  SDL_FRect ToPixels(const engine::Rect& canvas) const;
  SDL_Rect CanvasPixels() const;
};

struct RenderStats {
  int graphicsDrawn = 0;
  int nodesVisited = 0;
};

class SdlRenderer {
 public:
  // `renderer` stays the caller's.
  explicit SdlRenderer(SDL_Renderer* renderer, text::FontLibrary& fonts = text::FontLibrary::Shared());
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the output and draws the tree under `root` (the canvas), fitted
  // into `area` of the output (the whole output by default).
  void Draw(Node& root, const SDL_Rect* area = nullptr);
  const Viewport& View() const { return view_; }
  const RenderStats& Stats() const { return stats_; }
  TextureCache& Textures() { return textures_; }
  TextCache& Texts() { return texts_; }

  Color barColor = Color::Black();
  Color backgroundColor = Color::Black();

  // Makes Text::PreferredHeight exact: laid out with the real fonts.
  static void InstallMeasurer();

 private:
  void Walk(Node& node, const WorldTransform& world, float alpha, const SDL_Rect& clip);
  void DrawGraphic(const Graphic& graphic, const Node& node, const WorldTransform& world, const engine::Rect& local,
                   Vec2 offset, Color color, float alpha);
  void DrawImage(const Image& image, const SDL_FRect& rect, bool flipX, bool flipY, SDL_Texture* texture,
                 Color color, float alpha);
  void DrawTexture(SDL_Texture* texture, const SDL_FRect& rect, bool flipX, bool flipY, Color color, float alpha);
  void DrawText(const Text& text, const WorldTransform& world, const engine::Rect& local, Vec2 offset, Color color,
                float alpha);
  void DrawInset(const Node& node, const WorldTransform& world, const engine::Rect& local, Vec2 distance, Color color,
                 float alpha);
  void FillRect(const SDL_FRect& rect, Color color, float alpha);

  SDL_Renderer* renderer_;
  text::FontLibrary& fonts_;
  TextureCache textures_;
  TextCache texts_;
  Viewport view_;
  RenderStats stats_;
  uint64_t frames_ = 0;
  std::vector<SDL_FPoint> outline_;
};

}  // namespace engine
