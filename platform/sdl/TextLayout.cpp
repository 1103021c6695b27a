#include "platform/sdl/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// CJK scripts share one face and need no shaping across their boundaries;
// keeping them in one run halves the runs of a Japanese line.
Script ShapingGroup(Script s) { return s == Script::Kana || s == Script::Hangul ? Script::Han : s; }

// Rest of a paragraph short enough to measure as it comes (BreakParagraph).
constexpr size_t kUnprobedLength = 64;

struct Paragraph {
  std::u32string text;
  std::vector<FriBidiLevel> levels;
  std::vector<Script> scripts;
  std::vector<Face> faces;
  std::vector<bool> breakBefore;
  bool rightToLeft = false;
};

class Layouter {
 public:
  Layouter(FontLibrary& fonts, const TextStyle& style, std::u32string_view whole)
      : fonts_(fonts), style_(style), han_(fonts.ResolveHan(whole, style.han)), chain_(fonts.Chain(style.font, han_)) {}

  Paragraph Analyse(std::u32string_view text) {
    Paragraph p;
    p.text = text;
    size_t n = text.size();
    p.levels.assign(n, 0);
    if (n > 0) {
      std::vector<FriBidiCharType> types(n);
      std::vector<FriBidiBracketType> brackets(n);
      const auto* chars = reinterpret_cast<const FriBidiChar*>(p.text.data());
      auto length = static_cast<FriBidiStrIndex>(n);
      fribidi_get_bidi_types(chars, length, types.data());
      fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
      FriBidiParType base = FRIBIDI_PAR_ON;
      if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, p.levels.data()) == 0)
        std::fill(p.levels.begin(), p.levels.end(), 0);
      p.rightToLeft = FRIBIDI_IS_RTL(base);
    }
    p.scripts = ResolveScripts(text);
    p.faces.resize(n);
    for (size_t i = 0; i < n; ++i) {
      bool attaches = i > 0 && (IsMark(text[i]) || text[i] == 0x200D || text[i] == 0x200C);
      p.faces[i] = attaches ? p.faces[i - 1] : fonts_.PickFace(chain_, p.scripts[i], han_, text[i]);
    }
    p.breakBefore = LineBreakOpportunities(text, /*thaiDictionary=*/true);
    return p;
  }

  // Logical runs of [start, end): one level, face and script each.
  std::vector<std::pair<TextRun, FriBidiLevel>> Runs(const Paragraph& p, size_t start, size_t end) const {
    std::vector<std::pair<TextRun, FriBidiLevel>> runs;
    for (size_t i = start; i < end; ++i) {
      bool same = !runs.empty() && runs.back().second == p.levels[i] && runs.back().first.face == p.faces[i] &&
                  ShapingGroup(runs.back().first.script) == ShapingGroup(p.scripts[i]);
      if (!same) {
        TextRun run;
        run.face = p.faces[i];
        run.script = p.scripts[i];
        run.rightToLeft = (p.levels[i] & 1) != 0;
        runs.push_back({run, p.levels[i]});
      }
      runs.back().first.text.push_back(p.text[i]);
    }
    return runs;
  }

  int Measure(const TextRun& run, int pixelSize) {
    TTF_Font* font = Configure(run, pixelSize);
    if (!font || run.text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, EncodeUtf8(run.text).c_str(), &w, &h) != 0) return 0;
    return w;
  }

  int Width(const Paragraph& p, size_t start, size_t end, int pixelSize) {
    int width = 0;
    for (auto& [run, level] : Runs(p, start, end)) width += Measure(run, pixelSize);
    return width;
  }

  TTF_Font* Configure(const TextRun& run, int pixelSize) {
    TTF_Font* font = fonts_.Get(run.face, style_.bold, pixelSize);
    if (!font) return nullptr;
    TTF_SetFontScriptName(font, ScriptTag(run.script));
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return font;
  }

  TextLine MakeLine(const Paragraph& p, size_t start, size_t end, int pixelSize) {
    TextLine line;
    line.rightToLeft = p.rightToLeft;
    auto runs = Runs(p, start, end);
    if (!runs.empty()) {
      FriBidiLevel highest = 0, lowestOdd = 255;
      for (auto& [run, level] : runs) {
        highest = std::max(highest, level);
        if (level & 1) lowestOdd = std::min(lowestOdd, level);
      }
      for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
          if (runs[i].second < level) { ++i; continue; }
          size_t j = i;
          while (j < runs.size() && runs[j].second >= level) ++j;
          std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
          i = j;
        }
      }
    }
    for (auto& [run, level] : runs) {
      run.x = line.width;
      run.width = Measure(run, pixelSize);
      line.width += run.width;
      if (TTF_Font* font = fonts_.Get(run.face, style_.bold, pixelSize)) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        line.descent = std::max(line.descent, -TTF_FontDescent(font));
      }
      line.runs.push_back(std::move(run));
    }
    if (line.runs.empty()) {
      if (TTF_Font* font = fonts_.Get(chain_.front(), style_.bold, pixelSize)) {
        line.ascent = TTF_FontAscent(font);
        line.descent = -TTF_FontDescent(font);
      } else {
        line.ascent = pixelSize;
        line.descent = pixelSize / 4;
      }
    }
    return line;
  }

  // Greedy filling: each line takes the longest piece up to a break
  // opportunity that fits. Widths only grow as a piece grows, so a line is
  // first bounded by measuring pieces of 1, 2, 4, ... code points until one
  // is too wide: no piece reaching that far is measured again. A line then
  // costs measurements of its own length, not of the rest of the paragraph,
  // and a paragraph is laid out in time linear in its length.
  void BreakParagraph(const Paragraph& p, int pixelSize, int wrapWidth, std::vector<TextLine>& out) {
    size_t n = p.text.size();
    if (wrapWidth <= 0 || n == 0) {
      out.push_back(MakeLine(p, 0, n, pixelSize));
      return;
    }
    auto trimEnd = [&](size_t start, size_t end) {
      while (end > start && IsSpace(p.text[end - 1])) --end;
      return end;
    };
    // nextCandidate[i]: the first line end at or after i (n ends the text).
    std::vector<size_t> nextCandidate(n + 2, n);
    for (size_t i = n; i-- > 1;) nextCandidate[i] = p.breakBefore[i] ? i : nextCandidate[i + 1];
    std::vector<size_t> candidates;
    size_t start = 0;
    while (start < n) {
      // [start, tooWide) is known to be wider than the line; n + 1: nothing
      // known. A short rest is cheap to measure whole and is not probed.
      size_t tooWide = n + 1;
      for (size_t length = 1; n - start > kUnprobedLength && start + length < n; length *= 2) {
        if (Width(p, start, start + length, pixelSize) > wrapWidth) {
          tooWide = start + length;
          break;
        }
      }
      size_t best = 0;
      size_t firstCandidate = nextCandidate[start + 1];
      // The line ends short of what is known to be too wide, in order; as
      // widths grow with the end, the last that fits is found by halving
      // rather than by measuring each in turn.
      candidates.clear();
      for (size_t e = firstCandidate;; e = nextCandidate[e + 1]) {
        if (trimEnd(start, e) >= tooWide) break;
        candidates.push_back(e);
        if (e >= n) break;
      }
      size_t fit = 0, tooFar = candidates.size();  // [0, fit) fit, [tooFar, size) do not
      while (fit < tooFar) {
        size_t mid = fit + (tooFar - fit) / 2;
        if (Width(p, start, trimEnd(start, candidates[mid]), pixelSize) > wrapWidth) tooFar = mid;
        else fit = mid + 1;
      }
      if (fit > 0) best = candidates[fit - 1];
      if (!best) {
        // Nothing fits whole: cut the first piece between clusters.
        size_t limit = trimEnd(start, firstCandidate);
        for (size_t e = start + 1; e <= limit; ++e) {
          if (!IsClusterBoundary(p.text, e)) continue;
          if (best && (e >= tooWide || Width(p, start, e, pixelSize) > wrapWidth)) break;
          best = e;
        }
        if (!best) best = firstCandidate;
      }
      out.push_back(MakeLine(p, start, trimEnd(start, best), pixelSize));
      start = best;
      while (start < n && IsSpace(p.text[start])) ++start;
    }
  }

 private:
  FontLibrary& fonts_;
  const TextStyle& style_;
  HanVariant han_;
  std::vector<Face> chain_;
};

