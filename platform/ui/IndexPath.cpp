/*
 * Writes an index path section first, so {section 1, row 4} prints as [1, 4].
 */
#include "platform/ui/IndexPath.h"

#include <ostream>

namespace platform::ui {

std::ostream& operator<<(std::ostream& out, const IndexPath& path) {
  return out << '[' << path.section << ", " << path.row << ']';
}

}  // namespace platform::ui
