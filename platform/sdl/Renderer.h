#pragma once
// Draws the engine's node tree with an SDL_Renderer (a window's, or the
// software renderer over a surface for screenshots).
//
// The canvas (its root's size) is fitted into the output and centred; what is left
// over are letterbox bars. Canvas y runs up, SDL's down. The tree is drawn in
// order, parent before children, later siblings on top: inactive nodes and
// subtrees whose panel-group opacity has come to 0 are passed over. Per node:
// its shadow (behind), its graphic, an inset shadow (over the graphic, inside
// its edges), then its children, clipped to its rectangle when it has a mask
// (nested masks intersect). Rectangles are placed by the composed world
// transform, so an image turning about its horizontal axis is drawn with its
// height shrinking to nothing and growing back.
//
// The walk only lists what to draw (DrawList.h). When baking (the software
// renderer), the picture is kept in a texture of the output's size between
// frames and only the rectangles where this frame's list differs from the
// last one's are drawn again, clipped to them, before the kept picture is
// copied to the output (or there, when the output keeps it): the same pixels
// as drawing everything, for the cost of what moved. A frame that only adds
// pictures (a panel's first) draws just those over the kept picture.
// Otherwise every frame is drawn whole.
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/sdl/Baker.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/RenderCaches.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image;
class Text;
struct NodeParts;

// Where the canvas sits in the output, in output pixels.
struct Viewport {
  float x = 0, y = 0;   // top-left corner of the canvas
  float scale = 1;      // pixels per canvas unit
  int outputWidth = 0, outputHeight = 0;
  Vec2 canvas{Engine::kCanvasWidth, Engine::kCanvasHeight};  // units

  static Viewport Fit(int outputWidth, int outputHeight, Vec2 canvas = Engine::CanvasSize());
  static Viewport Fit(int outputWidth, int outputHeight, const SDL_Rect& area, Vec2 canvas = Engine::CanvasSize());
  // Canvas point (y up) to output pixel (y down), and back.
  SDL_FPoint ToPixels(Vec2 canvas) const;
  Vec2 ToCanvas(float px, float py) const;
  SDL_FRect ToPixels(const engine::Rect& canvas) const;
  SDL_Rect CanvasPixels() const;
};

struct RenderStats {
  int graphicsDrawn = 0;    // graphics listed (shadows count as their own)
  int nodesVisited = 0;
  int commands = 0;         // in the frame's list
  int commandsDrawn = 0;    // of them, drawn (once per changed rectangle they meet)
  int64_t pixelsRedrawn = 0;  // the changed rectangles' area
  bool everything = false;  // the whole output was drawn
};

struct RendererOptions {
  // Bake (Baker.h) rather than scale and tint as drawn: by default exactly
  // when the renderer is SDL's software renderer.
  enum class Baking { Auto, On, Off };
  Baking baking = Baking::Auto;
  // The target's pixel format, for baked textures and the kept picture.
  Uint32 targetFormat = SDL_PIXELFORMAT_RGBA32;
  // Draw again only what changed since the last frame (when baking), or
  // everything.
  enum class Redraw { Changes, Everything };
  Redraw redraw = Redraw::Changes;
  // The output keeps its pixels from one frame to the next and nothing else
  // draws on it (a surface of the caller's, a software window without
  // overlays): the picture is kept there rather than in a texture copied
  // over it every frame.
  bool outputKeepsPicture = false;
};

class SdlRenderer {
 public:
  // `renderer` stays the caller's.
  explicit SdlRenderer(SDL_Renderer* renderer, text::FontLibrary& fonts = text::FontLibrary::Shared(),
                       RendererOptions options = {});
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the output and draws the tree under `root` (the canvas), fitted
  // into `area` of the output (the whole output by default).
  void Draw(Node& root, const SDL_Rect* area = nullptr);
  // The kept picture is lost (the renderer's targets were reset): the next
  // frame draws everything.
  void Invalidate() { keptValid_ = false; }
  // While the window is idle after the first frame: bakes what the parts
  // of the tree marked WarmAhead (inactive or faded out) would draw when
  // shown, so that their first showing is as quick as the next. Works for
  // about `budgetMicros` a call; true while there is more to do. Once all
  // is baked it does nothing more.
  bool WarmHidden(Node& root, const SDL_Rect* area, int64_t budgetMicros);
  // Whether WarmHidden has anything left to do.
  bool WarmingLeft() const { return baker_ && (!warmed_ || warmMarks_ != WarmAhead::Marks()); }
  // Frees what baking works in, for when the window goes idle; the bytes
  // freed.
  size_t ReleaseScratch() { return baker_ ? baker_->ReleaseScratch() : 0; }
  const Viewport& View() const { return view_; }
  const RenderStats& Stats() const { return stats_; }
  TextureCache& Textures() { return textures_; }
  TextCache& Texts() { return texts_; }
  bool Baking() const { return baker_ != nullptr; }
  uint64_t Bakes() const { return baker_ ? baker_->Bakes() : 0; }
  void SetBakeStore(BakeStore* store) {
    if (baker_) baker_->SetStore(store);
  }

