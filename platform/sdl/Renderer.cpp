#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Shapes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

namespace engine {
namespace {

constexpr float kInvisible = 1.0f / 512;  // below half a level of 8-bit alpha
constexpr uint64_t kSweepEveryFrames = 600;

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
    : renderer_(renderer), fonts_(fonts), textures_(renderer), texts_(renderer, fonts) {
  bool bake = options.baking == RendererOptions::Baking::On;
  if (options.baking == RendererOptions::Baking::Auto) {
    SDL_RendererInfo info{};
    bake = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (bake) baker_ = std::make_unique<Baker>(renderer, options.targetFormat);
  InstallMeasurer();
}

void SdlRenderer::InstallMeasurer() { Text::SetMeasurer(&MeasureTextHeight); }

void SdlRenderer::Draw(Node& root, const SDL_Rect* area) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Vec2 canvasSize = root.Rect().sizeDelta;
  view_ = area ? Viewport::Fit(w, h, *area, canvasSize) : Viewport::Fit(w, h, canvasSize);
  stats_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Rect canvas = view_.CanvasPixels();
  SDL_Color background = Bytes(backgroundColor, 1);
  bool bars = canvas.x > 0 || canvas.y > 0 || canvas.w < w || canvas.h < h;
  if (bars) {
    SDL_Color bar = Bytes(barColor, 1);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  // Nothing spills into the bars.
  SDL_RenderSetClipRect(renderer_, &canvas);
  Walk(root, root.World(), 1, canvas);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (++frames_ % kSweepEveryFrames == 0) textures_.Sweep();
}

void SdlRenderer::Walk(Node& node, const WorldTransform& world, float alpha, const SDL_Rect& clip) {
  if (!node.ActiveSelf()) return;
  if (auto* group = node.GetComponent<PanelGroup>()) alpha *= group->alpha;
  if (alpha < kInvisible) return;
  ++stats_.nodesVisited;
  engine::Rect local = node.LocalRect();
  auto* graphic = node.GetComponent<Graphic>();
  if (graphic && graphic->Enabled() && graphic->color.a * alpha >= kInvisible) {
    auto* shadow = node.GetComponent<Shadow>();
    bool hasShadow = shadow && shadow->Enabled() && shadow->effectColor.a > 0;
    if (hasShadow && !shadow->inset) {
      Color shade = shadow->effectColor;
      shade.a *= graphic->color.a;
      DrawGraphic(*graphic, world, local, shadow->effectDistance * world.scale, shade, alpha);
    }
    DrawGraphic(*graphic, world, local, {0, 0}, graphic->color, alpha);
    if (hasShadow && shadow->inset)
      DrawInset(world, local, shadow->effectDistance * world.scale, shadow->effectColor, alpha * graphic->color.a);
  }
  const SDL_Rect* childClip = &clip;
  SDL_Rect masked{};
  if (auto* mask = node.GetComponent<Mask>(); mask && mask->Enabled()) {
    SDL_Rect own = Round(view_.ToPixels(CanvasRect(world, local, {0, 0})));
    if (!SDL_IntersectRect(&clip, &own, &masked)) return;
    childClip = &masked;
    SDL_RenderSetClipRect(renderer_, childClip);
  }
  for (int i = 0; i < node.ChildCount(); ++i) {
    Node& child = *node.Child(i);
    Walk(child, Node::ComposeChild(world, local, child), alpha, *childClip);
  }
  if (childClip != &clip) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::DrawGraphic(const Graphic& graphic, const WorldTransform& world, const engine::Rect& local,
                              Vec2 offset, Color color, float alpha) {
  ++stats_.graphicsDrawn;
  if (auto* text = dynamic_cast<const Text*>(&graphic)) {
    DrawText(*text, world, local, offset, color, alpha);
    return;
  }
  SDL_FRect rect = view_.ToPixels(CanvasRect(world, local, offset));
  if (rect.w <= 0 || rect.h <= 0) return;
  bool flipX = world.scale.x < 0, flipY = world.scale.y < 0;
  if (auto* image = dynamic_cast<const Image*>(&graphic)) {
    DrawImage(*image, rect, flipX, flipY, color, alpha);
  } else if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
    Paint(PictureOf(raw->texture), rect, flipX, flipY, {}, color, alpha);
  }
}

SdlRenderer::Picture SdlRenderer::PictureOf(const TexturePtr& texture) {
  Picture picture;
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0 ||
      texture->Pixels().size() < static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()))
    return picture;
  if (!baker_) {
    picture.texture = textures_.Get(texture);
    return picture;
  }
  picture.pixels = {texture->Pixels().data(), texture->Width(), texture->Height(), texture->Width() * 4,
                    BakeSource::Layout::RgbaBottomUp};
  picture.identity = texture.get();
  picture.version = texture->Version();
  picture.guard = texture;
  return picture;
}

void SdlRenderer::DrawImage(const Image& image, const SDL_FRect& area, bool flipX, bool flipY, Color color,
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
  if (baker_) {
    if (!picture.pixels.pixels && shape.kind == BakeShape::Kind::Rect && tint.a == 255) {
      FillRect(rect, color, alpha);
      return;
    }
    SDL_Rect at = Round(rect);
    BakeRequest request;
    request.identity = picture.identity;
    request.version = picture.version;
    request.width = at.w;
    request.height = at.h;
    request.tint = {tint.r, tint.g, tint.b, tint.a};
    request.shape = shape;
    request.flipX = flipX;
    request.flipY = flipY;
    if (SDL_Texture* baked = baker_->Get(request, picture.pixels, picture.guard))
      SDL_RenderCopy(renderer_, baked, nullptr, &at);
    return;
  }
  if (shape.kind == BakeShape::Kind::Rect) {
    if (picture.texture) DrawTexture(picture.texture, rect, flipX, flipY, color, alpha);
    else FillRect(rect, color, alpha);
    return;
  }
  if (shape.kind == BakeShape::Kind::Radial) shapes::RadialFill(rect, shape.amount, outline_);
  else shapes::RoundedRect(rect, shape.radius, outline_);
  if (picture.texture) {
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
  } else {
    // Untextured geometry blends by the renderer's draw mode, which an opaque
    // rectangle drawn before may have left switched off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  shapes::FillFan(renderer_, picture.texture, rect, {rect.x + rect.w / 2, rect.y + rect.h / 2}, outline_,
                  shape.kind != BakeShape::Kind::Radial, tint, flipX, flipY);
}

void SdlRenderer::DrawTexture(SDL_Texture* texture, const SDL_FRect& rect, bool flipX, bool flipY, Color color,
                              float alpha) {
  SDL_Color c = Bytes(color, alpha);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (flipX || flipY) {
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_RenderCopyF(renderer_, texture, nullptr, &rect);
  }
}

void SdlRenderer::FillRect(const SDL_FRect& rect, Color color, float alpha) {
  SDL_Color c = Bytes(color, alpha);
  if (c.a == 0) return;
  if (baker_ && c.a < 255) {
    Paint({}, rect, false, false, {}, color, alpha);
    return;
  }
  // Blending an opaque colour changes nothing but costs a great deal in software.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (baker_) {
    SDL_Rect at = Round(rect);
    SDL_RenderFillRect(renderer_, &at);
  } else {
    SDL_RenderFillRectF(renderer_, &rect);
  }
}

void SdlRenderer::DrawText(const Text& widget, const WorldTransform& world, const engine::Rect& local, Vec2 offset,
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
  if (!image.surface) return;
  float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  float ox = key.align == text::Align::Left ? 0 : key.align == text::Align::Center ? (width - w) / 2 : width - w;
  int vertical = Vertical(widget.alignment);
  float oy = vertical == 0 ? 0 : vertical == 1 ? (height - h) / 2 : height - h;
  SDL_FRect area = view_.ToPixels(CanvasRect(world, local, offset));
  SDL_FRect rect{area.x + ox * scaleX, area.y + oy * scaleY, w * scaleX, h * scaleY};
  Picture picture;
  if (baker_) {
    picture.pixels = {image.surface->pixels, image.width, image.height, image.surface->pitch,
                      BakeSource::Layout::Argb32TopDown};
    picture.identity = &texts_;
    picture.version = image.serial;
  } else {
    picture.texture = texts_.TextureOf(image);
    if (!picture.texture) return;
  }
  Paint(picture, rect, false, false, {}, color, alpha);
}

void SdlRenderer::DrawInset(const WorldTransform& world, const engine::Rect& local, Vec2 distance, Color color,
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
