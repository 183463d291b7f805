#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/ui/Utf8.h"

namespace platform::ui::TextMetrics {
namespace {

// Advances are counted in thousandths of an em, so that sums stay exact.
using Units = std::int64_t;
constexpr double kUnitsPerEm = 1000;

enum class Kind { Space, Wide, WordPart };

struct Glyph {
  Units advance = 0;
  Kind kind = Kind::WordPart;
};

struct Range {
  char32_t first;
  char32_t last;
};

// East Asian wide characters: Hangul Jamo; CJK radicals, punctuation, kana, ideographs and Yi;
// Hangul syllables; compatibility ideographs and forms; fullwidth forms; emoji; ideograph planes.
constexpr std::array<Range, 10> kWideRanges{{{0x1100, 0x115F},
                                             {0x2E80, 0xA4CF},
                                             {0xAC00, 0xD7A3},
                                             {0xF900, 0xFAFF},
                                             {0xFE30, 0xFE4F},
                                             {0xFF00, 0xFF60},
                                             {0xFFE0, 0xFFE6},
                                             {0x1F300, 0x1F64F},
                                             {0x1F900, 0x1F9FF},
                                             {0x20000, 0x3FFFD}}};

bool isWide(char32_t c) {
  return std::any_of(kWideRanges.begin(), kWideRanges.end(),
                     [c](const Range& r) { return c >= r.first && c <= r.last; });
}

Glyph glyphOf(char32_t c) {
  if (c == U' ') return {300, Kind::Space};
  if ((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z')) return {550, Kind::WordPart};
  if (c >= U'A' && c <= U'Z') return {650, Kind::WordPart};
  if (isWide(c)) return {1000, Kind::Wide};
  return {600, Kind::WordPart};
}

constexpr Glyph kInvalidByte{550, Kind::WordPart};

double toPoints(Units units, double pointSize) {
  return static_cast<double>(units) * pointSize / kUnitsPerEm;
}

// Greedy line filling of one text; collects the width of every line.
class LineBreaker {
 public:
  LineBreaker(double pointSize, double maxWidth) : pointSize_(pointSize), maxWidth_(maxWidth) {}

  void addSpace(Units advance) {
    current_ += advance;
    trailingSpaces_ += advance;
  }

  // A run that stays on one line when it fits; else it starts a new line and, if still too
  // long, breaks between its characters.
  void addWord(const std::vector<Units>& advances) {
    const Units total = std::accumulate(advances.begin(), advances.end(), Units{0});
    if (hasGlyph_ && !fits(total)) wrap();
    if (fits(total)) return addGlyphs(total);
    for (Units advance : advances) {
      if (hasGlyph_ && !fits(advance)) wrap();
      addGlyphs(advance);
    }
  }

  // Spaces at the end of a paragraph keep their width; only a wrap hides them.
  void endParagraph() {
    lines_.push_back(current_);
    current_ = 0;
    trailingSpaces_ = 0;
    hasGlyph_ = false;
  }

  const std::vector<Units>& lines() const { return lines_; }

 private:
  bool fits(Units advance) const {
    const bool unbounded = maxWidth_ <= 0 || std::isinf(maxWidth_);
    return unbounded || toPoints(current_ + advance, pointSize_) <= maxWidth_ + 1e-9;
  }

  void addGlyphs(Units advance) {
    current_ += advance;
    trailingSpaces_ = 0;
    hasGlyph_ = true;
  }

  void wrap() {
    current_ -= trailingSpaces_;
    endParagraph();
  }

  double pointSize_;
  double maxWidth_;
  std::vector<Units> lines_;
  Units current_ = 0;  // trailing spaces included
  Units trailingSpaces_ = 0;
  bool hasGlyph_ = false;
};

// Feeds the text to the breaker: spaces one by one, each wide character as a word of its own and
// every other run of characters as one word.
void layOut(std::string_view text, LineBreaker& breaker) {
  std::vector<Units> word;
  const auto flushWord = [&] {
    if (!word.empty()) breaker.addWord(word);
    word.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, length] = Utf8::decodeAt(text, at);
    at += std::max<std::size_t>(length, 1);
    if (c == U'\n' || c == U'\r') {
      if (c == U'\r' && at < text.size() && text[at] == '\n') ++at;
      flushWord();
      breaker.endParagraph();
      continue;
    }
    const Glyph glyph = length == 0 ? kInvalidByte : glyphOf(c);
    if (glyph.kind == Kind::WordPart) {
      word.push_back(glyph.advance);
      continue;
    }
    flushWord();
    if (glyph.kind == Kind::Space) {
      breaker.addSpace(glyph.advance);
    } else {
      breaker.addWord({glyph.advance});
    }
  }
  flushWord();
  breaker.endParagraph();
}

// Rounds up to a whole point, ignoring the rounding error of the em arithmetic.
double roundUp(double points) {
  return std::ceil(points - 1e-9);
}

}  // namespace

double lineHeight(const Font& font) {
  return std::round(font.pointSize * 1.2);
}

Size measure(std::string_view text, const Font& font, double maxWidth) {
  LineBreaker breaker(font.pointSize, maxWidth);
  layOut(text, breaker);
  const std::vector<Units>& lines = breaker.lines();
  const Units widest = *std::max_element(lines.begin(), lines.end());
  return {roundUp(toPoints(widest, font.pointSize)),
          lineHeight(font) * static_cast<double>(lines.size())};
}

Rect boundingRect(std::string_view text, Size maxSize, const Font& font) {
  Size size = measure(text, font, maxSize.width);
  if (maxSize.height > 0 && std::isfinite(maxSize.height)) {
    size.height = std::min(size.height, maxSize.height);
  }
  return {{0, 0}, size};
}

}  // namespace platform::ui::TextMetrics
