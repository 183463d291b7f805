// CRBoost::table: index paths for a table's rows.
//
//   table->reloadRowsAtIndexPaths(CRBoost::table::indexPathsForRows(3, 2), animation);
//
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace CRBoost::table {

// Rows 0 to count - 1 of the section, in order; none for a count of 0 or less.
std::vector<platform::ui::IndexPath> indexPathsForRows(std::int64_t count, std::int64_t section);

}  // namespace CRBoost::table
