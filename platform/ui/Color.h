// Color: red, green, blue and alpha components (r, g, b, a) from 0 to 1, as the platform's
// colours, with the platform's named colours.
//
//   Color grey = Color::fromRGB(0xEEEEEE);            // 238/255 each, opaque
//   Color veil = Color::black().withAlpha(0.4);
//   Color hint = Color::withWhite(0.85, 1.0);
#pragma once

#include <cstdint>
#include <iosfwd>

namespace platform::ui {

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
  // A grey of the given white level.
  static constexpr Color withWhite(double white, double alpha) {
    return {white, white, white, alpha};
  }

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

  constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }

  bool operator==(const Color&) const = default;
};

// "rgba(1, 0.5, 0, 1)", for test failures and the device's dumps.
std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace platform::ui
