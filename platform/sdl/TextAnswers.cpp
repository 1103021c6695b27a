/*
 * Remembers the size and pixel checksum of each drawn text from one start to the next. The
 * constructor reads the file into a stored table, which Find searches and Read alone fills. Keep
 * gathers this start's answers in a separate list, so they do not show up in Find. Write merges
 * the two, newest first, and replaces the file only if something changed. The string from LooksOf
 * ties the file to one set of program, libraries and fonts: any difference in it and nothing is
 * loaded.
 */
#include "platform/sdl/TextAnswers.h"

#include <link.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/CacheFile.h"
#include "platform/sdl/FontLibrary.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'B', 'T', 'T', 'E', 'X', 'T', 0, 1};
// Far more than a frame shows: a damaged count must not allocate much.
constexpr uint32_t kMaxAnswers = 4096;
// Also keeps the unsigned sizes read from the file well inside int, so the casts in Read cannot
// turn negative.
constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kMaxLooks = 1u << 16;

// The libraries that lay out and draw text, by the start of their file
// names: an upgraded one may place or draw a glyph otherwise.
constexpr const char* kTextLibraries[] = {"libSDL2_ttf", "libfreetype", "libharfbuzz", "libfribidi",
                                          "libthai",     "libdatrie",   "libgraphite2"};

// Matches by prefix after the last slash, so "/usr/lib/libfreetype.so.6" counts whatever its
// version suffix.
bool IsTextLibrary(const char* path) {
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  for (const char* library : kTextLibraries)
    if (std::strncmp(name, library, std::strlen(library)) == 0) return true;
  return false;
}

int AddTextLibrary(dl_phdr_info* info, size_t, void* out) {
  if (info->dlpi_name && IsTextLibrary(info->dlpi_name))
    *static_cast<std::string*>(out) += "library " + cache::FileIdentity(info->dlpi_name) + "\n";
  // Zero keeps dl_iterate_phdr going; any other value would end the walk at this library.
  return 0;
}

}  // namespace

// The bound is capped at what Read accepts: asked for 5000, it keeps 4096, or the next start would
// reject the file for its count. Read comes last because it compares the file with looks_.
TextAnswers::TextAnswers(std::string path, std::string looks, size_t maxAnswers)
    : path_(std::move(path)), looks_(std::move(looks)), maxAnswers_(std::min<size_t>(maxAnswers, kMaxAnswers)) {
  Read();
}

std::string TextAnswers::LooksOf(const text::FontLibrary& fonts) {
  std::string looks = "program " + cache::ProgramIdentity() + "\n";
  dl_iterate_phdr(AddTextLibrary, &looks);
  for (int face = 0; face < text::kFaceCount; ++face)
    for (bool bold : {false, true}) {
      const text::FontFile& file = fonts.File(static_cast<text::Face>(face), bold);
      looks += "font " + std::to_string(face) + (bold ? " bold " : " regular ");
      looks += file.found ? cache::FileIdentity(file.path) + " " + std::to_string(file.index) +
                                (file.syntheticBold ? " emboldened" : "")
                          : "none";
      looks += "\n";
    }
  return looks;
}

uint64_t TextAnswers::DigestOf(const std::string& serialisedKey) {
  return cache::ChecksumOf(serialisedKey.data(), serialisedKey.size());
}

void TextAnswers::Read() {
  auto file = cache::Mapping::Open(path_);
  if (!file) return;
  cache::Reader in(*file);
  char magic[sizeof kMagic];
  std::string looks;
  uint32_t count = 0;
  if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.Text(looks, kMaxLooks) ||
      looks != looks_ || !in.U32(count) || count > kMaxAnswers)
    return;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t digest = 0;
    uint32_t width = 0, height = 0;
    Answer answer;
    if (!in.U64(digest) || !in.U32(width) || !in.U32(height) || !in.U64(answer.pixelSum) || width == 0 ||
        height == 0 || width > kMaxSide || height > kMaxSide)
      break;
    answer.width = static_cast<int>(width);
    answer.height = static_cast<int>(height);
    // A repeated digest is not inserted, which leaves the table smaller than count and so fails
    // the check below.
    if (stored_.emplace(digest, answer).second) storedOrder_.push_back(digest);
  }
  // All or nothing: an entry that broke off the loop also leaves too few, and the answers already
  // read are dropped.
  if (stored_.size() != count || !in.Finish()) {
    stored_.clear();
    storedOrder_.clear();
  }
}

const TextAnswers::Answer* TextAnswers::Find(uint64_t digest) const {
  auto it = stored_.find(digest);
  return it == stored_.end() ? nullptr : &it->second;
}

// Empty sizes are left out because Read would throw away the whole file over one of them.
void TextAnswers::Keep(uint64_t digest, const Answer& answer) {
  if (answer.width > 0 && answer.height > 0 && kept_.size() < maxAnswers_) kept_.emplace_back(digest, answer);
}

bool TextAnswers::Write() {
  // This start's answers first, then the older ones it did not draw (a
  // start in another language, or with another profile) up to the bound.
  std::vector<std::pair<uint64_t, Answer>> answers = kept_;
  std::unordered_map<uint64_t, bool> written;
  bool changed = false;
  for (const auto& [digest, answer] : kept_) {
    written[digest] = true;
    const Answer* stored = Find(digest);
    changed = changed || !stored || stored->width != answer.width || stored->height != answer.height ||
              stored->pixelSum != answer.pixelSum;
  }
  // A start that drew only some of the stored texts, all with the same results, leaves the file
  // untouched and counts as success.
  if (!changed) return true;
  for (uint64_t digest : storedOrder_)
    if (answers.size() < maxAnswers_ && !written.count(digest)) answers.emplace_back(digest, stored_.at(digest));
  // The order of fields must match Read's.
  return cache::WriteWhole(path_, [&](cache::Writer& out) {
    out.Bytes(kMagic, sizeof kMagic);
    out.Text(looks_);
    out.U32(static_cast<uint32_t>(answers.size()));
    for (const auto& [digest, answer] : answers) {
      out.U64(digest);
      out.U32(static_cast<uint32_t>(answer.width));
      out.U32(static_cast<uint32_t>(answer.height));
      out.U64(answer.pixelSum);
    }
    return out.Finish();
  });
}

}  // namespace engine
