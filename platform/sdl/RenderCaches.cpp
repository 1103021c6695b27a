/*
 * Keeps SDL textures and text pixels alive between frames and makes them only when asked.
 * TextureCache compares an engine texture's version with the uploaded one. TextCache finds a text
 * by its serialised key, then lays it out, or takes its size from TextAnswers and puts the layout
 * off until the pixels are wanted. Pixels come later, through Strip, Whole or TextureOf. Both
 * caches own raw SDL objects, which must be freed by hand before an entry is dropped.
 */
#include "platform/sdl/RenderCaches.h"

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/sdl/BakeStore.h"
#include "platform/sdl/TextAnswers.h"

namespace engine {

// Must run while the SDL_Renderer still exists, because destroying a renderer frees its textures
// too.
TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

bool TextureCache::Upload(const Texture& source, Entry& entry) {
  int w = source.Width(), h = source.Height();
  // An SDL texture cannot change size, so a resized source needs a new one; otherwise the old one
  // is filled again.
  if (entry.texture && (entry.width != w || entry.height != h)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!entry.texture) {
      // Only the log line is limited to once per cache. The entry stays without a texture, so the
      // next Get tries the upload again.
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
  // A scratch buffer shared by all uploads. For a 4 by 3 picture, source row 0 (pixels 0 to 3)
  // lands at 8 to 11. Get has already checked that there are at least width * height pixels.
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
    // The SDL texture left by the former owner of the address stays in the entry, and Upload
    // reuses it if the size fits.
    entry.source = texture;
    entry.version = 0;
  }
  if (entry.version != texture->Version() || !entry.texture)
    if (!Upload(*texture, entry)) return nullptr;
  return entry.texture;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Without this, the map would keep an SDL copy for each texture ever drawn. The renderer calls
    // it every 600 frames.
    if (it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Must hold everything that changes the layout or the pixels, or two different looks would share
// one image. Line spacing is kept in thousandths (1.25 becomes 1250), so smaller differences fall
// together. The digests of kept answers are taken from this string too, so changing its format
// makes them miss.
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

// Frees the pixels but keeps the layout. Pointers are nulled, so a second call does nothing, and a
// whole that is also a strip is freed once.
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
  // Comes before the range check, because laying out may change the number of strips.
  if (image.unlaid) LayOutAnswered(image);
  if (i < 0 || i >= image.StripCount()) return nullptr;
  SDL_Surface*& strip = image.strips[static_cast<size_t>(i)];
  if (!strip) {
    strip = text::RasterizeText(fonts_, image.block, image.style, image.align, image.StripTop(i), image.StripRows(i));
    ++rasterisations_;
  }
  return strip;
}

SDL_Surface* TextCache::Whole(TextImage& image) {
  if (image.unlaid) LayOutAnswered(image);
  // A text in one strip has no separate whole, so its pixels are not made twice.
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

BakeSource TextCache::Unread(TextImage& image) {
  BakeSource source{nullptr, image.width, image.height, image.width * 4, BakeSource::Layout::Argb32TopDown};
  // The source holds the image's address, so it is good only while the entry stays in the cache; a
  // later Get may evict it.
  source.unread = &image;
  source.storedSum = image.answeredSum;
  source.read = [](const BakeSource& self) -> const void* {
    auto& text = *static_cast<TextImage*>(const_cast<void*>(self.unread));
    SDL_Surface* pixels = text.owner ? text.owner->Whole(text) : nullptr;
    // Laid out otherwise than answered: not the pixels this source is.
    if (!pixels || pixels->w != self.width || pixels->h != self.height || pixels->pitch != self.pitch) return nullptr;
    return pixels->pixels;
  };
  return source;
}

void TextCache::LayOut(TextImage& image, const TextKey& key) {
  image.block = key.fitHeight > 0
                    ? text::FitText(fonts_, key.text, key.style, key.wrapWidth, key.fitWidth, key.fitHeight)
                    : text::LayoutText(fonts_, key.text, key.style, key.wrapWidth);
  ++layouts_;
  image.pixelSize = image.block.pixelSize;
  // An empty block leaves the size at 0 and no strips, which Strip and Whole answer with null.
  image.width = image.height = 0;
  image.strips.clear();
  if (image.block.width > 0 && image.block.height > 0) {
    image.width = image.block.width;
    image.height = image.block.height;
    // Two strips' worth or less is made at once: strips would save little.
    int strips = image.height <= 2 * TextImage::kStripRows
                     ? 1
                     : (image.height + TextImage::kStripRows - 1) / TextImage::kStripRows;
    // 512 rows stay in one strip; 513 give (513 + 255) / 256 = 3 strips, of 256, 256 and 1 rows.
    image.strips.assign(static_cast<size_t>(strips), nullptr);
  }
}

void TextCache::LayOutAnswered(TextImage& image) {
  // Moving the key out clears unlaid, so the layout happens once, while the local pointer keeps
  // the key alive for LayOut.
  std::unique_ptr<TextKey> key = std::move(image.unlaid);
  const int width = image.width, height = image.height;
  LayOut(image, *key);
  // As answered, the image keeps its serial, so what was baked under it still matches.
  if (image.width == width && image.height == height && image.StripCount() == 1) return;
  // Not as answered (a stale file): pixels of its own under new serials.
  image.serial = serials_ + 1;
  serials_ += static_cast<uint64_t>(image.StripCount()) + 1;
}

TextImage& TextCache::Get(const TextKey& key) {
  std::string serial = key.Serialise();
  if (auto it = entries_.find(serial); it != entries_.end()) {
    // Moves the list node to the front without copying it, so the iterators in entries_ and
    // references to images stay valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
  }
  TextImage image;
  image.style = key.style;
  image.align = key.align;
  const TextAnswers::Answer* answer = answers_ ? answers_->Find(TextAnswers::DigestOf(serial)) : nullptr;
  // An answer stands for a single strip, so a height above 512 rows is laid out at once instead.
  if (answer && answer->height <= 2 * TextImage::kStripRows) {
    image.width = answer->width;
    image.height = answer->height;
    image.strips.assign(1, nullptr);
    image.unlaid = std::make_unique<TextKey>(key);
    image.answeredSum = answer->pixelSum;
    image.owner = this;
  } else {
    LayOut(image, key);
  }
  // Reserves one serial per strip and one for the whole. With serials_ at 10, a text in 3 strips
  // gets 11 to 13 and its whole 14, and the next text starts at 15.
  image.serial = serials_ + 1;
  serials_ += static_cast<uint64_t>(image.StripCount()) + 1;
  lru_.push_front({serial, std::move(image)});
  entries_[serial] = lru_.begin();
  // Evicts from the least recently used end. Release comes first because TextImage does not free
  // its surfaces itself, and the map entry goes before the node that holds its key. maxEntries_
  // must be at least 1, or the new text would go too.
  while (lru_.size() > maxEntries_) {
    Release(lru_.back().image);
    entries_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return lru_.front().image;
}

void TextCache::KeepAnswers(TextAnswers& to) const {
  for (const Entry& entry : lru_) {
    const TextImage& image = entry.image;
    // Get only takes answers of one strip, so taller texts are left out, as are empty ones.
    if (image.StripCount() != 1 || image.width <= 0 || image.height <= 0) continue;
    uint64_t sum = 0;
    // Pixels made in this run are summed afresh. A text still unlaid hands its old sum on, so an
    // answer that was not needed this time is kept for the next.
    if (const SDL_Surface* pixels = image.strips[0])
      sum = BakeStore::SumOfPixels(
          {pixels->pixels, pixels->w, pixels->h, pixels->pitch, BakeSource::Layout::Argb32TopDown});
    else if (image.unlaid)
      sum = image.answeredSum;
    else
      continue;  // never drawn: its pixels are not known
    to.Keep(TextAnswers::DigestOf(entry.key), {image.width, image.height, sum});
  }
}

}  // namespace engine
