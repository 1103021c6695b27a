/*
 * Classifies code points by script, converts between UTF-8 and code points, and finds where a line
 * of text may break. The script lookup tests for marks first, and script resolution, line breaking
 * and the CJK test all build on it. The resolving and breaking functions index by code point, not
 * by byte, so their results line up with decoded text. Line breaking takes Thai word starts from a
 * dictionary when asked to and adds the other breaks in one pass over neighbouring pairs. The
 * functions here keep no state between calls.
 */
#include "platform/sdl/Script.h"

#include "platform/sdl/ThaiWords.h"

namespace engine::text {
namespace {

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool IsThaiLeadingVowel(char32_t c) { return In(c, 0x0E40, 0x0E44); }
bool IsThaiConsonant(char32_t c) { return In(c, 0x0E01, 0x0E2E); }

// ScriptOf calls CJK punctuation and most full-width forms Common, so those two blocks are added
// by range. That is what lets a line break between U'。' and a following Latin letter.
bool IsIdeographic(char32_t c) {
  Script s = ScriptOf(c);
  return s == Script::Han || s == Script::Kana || In(c, 0x3000, 0x303F) || In(c, 0xFF00, 0xFFEF);
}

// Characters that must not begin a line (closing marks, small kana, the
// prolonged sound mark) and that must not end one (opening marks).
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'）': case U'」':
    case U'』': case U'】': case U'〉': case U'》': case U'ー': case U'々': case U'・': case U'：':
    case U'；': case U'〕': case U'］': case U'｝': case U'…':
    case U',': case U'.': case U'!': case U'?': case U')': case U']': case U'}': case U':': case U';':
      return true;
    default:
      break;
  }
  // Small kana.
  switch (c) {
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ':
    case U'ょ': case U'ゎ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ':
    case U'ャ': case U'ュ': case U'ョ': case U'ヮ':
      return true;
    default:
      return false;
  }
}

bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'〈': case U'《': case U'〔': case U'［':
    case U'｛': case U'(': case U'[': case U'{':
      return true;
    default:
      return false;
  }
}

// Zero-width joiner and non-joiner, plus the variation selectors. Callers test both the character
// before a position and the one after it, since a joiner binds on both sides.
bool IsJoiner(char32_t c) { return c == 0x200D || c == 0x200C || In(c, 0xFE00, 0xFE0F); }

// True for a strong script, one that ResolveScripts can spread to the neutral characters around
// it.
bool IsLetter(Script s) { return s != Script::Common && s != Script::Inherited; }

}  // namespace

Script ScriptOf(char32_t c) {
  // Must come first: many marks lie inside the ranges below. U+0E34 would otherwise come out as
  // Thai and U+064B as Arabic, instead of taking the script of their base.
  if (IsMark(c)) return Script::Inherited;
  if (c < 0x80) {
    if (In(c, 'A', 'Z') || In(c, 'a', 'z')) return Script::Latin;
    return Script::Common;
  }
  if (In(c, 0x00C0, 0x024F) || In(c, 0x1E00, 0x1EFF) || In(c, 0x2C60, 0x2C7F) || In(c, 0xA720, 0xA7FF)) {
    // The multiplication and division signs sit in the middle of the Latin letters.
    if (c == 0x00D7 || c == 0x00F7) return Script::Common;
    return Script::Latin;
  }
  if (In(c, 0x0370, 0x03FF) || In(c, 0x1F00, 0x1FFF)) return Script::Greek;
  if (In(c, 0x0400, 0x052F) || In(c, 0x2DE0, 0x2DFF) || In(c, 0xA640, 0xA69F)) return Script::Cyrillic;
  if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return Script::Hebrew;
  if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
      In(c, 0xFE70, 0xFEFF))
    return Script::Arabic;
  // U+0E3F, the baht currency sign, is the one code point of this block kept neutral.
  if (In(c, 0x0E00, 0x0E7F)) return In(c, 0x0E3F, 0x0E3F) ? Script::Common : Script::Thai;
  if (In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) || In(c, 0xAC00, 0xD7FF))
    return Script::Hangul;
  if (In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) {
    if (c == 0x30FC || c == 0x30FB) return Script::Common;  // shared with both Japanese scripts
    return Script::Kana;
  }
  if (In(c, 0x4E00, 0x9FFF) || In(c, 0x3400, 0x4DBF) || In(c, 0xF900, 0xFAFF) || In(c, 0x20000, 0x3FFFF) ||
      In(c, 0x2E80, 0x2FDF) || c == 0x3005 || c == 0x3007)
    return Script::Han;
  return Script::Common;
}

const char* ScriptTag(Script script) {
  switch (script) {
    case Script::Latin: return "Latn";
    case Script::Greek: return "Grek";
    case Script::Cyrillic: return "Cyrl";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Han: return "Hani";
    case Script::Kana: return "Kana";
    case Script::Hangul: return "Hang";
    case Script::Inherited: return "Zinh";
    case Script::Common: break;
  }
  // Common and a value outside the enum both end here. Each tag is a string literal, so the caller
  // has nothing to free.
  return "Zyyy";
}

bool IsMark(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || In(c, 0x0610, 0x061A) ||
         In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
         In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || In(c, 0x08D3, 0x08FF) || c == 0x0E31 ||
         In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) || In(c, 0x1AB0, 0x1AFF) || In(c, 0x1DC0, 0x1DFF) ||
         In(c, 0x20D0, 0x20FF) || In(c, 0x302A, 0x302F) || In(c, 0x3099, 0x309A) || In(c, 0xFE20, 0xFE2F);
}