bool Fits(const TextBlock& block, int maxWidth, int maxHeight) {
  return block.width <= maxWidth && block.height <= maxHeight;
}

// Max of coverages, so that overlapping glyphs of neighbouring runs do not
// darken where they meet and the colour stays pure white.
void BlitCoverage(SDL_Surface* source, SDL_Surface* target, int x, int y) {
  for (int row = 0; row < source->h; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= target->h) continue;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + row * source->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
    for (int col = 0; col < source->w; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= target->w) continue;
      Uint32 alpha = from[col] >> 24;
      if (alpha > (to[tx] >> 24)) to[tx] = (alpha << 24) | 0x00FFFFFFu;
    }
  }
}

}  // namespace

TextBlock LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style, int wrapWidth) {
  TextBlock block;
  block.pixelSize = std::max(1, style.pixelSize);
  std::u32string whole = DecodeUtf8(text);
  Layouter layouter(fonts, style, whole);
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find(U'\n', start);
    if (end == std::u32string::npos) end = whole.size();
    size_t stop = end;
    if (stop > start && whole[stop - 1] == U'\r') --stop;
    Paragraph paragraph = layouter.Analyse(std::u32string_view(whole).substr(start, stop - start));
    layouter.BreakParagraph(paragraph, block.pixelSize, wrapWidth, block.lines);
    start = end + 1;
  }
  int top = 0;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    TextLine& line = block.lines[i];
    line.top = top;
    int height = line.ascent + line.descent;
    block.height = top + height;
    block.width = std::max(block.width, line.width);
    top += static_cast<int>(std::lround(static_cast<float>(height) * style.lineSpacing));
  }
  return block;
}

