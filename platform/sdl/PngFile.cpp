#include "platform/sdl/PngFile.h"

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// An SDL stream over a growing byte buffer.
struct MemoryStream {
  std::vector<unsigned char> bytes;
  size_t position = 0;
};

MemoryStream& StreamOf(SDL_RWops* ops) { return *static_cast<MemoryStream*>(ops->hidden.unknown.data1); }

Sint64 StreamSize(SDL_RWops* ops) { return static_cast<Sint64>(StreamOf(ops).bytes.size()); }

Sint64 StreamSeek(SDL_RWops* ops, Sint64 offset, int whence) {
  MemoryStream& s = StreamOf(ops);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.position)
                                                                   : static_cast<Sint64>(s.bytes.size());
  Sint64 target = base + offset;
  if (target < 0) return SDL_SetError("seek before the start");
  s.position = static_cast<size_t>(target);
  return target;
}

size_t StreamRead(SDL_RWops* ops, void* out, size_t size, size_t count) {
  MemoryStream& s = StreamOf(ops);
  if (size == 0 || s.position >= s.bytes.size()) return 0;
  size_t whole = std::min(count, (s.bytes.size() - s.position) / size);
  std::memcpy(out, s.bytes.data() + s.position, whole * size);
  s.position += whole * size;
  return whole;
}

size_t StreamWrite(SDL_RWops* ops, const void* from, size_t size, size_t count) {
  MemoryStream& s = StreamOf(ops);
  size_t length = size * count;
  if (s.bytes.size() < s.position + length) s.bytes.resize(s.position + length);
  std::memcpy(s.bytes.data() + s.position, from, length);
  s.position += length;
  return count;
}

int StreamClose(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

std::string SystemError(const std::string& what, const std::string& path) {
  return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string WritePngFile(SDL_Surface* surface, const std::string& path) {
  if (!surface) return "no picture to write";
  MemoryStream png;
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return std::string("cannot encode the picture: ") + SDL_GetError();
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->size = StreamSize;
  ops->seek = StreamSeek;
  ops->read = StreamRead;
  ops->write = StreamWrite;
  ops->close = StreamClose;
  ops->hidden.unknown.data1 = &png;
  if (IMG_SavePNG_RW(surface, ops, 1) != 0) return std::string("cannot encode the picture: ") + IMG_GetError();

  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SystemError("open", path);
  size_t written = 0;
  while (written < png.bytes.size()) {
    ssize_t n = ::write(fd, png.bytes.data() + written, png.bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string error = SystemError("write", path);
      ::close(fd);
      return error;
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) return SystemError("close", path);
  return "";
}

}  // namespace engine
