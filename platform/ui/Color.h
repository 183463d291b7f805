// Color: red, green, blue and alpha components (r, g, b, a) from 0 to 1, as the platform's
// colours, with the platform's named colours. A grey made by withWhite() (and the named greys)
// has two components, white and alpha, like the platform's grey colours; every colour also reads
// as red, green and blue, and as hue, saturation and brightness.
//
//   Color grey = Color::fromRGB(0xEEEEEE);            // 238/255 each, opaque
//   Color veil = Color::black().withAlpha(0.4);
//   Color hint = Color::withWhite(0.85, 1.0);          // two components
//   Color pale = Color::withHSB(hsb.hue, hsb.saturation * 0.5, hsb.brightness, 1);
#pragma once

#include <cstdint>
#include <iosfwd>

namespace platform::ui {

// Hue, saturation and brightness from 0 to 1, and alpha.
struct HSB {
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
  double alpha = 0;
};

struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;

  constexpr Color() = default;  // clear
  constexpr Color(double red, double green, double blue, double alpha = 1.0)
      : r(red), g(green), b(blue), a(alpha) {}

  // 0xRRGGBB, each component divided by 255.
  static constexpr Color fromRGB(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  // A grey of the given white level: a colour of two components.
  static constexpr Color withWhite(double white, double alpha) {
    Color grey{white, white, white, alpha};
    grey.grey_ = true;
    return grey;
  }
  // Hue, saturation and brightness are taken within 0 to 1.
  static Color withHSB(double hue, double saturation, double brightness, double alpha);

  static constexpr Color clear() { return {}; }
  static constexpr Color black() { return withWhite(0, 1); }
  static constexpr Color white() { return withWhite(1, 1); }
  static constexpr Color gray() { return withWhite(0.5, 1); }
  static constexpr Color lightGray() { return withWhite(2.0 / 3.0, 1); }
  static constexpr Color darkGray() { return withWhite(1.0 / 3.0, 1); }
  static constexpr Color red() { return {1, 0, 0}; }
  static constexpr Color green() { return {0, 1, 0}; }
  static constexpr Color blue() { return {0, 0, 1}; }
  static constexpr Color orange() { return {1, 0.5, 0}; }
  static constexpr Color yellow() { return {1, 1, 0}; }

  constexpr Color withAlpha(double alpha) const {
    Color same = *this;
    same.a = alpha;
    return same;
  }

  // 2 for a grey (white and alpha), 4 for red, green, blue and alpha.
  constexpr int numberOfComponents() const { return grey_ ? 2 : 4; }
  // The white level: a grey's own, else the platform's grey conversion of red, green and blue
  // (0.299, 0.587 and 0.114 of each).
  double whiteLevel() const;
  HSB hsb() const;

  // Equal components; how many components a colour has is not compared.
  constexpr bool operator==(const Color& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }

 private:
  bool grey_ = false;
};

// "rgba(1, 0.5, 0, 1)", for test failures and the device's dumps.
std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace platform::ui
