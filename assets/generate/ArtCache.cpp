#include "assets/generate/ArtCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sdl/CacheFile.h"
#include "platform/sdl/FontFinder.h"

namespace art {
namespace {

using engine::cache::FileIdentity;
using engine::cache::Mapping;
using engine::cache::Reader;
using engine::cache::Writer;

// Raised whenever a drawer changes what it draws, so no player keeps the art
// of an older version. The program's own identity is in the key as well, so
// a rebuilt program never reads a cache of the one before.
constexpr int kGeneratorVersion = 1;
// The index of pictures and the sounds come first, the pictures' pixels
// after them: a start reads the index from a page or two, and a picture's
// pages only when it is drawn.
constexpr char kMagic[8] = {'B', 'T', 'A', 'R', 'T', 0, 0, 3};
// Far more than the art holds: a damaged count must not allocate gigabytes.
constexpr uint32_t kMaxItems = 4096;
constexpr int kMaxSide = 4096;
constexpr uint32_t kMaxSamples = 1u << 24;
constexpr uint32_t kMaxName = 256;

// Copies a picture's pixels out of the file, checking them on the way.
void CopyPicture(const std::string& path, const std::string& name, const unsigned char* bytes, size_t count,
                 uint64_t sum, const RedrawPicture& redraw, std::vector<engine::Color32>& out) {
  const auto* first = reinterpret_cast<const engine::Color32*>(bytes);
  // Copied once into fresh memory (no zeroing first), and checked in the copy.
  out.assign(first, first + count);
  if (engine::cache::ChecksumOf(out.data(), count * sizeof(engine::Color32)) == sum) return;
  std::fprintf(stderr, "bluff-table: the picture %s in %s is damaged; it is drawn afresh\n", name.c_str(),
               path.c_str());
  std::error_code ec;
  std::filesystem::remove(path, ec);
  engine::TexturePtr fresh = redraw ? redraw(name) : nullptr;
  if (fresh && fresh->Pixels().size() == count)
    out = fresh->Pixels();
  else
    out.assign(count, engine::Color32{0, 0, 0, 0});
}

}  // namespace

std::string ArtCacheKey(const ContentOptions& options) {
  std::string key = "generator " + std::to_string(kGeneratorVersion) + "; program " + engine::cache::ProgramIdentity();
  key += options.fourColourSuits ? "; four-colour suits" : "; two-colour suits";
  if (options.fontLettering)
    key += "; lettering " + FileIdentity(engine::text::FontFinder::ByPattern("Noto Serif:bold"));
  else
    key += "; stroked lettering";
  return key;
}

std::optional<GeneratedContent> ReadArtCache(const std::string& path, const std::string& key,
                                             RedrawPicture redraw) {
  // Only the pictures a start draws are read, so pages are mapped as read.
  std::shared_ptr<const Mapping> file = Mapping::Open(path, Mapping::Pages::AsRead);
  if (!file) return std::nullopt;
  Reader in(*file);
  char magic[sizeof kMagic];
  std::string storedKey;
  uint32_t textures = 0, clips = 0;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return std::nullopt;
  if (!in.Text(storedKey, 4096) || storedKey != key) return std::nullopt;
  if (!in.U32(textures) || !in.U32(clips) || textures > kMaxItems || clips > kMaxItems) return std::nullopt;
  struct Picture {
    std::string name;
    uint32_t width = 0, height = 0;
    uint64_t sum = 0;
  };
  std::vector<Picture> pictures(textures);
  for (Picture& picture : pictures) {
    if (!in.Text(picture.name, kMaxName) || !in.U32(picture.width) || !in.U32(picture.height) || !in.U64(picture.sum))
      return std::nullopt;
    if (picture.width == 0 || picture.height == 0 || picture.width > kMaxSide || picture.height > kMaxSide)
      return std::nullopt;
  }
  GeneratedContent content;
  for (uint32_t i = 0; i < clips; ++i) {
    auto clip = std::make_shared<engine::AudioClip>();
    std::string name;
    uint32_t rate = 0, samples = 0;
    if (!in.Text(name, kMaxName) || !in.Text(clip->name, kMaxName) || !in.U32(rate) || !in.U32(samples) ||
        samples > kMaxSamples)
      return std::nullopt;
    clip->sampleRate = static_cast<int>(rate);
    clip->samples.resize(samples);
    if (!in.Bytes(clip->samples.data(), samples * sizeof(int16_t))) return std::nullopt;
    content.clips.emplace_back(std::move(name), std::move(clip));
  }
  content.textures.reserve(textures);
  for (Picture& picture : pictures) {
    const size_t count = static_cast<size_t>(picture.width) * picture.height;
    const unsigned char* pixels = in.TakeApart(count * sizeof(engine::Color32));
    if (!pixels) return std::nullopt;
    // Copied out when first drawn: what a start does not show costs nothing.
    auto load = [file, path, name = picture.name, pixels, count, sum = picture.sum,
                 redraw](std::vector<engine::Color32>& out) { CopyPicture(path, name, pixels, count, sum, redraw, out); };
    auto texture = std::make_shared<engine::Texture>(static_cast<int>(picture.width), static_cast<int>(picture.height),
                                                     picture.name, load);
    texture->SetStoredSum(picture.sum);
    content.textures.emplace_back(std::move(picture.name), std::move(texture));
  }
  if (!in.Finish()) return std::nullopt;
  return content;
}

bool WriteArtCache(const std::string& path, const std::string& key, const GeneratedContent& content) {
  return engine::cache::WriteWhole(path, [&](Writer& out) {
    out.Bytes(kMagic, sizeof kMagic);
    out.Text(key);
    out.U32(static_cast<uint32_t>(content.textures.size()));
    out.U32(static_cast<uint32_t>(content.clips.size()));
    for (const auto& [name, texture] : content.textures) {
      const std::vector<engine::Color32>& pixels = std::as_const(*texture).Pixels();
      out.Text(name);
      out.U32(static_cast<uint32_t>(texture->Width()));
      out.U32(static_cast<uint32_t>(texture->Height()));
      out.U64(engine::cache::ChecksumOf(pixels.data(), pixels.size() * sizeof(engine::Color32)));
    }
    for (const auto& [name, clip] : content.clips) {
      out.Text(name);
      out.Text(clip->name);
      out.U32(static_cast<uint32_t>(clip->sampleRate));
      out.U32(static_cast<uint32_t>(clip->samples.size()));
      out.Bytes(clip->samples.data(), clip->samples.size() * sizeof(int16_t));
    }
    for (const auto& [name, texture] : content.textures) {
      const std::vector<engine::Color32>& pixels = std::as_const(*texture).Pixels();
      out.BytesApart(pixels.data(), pixels.size() * sizeof(engine::Color32));
    }
    return out.Finish();
  });
}

}  // namespace art
