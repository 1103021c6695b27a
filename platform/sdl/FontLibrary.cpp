/*
 * Finds a font file for each writing system and weight, opens fonts from them and picks the face
 * for a character. The constructor runs `Discover` to fill `files_`, then may start a thread that
 * opens the fonts ahead of their first use; `Get` and `Probe` open those still missing. `mutex_`
 * guards the table of open fonts, which that thread shares with the callers. `ResolveHan` settles
 * which Han style a text takes, `Chain` lists the faces to try and `PickFace` chooses among them.
 */
#include "platform/sdl/FontLibrary.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/Log.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/TextLanguage.h"
#include "platform/sdl/ThaiWords.h"

namespace engine::text {
namespace {


struct FaceWanted {
  Face face;
  const char* name;                    // for log lines
  std::vector<const char*> families;   // in order of preference
  char32_t sample;                     // a character the face must have
};

// The sample character matters only when none of a face's families is installed: `Discover` then
// takes any font that has it.
const std::vector<FaceWanted>& Wanted() {
  static const std::vector<FaceWanted> wanted = {
      {Face::Latin, "Latin", {"Noto Sans", "DejaVu Sans", "Liberation Sans", "FreeSans"}, U'A'},
      {Face::Arabic, "Arabic", {"Noto Sans Arabic", "Noto Naskh Arabic", "DejaVu Sans"}, U'\u0639'},
      {Face::Thai, "Thai", {"Noto Sans Thai", "Noto Sans Thai Looped", "Noto Looped Thai", "Loma"}, U'\u0E20'},
      {Face::CjkJapanese, "Japanese", {"Noto Sans CJK JP", "Source Han Sans JP", "Noto Sans JP"}, U'\u65E5'},
      {Face::CjkKorean, "Korean", {"Noto Sans CJK KR", "Source Han Sans KR", "Noto Sans KR"}, U'\uD55C'},
      {Face::CjkSimplified, "Simplified Chinese", {"Noto Sans CJK SC", "Source Han Sans SC", "Noto Sans SC"},
       U'\u7B80'},
      {Face::CjkTraditional, "Traditional Chinese", {"Noto Sans CJK TC", "Source Han Sans TC", "Noto Sans TC"},
       U'\u7E41'},
  };
  return wanted;
}

// The calling thread runs only when nothing else in the process wants the
// core (on one core, never ahead of a frame); niceness where the idle class
// is refused.
void RunOnlyWhenIdle() {
  // SCHED_IDLE requires priority 0, which the empty braces give. On Linux a niceness set for a
  // thread id applies to that thread alone.
  sched_param param{};
  if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) != 0)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}

}  // namespace

Face CjkFace(HanVariant han) {
  switch (han) {
    case HanVariant::Japanese: return Face::CjkJapanese;
    case HanVariant::Korean: return Face::CjkKorean;
    case HanVariant::Traditional: return Face::CjkTraditional;
    case HanVariant::Simplified:
    case HanVariant::Auto: break;
  }
  return Face::CjkSimplified;
}

FontLibrary::FontLibrary(Warming warming) {
  if (!TTF_WasInit() && TTF_Init() != 0) engine::Log::Write(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
  Discover();
  // This has to follow `Discover`, which fills `files_` without taking the lock.
  if (warming == Warming::InBackground) WarmInBackground();
}

void FontLibrary::WarmInBackground() {
  if (warmStarted_ || !TTF_WasInit()) return;
  warmStarted_ = true;
  warmer_ = std::thread([this] { Warm(); });
}

void FontLibrary::WaitUntilWarmed() {
  if (warmer_.joinable()) warmer_.join();
}

FontLibrary::~FontLibrary() {
  // The thread must have ended before the fonts are closed, as it may still be opening one. `Warm`
  // looks at the flag before each font, so it does not go through the rest of the list.
  stopWarming_ = true;
  if (warmer_.joinable()) warmer_.join();
  if (!TTF_WasInit()) return;
  for (Open& open : fonts_)
    if (open.font) TTF_CloseFont(open.font);
}

size_t FontLibrary::OpenFontCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(fonts_.begin(), fonts_.end(), [](const Open& o) { return o.font; }));
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

// Every face, in the order a player is likely to need them (the interface's
// own script first, then the languages' list), and the Thai dictionary
// before the Thai face's turn. A face that fails is left for its first use,
// which tells it.
void FontLibrary::Warm() {
  RunOnlyWhenIdle();
  for (Face face : {Face::Latin, Face::Arabic, Face::Thai, Face::CjkKorean, Face::CjkJapanese, Face::CjkSimplified,
                    Face::CjkTraditional}) {
    if (face == Face::Thai) LoadThaiWords();
    for (bool bold : {false, true}) {
      if (stopWarming_) return;
      // Taken anew for each font, so a `Get` on another thread can come in between two openings.
      std::lock_guard lock(mutex_);
      if (File(face, bold).found) OpenLocked(face, bold, 16, false);
    }
  }
}

void FontLibrary::Discover() {
  if (!FontFinder::Ready()) {
    engine::Log::Write("Fonts: the system's fonts could not be listed; text is not drawn");
    return;
  }
  for (const FaceWanted& wanted : Wanted()) {
    FontFile regular;
    for (const char* family : wanted.families) {
      regular = FontFinder::ByFamily(family, false);
      if (regular.found) break;
    }
    if (!regular.found) regular = FontFinder::ByCoverage(wanted.sample);
    FontFile bold;
    // A font found by coverage is asked for in bold by its own family name.
    if (regular.found && !regular.family.empty()) bold = FontFinder::ByFamily(regular.family, true);
    // Without a bold face the regular file serves both weights, and `OpenLocked` has SDL_ttf
    // embolden it.
    if (!bold.found && regular.found) {
      bold = regular;
      bold.syntheticBold = true;
    }
    files_[Slot(wanted.face, false)] = regular;
    files_[Slot(wanted.face, true)] = bold;
  }
  // One line per missing writing system; its text falls back along the chain.
  for (const FaceWanted& wanted : Wanted())
    if (!files_[Slot(wanted.face, false)].found)
      engine::Log::Write(std::string("Fonts: no font for ") + wanted.name + " text; another face stands in");
}

