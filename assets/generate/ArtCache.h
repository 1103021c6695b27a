#pragma once
// The drawn art and sounds kept in one file, so that a start after the first
// reads them instead of drawing them again (drawing takes a few hundred
// milliseconds on one core, reading a few).
//
// The file starts with a key naming everything the pixels depend on (the
// generator's version, the program and the lettering font); a file with
// another key is stale. A checksum over the whole file, less the pictures'
// pixels, finds a damaged or cut-short one. Either way the file is not used,
// and the caller draws the art afresh and writes the file again. Writing goes
// through a temporary file renamed into place, so a reader never sees half a
// file.
//
// Each picture's pixels have a checksum of their own, checked as they are
// copied out when first drawn: a start reads only the pictures it shows. A
// damaged picture is drawn afresh in its place, and the file is removed so
// that the next start writes it whole.
#include <functional>
#include <optional>
#include <string>

#include "assets/generate/Content.h"

namespace art {

// Draws the picture stored under `name` afresh; null when it cannot.
using RedrawPicture = std::function<engine::TexturePtr(const std::string& name)>;

// The content stored under `key`; nothing when the file is missing, stale,
// damaged or unreadable. A picture found damaged later is redrawn through
// `redraw` (left clear without one).
std::optional<GeneratedContent> ReadArtCache(const std::string& path, const std::string& key,
                                             RedrawPicture redraw = {});
// False when the file could not be written (the game plays on without it).
bool WriteArtCache(const std::string& path, const std::string& key, const GeneratedContent& content);

// The key for this program and these options.
std::string ArtCacheKey(const ContentOptions& options);

}  // namespace art
