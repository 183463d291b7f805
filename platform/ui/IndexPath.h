// IndexPath: the place of a row (table) or an item (collection): its section and its position in
// the section. Index paths order by section, then by row.
//
//   auto third = IndexPath::forRow(2, 0);       // {section 0, row 2}
//   table->selectRowAtIndexPath(third, false, TableViewScrollPosition::None);
//   if (third < IndexPath::forRow(0, 1)) { ... }  // true: section 0 comes first
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

namespace platform::ui {

struct IndexPath {
  std::int64_t section = 0;
  std::int64_t row = 0;

  static constexpr IndexPath forRow(std::int64_t row, std::int64_t section) {
    return {section, row};
  }
  static constexpr IndexPath forItem(std::int64_t item, std::int64_t section) {
    return {section, item};
  }
  // A collection's name for the row.
  constexpr std::int64_t item() const { return row; }

  auto operator<=>(const IndexPath&) const = default;
};

// "[0, 2]" (section, row), for test failures and the device's dumps.
std::ostream& operator<<(std::ostream& out, const IndexPath& path);

}  // namespace platform::ui
