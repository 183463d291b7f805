// CRBoost::color: colours made at random, read from and written to text, and derived from other
// colours (lighter, darker, opposite, a readable white or black over them).
//
//   std::optional<Color> orange = CRBoost::color::colorWithHex("#FF8000");   // opaque
//   std::string stored = CRBoost::color::hex(*orange);                          // "#ff8000ff"
//   Color pressed = CRBoost::color::darken(*orange, 0.2);
//
// Main thread only (the random colours share one random source).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"

namespace CRBoost::color {

using platform::ui::Color;

// Red, green and blue each a uniformly random whole number 0 to 255 divided by 255; opaque.
Color randomColor();
// Red, green and blue each the mean of a random colour's and the given colour's; opaque.
Color randomColorMix(const Color& color);

// "{white,alpha}", "{red,green,blue}" (opaque) or "{red,green,blue,alpha}"; with three or four
// numbers a colour component above 1 counts in 255ths (the alpha never does). Numbers read as
// the platform reads them (their leading numeric part). None for any other shape.
std::optional<Color> colorWithString(std::string_view text);
// "{%0.3f,%0.3f,%0.3f,%0.3f}" of red, green, blue and alpha; "{%0.3f,%0.3f}" of white and alpha
// for a grey.
std::string string(const Color& color);

// The hexadecimal digits after the first character: six give red, green and blue (opaque),
// eight red, green, blue and alpha, two digits each in 255ths. None for other lengths or when a
// character is not a hexadecimal digit.
std::optional<Color> colorWithHex(std::string_view text);
// "#rrggbbaa" in lower-case digits, each component (within 0 to 1) times 255 truncated.
std::string hex(const Color& color);

// Hue and brightness times (1 + f), saturation kept; opaque.
Color lighten(const Color& color, float f);
// Hue times (1 - f / 2) and brightness times (1 - f), saturation kept; opaque.
Color darken(const Color& color, float f);
// White darkened by 0.2 over a colour whose white level is below 0.3, else the colour darkened
// by 0.2.
Color lighterOrDarker(const Color& color);
// White over a colour whose white level is below 0.35, else black.
Color whiteOrBlack(const Color& color);
// 1 minus each of red, green and blue; opaque.
Color oppositeColor(const Color& color);

}  // namespace CRBoost::color
