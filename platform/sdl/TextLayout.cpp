#include "platform/sdl/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine::text {
namespace {

// CJK scripts share one face and need no shaping across their boundaries;
// keeping them in one run halves the runs of a Japanese line.
Script ShapingGroup(Script s) { return s == Script::Kana || s == Script::Hangul ? Script::Han : s; }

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

  // A line's runs were measured while its end was looked for; each is
  // shaped once per layout.
  int Measure(const TextRun& run, int pixelSize) {
    if (run.text.empty()) return 0;
    std::u32string key = run.text;
    key.push_back(static_cast<char32_t>(run.face));
    key.push_back(static_cast<char32_t>(run.script));
    key.push_back(run.rightToLeft ? 1 : 0);
    key.push_back(static_cast<char32_t>(pixelSize));
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* font = Configure(run, pixelSize);
    if (!font) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, EncodeUtf8(run.text).c_str(), &w, &h) != 0) w = 0;
    widths_.emplace(std::move(key), w);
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
  // opportunity that fits. Widths grow as a piece grows, so that piece is
  // the last line end that fits before the first that does not. The width
  // of a code point so far guesses where that is. From the guess, steps of
  // 1, 2, 4, ... ends in the direction it points find a fitting end and one
  // too wide; halving between them finds the boundary. A guess is usually
  // right or one off, so a line costs two or three measurements of about
  // its own length, and a wild guess still only a few more.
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
    // Until a line is measured, a code point is guessed half the size wide.
    double pointWidth = pixelSize / 2.0;
    std::vector<size_t> ends;  // this line's ends in order, as far as looked at
    size_t start = 0;
    while (start < n) {
      auto fits = [&](size_t index) {
        size_t trimmed = trimEnd(start, ends[index]);
        int width = Width(p, start, trimmed, pixelSize);
        if (trimmed > start && width > 0) pointWidth = static_cast<double>(width) / static_cast<double>(trimmed - start);
        return width <= wrapWidth;
      };
      // Ends up to `index`, or up to the text's end; false if there is none.
      auto reach = [&](size_t index) {
        while (ends.size() <= index && ends.back() < n) ends.push_back(nextCandidate[ends.back() + 1]);
        return index < ends.size();
      };
      const double guessed = static_cast<double>(wrapWidth) / std::max(pointWidth, 1e-3);
      ends.assign(1, nextCandidate[start + 1]);
      while (ends.back() < n &&
             static_cast<double>(trimEnd(start, nextCandidate[ends.back() + 1]) - start) <= guessed)
        ends.push_back(nextCandidate[ends.back() + 1]);
      // ends[fit] fits (kNone: none known), ends[tooWide] does not (kNone:
      // none known).
      constexpr size_t kNone = static_cast<size_t>(-1);
      size_t fit = kNone, tooWide = kNone;
      const size_t guess = ends.size() - 1;
      if (fits(guess)) {
        fit = guess;
        for (size_t step = 1; reach(fit + 1); step *= 2) {
          size_t probe = reach(fit + step) ? fit + step : ends.size() - 1;
          if (!fits(probe)) {
            tooWide = probe;
            break;
          }
          fit = probe;
        }
      } else {
        tooWide = guess;
        for (size_t step = 1; tooWide > 0; step *= 2) {
          size_t probe = tooWide > step ? tooWide - step : 0;
          if (fits(probe)) {
            fit = probe;
            break;
          }
          tooWide = probe;
        }
      }
      if (fit != kNone && tooWide != kNone)
        while (tooWide - fit > 1) {
          size_t mid = fit + (tooWide - fit) / 2;
          if (fits(mid)) fit = mid;
          else tooWide = mid;
        }
      size_t best = fit == kNone ? 0 : ends[fit];
      const size_t firstCandidate = ends[0];
      if (!best) {
        // Nothing fits whole: cut the first piece between clusters. The
        // whole of it is known to be too wide.
        size_t limit = trimEnd(start, firstCandidate);
        for (size_t e = start + 1; e <= limit; ++e) {
          if (!IsClusterBoundary(p.text, e)) continue;
          if (best && (e >= limit || Width(p, start, e, pixelSize) > wrapWidth)) break;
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
  std::unordered_map<std::u32string, int> widths_;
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

SDL_Surface* RasterizeText(FontLibrary& fonts, const TextBlock& block, const TextStyle& style, Align align, int top,
                           int rows) {
  if (block.width <= 0 || block.height <= 0) return nullptr;
  top = std::clamp(top, 0, block.height - 1);
  rows = rows <= 0 ? block.height - top : std::min(rows, block.height - top);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, block.width, rows, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0x00FFFFFFu);
  const SDL_Color white{255, 255, 255, 255};
  // A line's glyphs reach no further than a size beyond its own rows
  // (accents, descenders, stacked marks); lines further off are not drawn.
  const int reach = 2 * block.pixelSize;
  for (const TextLine& line : block.lines) {
    if (line.top + line.ascent + line.descent + reach <= top || line.top - reach >= top + rows) continue;
    int lineX = align == Align::Left ? 0 : align == Align::Center ? (block.width - line.width) / 2 : block.width - line.width;
    for (const TextRun& run : line.runs) {
      TTF_Font* font = fonts.Get(run.face, style.bold, block.pixelSize);
      if (!font || run.text.empty()) continue;
      TTF_SetFontScriptName(font, ScriptTag(run.script));
      TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, EncodeUtf8(run.text).c_str(), white);
      if (!glyphs) continue;
      if (glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) {
        BlitCoverage(glyphs, target, lineX + run.x, line.top - top + line.ascent - TTF_FontAscent(font));
      } else if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0)) {
        BlitCoverage(converted, target, lineX + run.x, line.top - top + line.ascent - TTF_FontAscent(font));
        SDL_FreeSurface(converted);
      }
      SDL_FreeSurface(glyphs);
    }
  }
  return target;
}

}  // namespace engine::text
