#include "platform/sdl/RenderCaches.h"

#include <cstring>

#include "platform/engine/Log.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool TextureCache::Upload(const Texture& source, Entry& entry) {
  int w = source.Width(), h = source.Height();
  if (entry.texture && (entry.width != w || entry.height != h)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!entry.texture) {
      if (!reportedFailure_) {
        reportedFailure_ = true;
        Log::Write("Renderer: cannot upload texture " + source.Name() + ": " + SDL_GetError() +
                   "; drawn as a flat colour");
      }
      return false;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    entry.width = w;
    entry.height = h;
  }
  // Engine rows run bottom up, SDL's top down.
  const auto& pixels = source.Pixels();
  flipped_.resize(pixels.size());
  auto row = static_cast<size_t>(w);
  for (int y = 0; y < h; ++y)
    std::memcpy(&flipped_[static_cast<size_t>(h - 1 - y) * row], &pixels[static_cast<size_t>(y) * row],
                row * sizeof(Color32));
  SDL_UpdateTexture(entry.texture, nullptr, flipped_.data(), w * static_cast<int>(sizeof(Color32)));
  entry.version = source.Version();
  ++uploads_;
  return true;
}

SDL_Texture* TextureCache::Get(const TexturePtr& texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0 ||
      texture->Pixels().size() < static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()))
    return nullptr;
  Entry& entry = entries_[texture.get()];
  // A texture freed and another made at the same address is a new texture.
  if (entry.source.lock() != texture) {
    entry.source = texture;
    entry.version = 0;
  }
  if (entry.version != texture->Version() || !entry.texture)
    if (!Upload(*texture, entry)) return nullptr;
  return entry.texture;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

std::string TextKey::Serialise() const {
  std::string key;
  key.reserve(text.size() + style.font.size() + 48);
  key += text;
  key += '\x1f';
  key += style.font;
  key += '\x1f';
  key += std::to_string(style.pixelSize) + ',' + (style.bold ? 'b' : 'r') + ',' +
         std::to_string(static_cast<int>(style.lineSpacing * 1000)) + ',' +
         std::to_string(static_cast<int>(style.han)) + ',' + std::to_string(wrapWidth) + ',' +
         std::to_string(fitWidth) + ',' + std::to_string(fitHeight) + ',' + std::to_string(static_cast<int>(align)) + ',' +
         std::to_string(static_cast<int>(defaultHan));
  return key;
}

void Release(TextImage& image) {
  if (image.texture) SDL_DestroyTexture(image.texture);
  for (SDL_Surface*& strip : image.strips) {
    if (strip == image.whole) image.whole = nullptr;
    if (strip) SDL_FreeSurface(strip);
    strip = nullptr;
  }
  if (image.whole) SDL_FreeSurface(image.whole);
  image.texture = nullptr;
  image.whole = nullptr;
}

TextCache::~TextCache() {
  for (auto& entry : lru_) Release(entry.image);
}

SDL_Surface* TextCache::Strip(TextImage& image, int i) {
  if (i < 0 || i >= image.StripCount()) return nullptr;
  SDL_Surface*& strip = image.strips[static_cast<size_t>(i)];
  if (!strip) {
    strip = text::RasterizeText(fonts_, image.block, image.style, image.align, image.StripTop(i), image.StripRows(i));
    ++rasterisations_;
  }
  return strip;
}

SDL_Surface* TextCache::Whole(TextImage& image) {
  if (image.StripCount() == 1) return Strip(image, 0);
  if (!image.whole && image.height > 0) {
    image.whole = text::RasterizeText(fonts_, image.block, image.style, image.align, 0, image.height);
    ++rasterisations_;
  }
  return image.whole;
}

SDL_Texture* TextCache::TextureOf(TextImage& image) {
  if (!image.texture)
    if (SDL_Surface* whole = Whole(image)) {
      image.texture = SDL_CreateTextureFromSurface(renderer_, whole);
      if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    }
  return image.texture;
}

TextImage& TextCache::Get(const TextKey& key) {
  std::string serial = key.Serialise();
  if (auto it = entries_.find(serial); it != entries_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
  }
  TextImage image;
  image.block = key.fitHeight > 0
                    ? text::FitText(fonts_, key.text, key.style, key.wrapWidth, key.fitWidth, key.fitHeight)
                    : text::LayoutText(fonts_, key.text, key.style, key.wrapWidth);
  image.style = key.style;
  image.align = key.align;
  image.pixelSize = image.block.pixelSize;
  if (image.block.width > 0 && image.block.height > 0) {
    image.width = image.block.width;
    image.height = image.block.height;
    // Two strips' worth or less is made at once: strips would save little.
    int strips = image.height <= 2 * TextImage::kStripRows
                     ? 1
                     : (image.height + TextImage::kStripRows - 1) / TextImage::kStripRows;
    image.strips.assign(static_cast<size_t>(strips), nullptr);
  }
  image.serial = serials_ + 1;
  serials_ += static_cast<uint64_t>(image.StripCount()) + 1;
  lru_.push_front({serial, std::move(image)});
  entries_[serial] = lru_.begin();
  while (lru_.size() > maxEntries_) {
    Release(lru_.back().image);
    entries_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return lru_.front().image;
}

}  // namespace engine
