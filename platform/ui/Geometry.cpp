#include "platform/ui/Geometry.h"

#include <ostream>

namespace platform::ui {

std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << '{' << p.x << ", " << p.y << '}';
}

std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << '{' << s.width << ", " << s.height << '}';
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << '{' << r.origin << ", " << r.size << '}';
}

std::ostream& operator<<(std::ostream& out, const EdgeInsets& e) {
  return out << '{' << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << '}';
}

}  // namespace platform::ui
