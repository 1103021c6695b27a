/*
 * Turns a surface into PNG bytes with libpng and puts them on disk with plain POSIX calls.
 * WritePngFile opens the path, which empties an existing file, only after EncodePng has succeeded,
 * so a failed encoding leaves the old file as it was. Errors travel as strings, and the empty
 * string means success.
 */
#include "platform/sdl/PngFile.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// libpng reports a failed write by jumping back out of the call.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // The message is copied before this, since libpng may have built it in a buffer that the jump
  // abandons.
  png_longjmp(png, 1);
}

void AppendToBuffer(png_structp png, png_bytep data, png_size_t size) {
  auto& bytes = *static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  bytes.insert(bytes.end(), data, data + size);
}

// The picture as PNG bytes: RGBA when the surface has an alpha channel, RGB
// when not; "" or what failed.
std::string EncodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
  const bool alpha = surface->format->Amask != 0;
  SDL_Surface* rows = SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  if (!rows) return std::string("cannot encode the picture: ") + SDL_GetError();
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &OnPngError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is null when either struct could not be made, so one test covers both.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    SDL_FreeSurface(rows);
    return "cannot encode the picture: out of memory";
  }
  // A libpng error comes back here with 1 and takes the else branch, so both ways reach the
  // cleanup below. rows, png and info are set before this point and not reassigned up to the jump,
  // which keeps their values defined after it.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, &AppendToBuffer, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows->w), static_cast<png_uint_32>(rows->h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are found by pitch, not width, because SDL may pad them: 5 RGB pixels are 15 bytes in a
    // 16-byte row.
    for (int y = 0; y < rows->h; ++y)
      png_write_row(png, static_cast<png_const_bytep>(rows->pixels) + static_cast<ptrdiff_t>(y) * rows->pitch);
    png_write_end(png, nullptr);
  } else {
    error = "cannot encode the picture: " + error;
  }
  png_destroy_write_struct(&png, &info);
  SDL_FreeSurface(rows);
  return error;
}

std::string SystemError(const std::string& what, const std::string& path) {
  return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string WritePngFile(SDL_Surface* surface, const std::string& path) {
  if (!surface) return "no picture to write";
  std::vector<unsigned char> png;
  if (std::string error = EncodePng(surface, png); !error.empty()) return error;

  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // ec is not looked at: if a folder could not be made, the open below fails and reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return SystemError("open", path);
  size_t written = 0;
  // write may take only part: if 4096 of 10000 bytes go out, the next call starts at byte 4096. An
  // interrupted call is repeated, and 0 counts as a failure so that the loop cannot spin.
  while (written < png.size()) {
    ssize_t n = ::write(fd, png.data() + written, png.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The message is built before close, which may change errno.
      std::string error = SystemError("write", path);
      ::close(fd);
      return error;
    }
    written += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) return SystemError("close", path);
  return "";
}

}  // namespace engine
