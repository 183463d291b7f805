/*
 * Builds one IndexPath per row, rows 0 through count - 1 of a single section, in ascending order.
 */
#include "app/ui/CRBoostTable.h"

namespace CRBoost::table {

std::vector<platform::ui::IndexPath> indexPathsForRows(std::int64_t count, std::int64_t section) {
  std::vector<platform::ui::IndexPath> paths;
  for (std::int64_t row = 0; row < count; ++row) {
    paths.push_back(platform::ui::IndexPath::forRow(row, section));
  }
  return paths;
}

}  // namespace CRBoost::table
