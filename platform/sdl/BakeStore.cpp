/*
 * Carries finished bakes from one run to the next under a checksum key. The constructor maps the
 * file and fills stored_, whose pixels stay in the mapping, so file_ must live as long as those
 * entries. A caller makes a key with KeyOf, tries Restore and, on a miss, bakes and hands the
 * texture to Keep, which copies its pixels into kept_. Restore looks only in stored_, so a kept
 * bake serves a later run, once Write has put both sets into the file.
 */
#include "platform/sdl/BakeStore.h"

#include <cmath>
#include <cstring>

#include "platform/sdl/CacheFile.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'B', 'T', 'B', 'A', 'K', 'E', 0, 1};
// Far more than a frame holds: a damaged count must not allocate gigabytes.
constexpr uint32_t kMaxBakes = 4096;
// Bounds one bake to 4096 * 4096 * 4 bytes (64 MB), so the size worked out in Read cannot
// overflow.
constexpr uint32_t kMaxSide = 4096;

std::string FileKey() {
  std::string key = "program ";
  return key += cache::ProgramIdentity();
}

}  // namespace

// The checksum the art cache stores for a texture's pixels, which are one
// block; other sources are summed row by row.
uint64_t BakeStore::SumOfPixels(const BakeSource& source) {
  const size_t row = static_cast<size_t>(source.width) * 4;
  const auto* bytes = static_cast<const unsigned char*>(source.pixels);
  if (static_cast<size_t>(source.pitch) == row)
    return cache::ChecksumOf(bytes, row * static_cast<size_t>(source.height));
  // Rows are wider apart than their pixels here; summing only the pixels keeps the padding between
  // them out of the key.
  cache::Checksum sum;
  for (int y = 0; y < source.height; ++y) sum.Add(bytes + static_cast<size_t>(y) * source.pitch, row);
  return sum.Value();
}

BakeStore::BakeStore(std::string path, size_t maxPixels) : path_(std::move(path)), maxPixels_(maxPixels) { Read(); }

BakeStore::~BakeStore() = default;

void BakeStore::Read() {
  file_ = cache::Mapping::Open(path_);
  if (!file_) return;
  cache::Reader in(*file_);
  char magic[sizeof kMagic];
  std::string key;
  uint32_t count = 0;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.Text(key, 4096) ||
      key != FileKey() || !in.U32(count) || count > kMaxBakes) {
    file_.reset();
    return;
  }
  // A bad entry only ends the loop; the count check below then rejects the whole file.
  for (uint32_t i = 0; i < count; ++i) {
    Bake bake;
    uint32_t width = 0, height = 0, opaque = 0;
    if (!in.U64(bake.key) || !in.U32(width) || !in.U32(height) || !in.U32(opaque) || width == 0 || height == 0 ||
        width > kMaxSide || height > kMaxSide)
      break;
    bake.width = static_cast<int>(width);
    bake.height = static_cast<int>(height);
    bake.opaque = opaque != 0;
    const unsigned char* pixels = in.Take(static_cast<size_t>(width) * height * sizeof(Uint32));
    if (!pixels) break;
    bake.pixels = pixels;
    storedOrder_.push_back(bake.key);
    stored_.emplace(bake.key, std::move(bake));
  }
  // A repeated key also fails here: three entries with two alike leave 3 in storedOrder_ but 2 in
  // stored_. The entries go before the mapping their pixels point into.
  if (storedOrder_.size() != count || stored_.size() != count || !in.Finish()) {
    stored_.clear();
    storedOrder_.clear();
    file_.reset();
  }
}

