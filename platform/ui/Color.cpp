/*
 * Converts between hue, saturation and brightness and red, green and blue, gives a colour's white
 * level, and prints it.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace platform::ui {

Color Color::withHSB(double hue, double saturation, double brightness, double alpha) {
  // Hue 1 maps to 6, so sector 6 wraps to 0 through the modulo below and gives pure red, as hue 0
  // does.
  const double h = std::clamp(hue, 0.0, 1.0) * 6;
  const double s = std::clamp(saturation, 0.0, 1.0);
  const double v = std::clamp(brightness, 0.0, 1.0);
  const double sector = std::floor(h);
  const double f = h - sector;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  switch (static_cast<int>(sector) % 6) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

double Color::whiteLevel() const {
  return grey_ ? r : 0.299 * r + 0.587 * g + 0.114 * b;
}

HSB Color::hsb() const {
  const double max = std::max({r, g, b});
  const double delta = max - std::min({r, g, b});
  HSB result{0, max > 0 ? delta / max : 0, max, a};
  // Greys, including black, keep hue 0; black also keeps saturation 0 because max is 0.
  if (delta <= 0) return result;
  double hue = 0;
  // Hue counts in sixths: red dominant gives -1 to 1, green 1 to 3, blue 3 to 5. A negative result
  // wraps by adding 1, so magenta (1, 0, 1) gives -1/6 and then 5/6.
  if (max == r) {
    hue = (g - b) / delta;
  } else if (max == g) {
    hue = 2 + (b - r) / delta;
  } else {
    hue = 4 + (r - g) / delta;
  }
  hue /= 6;
  result.hue = hue < 0 ? hue + 1 : hue;
  return result;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace platform::ui