  Color barColor = Color::Black();
  Color backgroundColor = Color::Black();

  // Makes Text::PreferredHeight exact: laid out with the real fonts.
  static void InstallMeasurer();

 private:
  // What goes into a rectangle: a texture as it is (drawn scaled and
  // tinted) or its pixels (baked); neither is a flat colour.
  struct Picture {
    SDL_Texture* texture = nullptr;
    BakeSource pixels;
    const void* identity = nullptr;
    uint64_t version = 0;
    std::weak_ptr<const void> guard;
  };
  // What the kept picture was drawn for: any change draws everything.
  struct Frame {
    int width = 0, height = 0;
    SDL_Rect canvas{};
    SDL_Color bars{};
    bool operator==(const Frame& o) const;
  };

  // Listing the frame.
  void Walk(const Node& node, const WorldTransform& world, float alpha);
  // Warming: the panel a marked part makes when tapped, as made there.
  void WalkMadeOnTap(const Node& node, const WorldTransform& world, const engine::Rect& local, float alpha);
  void ListGraphic(const NodeParts& parts, const WorldTransform& world, const engine::Rect& local, Vec2 offset,
                   Color color, float alpha);
  void ListImage(const Image& image, const SDL_FRect& rect, bool flipX, bool flipY, Color color, float alpha);
  void ListText(const Text& text, const WorldTransform& world, const engine::Rect& local, Vec2 offset, Color color,
                float alpha);
  void ListInset(const WorldTransform& world, const engine::Rect& local, Vec2 distance, Color color, float alpha);
  Picture PictureOf(const TexturePtr& texture);
  void Paint(const Picture& picture, const SDL_FRect& rect, bool flipX, bool flipY, const BakeShape& shape,
             Color color, float alpha);
  void FillRect(const SDL_FRect& rect, Color color, float alpha);
  DrawCommand& Add(DrawCommand::Op op, const SDL_FRect& rect, bool whole);
  bool Fading(const DrawCommand& command);

  // Drawing it.
  bool KeepPicture(int width, int height);
  void DrawEverything(const SDL_Color& bars, bool hasBars);
  void DrawChanges();
  bool DrawAdded();
  void Execute(const DrawCommand& command, const SDL_Rect& clip);

  SDL_Renderer* renderer_;
  text::FontLibrary& fonts_;
  TextureCache textures_;
  TextCache texts_;
  std::unique_ptr<Baker> baker_;
  Uint32 targetFormat_;
  bool partial_;
  bool outputKeeps_;
  Viewport view_;
  RenderStats stats_;
  uint64_t frames_ = 0;
  std::vector<SDL_FPoint> outline_;
  SDL_Rect clip_{};           // while listing: the clip of what is listed
  DrawList list_, last_;      // this frame's, and the kept picture's
  std::vector<SDL_Rect> dirty_;
  // Translucent pictures listed (picture, size, shape and tint, hashed),
  // this frame and the last.
  std::unordered_set<uint64_t> opacitiesNow_, opacitiesBefore_;
  SDL_Texture* kept_ = nullptr;
  int keptWidth_ = 0, keptHeight_ = 0;
  bool keptValid_ = false;
  Frame keptFrame_;
  // Warming: a walk for it, inside a part marked to be warmed (walked as
  // shown), its list, and what it baked.
  bool warmWalk_ = false;
  bool warming_ = false;
  bool warmed_ = false;
  bool skipTexts_ = false;  // walking a template: its texts are not filled yet
  uint64_t warmMarks_ = 0;  // WarmAhead::Marks() when warming last began
  DrawList warmList_;
  int64_t warmedPixels_ = 0;
};

}  // namespace engine
