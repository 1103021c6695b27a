#include "assets/generate/ArtCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/sdl/FontFinder.h"

namespace art {
namespace {

// Raised whenever a drawer changes what it draws, so no player keeps the art
// of an older version. The program's own identity is in the key as well, so
// a rebuilt program never reads a cache of the one before.
constexpr int kGeneratorVersion = 1;
constexpr char kMagic[8] = {'B', 'T', 'A', 'R', 'T', 0, 0, 1};
// Far more than the art holds: a damaged count must not allocate gigabytes.
constexpr uint32_t kMaxItems = 4096;
constexpr int kMaxSide = 4096;
constexpr uint32_t kMaxSamples = 1u << 24;
constexpr uint32_t kMaxName = 256;

// A quick 64-bit checksum in four lanes (about 10 bytes a cycle): each step
// is a bijection of the lane, so one changed word always changes the lane.
class Checksum {
 public:
  void Add(const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    length_ += size;
    while (size >= 32) {
      uint64_t w[4];
      std::memcpy(w, p, 32);
      for (int i = 0; i < 4; ++i) lanes_[i] = Rotl((lanes_[i] ^ w[i]) * kPrime, 29);
      p += 32;
      size -= 32;
    }
    for (; size > 0; --size, ++p) lanes_[0] = Rotl((lanes_[0] ^ *p) * kPrime, 29);
  }
  uint64_t Value() const {
    uint64_t h = length_;
    for (uint64_t lane : lanes_) h = Rotl((h ^ lane) * kPrime, 31);
    return h ^ (h >> 33);
  }

