#pragma once
// Saving a surface as a PNG file, with every step checked: the picture is
// encoded in memory first, then written and closed, and a failure of any of
// them (a full disk, a path that is a folder) is reported, not lost in a
// buffered write.
#include <SDL2/SDL.h>

#include <string>

namespace engine {

// "" when `path` now holds the picture, else what went wrong. Makes the
// folders on the way.
std::string WritePngFile(SDL_Surface* surface, const std::string& path);

}  // namespace engine