bool IsSpace(char32_t c) {
  // No-break spaces count as spaces too, so line breaking has to tell them apart with
  // IsNoBreakSpace. A line feed does not count.
  return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || In(c, 0x2000, 0x200A) || c == 0x202F ||
         c == 0x205F;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  // There are never more code points than bytes, so this one reservation is enough.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    char32_t c;
    int extra;
    if (b < 0x80) { c = b; extra = 0; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); ++i; continue; }
    // Keeps the continuation reads below inside the text. A final E2 82 with its third byte absent
    // gives a single U+FFFD.
    if (i + static_cast<size_t>(extra) >= text.size()) {  // cut short
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cont = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cont & 0xC0) != 0x80) { ok = false; break; }
      // Each continuation byte adds six bits: E0 B8 81 goes from 0 to 0x38 to 0x0E01.
      c = (c << 6) | (cont & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is read again as a
    // possible start: C3 41 gives U+FFFD, then 'A'.
    if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  // Two bytes a character is only a first guess; Thai and Han take three or more and the string
  // grows.
  out.reserve(text.size() * 2);
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::vector<Script> ResolveScripts(std::u32string_view text) {
  std::vector<Script> scripts(text.size());
  Script previous = Script::Common;
  for (size_t i = 0; i < text.size(); ++i) {
    Script s = ScriptOf(text[i]);
    if (IsLetter(s)) previous = s;
    // After this pass Common is left only before the first strong character, because previous has
    // a real script from there on.
    scripts[i] = IsLetter(s) ? s : previous;
  }
  // Leading neutrals take the first strong script after them.
  Script next = Script::Latin;
  // The test comes before the decrement, so the index runs from size - 1 down to 0 and empty text
  // skips the loop. In "12 ب" the digits and the space become Arabic; with no strong character at
  // all, everything becomes Latin.
  for (size_t i = text.size(); i-- > 0;) {
    if (scripts[i] != Script::Common) next = scripts[i];
    else scripts[i] = next;
  }
  return scripts;
}

namespace {

bool IsNoBreakSpace(char32_t c) { return c == 0x00A0 || c == 0x202F || c == 0x2007; }
// Leaves out the baht sign and the Thai digits, so either one ends a run handed to the dictionary.
bool IsThaiText(char32_t c) { return In(c, 0x0E01, 0x0E3A) || In(c, 0x0E40, 0x0E4E); }

// Marks the word starts of every Thai run; false when there is no dictionary.
bool MarkThaiWords(std::u32string_view text, std::vector<bool>& breakBefore) {
  for (size_t i = 0; i < text.size();) {
    if (!IsThaiText(text[i])) { ++i; continue; }
    size_t end = i;
    while (end < text.size() && IsThaiText(text[end])) ++end;
    auto starts = ThaiWordStarts(text.substr(i, end - i));
    if (!starts) return false;
    // Starts are counted from the beginning of the run, so i moves them to positions in the whole
    // text.
    for (size_t start : *starts) breakBefore[i + start] = true;
    i = end;
  }
  return true;
}

}  // namespace

std::vector<bool> LineBreakOpportunities(std::u32string_view text, bool thaiDictionary) {
  std::vector<bool> breakBefore(text.size(), false);
  // Word starts are marked before the loop, which mostly adds to them: a continue below leaves a
  // mark as it is.
  const bool thaiWords = thaiDictionary && MarkThaiWords(text, breakBefore);
  for (size_t i = 1; i < text.size(); ++i) {
    char32_t prev = text[i - 1], cur = text[i];
    if (IsMark(cur) || IsJoiner(cur) || IsJoiner(prev)) continue;
    // No break before a space, so a run of spaces stays at the end of its line and the break falls
    // after the last one.
    if (IsSpace(cur)) continue;
    if (IsSpace(prev)) {
      // A no-break space keeps its neighbours on one line (French "carte :").
      breakBefore[i] = !IsNoBreakSpace(prev);
      continue;
    }
    // Has to precede the ideographic rule, which would otherwise allow a break before the full
    // stop: "漢字。" may break at index 1 but not at 2.
    if (NoBreakBefore(cur) || NoBreakAfter(prev)) continue;
    if (IsIdeographic(prev) || IsIdeographic(cur)) { breakBefore[i] = true; continue; }
    bool thaiStart = IsThaiConsonant(cur) || IsThaiLeadingVowel(cur);
    // ScriptOf reports Thai vowel signs and tone marks as Inherited, so a previous character that
    // is one of them is recognised by its block.
    bool afterThai = ScriptOf(prev) == Script::Thai || (IsMark(prev) && In(prev, 0x0E00, 0x0E7F));
    if (thaiStart && afterThai) {
      // Without the dictionary, any cluster may start a line.
      if (!thaiWords && !IsThaiLeadingVowel(prev)) breakBefore[i] = true;
      continue;
    }
    // "well-known" may break before the k. "3-4" may not, since digits are Common, nor may a
    // hyphen that opens the text, which has nothing before it.
    if (prev == '-' && i >= 2 && IsLetter(ScriptOf(text[i - 2])) && IsLetter(ScriptOf(cur))) breakBefore[i] = true;
  }
  return breakBefore;
}

bool IsClusterBoundary(std::u32string_view text, size_t i) {
  // Both ends of the text count as boundaries; returning here also keeps the reads of i - 1 and i
  // in range.
  if (i == 0 || i >= text.size()) return true;
  if (IsMark(text[i]) || IsJoiner(text[i]) || IsJoiner(text[i - 1])) return false;
  if (IsThaiLeadingVowel(text[i - 1])) return false;
  // Thai following vowels belong to the consonant before them.
  char32_t c = text[i];
  // These vowels take up their own space and are not in IsMark, so they need a test of their own.
  if (c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45) return false;
  return true;
}

}  // namespace engine::text
