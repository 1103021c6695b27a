#pragma once
// The fonts text is drawn with, found through the platform's FontFinder
// (fontconfig on the desktop): one face per writing system, since no single
// font covers all sixteen languages and SDL_ttf does no fallback of its own.
//
//   Latin      Noto Sans (also Cyrillic, Greek, Vietnamese)
//   Arabic     Noto Sans Arabic, else Noto Naskh Arabic
//   Thai       Noto Sans Thai
//   CJK        Noto Sans CJK, one face per language: JP, KR, SC, TC (the
//              same ideograph is drawn differently in each)
//
// A widget's font name picks the first face of the chain ("Thai" the Thai
// face, anything else the Latin face); the others follow. Each code point is
// drawn with the face of its script when that face has the glyph, else with
// the first face of the chain that has it.
#include <SDL2/SDL_ttf.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FontFinder.h"
#include "platform/sdl/Script.h"

namespace engine::text {

enum class Face { Latin, Arabic, Thai, CjkJapanese, CjkKorean, CjkSimplified, CjkTraditional };
constexpr int kFaceCount = 7;

// Which CJK face Han characters take. Auto: Japanese when the text has kana,
// Korean when it has Hangul, otherwise the library's default.
enum class HanVariant { Auto, Japanese, Korean, Simplified, Traditional };

// Faces open on first use. Asked to (`WarmInBackground`, when a panel with
// every script's text is about to open), the library opens every face on a
// thread of its own that runs only while the process has nothing else to
// do (and loads the Thai word dictionary), so that panel's first frame finds
// them open; until then an idle game holds only the faces it has drawn with.
// Opening is serialised by the library's lock, as FreeType wants; an open
// face is used only by the thread that draws.
class FontLibrary {
 public:
  enum class Warming { OnUse, InBackground };
  explicit FontLibrary(Warming warming = Warming::OnUse);
  // Starts opening every face in the background, once; later calls do nothing.
  void WarmInBackground();
  // Until the background opening has finished (at once when never started).
  void WaitUntilWarmed();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The process's library, made (and SDL_ttf initialised) on first use.
  static FontLibrary& Shared();

  const FontFile& File(Face face, bool bold) const { return files_[Slot(face, bold)]; }
  bool Available(Face face) const { return File(face, false).found; }

  // The open font of that face set to `pixelSize` pixels per em; null when
  // the face is missing or cannot be opened. Owned by the library. Each
  // face and style is opened once and resized on use, so the pointer is
  // good for one use: the next Get of the face may resize it. At most
  // kFaceCount * 2 fonts are ever open.
  TTF_Font* Get(Face face, bool bold, int pixelSize);
  bool Provides(Face face, char32_t c);

  std::vector<Face> Chain(std::string_view fontName, HanVariant han) const;
  // `han` must be resolved (not Auto).
  Face PickFace(const std::vector<Face>& chain, Script script, HanVariant han, char32_t c);
  // Resolves Auto for a whole text.
  HanVariant ResolveHan(std::u32string_view text, HanVariant han) const;

  void SetDefaultHan(HanVariant han) { defaultHan_ = han == HanVariant::Auto ? HanVariant::Simplified : han; }
  HanVariant DefaultHan() const { return defaultHan_; }

  size_t OpenFontCount() const;

 private:
  static int Slot(Face face, bool bold) { return static_cast<int>(face) * 2 + (bold ? 1 : 0); }
  void Discover();
  TTF_Font* Probe(Face face);
  // With mutex_ held: the open font of the slot, opened when it is not.
  TTF_Font* OpenLocked(Face face, bool bold, int pixelSize, bool reportFailure);
  void Warm();

  std::array<FontFile, kFaceCount * 2> files_;
  std::array<bool, kFaceCount> reportedMissing_{};
  struct Open {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  std::array<Open, kFaceCount * 2> fonts_{};  // by Slot
  HanVariant defaultHan_ = HanVariant::Simplified;
  mutable std::mutex mutex_;  // fonts_ and reportedMissing_
  std::atomic<bool> stopWarming_{false};
  std::thread warmer_;
  bool warmStarted_ = false;  // once joined, the warmer is not started again
};

Face CjkFace(HanVariant han);

}  // namespace engine::text
