// Geometry of the UI: points, sizes, rectangles, edge insets and affine transforms, in points
// (double precision). Rectangles have their origin at the top left; y grows downwards.
//
//   Rect frame{10, 20, 100, 40};
//   frame.maxX();                         // 110
//   frame.insetBy(5, 5);                  // {15, 25, 90, 30}
//   frame.contains({10, 20});             // true (the far edges are outside)
#pragma once

#include <cmath>
#include <iosfwd>
#include <string>
#include <string_view>

namespace platform::ui {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  constexpr Rect(double x, double y, double width, double height)
      : origin{x, y}, size{width, height} {}

  constexpr double minX() const { return origin.x; }
  constexpr double minY() const { return origin.y; }
  constexpr double maxX() const { return origin.x + size.width; }
  constexpr double maxY() const { return origin.y + size.height; }
  constexpr double midX() const { return origin.x + size.width * 0.5; }
  constexpr double midY() const { return origin.y + size.height * 0.5; }
  constexpr double width() const { return size.width; }
  constexpr double height() const { return size.height; }
  constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

  // Half-open: the left and top edges are inside, the right and bottom edges are not.
  constexpr bool contains(Point p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  // Whether the two share some area; touching edges do not count.
  constexpr bool intersects(const Rect& other) const {
    return !isEmpty() && !other.isEmpty() && minX() < other.maxX() && other.minX() < maxX() &&
           minY() < other.maxY() && other.minY() < maxY();
  }
  // Shrinks by dx on the left and right and by dy at the top and bottom (grows when negative).
  constexpr Rect insetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
  }
  constexpr Rect insetBy(const EdgeInsets& e) const {
    return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right,
            size.height - e.top - e.bottom};
  }
  constexpr Rect offsetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width, size.height};
  }

  bool operator==(const Rect&) const = default;
};

// The matrix [a b 0; c d 0; tx ty 1] applied to row vectors, as the platform's 2-D transforms.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform rotation(double radians) {
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
  }
  static constexpr AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static constexpr AffineTransform translation(double dx, double dy) {
    return {1, 0, 0, 1, dx, dy};
  }

  // This transform with a scale applied before it (points are scaled first, then transformed).
  constexpr AffineTransform scaledBy(double sx, double sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
  }

  constexpr bool isIdentity() const { return *this == identity(); }
  bool operator==(const AffineTransform&) const = default;
};

// The platform's text form of a size, "{width, height}" ("{3, 1.5}"), and its reading: a text
// of another shape gives the zero size.
std::string stringFromSize(Size size);
Size sizeFromString(std::string_view text);

// Readable forms for test failures: "{1, 2}", "{{1, 2}, {3, 4}}".
std::ostream& operator<<(std::ostream& out, const Point& p);
std::ostream& operator<<(std::ostream& out, const Size& s);
std::ostream& operator<<(std::ostream& out, const Rect& r);
std::ostream& operator<<(std::ostream& out, const EdgeInsets& e);

}  // namespace platform::ui
