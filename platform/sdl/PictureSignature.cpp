/*
 * Hashes how a tree looks by walking it depth first, carrying the world transform and the product
 * of the group opacities down. Values go through Fingerprint::AddBytes, which folds them into one
 * running 64-bit state, so the order of the adds matters too. Whatever else the drawing comes to
 * read must be added here as well, or a change to it alone would not be presented.
 */
#include "platform/sdl/PictureSignature.h"

#include <cstring>

#include "platform/sdl/NodeParts.h"

namespace engine {
namespace {

// As the renderer's: below half a level of 8-bit alpha nothing is drawn.
constexpr float kInvisible = 1.0f / 512;

void AddColor(Fingerprint& print, const Color& c) {
  print.Add(c.r);
  print.Add(c.g);
  print.Add(c.b);
  print.Add(c.a);
}

void AddTexture(Fingerprint& print, const TexturePtr& texture) {
  // The address tells textures apart and the version tells of new pixels in the same one; no
  // texture adds null and 0.
  print.Add(static_cast<const void*>(texture.get()));
  print.Add(texture ? texture->Version() : 0ull);
}

void AddGraphic(Fingerprint& print, const NodeParts& parts) {
  AddColor(print, parts.graphic->color);
  if (parts.kind == GraphicKind::Text) {
    const Text* text = &parts.AsText();
    print.Add('T');
    print.AddText(text->text);
    print.AddText(text->font);
    print.Add(text->fontSize);
    print.Add(text->bold);
    print.Add(text->alignment);
    print.Add(text->wrap);
    print.Add(text->bestFit);
    print.Add(text->lineSpacing);
  } else if (parts.kind == GraphicKind::Image) {
    const Image* image = &parts.AsImage();
    print.Add('I');
    AddTexture(print, image->sprite);
    print.Add(image->type);
    print.Add(image->fillAmount);
    print.Add(image->preserveAspect);
    print.Add(image->cornerRadius);
  } else if (parts.kind == GraphicKind::RawImage) {
    print.Add('R');
    AddTexture(print, parts.AsRawImage().texture);
  }
}

void Walk(Fingerprint& print, const Node& node, const WorldTransform& world, float alpha) {
  if (!node.ActiveSelf()) return;
  NodeParts parts = PartsOf(node);
  if (parts.group) alpha *= parts.group->alpha;
  // Returns before anything is added, so a change inside a faded-out subtree leaves the
  // fingerprint as it was.
  if (alpha < kInvisible) return;
  engine::Rect local = node.LocalRect();
  print.Add(world.origin);
  print.Add(world.scale);
  print.Add(local);
  print.Add(alpha);
  const Graphic* graphic = parts.graphic;
  if (graphic && graphic->Enabled() && graphic->color.a * alpha >= kInvisible) {
    AddGraphic(print, parts);
    if (const Shadow* shadow = parts.shadow; shadow && shadow->Enabled()) {
      AddColor(print, shadow->effectColor);
      print.Add(shadow->effectDistance);
      print.Add(shadow->inset);
    }
  }
  print.Add(parts.mask && parts.mask->Enabled());
  print.Add(node.ChildCount());
  for (int i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    Walk(print, child, Node::ComposeChild(world, local, child), alpha);
  }
}

}  // namespace

void Fingerprint::AddBytes(const void* data, size_t size) {
  auto* bytes = static_cast<const unsigned char*>(data);
  auto mix = [this](uint64_t word) {
    hash_ ^= word;
    hash_ *= 0x9e3779b97f4a7c15ull;
    hash_ ^= hash_ >> 32;
  };
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    // Copied out rather than read through a cast pointer, since the data need not be aligned to 8
    // bytes.
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    mix(word);
  }
  if (i < size) {
    // The last 1 to 7 bytes, padded with zeros. Their count goes in from bit 59 up, so that one
    // zero byte (1 << 59) and two (2 << 59) do not mix in the same word. 11 bytes make one full
    // word and a tail of 3.
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, size - i);
    mix(word ^ static_cast<uint64_t>(size - i) << 59);
  }
}

void AddPicture(Fingerprint& print, const Node& root) { Walk(print, root, root.World(), 1); }

}  // namespace engine
