// TextMetrics: deterministic text measuring. There are no real fonts here, so every character has
// a fixed advance, a fraction of the font's point size (em):
//
//   digits and lower-case Latin letters 0.55   upper-case Latin letters 0.65   space 0.3
//   CJK, kana, Hangul, fullwidth forms and emoji 1.0   anything else 0.6
//   bytes that are not valid UTF-8: 0.55 each
//
// A line is round(pointSize * 1.2) high. "\n", "\r\n" and "\r" end a paragraph. Within a bounded
// width, Latin text wraps at spaces (a word longer than a line breaks between characters) and CJK
// text between any two characters; spaces where a line wraps take no width. Widths are rounded up
// to whole points. An empty text, like an empty paragraph, is one line high and 0 wide, so a text
// ending in a newline has an empty last line. The font's name does not matter.
//
//   Size size = TextMetrics::measure("接单", Font::systemFont(15));   // {30, 18}
//   Rect box = TextMetrics::boundingRect(text, {200, 0}, font);       // wraps at 200, any height
//
// Stateless; safe on any thread.
#pragma once

#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui::TextMetrics {

// round(pointSize * 1.2).
double lineHeight(const Font& font);

// The size of the text laid out in lines no wider than maxWidth; a maxWidth <= 0 or infinite
// keeps each paragraph on one line.
Size measure(std::string_view text, const Font& font, double maxWidth = 0);

// The rectangle (at the origin) the text needs within maxSize, as the platform's multi-line
// bounding-rectangle measuring gives it: wrapped at maxSize.width, its height no more than
// maxSize.height when that is positive and finite.
Rect boundingRect(std::string_view text, Size maxSize, const Font& font);

}  // namespace platform::ui::TextMetrics
