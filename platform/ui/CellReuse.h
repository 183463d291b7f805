// CellReuse: the cells of a table or collection view: those on screen by index path, the pool of
// cells that went off screen, by reuse identifier, and the makers registered per identifier. A
// cell scrolled out of view or replaced by a reload leaves its superview and waits in the pool; a
// dequeue takes the last one back after its prepareForReuse(), or makes a new one.
//
//   CellReuse<TableViewCell> cells;
//   cells.registerFactory("cell0", [] { return TableViewCell::create(); });
//   auto cell = cells.dequeue("cell0");           // made by the factory, identifier "cell0"
//   cells.retile(wanted, [&](const IndexPath& path) { return dataSource->cellFor(path); });
//
// A cell without a reuse identifier is never pooled. Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

template <class Cell>
class CellReuse {
 public:
  using Factory = std::function<std::shared_ptr<Cell>()>;

  // An empty factory removes the registration.
  void registerFactory(std::string identifier, Factory factory) {
    if (factory) {
      factories_[std::move(identifier)] = std::move(factory);
    } else {
      factories_.erase(identifier);
    }
  }

  // A pooled cell of that identifier, prepared for reuse; else a new cell of the registered
  // factory, which carries the identifier; else null.
  std::shared_ptr<Cell> dequeue(const std::string& identifier) {
    if (auto pooled = pool_.find(identifier); pooled != pool_.end() && !pooled->second.empty()) {
      auto cell = std::move(pooled->second.back());
      pooled->second.pop_back();
      cell->prepareForReuse();
      return cell;
    }
    auto factory = factories_.find(identifier);
    if (factory == factories_.end()) return nullptr;
    auto cell = factory->second();
    if (cell && cell->reuse_identifier_.empty()) name(*cell, identifier);
    return cell;
  }

  // Gives the cell its reuse identifier: a cell made by a factory, or a layout's cell.
  static void name(Cell& cell, std::string identifier) {
    cell.reuse_identifier_ = std::move(identifier);
  }

  // In index path order.
  const std::map<IndexPath, std::shared_ptr<Cell>>& visible() const { return visible_; }
  std::vector<std::shared_ptr<Cell>> visibleCells() const {
    std::vector<std::shared_ptr<Cell>> cells;
    for (const auto& [path, cell] : visible_) cells.push_back(cell);
    return cells;
  }
  std::vector<IndexPath> visiblePaths() const {
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_) paths.push_back(path);
    return paths;
  }

  std::shared_ptr<Cell> visibleCell(const IndexPath& path) const {
    auto found = visible_.find(path);
    return found == visible_.end() ? nullptr : found->second;
  }

  std::optional<IndexPath> indexPathOf(const Cell* cell) const {
    for (const auto& [path, shown] : visible_) {
      if (shown.get() == cell) return path;
    }
    return std::nullopt;
  }

  // Pools the visible cells whose paths are not in `wanted` (sorted), then asks `make` for a cell
  // for each wanted path that has none, in order; a null answer leaves the path without a cell.
  // Returns the paths that got a new cell.
  std::vector<IndexPath> retile(
      const std::vector<IndexPath>& wanted,
      const std::function<std::shared_ptr<Cell>(const IndexPath&)>& make) {
    for (auto shown = visible_.begin(); shown != visible_.end();) {
      if (std::binary_search(wanted.begin(), wanted.end(), shown->first)) {
        ++shown;
        continue;
      }
      auto cell = std::move(shown->second);
      shown = visible_.erase(shown);
      recycle(cell);
    }
    std::vector<IndexPath> added;
    for (const IndexPath& path : wanted) {
      if (visible_.contains(path)) continue;
      auto cell = make(path);
      if (!cell) continue;
      // A data source that hands out one cell for two paths moves it.
      std::erase_if(visible_, [&](const auto& shown) { return shown.second == cell; });
      visible_[path] = std::move(cell);
      added.push_back(path);
    }
    return added;
  }

  void recycleAll() {
    auto shown = std::exchange(visible_, {});
    for (auto& [path, cell] : shown) recycle(cell);
  }

 private:
  void recycle(const std::shared_ptr<Cell>& cell) {
    cell->removeFromSuperview();
    if (cell->reuse_identifier_.empty()) return;
    auto& waiting = pool_[cell->reuse_identifier_];
    if (std::find(waiting.begin(), waiting.end(), cell) == waiting.end()) waiting.push_back(cell);
  }

  std::unordered_map<std::string, Factory> factories_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Cell>>> pool_;
  std::map<IndexPath, std::shared_ptr<Cell>> visible_;
};

}  // namespace platform::ui
