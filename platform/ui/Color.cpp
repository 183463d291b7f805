#include "platform/ui/Color.h"

#include <ostream>

namespace platform::ui {

std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace platform::ui
