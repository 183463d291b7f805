/*
 * Creates, parses, formats and derives platform colours. numbersBetweenCommas splits a braced list
 * of numbers, byteAt and hexByte convert between components from 0 to 1 and bytes, and scaled does
 * the HSB arithmetic behind lighten and darken. The random colours draw from one engine that is
 * seeded once.
 */
#include "app/ui/CRBoostColor.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/foundation/Value.h"

namespace CRBoost::color {

namespace {

double randomComponent() {
  // A function-local static, seeded from std::random_device on the first call and shared by every
  // later call.
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> component(0, 255);
  return component(engine) / 255.0;
}

// A colour component written with three or four numbers: above 1 it counts in 255ths.
double component(double value) {
  // For example, 128 gives about 0.502, while 0.5 and exactly 1 are kept as they are, so 1 means
  // full intensity, not 1/255.
  return value > 1 ? value / 255 : value;
}

std::vector<double> numbersBetweenCommas(std::string_view text) {
  std::vector<double> numbers;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // When no comma remains, comma is npos and the subtraction wraps, so substr takes the rest of
    // the text. "{}" therefore yields one number and no colour.
    numbers.push_back(platform::doubleValueOfText(text.substr(start, comma - start)));
    if (comma == std::string_view::npos) return numbers;
    start = comma + 1;
  }
}

bool allHexDigits(std::string_view digits) {
  return std::ranges::all_of(digits, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// The byte at `shift` of the number, in 255ths.
double byteAt(std::uint32_t number, int shift) {
  return ((number >> shift) & 0xFF) / 255.0;
}

int hexByte(double component) {
  // Truncates, so 0.5 gives 127 ("7f"); the clamp keeps out-of-range components between "00" and
  // "ff".
  return static_cast<int>(std::clamp(component, 0.0, 1.0) * 255);
}

// The hue and brightness factors applied in single precision.
Color scaled(const Color& color, float hueFactor, float brightnessFactor) {
  const platform::ui::HSB hsb = color.hsb();
  // The hue is multiplied, not shifted, so a colour with hue 0 keeps its hue and only its
  // brightness changes. Saturation passes through unchanged and alpha becomes 1.
  const float hue = static_cast<float>(hsb.hue) * hueFactor;
  const float brightness = static_cast<float>(hsb.brightness) * brightnessFactor;
  return Color::withHSB(hue, hsb.saturation, brightness, 1);
}

}  // namespace

Color randomColor() {
  return {randomComponent(), randomComponent(), randomComponent()};
}

Color randomColorMix(const Color& color) {
  const Color random = randomColor();
  return {(random.r + color.r) / 2, (random.g + color.g) / 2, (random.b + color.b) / 2};
}

std::optional<Color> colorWithString(std::string_view text) {
  // "{255,128,0}" gives red 1, green about 0.502, blue 0, opaque.
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return std::nullopt;
  const std::vector<double> n = numbersBetweenCommas(text.substr(1, text.size() - 2));
  switch (n.size()) {
    case 2:
      return Color::withWhite(n[0], n[1]);
    case 3:
      return Color(component(n[0]), component(n[1]), component(n[2]));
    case 4:
      return Color(component(n[0]), component(n[1]), component(n[2]), n[3]);
    default:
      return std::nullopt;
  }
}

std::string string(const Color& color) {
  char text[64];
  if (color.numberOfComponents() == 2) {
    // A grey prints its white level from r. Three decimals mean that reading the text back can
    // differ by up to 0.0005.
    std::snprintf(text, sizeof text, "{%0.3f,%0.3f}", color.r, color.a);
  } else {
    std::snprintf(text, sizeof text, "{%0.3f,%0.3f,%0.3f,%0.3f}", color.r, color.g, color.b,
                  color.a);
  }
  return text;
}

std::optional<Color> colorWithHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  const std::string_view digits = text.substr(1);
  // Only the characters after the first are checked, so any first character is accepted. At most
  // eight hex digits fit in std::uint32_t, so from_chars cannot overflow.
  if (!allHexDigits(digits)) return std::nullopt;
  std::uint32_t number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  // For example, "#FF8000" gives the number 0xFF8000, so red is 1, green is 128/255 and blue is 0.
  if (digits.size() == 6) return Color(byteAt(number, 16), byteAt(number, 8), byteAt(number, 0));
  return Color(byteAt(number, 24), byteAt(number, 16), byteAt(number, 8), byteAt(number, 0));
}

std::string hex(const Color& color) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", hexByte(color.r), hexByte(color.g),
                hexByte(color.b), hexByte(color.a));
  return text;
}

Color lighten(const Color& color, float f) {
  return scaled(color, 1 + f, 1 + f);
}

Color darken(const Color& color, float f) {
  return scaled(color, 1 - f / 2, 1 - f);
}

Color lighterOrDarker(const Color& color) {
  // A dark colour gets a light grey (white darkened to brightness 0.8) rather than becoming darker
  // still.
  return color.whiteLevel() < 0.3 ? darken(Color::white(), 0.2f) : darken(color, 0.2f);
}

Color whiteOrBlack(const Color& color) {
  return color.whiteLevel() < 0.35 ? Color::white() : Color::black();
}

Color oppositeColor(const Color& color) {
  return {1 - color.r, 1 - color.g, 1 - color.b};
}

}  // namespace CRBoost::color