uint64_t BakeStore::KeyOf(const BakeRequest& request, const BakeSource& source, Uint32 format) {
  cache::Checksum sum;
  // The request as the baker tells bakes apart (Baker::KeyOf), less the
  // source's identity: its pixels stand for it.
  const int32_t fields[] = {request.width,
                            request.height,
                            request.tint.r | request.tint.g << 8 | request.tint.b << 16 | request.tint.a << 24,
                            static_cast<int32_t>(request.shape.kind),
                            static_cast<int32_t>(std::lround(request.shape.radius * 4)),
                            static_cast<int32_t>(std::lround(request.shape.amount * 4096)),
                            request.flipX << 1 | request.flipY,
                            static_cast<int32_t>(format),
                            static_cast<int32_t>(source.layout),
                            source.HasPixels() ? source.width : -1,
                            source.HasPixels() ? source.height : -1};
  // Radius and amount are hashed in fixed steps, so tiny float differences share a key: a radius
  // of 2.5 counts as 10, and so does 2.55 (10.2 rounded). A request without a source has -1 for
  // its sides, which no real size gives.
  sum.Add(fields, sizeof fields);
  if (source.HasPixels()) {
    // A stored sum spares reading the pixels at all; zero means there is none, and they are read
    // and summed here.
    const uint64_t pixels = source.storedSum ? source.storedSum : SumOfPixels(source.Read());
    sum.Add(&pixels, sizeof pixels);
  }
  return sum.Value();
}

SDL_Texture* BakeStore::Restore(SDL_Renderer* renderer, Uint32 format, bool streaming, uint64_t key, int width,
                                int height, bool& opaque) {
  auto it = stored_.find(key);
  // The size is checked besides the key because the upload below reads width * height pixels from
  // the entry.
  if (it == stored_.end() || it->second.width != width || it->second.height != height) return nullptr;
  Bake& bake = it->second;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format,
                                           streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width,
                                           height);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, bake.pixels, width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  opaque = bake.opaque;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Counts distinct bakes, not calls; the flag also puts this bake ahead of unused ones in Write.
  if (!bake.used) ++restored_;
  bake.used = true;
  return texture;
}

void BakeStore::Keep(uint64_t key, SDL_Texture* texture, int width, int height, bool opaque) {
  void* pixels = nullptr;
  int pitch = 0;
  // Two pictures with the same pixels bake the same.
  if (stored_.count(key) || !keptKeys_.insert(key).second) return;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  Bake bake;
  bake.key = key;
  bake.width = width;
  bake.height = height;
  bake.opaque = opaque;
  bake.own.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Copied row by row because the texture's pitch may exceed width * 4, while stored bakes are
  // packed tight.
  for (int y = 0; y < height; ++y)
    std::memcpy(&bake.own[static_cast<size_t>(y) * static_cast<size_t>(width)],
                static_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                static_cast<size_t>(width) * 4);
  SDL_UnlockTexture(texture);
  bake.pixels = bake.own.data();
  bake.used = true;
  // Moving keeps the buffer of `own` where it is, so `pixels` stays right, also when kept_ grows.
  // A copied Bake would still point into the first one's buffer.
  kept_.push_back(std::move(bake));
}

bool BakeStore::Write() {
  if (kept_.empty()) return true;
  // This start's bakes first, then the older ones while they fit.
  std::vector<const Bake*> bakes;
  size_t pixels = 0;
  auto add = [&](const Bake& bake) {
    size_t size = static_cast<size_t>(bake.width) * static_cast<size_t>(bake.height);
    // A bake too big for the room left is skipped, not the end: with 4194304 pixels allowed, two
    // of 1920 x 1080 fit (4147200), a third does not, but a 200 x 100 one after it still does.
    if (pixels + size > maxPixels_) return;
    pixels += size;
    bakes.push_back(&bake);
  };
  // Goes through storedOrder_ because the map has no order of its own; the file's order decides
  // which older bakes fit.
  for (uint64_t key : storedOrder_)
    if (stored_.at(key).used) add(stored_.at(key));
  for (const Bake& bake : kept_) add(bake);
  for (uint64_t key : storedOrder_)
    if (!stored_.at(key).used) add(stored_.at(key));
  // The fields must follow the order Read takes them in. Older bakes are copied out of the mapping
  // here, so file_ must stay open until this is done.
  return cache::WriteWhole(path_, [&](cache::Writer& out) {
    out.Bytes(kMagic, sizeof kMagic);
    out.Text(FileKey());
    out.U32(static_cast<uint32_t>(bakes.size()));
    for (const Bake* bake : bakes) {
      out.U64(bake->key);
      out.U32(static_cast<uint32_t>(bake->width));
      out.U32(static_cast<uint32_t>(bake->height));
      out.U32(bake->opaque ? 1 : 0);
      out.Bytes(bake->pixels, static_cast<size_t>(bake->width) * static_cast<size_t>(bake->height) * 4);
    }
    return out.Finish();
  });
}

}  // namespace engine
