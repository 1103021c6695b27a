/*
 * Writes and reads files of raw fields guarded by a checksum. A Writer sends fields to a stdio
 * stream and a Reader takes them from a mapped file, each feeding the same bytes to its own
 * Checksum, so the two must make matching calls with matching sizes. WriteWhole lends the Writer a
 * temporary file and renames it over the target once all has succeeded. Pointers a Reader returns
 * lead into the mapping, which must outlive them.
 */
#include "platform/sdl/CacheFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine::cache {
namespace {

constexpr uint64_t kPrime = 0x9E3779B97F4A7C15ull;
uint64_t Rotl(uint64_t v, int s) { return (v << s) | (v >> (64 - s)); }

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Whole 32-byte blocks go through all four lanes, leftover bytes one at a time through the first.
// Nothing is carried between calls, so the split counts: 40 bytes at once make one block and 8
// single steps, but 20 and 20 make 40 single steps and another sum.
void Checksum::Add(const void* data, size_t size) {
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

uint64_t Checksum::Value() const {
  uint64_t h = length_;
  for (uint64_t lane : lanes_) h = Rotl((h ^ lane) * kPrime, 31);
  return h ^ (h >> 33);
}

uint64_t ChecksumOf(const void* data, size_t size) {
  Checksum sum;
  sum.Add(data, size);
  return sum.Value();
}

std::shared_ptr<const Mapping> Mapping::Open(const std::string& path, Pages pages) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* data = MAP_FAILED;
  // mmap refuses a length of zero, so an empty file ends as null too.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ,
                MAP_PRIVATE | (pages == Pages::AtOnce ? MAP_POPULATE : 0), fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const Mapping>(
      new Mapping(static_cast<const unsigned char*>(data), static_cast<size_t>(st.st_size)));
}

Mapping::~Mapping() { munmap(const_cast<unsigned char*>(data_), size_); }

const unsigned char* Reader::Take(size_t size) {
  const unsigned char* bytes = TakeApart(size);
  if (bytes) sum_.Add(bytes, size);
  return bytes;
}

const unsigned char* Reader::TakeApart(size_t size) {
  // Comparing with what is left, before moving the pointer, keeps a huge size read from a damaged
  // file from overflowing it.
  if (static_cast<size_t>(end_ - at_) < size) return nullptr;
  const unsigned char* bytes = at_;
  at_ += size;
  return bytes;
}

bool Reader::Bytes(void* out, size_t size) {
  const unsigned char* bytes = Take(size);
  if (bytes) std::memcpy(out, bytes, size);
  return bytes != nullptr;
}

bool Reader::Text(std::string& text, uint32_t maxSize) {
  uint32_t size = 0;
  if (!U32(size) || size > maxSize) return false;
  const unsigned char* bytes = Take(size);
  if (bytes) text.assign(reinterpret_cast<const char*>(bytes), size);
  return bytes != nullptr;
}

bool Reader::Finish() {
  uint64_t stored = 0;
  // Exactly the 8 checksum bytes must remain; they are copied directly to stay out of the sum.
  if (static_cast<size_t>(end_ - at_) != sizeof stored) return false;
  std::memcpy(&stored, at_, sizeof stored);
  return stored == sum_.Value();
}

void Writer::Bytes(const void* data, size_t size) {
  BytesApart(data, size);
  sum_.Add(data, size);
}

// After one failure ok_ stays false and later writes are skipped, so callers need only look at
// Finish.
void Writer::BytesApart(const void* data, size_t size) { ok_ = ok_ && std::fwrite(data, 1, size, file_) == size; }

void Writer::Text(const std::string& text) {
  U32(static_cast<uint32_t>(text.size()));
  Bytes(text.data(), text.size());
}

bool Writer::Finish() {
  uint64_t value = sum_.Value();
  ok_ = ok_ && std::fwrite(&value, 1, sizeof value, file_) == sizeof value;
  return ok_;
}

bool WriteWhole(const std::string& path, const std::function<bool(Writer&)>& write) {
  std::error_code ec;
  std::filesystem::path target(path);
  std::filesystem::create_directories(target.parent_path(), ec);
  std::string temporary = path + ".tmp-" + std::to_string(getpid());
  bool written = false;
  {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return false;
    Writer out(file.get());
    // Flushing brings out errors of buffered writes before the rename can replace the old file.
    written = write(out) && std::fflush(file.get()) == 0;
  }
  if (written) std::filesystem::rename(temporary, target, ec);
  if (!written || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::string FileIdentity(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // A missing file still gets a name, so its appearing later changes the identity.
  if (ec) return path + " (missing)";
  auto time = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
  return path + " " + std::to_string(size) + " " + std::to_string(time);
}

std::string ProgramIdentity() {
  std::error_code ec;
  return FileIdentity(std::filesystem::read_symlink("/proc/self/exe", ec).string());
}

}  // namespace engine::cache