// Each face and weight has one font, resized in place: a pointer obtained at 20 pixels draws at 32
// after a `Get` for 32. Sizes are held to 1 to 1024, so 0 becomes 1.
TTF_Font* FontLibrary::Get(Face face, bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  std::lock_guard lock(mutex_);
  Open& open = fonts_[static_cast<size_t>(Slot(face, bold))];
  if (open.font) {
    if (open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.pixelSize = pixelSize;
    // After a failed resize the recorded size still differs, and null is returned rather than a
    // font of the wrong size.
    return open.pixelSize == pixelSize ? open.font : nullptr;
  }
  return OpenLocked(face, bold, pixelSize, true);
}

// The caller holds `mutex_`. A font already open comes back at whatever size it has, so `Get`
// handles resizing before it gets here.
TTF_Font* FontLibrary::OpenLocked(Face face, bool bold, int pixelSize, bool reportFailure) {
  Open& open = fonts_[static_cast<size_t>(Slot(face, bold))];
  if (open.font) return open.font;
  const FontFile& file = File(face, bold);
  if (!file.found) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
  if (!font) {
    int slot = static_cast<int>(face);
    // Indexed by face without the weight, so regular and bold share one log line. The opening
    // itself is tried again on each call.
    if (reportFailure && !reportedMissing_[static_cast<size_t>(slot)]) {
      reportedMissing_[static_cast<size_t>(slot)] = true;
      engine::Log::Write("Fonts: cannot open " + file.path + ": " + TTF_GetError());
    }
    return nullptr;
  }
  // Light hinting keeps advances close to proportional, so a text measured
  // at one size lays out the same way at another.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (file.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  open = {font, pixelSize};
  return font;
}

// Which glyphs a face has does not depend on the size: the regular font at
// whatever size it has.
TTF_Font* FontLibrary::Probe(Face face) {
  if (!Available(face)) return nullptr;
  std::lock_guard lock(mutex_);
  return OpenLocked(face, false, 16, true);
}

bool FontLibrary::Provides(Face face, char32_t c) {
  TTF_Font* probe = Probe(face);
  return probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(c)) != 0;
}

// With Simplified as the default, a font name containing "Thai" and `Auto` give Thai, Latin,
// Arabic, Simplified Chinese; any other name puts Latin first. A face already in the chain is not
// added again.
std::vector<Face> FontLibrary::Chain(std::string_view fontName, HanVariant han) const {
  std::string lower;
  for (char ch : fontName) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  Face first = lower.find("thai") != std::string::npos ? Face::Thai : Face::Latin;
  std::vector<Face> chain{first};
  for (Face f : {Face::Latin, Face::Arabic, Face::Thai, CjkFace(han == HanVariant::Auto ? defaultHan_ : han)})
    if (std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
  return chain;
}

// Kana decides at once, even after Hangul, while Hangul counts only once the whole text has shown
// no kana. Text with Han characters alone says nothing about its language and gets the default.
HanVariant FontLibrary::ResolveHan(std::u32string_view text, HanVariant han) const {
  if (han != HanVariant::Auto) return han;
  bool hangul = false;
  for (char32_t c : text) {
    Script s = ScriptOf(c);
    if (s == Script::Kana) return HanVariant::Japanese;
    if (s == Script::Hangul) hangul = true;
  }
  return hangul ? HanVariant::Korean : defaultHan_;
}

// Tries the script's own face, then the chain, then every face there is, and takes the first with
// a glyph for `c`. `chain` must not be empty, as its front is the choice for the other scripts.
Face FontLibrary::PickFace(const std::vector<Face>& chain, Script script, HanVariant han, char32_t c) {
  Face preferred = chain.front();
  switch (script) {
    case Script::Arabic: preferred = Face::Arabic; break;
    case Script::Thai: preferred = Face::Thai; break;
    case Script::Han:
    case Script::Kana:
    case Script::Hangul: preferred = CjkFace(han); break;
    default: break;
  }
  if (Provides(preferred, c)) return preferred;
  for (Face f : chain)
    if (f != preferred && Provides(f, c)) return f;
  for (int f = 0; f < kFaceCount; ++f)
    if (Provides(static_cast<Face>(f), c)) return static_cast<Face>(f);
  // No face has the glyph, but the caller still gets one to lay the text out with.
  return Available(preferred) ? preferred : chain.front();
}

}  // namespace engine::text

namespace engine {

// Matches by prefix and case: "zh-Hant-TW" gives Traditional, while "zh-CN" and "en" keep
// Simplified. The first call to `Shared` builds the library, font search included, so anything
// that should affect that search has to be set up earlier.
void SetTextLanguage(std::string_view tag) {
  using text::HanVariant;
  auto starts = [&](std::string_view prefix) {
    return tag.size() >= prefix.size() && tag.substr(0, prefix.size()) == prefix;
  };
  HanVariant han = HanVariant::Simplified;
  if (starts("ja")) han = HanVariant::Japanese;
  else if (starts("ko")) han = HanVariant::Korean;
  else if (starts("zh-Hant") || starts("zh-TW") || starts("zh-HK") || starts("zh-MO")) han = HanVariant::Traditional;
  text::FontLibrary::Shared().SetDefaultHan(han);
}

}  // namespace engine
