#pragma once
// What the first frame's texts came to at the last start, kept in a file in
// the cache folder beside the bake store: each text's size once laid out,
// and the checksum of its pixels. A returning start places its first
// frame's texts by these answers and finds their bakes in the bake store by
// the checksum (BakeStore.h), so it lays out and draws no text before its
// first frame (about 3 ms on one core); a text whose bake is not there is
// laid out and drawn when it is baked.
//
// A text is stored by a digest of everything its look depends on in the
// renderer (TextKey), never as itself: the player's name is one of them.
// The file is keyed by what the layout depends on beside that: the program,
// the text libraries' files and the font files the library chose (paths,
// sizes and times). A font installed, changed or chosen otherwise, or a
// library upgraded, makes the file stale. A damaged or cut-short file
// (checksum) is not used. Read and written on the thread that draws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace text {
class FontLibrary;
}

class TextAnswers {
 public:
  struct Answer {
    int width = 0, height = 0;
    uint64_t pixelSum = 0;  // BakeStore::SumOfPixels of the text's pixels
  };

  // Reads `path`; a missing, stale or damaged file gives no answers.
  // `looks` names what a text's look depends on besides its key
  // (LooksOf); `maxAnswers` bounds what the file keeps.
  TextAnswers(std::string path, std::string looks, size_t maxAnswers = 1024);

  // What the fonts and text libraries in use are: the key of the file.
  static std::string LooksOf(const text::FontLibrary& fonts);
  // The digest a text is stored by: of its TextKey::Serialise.
  static uint64_t DigestOf(const std::string& serialisedKey);

  // The last start's answer for the text; null when there is none.
  const Answer* Find(uint64_t digest) const;
  // An answer of this start's, in the order given.
  void Keep(uint64_t digest, const Answer& answer);
  // Writes the file when this start has an answer it did not hold: this
  // start's answers first, then older ones up to the bound. False when it
  // could not.
  bool Write();

  size_t Stored() const { return stored_.size(); }

 private:
  void Read();

  std::string path_;
  std::string looks_;
  size_t maxAnswers_;
  std::unordered_map<uint64_t, Answer> stored_;
  std::vector<uint64_t> storedOrder_;
  std::vector<std::pair<uint64_t, Answer>> kept_;
};

}  // namespace engine