 private:
  static constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
  static uint64_t Rotl(uint64_t v, int s) { return (v << s) | (v >> (64 - s)); }
  uint64_t lanes_[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  uint64_t length_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The cache file mapped read-only. The textures read from it copy their
// pixels out when first used, and keep the mapping until then. The writer
// renames a new file into place, so a mapped file never changes.
class Mapping {
 public:
  static std::shared_ptr<const Mapping> Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* data = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
      data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (data == MAP_FAILED) return nullptr;
    return std::shared_ptr<const Mapping>(new Mapping(static_cast<const unsigned char*>(data), static_cast<size_t>(st.st_size)));
  }
  ~Mapping() { munmap(const_cast<unsigned char*>(data_), size_); }
  Mapping(const Mapping&) = delete;
  Mapping& operator=(const Mapping&) = delete;
  const unsigned char* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  Mapping(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  const unsigned char* data_;
  size_t size_;
};

// Reads the fields in the order they were written, summing them the same way.
class Reader {
 public:
  explicit Reader(const Mapping& file) : at_(file.Data()), end_(file.Data() + file.Size()) {}
  // The next `size` bytes, summed; null when the file ends first.
  const unsigned char* Take(size_t size) {
    if (static_cast<size_t>(end_ - at_) < size) return nullptr;
    const unsigned char* bytes = at_;
    at_ += size;
    sum_.Add(bytes, size);
    return bytes;
  }
  bool Bytes(void* out, size_t size) {
    const unsigned char* bytes = Take(size);
    if (bytes) std::memcpy(out, bytes, size);
    return bytes != nullptr;
  }
  bool U32(uint32_t& v) { return Bytes(&v, sizeof v); }
  bool Text(std::string& text, uint32_t maxSize) {
    uint32_t size = 0;
    if (!U32(size) || size > maxSize) return false;
    const unsigned char* bytes = Take(size);
    if (bytes) text.assign(reinterpret_cast<const char*>(bytes), size);
    return bytes != nullptr;
  }
  // The stored checksum matches, and nothing follows it.
  bool Finish() {
    uint64_t stored = 0;
    if (static_cast<size_t>(end_ - at_) != sizeof stored) return false;
    std::memcpy(&stored, at_, sizeof stored);
    return stored == sum_.Value();
  }

 private:
  const unsigned char* at_;
  const unsigned char* end_;
  Checksum sum_;
};

class Writer {
 public:
  explicit Writer(std::FILE* file) : file_(file) {}
  void Bytes(const void* data, size_t size) {
    ok_ = ok_ && std::fwrite(data, 1, size, file_) == size;
    sum_.Add(data, size);
  }
  void U32(uint32_t v) { Bytes(&v, sizeof v); }
  void Text(const std::string& text) {
    U32(static_cast<uint32_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  bool Finish() {
    uint64_t value = sum_.Value();
    ok_ = ok_ && std::fwrite(&value, 1, sizeof value, file_) == sizeof value;
    return ok_;
  }

 private:
  std::FILE* file_;
  Checksum sum_;
  bool ok_ = true;
};

std::string FileIdentity(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return path + " (missing)";
  auto time = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
  return path + " " + std::to_string(size) + " " + std::to_string(time);
}

}  // namespace

std::string ArtCacheKey(const ContentOptions& options) {
  std::error_code ec;
  std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  std::string key = "generator " + std::to_string(kGeneratorVersion) + "; program " + FileIdentity(program);
  key += options.fourColourSuits ? "; four-colour suits" : "; two-colour suits";
  if (options.fontLettering)
    key += "; lettering " + FileIdentity(engine::text::FontFinder::ByPattern("Noto Serif:bold"));
  else
    key += "; stroked lettering";
  return key;
}

std::optional<GeneratedContent> ReadArtCache(const std::string& path, const std::string& key) {
  std::shared_ptr<const Mapping> file = Mapping::Open(path);
  if (!file) return std::nullopt;
  Reader in(*file);
  char magic[sizeof kMagic];
  std::string storedKey;
  uint32_t textures = 0, clips = 0;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return std::nullopt;
  if (!in.Text(storedKey, 4096) || storedKey != key) return std::nullopt;
  if (!in.U32(textures) || !in.U32(clips) || textures > kMaxItems || clips > kMaxItems) return std::nullopt;
  GeneratedContent content;
  content.textures.reserve(textures);
  for (uint32_t i = 0; i < textures; ++i) {
    std::string name;
    uint32_t width = 0, height = 0;
    if (!in.Text(name, kMaxName) || !in.U32(width) || !in.U32(height)) return std::nullopt;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    const size_t count = static_cast<size_t>(width) * height;
    const unsigned char* pixels = in.Take(count * sizeof(engine::Color32));
    if (!pixels) return std::nullopt;
    // Copied out when first drawn: what a start does not show costs nothing.
    auto load = [file, pixels, count](std::vector<engine::Color32>& out) {
      out.resize(count);
      std::memcpy(out.data(), pixels, count * sizeof(engine::Color32));
    };
    auto texture = std::make_shared<engine::Texture>(static_cast<int>(width), static_cast<int>(height), name, load);
    content.textures.emplace_back(std::move(name), std::move(texture));
  }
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
  if (!in.Finish()) return std::nullopt;
  return content;
}

bool WriteArtCache(const std::string& path, const std::string& key, const GeneratedContent& content) {
  std::error_code ec;
  std::filesystem::path target(path);
  std::filesystem::create_directories(target.parent_path(), ec);
  // Several copies of the game may write at once: each into a file of its own.
  std::string temporary = path + ".tmp-" + std::to_string(getpid());
  bool written = false;
  {
    File file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return false;
    Writer out(file.get());
    out.Bytes(kMagic, sizeof kMagic);
    out.Text(key);
    out.U32(static_cast<uint32_t>(content.textures.size()));
    out.U32(static_cast<uint32_t>(content.clips.size()));
    for (const auto& [name, texture] : content.textures) {
      out.Text(name);
      out.U32(static_cast<uint32_t>(texture->Width()));
      out.U32(static_cast<uint32_t>(texture->Height()));
      out.Bytes(texture->Pixels().data(), texture->Pixels().size() * sizeof(engine::Color32));
    }
    for (const auto& [name, clip] : content.clips) {
      out.Text(name);
      out.Text(clip->name);
      out.U32(static_cast<uint32_t>(clip->sampleRate));
      out.U32(static_cast<uint32_t>(clip->samples.size()));
      out.Bytes(clip->samples.data(), clip->samples.size() * sizeof(int16_t));
    }
    written = out.Finish() && std::fflush(file.get()) == 0;
  }
  if (written) std::filesystem::rename(temporary, target, ec);
  if (!written || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace art
