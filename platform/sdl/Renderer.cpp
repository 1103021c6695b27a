#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/NodeParts.h"
#include "platform/sdl/Shapes.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

constexpr float kInvisible = 1.0f / 512;  // below half a level of 8-bit alpha
constexpr uint64_t kSweepEveryFrames = 600;
// What warming may bake ahead at most (4 bytes a pixel): about what the
// panels a tap from the table and the language list hold, well under the
// baker's bound.
constexpr int64_t kMaxWarmedPixels = int64_t{5} << 20;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color Bytes(Color c, float alpha) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha)}; }

text::Align Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return text::Align::Left;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return text::Align::Right;
    default: return text::Align::Center;
  }
}

// 0 top, 1 middle, 2 bottom.
int Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 0;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 2;
    default: return 1;
  }
}

engine::Rect CanvasRect(const WorldTransform& world, const engine::Rect& local, Vec2 offset) {
  Vec2 a = world.Apply(local.Min()) + offset, b = world.Apply(local.Max()) + offset;
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

SDL_Rect Round(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect ToFRect(const SDL_Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

SDL_Rect ToRect(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

SDL_Rect Reach(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::floor(r.x)) - 1, y0 = static_cast<int>(std::floor(r.y)) - 1;
  int x1 = static_cast<int>(std::ceil(r.x + r.w)) + 1, y1 = static_cast<int>(std::ceil(r.y + r.h)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect FitAspect(const SDL_FRect& r, float aspect) {
  if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

float MeasureTextHeight(const Text& widget, float width) {
  if (widget.text.empty()) return 0;
  // Layout groups ask every frame; the answer only changes with the text.
  static std::unordered_map<std::string, float> cache;
  TextKey key;
  key.text = widget.text;
  key.style.font = widget.font;
  key.style.pixelSize = std::max(1, widget.fontSize);
  key.style.bold = widget.bold;
  key.style.lineSpacing = widget.lineSpacing;
  key.wrapWidth = widget.wrap && width > 0 ? std::max(1, static_cast<int>(std::lround(width))) : 0;
  key.defaultHan = text::FontLibrary::Shared().DefaultHan();
  std::string serial = key.Serialise();
  if (auto it = cache.find(serial); it != cache.end()) return it->second;
  if (cache.size() > 2048) cache.clear();
  text::TextBlock block = text::LayoutText(text::FontLibrary::Shared(), key.text, key.style, key.wrapWidth);
  float height = static_cast<float>(block.height);
  cache.emplace(std::move(serial), height);
  return height;
}

}  // namespace

Viewport Viewport::Fit(int outputWidth, int outputHeight, Vec2 canvas) {
  return Fit(outputWidth, outputHeight, {0, 0, outputWidth, outputHeight}, canvas);
}

Viewport Viewport::Fit(int outputWidth, int outputHeight, const SDL_Rect& area, Vec2 canvas) {
  Viewport v;
  v.outputWidth = outputWidth;
  v.outputHeight = outputHeight;
  v.canvas = canvas;
  v.scale = std::min(static_cast<float>(area.w) / canvas.x, static_cast<float>(area.h) / canvas.y);
  v.x = static_cast<float>(area.x) + (static_cast<float>(area.w) - canvas.x * v.scale) / 2;
  v.y = static_cast<float>(area.y) + (static_cast<float>(area.h) - canvas.y * v.scale) / 2;
  return v;
}

SDL_FPoint Viewport::ToPixels(Vec2 point) const { return {x + point.x * scale, y + (canvas.y - point.y) * scale}; }

Vec2 Viewport::ToCanvas(float px, float py) const { return {(px - x) / scale, canvas.y - (py - y) / scale}; }

SDL_FRect Viewport::ToPixels(const engine::Rect& canvas) const {
  SDL_FPoint topLeft = ToPixels(Vec2{canvas.x, canvas.y + canvas.height});
  return {topLeft.x, topLeft.y, canvas.width * scale, canvas.height * scale};
}

SDL_Rect Viewport::CanvasPixels() const {
  SDL_Rect r = Round({x, y, canvas.x * scale, canvas.y * scale});
  SDL_Rect output{0, 0, outputWidth, outputHeight};
  SDL_Rect clipped{};
  SDL_IntersectRect(&r, &output, &clipped);
  return clipped;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, text::FontLibrary& fonts, RendererOptions options)
    : renderer_(renderer),
      fonts_(fonts),
      textures_(renderer),
      texts_(renderer, fonts),
      targetFormat_(options.targetFormat),
      partial_(options.redraw == RendererOptions::Redraw::Changes),
      outputKeeps_(options.outputKeepsPicture) {
  bool bake = options.baking == RendererOptions::Baking::On;
  if (options.baking == RendererOptions::Baking::Auto) {
    SDL_RendererInfo info{};
    bake = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (bake) baker_ = std::make_unique<Baker>(renderer, options.targetFormat);
  // Only baked drawing is copies and fills on whole pixels, which a clip
  // cuts exactly; SDL's software scaling samples a clipped copy differently.
  // A graphics card draws everything in a fraction of a millisecond anyway.
  partial_ = partial_ && baker_ != nullptr;
  InstallMeasurer();
}

SdlRenderer::~SdlRenderer() {
  if (kept_) SDL_DestroyTexture(kept_);
}

void SdlRenderer::InstallMeasurer() {
  Text::SetMeasurer(&MeasureTextHeight);
  Text::SetScriptsWarmer([] { text::FontLibrary::Shared().WarmInBackground(); });
}

bool SdlRenderer::Frame::operator==(const Frame& o) const {
  return width == o.width && height == o.height && canvas.x == o.canvas.x && canvas.y == o.canvas.y &&
         canvas.w == o.canvas.w && canvas.h == o.canvas.h && bars.r == o.bars.r && bars.g == o.bars.g &&
         bars.b == o.bars.b;
}

void SdlRenderer::Draw(Node& root, const SDL_Rect* area) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Vec2 canvasSize = root.Rect().sizeDelta;
  view_ = area ? Viewport::Fit(w, h, *area, canvasSize) : Viewport::Fit(w, h, canvasSize);
  stats_ = {};
  const SDL_Rect canvas = view_.CanvasPixels();
  list_.Clear();
  std::swap(opacitiesBefore_, opacitiesNow_);
  opacitiesNow_.clear();
  // The canvas's own colour first: every pixel of it starts from this.
  clip_ = canvas;
  DrawCommand& background = Add(DrawCommand::Op::Fill, ToFRect(canvas), true);
  background.tint = Bytes(backgroundColor, 1);
  background.tint.a = 255;
  Walk(root, root.World(), 1);
  stats_.commands = static_cast<int>(list_.Commands().size());

  SDL_Color bars = Bytes(barColor, 1);
  bool hasBars = canvas.x > 0 || canvas.y > 0 || canvas.w < w || canvas.h < h;
  Frame frame{w, h, canvas, bars};
  if (!partial_ || (!outputKeeps_ && !KeepPicture(w, h))) {
    DrawEverything(bars, hasBars);
  } else {
    if (!outputKeeps_) SDL_SetRenderTarget(renderer_, kept_);
    if (keptValid_ && frame == keptFrame_) {
      DrawChanges();
    } else {
      DrawEverything(bars, hasBars);
      keptFrame_ = frame;
      keptValid_ = true;
    }
    if (!outputKeeps_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    }
    std::swap(list_, last_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (++frames_ % kSweepEveryFrames == 0) textures_.Sweep();
}

namespace {
// The baked picture a whole-pixel copy draws, at `alpha` opacity.
BakeRequest BakeRequestFor(const DrawCommand& c, const SDL_Rect& at, Uint8 alpha) {
  BakeRequest request;
  request.identity = c.identity;
  request.version = c.version;
  request.width = at.w;
  request.height = at.h;
  request.tint = {c.tint.r, c.tint.g, c.tint.b, alpha};
  request.shape = c.shape;
  request.flipX = c.flipX;
  request.flipY = c.flipY;
  return request;
}
}  // namespace

bool SdlRenderer::WarmHidden(Node& root, const SDL_Rect* area, int64_t budgetMicros) {
  if (warmMarks_ != WarmAhead::Marks()) {
    // Something newly marked (the language list once the settings open).
    warmMarks_ = WarmAhead::Marks();
    warmed_ = false;
  }
  if (!baker_ || warmed_) return false;
  const uint64_t start = SDL_GetPerformanceCounter();
  const double perMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / perMicro; };
  // Listed afresh each time: a list's pixels are good only while nothing
  // has changed since, and the texts, once laid out, are found at once.
  const Viewport view = view_;
  const RenderStats stats = stats_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Vec2 canvasSize = root.Rect().sizeDelta;
  view_ = area ? Viewport::Fit(w, h, *area, canvasSize) : Viewport::Fit(w, h, canvasSize);
  std::swap(list_, warmList_);
  list_.Clear();
  clip_ = view_.CanvasPixels();
  warmWalk_ = true;
  Walk(root, root.World(), 1);
  warmWalk_ = false;
  std::swap(list_, warmList_);
  view_ = view;
  stats_ = stats;
  const uint64_t bakesBefore = baker_->Bakes();
  // From the top down: what is drawn over the rest (panels, overlays) is
  // what a tap opens.
  const std::vector<DrawCommand>& commands = warmList_.Commands();
  for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
    const DrawCommand& c = *it;
    if (c.op != DrawCommand::Op::Copy || !c.whole || c.bounds.w <= 0 || c.bounds.h <= 0) continue;
    SDL_Rect at = ToRect(c.rect);
    // With its own opacity (warming does not fade): as it is drawn while
    // it fades in and once it holds still.
    uint64_t before = baker_->Bakes();
    baker_->Get(BakeRequestFor(c, at, c.tint.a), c.pixels, c.guard);
    if (baker_->Bakes() != before) warmedPixels_ += static_cast<int64_t>(at.w) * at.h;
    if (warmedPixels_ > kMaxWarmedPixels) break;
    if (baker_->Bakes() != bakesBefore && spent() > static_cast<double>(budgetMicros)) {
      warmList_.Clear();
      return true;
    }
  }
  // Everything listed is baked (or the allowance is spent): done for good.
  warmList_.Clear();
  warmed_ = true;
  return false;
}

bool SdlRenderer::KeepPicture(int width, int height) {
  if (kept_ && keptWidth_ == width && keptHeight_ == height) return true;
  if (kept_) SDL_DestroyTexture(kept_);
  keptValid_ = false;
  kept_ = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!kept_) {
    // Without a target to keep the picture in, every frame draws it all.
    Log::Write(std::string("Renderer: no texture to keep the picture in: ") + SDL_GetError() +
               "; drawing every frame whole");
    partial_ = false;
    return false;
  }
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
  keptWidth_ = width;
  keptHeight_ = height;
  return true;
}

void SdlRenderer::DrawEverything(const SDL_Color& bars, bool hasBars) {
  stats_.everything = true;
  if (hasBars) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
  }
  for (const DrawCommand& command : list_.Commands())
    if (command.bounds.w > 0 && command.bounds.h > 0) Execute(command, command.clip);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  stats_.pixelsRedrawn = static_cast<int64_t>(w) * h;
}

void SdlRenderer::DrawChanges() {
  if (DrawAdded()) return;
  last_.Changes(list_, list_.Commands().front().clip, dirty_);
  for (const SDL_Rect& region : dirty_) {
    stats_.pixelsRedrawn += static_cast<int64_t>(region.w) * region.h;
    for (const DrawCommand& command : list_.Commands()) {
      SDL_Rect clip;
      if (SDL_HasIntersection(&command.bounds, &region) && SDL_IntersectRect(&command.clip, &region, &clip))
        Execute(command, clip);
    }
  }
}

bool SdlRenderer::DrawAdded() {
  // Only commands added, in one run, to the last frame's (the first frame
  // of a panel opening over a still table), and none of the old ones after
  // them reaching where they draw: the kept picture there is what the old
  // ones before them drew, so the new ones drawn over it give every pixel
  // that drawing all again would, and what lies under them is not drawn
  // again. Elsewhere nothing changed.
  const std::vector<DrawCommand>& before = last_.Commands();
  const std::vector<DrawCommand>& now = list_.Commands();
  if (now.size() <= before.size()) return false;
  size_t head = 0;
  while (head < before.size() && before[head].SameAs(now[head])) ++head;
  size_t tail = 0;
  while (head + tail < before.size() && before[before.size() - 1 - tail].SameAs(now[now.size() - 1 - tail])) ++tail;
  if (head + tail != before.size()) return false;
  const size_t end = now.size() - tail;
  for (size_t i = end; i < now.size(); ++i)
    for (size_t j = head; j < end; ++j)
      if (SDL_HasIntersection(&now[i].bounds, &now[j].bounds)) return false;
  for (size_t i = head; i < end; ++i) {
    const DrawCommand& command = now[i];
    if (command.bounds.w <= 0 || command.bounds.h <= 0) continue;
    stats_.pixelsRedrawn += static_cast<int64_t>(command.bounds.w) * command.bounds.h;
    Execute(command, command.clip);
  }
  return true;
}

void SdlRenderer::Execute(const DrawCommand& c, const SDL_Rect& clip) {
  ++stats_.commandsDrawn;
  SDL_RenderSetClipRect(renderer_, &clip);
  switch (c.op) {
    case DrawCommand::Op::Fill:
      // Blending an opaque colour changes nothing but costs a great deal in software.
      SDL_SetRenderDrawBlendMode(renderer_, c.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
      if (c.whole) {
        SDL_Rect at = ToRect(c.rect);
        SDL_RenderFillRect(renderer_, &at);
      } else {
        SDL_RenderFillRectF(renderer_, &c.rect);
      }
      return;
    case DrawCommand::Op::Copy:
      if (c.whole) {
        SDL_Rect at = ToRect(c.rect);
        BakeRequest request = BakeRequestFor(c, at, c.fading ? c.ownAlpha : c.tint.a);
        bool opaque = false;
        SDL_Texture* baked = baker_->Get(request, c.pixels, c.guard, &opaque);
        if (!baked) return;
        Uint8 fade = c.fading ? c.fadeBy : Uint8{255};
        SDL_SetTextureAlphaMod(baked, fade);
        SDL_SetTextureBlendMode(baked, opaque && fade == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, baked, nullptr, &at);
        return;
      }
      SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(c.texture, c.tint.a);
      if (c.flipX || c.flipY) {
        int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.rect, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      } else {
        SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.rect);
      }
      return;
    case DrawCommand::Op::Fan:
      if (c.shape.kind == BakeShape::Kind::Radial) shapes::RadialFill(c.rect, c.shape.amount, outline_);
      else shapes::RoundedRect(c.rect, c.shape.radius, outline_);
      if (c.texture) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
      } else {
        // Untextured geometry blends by the renderer's draw mode.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      }
      shapes::FillFan(renderer_, c.texture, c.rect, {c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2}, outline_,
                      c.shape.kind != BakeShape::Kind::Radial, c.tint, c.flipX, c.flipY);
      return;
  }
}

DrawCommand& SdlRenderer::Add(DrawCommand::Op op, const SDL_FRect& rect, bool whole) {
  DrawCommand& c = list_.Add();
  c.op = op;
  c.whole = whole;
  c.rect = rect;
  c.clip = clip_;
  // What a float rectangle may touch, with a pixel to spare for rounding
  // and filtering.
  SDL_Rect reach = whole ? ToRect(rect) : Reach(rect);
  if (!SDL_IntersectRect(&reach, &clip_, &c.bounds)) c.bounds = {clip_.x, clip_.y, 0, 0};
  return c;
}

void SdlRenderer::Walk(const Node& node, const WorldTransform& world, float alpha) {
  // Warming walks the parts marked to be warmed as if they were shown.
  const bool warmingBefore = warming_;
  if (warmWalk_ && !warming_ && node.GetComponent<WarmAhead>()) warming_ = true;
  if (!node.ActiveSelf() && !warming_) return;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{warming_, warmingBefore};
  NodeParts parts = PartsOf(node);
  if (parts.group && !warming_) alpha *= parts.group->alpha;
  if (alpha < kInvisible) return;
  ++stats_.nodesVisited;
  engine::Rect local = node.LocalRect();
  const Graphic* graphic = parts.graphic;
  if (graphic && graphic->Enabled() && graphic->color.a * alpha >= kInvisible) {
    const Shadow* shadow = parts.shadow;
    bool hasShadow = shadow && shadow->Enabled() && shadow->effectColor.a > 0;
    if (hasShadow && !shadow->inset) {
      Color shade = shadow->effectColor;
      shade.a *= graphic->color.a;
      ListGraphic(parts, world, local, shadow->effectDistance * world.scale, shade, alpha);
    }
    ListGraphic(parts, world, local, {0, 0}, graphic->color, alpha);
    if (hasShadow && shadow->inset)
      ListInset(world, local, shadow->effectDistance * world.scale, shadow->effectColor, alpha * graphic->color.a);
  }
  const SDL_Rect clip = clip_;
  if (parts.mask && parts.mask->Enabled()) {
    SDL_Rect own = Round(view_.ToPixels(CanvasRect(world, local, {0, 0})));
    if (!SDL_IntersectRect(&clip, &own, &clip_)) {
      clip_ = clip;
      return;
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    Walk(child, Node::ComposeChild(world, local, child), alpha);
  }
  if (warmWalk_) WalkMadeOnTap(node, world, local, alpha);
  clip_ = clip;
}

void SdlRenderer::WalkMadeOnTap(const Node& node, const WorldTransform& world, const engine::Rect& local,
                                float alpha) {
  const auto* ahead = node.GetComponent<WarmAhead>();
  if (!ahead || ahead->madeOnTap.empty()) return;
  const Node* made = Resources::LoadTemplate(ahead->madeOnTap);
  if (!made) return;
  // Its texts are filled (and translated) as it opens: what they will say
  // is not known here.
  const bool before = skipTexts_;
  skipTexts_ = true;
  Walk(*made, Node::ComposeChild(world, local, *made), alpha);
  skipTexts_ = before;
}

void SdlRenderer::ListGraphic(const NodeParts& parts, const WorldTransform& world, const engine::Rect& local,
                              Vec2 offset, Color color, float alpha) {
  ++stats_.graphicsDrawn;
  if (parts.kind == GraphicKind::Text) {
    if (!skipTexts_) ListText(parts.AsText(), world, local, offset, color, alpha);
    return;
  }
  SDL_FRect rect = view_.ToPixels(CanvasRect(world, local, offset));
  if (rect.w <= 0 || rect.h <= 0) return;
  bool flipX = world.scale.x < 0, flipY = world.scale.y < 0;
  if (parts.kind == GraphicKind::Image) {
    ListImage(parts.AsImage(), rect, flipX, flipY, color, alpha);
  } else if (parts.kind == GraphicKind::RawImage) {
    Paint(PictureOf(parts.AsRawImage().texture), rect, flipX, flipY, {}, color, alpha);
  }
}

SdlRenderer::Picture SdlRenderer::PictureOf(const TexturePtr& texture) {
  Picture picture;
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return picture;
  // Read through const: reading does not forget the stored checksum.
  const Texture& source = *texture;
  const size_t size = static_cast<size_t>(source.Width()) * static_cast<size_t>(source.Height());
  // Art still in its cache file is read only if a bake must be made.
  const bool unread = baker_ && !source.Loaded() && source.StoredSum() != 0;
  if (!unread && source.Pixels().size() < size) return picture;
  picture.identity = texture.get();
  picture.version = source.Version();
  picture.guard = texture;
  if (!baker_) {
    picture.texture = textures_.Get(texture);
    if (!picture.texture) picture = {};
    return picture;
  }
  if (unread) {
    picture.pixels = BakeSource::Unread(source);
    return picture;
  }
  picture.pixels = {source.Pixels().data(), source.Width(), source.Height(), source.Width() * 4,
                    BakeSource::Layout::RgbaBottomUp};
  picture.pixels.storedSum = source.StoredSum();
  return picture;
}

void SdlRenderer::ListImage(const Image& image, const SDL_FRect& area, bool flipX, bool flipY, Color color,
                            float alpha) {
  SDL_FRect rect = area;
  if (image.preserveAspect && image.sprite && image.sprite->Height() > 0)
    rect = FitAspect(area, static_cast<float>(image.sprite->Width()) / static_cast<float>(image.sprite->Height()));
  BakeShape shape;
  if (image.type == Image::Type::Filled && image.fillAmount < 1) {
    if (image.fillAmount <= 0) return;
    shape.kind = BakeShape::Kind::Radial;
    shape.amount = image.fillAmount;
  } else if (image.cornerRadius * view_.scale >= 0.5f) {
    shape.kind = BakeShape::Kind::Rounded;
    shape.radius = image.cornerRadius * view_.scale;
  }
  Paint(PictureOf(image.sprite), rect, flipX, flipY, shape, color, alpha);
}

void SdlRenderer::Paint(const Picture& picture, const SDL_FRect& rect, bool flipX, bool flipY, const BakeShape& shape,
                        Color color, float alpha) {
  SDL_Color tint = Bytes(color, alpha);
  if (tint.a == 0) return;
  bool flat = !picture.pixels.HasPixels() && !picture.texture;
  if (flat && shape.kind == BakeShape::Kind::Rect) {
    FillRect(rect, color, alpha);
    return;
  }
  DrawCommand::Op op = baker_ || shape.kind == BakeShape::Kind::Rect ? DrawCommand::Op::Copy : DrawCommand::Op::Fan;
  DrawCommand& c = Add(op, baker_ ? ToFRect(Round(rect)) : rect, baker_ != nullptr);
  c.tint = tint;
  c.shape = shape;
  c.flipX = flipX;
  c.flipY = flipY;
  c.identity = picture.identity;
  c.version = picture.version;
  c.guard = picture.guard;
  c.pixels = picture.pixels;
  c.texture = picture.texture;
  if (baker_ && !warming_ && Fading(c)) {
    c.fading = true;
    c.ownAlpha = Bytes(color, 1).a;
    c.fadeBy = Channel(alpha);
  }
}

bool SdlRenderer::Fading(const DrawCommand& c) {
  if (c.tint.a == 255) return false;
  // A picture whose opacity was not drawn last frame is fading: baking it
  // at each step would cost far more than fading the copy. It is baked with
  // its own opacity and the panel's fade is applied as it is copied, so a
  // panel that has faded in draws the picture it faded with. Once it holds
  // still for a frame it is baked with its whole opacity (and drawn once
  // more). (A picture's own opacity is not tweened; if it were, it would be
  // baked on each frame of that tween.)
  uint64_t h = reinterpret_cast<uintptr_t>(c.identity) * 0x9e3779b97f4a7c15ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  mix(c.version);
  mix(static_cast<uint64_t>(static_cast<uint32_t>(c.rect.w)) << 32 | static_cast<uint32_t>(c.rect.h));
  mix(static_cast<uint64_t>(c.shape.kind) << 40 ^ static_cast<uint64_t>(std::lround(c.shape.radius * 4)) << 20 ^
      static_cast<uint64_t>(std::lround(c.shape.amount * 4096)));
  mix(static_cast<uint64_t>(c.flipX) << 1 | static_cast<uint64_t>(c.flipY));
  mix(static_cast<uint64_t>(c.tint.r) | c.tint.g << 8 | c.tint.b << 16 | static_cast<uint64_t>(c.tint.a) << 24);
  opacitiesNow_.insert(h);
  return opacitiesBefore_.count(h) == 0;
}

void SdlRenderer::FillRect(const SDL_FRect& rect, Color color, float alpha) {
  SDL_Color c = Bytes(color, alpha);
  if (c.a == 0) return;
  DrawCommand& command = Add(DrawCommand::Op::Fill, baker_ ? ToFRect(Round(rect)) : rect, baker_ != nullptr);
  command.tint = c;
}

void SdlRenderer::ListText(const Text& widget, const WorldTransform& world, const engine::Rect& local, Vec2 offset,
                           Color color, float alpha) {
  if (widget.text.empty()) return;
  float scaleX = std::fabs(world.scale.x), scaleY = std::fabs(world.scale.y);
  if (scaleX < 1e-4f || scaleY < 1e-4f) return;
  // Laid out at the node's own size and scaled as drawn, so that a tween of
  // the scale does not lay the text out again on every frame.
  float width = local.width * view_.scale, height = local.height * view_.scale;
  TextKey key;
  key.text = widget.text;
  key.style.font = widget.font;
  key.style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(widget.fontSize) * view_.scale)));
  key.style.bold = widget.bold;
  key.style.lineSpacing = widget.lineSpacing;
  key.wrapWidth = widget.wrap ? std::max(1, static_cast<int>(std::lround(width))) : 0;
  if (widget.bestFit) {
    key.fitWidth = std::max(1, static_cast<int>(std::lround(width)));
    key.fitHeight = std::max(1, static_cast<int>(std::lround(height)));
  }
  key.align = Horizontal(widget.alignment);
  key.defaultHan = fonts_.DefaultHan();
  TextImage& image = texts_.Get(key);
  if (image.height <= 0) return;
  float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  float ox = key.align == text::Align::Left ? 0 : key.align == text::Align::Center ? (width - w) / 2 : width - w;
  int vertical = Vertical(widget.alignment);
  float oy = vertical == 0 ? 0 : vertical == 1 ? (height - h) / 2 : height - h;
  SDL_FRect area = view_.ToPixels(CanvasRect(world, local, offset));
  SDL_FRect rect{area.x + ox * scaleX, area.y + oy * scaleY, w * scaleX, h * scaleY};
  Picture picture;
  picture.identity = &texts_;
  if (!baker_) {
    picture.version = image.WholeSerial();
    picture.texture = texts_.TextureOf(image);
    if (picture.texture) Paint(picture, rect, false, false, {}, color, alpha);
    return;
  }
  auto paint = [&](SDL_Surface* pixels, uint64_t version, const SDL_FRect& at) {
    if (!pixels) return;
    picture.version = version;
    picture.pixels = {pixels->pixels, pixels->w, pixels->h, pixels->pitch, BakeSource::Layout::Argb32TopDown};
    Paint(picture, at, false, false, {}, color, alpha);
  };
  if (image.unlaid) {
    // As the last start drew it: its bake is looked for first.
    picture.version = image.WholeSerial();
    picture.pixels = TextCache::Unread(image);
    Paint(picture, rect, false, false, {}, color, alpha);
    return;
  }
  const SDL_Rect at = Round(rect);
  if (image.StripCount() == 1 || at.w != image.width || at.h != image.height) {
    // In one piece, or scaled (a panel growing as it opens), where strips
    // baked apart would not meet exactly.
    paint(texts_.Whole(image), image.WholeSerial(), rect);
    return;
  }
  // A tall text at its own size: each strip in sight, made and baked as it
  // comes into sight (a scrolled text shows a part of itself).
  for (int i = 0; i < image.StripCount(); ++i) {
    SDL_Rect strip{at.x, at.y + image.StripTop(i), at.w, image.StripRows(i)};
    if (!SDL_HasIntersection(&strip, &clip_)) continue;
    paint(texts_.Strip(image, i), image.serial + static_cast<uint64_t>(i), ToFRect(strip));
  }
}

void SdlRenderer::ListInset(const WorldTransform& world, const engine::Rect& local, Vec2 distance, Color color,
                            float alpha) {
  SDL_FRect r = view_.ToPixels(CanvasRect(world, local, {0, 0}));
  // The part of the rectangle that a copy moved by the distance leaves
  // uncovered: the strips along the edges the light comes from.
  float dx = std::clamp(distance.x * view_.scale, -r.w, r.w);
  float dy = std::clamp(-distance.y * view_.scale, -r.h, r.h);
  if (dy > 0) FillRect({r.x, r.y, r.w, dy}, color, alpha);
  if (dy < 0) FillRect({r.x, r.y + r.h + dy, r.w, -dy}, color, alpha);
  float top = dy > 0 ? r.y + dy : r.y;
  float rows = r.h - std::fabs(dy);
  if (dx > 0) FillRect({r.x, top, dx, rows}, color, alpha);
  if (dx < 0) FillRect({r.x + r.w + dx, top, -dx, rows}, color, alpha);
}

}  // namespace engine