TextBlock FitText(FontLibrary& fonts, std::string_view text, const TextStyle& style, int wrapWidth, int maxWidth,
                  int maxHeight) {
  TextStyle trial = style;
  TextBlock block = LayoutText(fonts, text, trial, wrapWidth);
  if (Fits(block, maxWidth, maxHeight)) return block;
  int low = std::max(1, (style.pixelSize + 1) / 2), high = style.pixelSize - 1;
  TextBlock best;
  bool found = false;
  while (low <= high) {
    int mid = (low + high) / 2;
    trial.pixelSize = mid;
    TextBlock attempt = LayoutText(fonts, text, trial, wrapWidth);
    if (Fits(attempt, maxWidth, maxHeight)) {
      best = std::move(attempt);
      found = true;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  if (found) return best;
  trial.pixelSize = std::max(1, (style.pixelSize + 1) / 2);
  return LayoutText(fonts, text, trial, wrapWidth);
}

SDL_Surface* RasterizeText(FontLibrary& fonts, const TextBlock& block, const TextStyle& style, Align align) {
  if (block.width <= 0 || block.height <= 0) return nullptr;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0x00FFFFFFu);
  const SDL_Color white{255, 255, 255, 255};
  for (const TextLine& line : block.lines) {
    int lineX = align == Align::Left ? 0 : align == Align::Center ? (block.width - line.width) / 2 : block.width - line.width;
    for (const TextRun& run : line.runs) {
      TTF_Font* font = fonts.Get(run.face, style.bold, block.pixelSize);
      if (!font || run.text.empty()) continue;
      TTF_SetFontScriptName(font, ScriptTag(run.script));
      TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, EncodeUtf8(run.text).c_str(), white);
      if (!glyphs) continue;
      if (glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) {
        BlitCoverage(glyphs, target, lineX + run.x, line.top + line.ascent - TTF_FontAscent(font));
      } else if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0)) {
        BlitCoverage(converted, target, lineX + run.x, line.top + line.ascent - TTF_FontAscent(font));
        SDL_FreeSurface(converted);
      }
      SDL_FreeSurface(glyphs);
    }
  }
  return target;
}

}  // namespace engine::text
