// LoadNib: a view from a nib, and the busy overlay that dims a view and takes its touches while
// something loads.
//
//   auto panel = LoadNib::loadFramNib<VLWalkerInformationView>("VLWalkerInformationView");
//   if (!panel) return;                 // no such nib, or its first view is of another class
//   LoadNib::addActivity(photoCell);    // dimmed, spinner in the middle, touches blocked
//   LoadNib::removeActivity(photoCell);
//
// Main thread only, like the views.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/View.h"

namespace LoadNib {

// The tag removeActivity() finds the overlay by.
inline constexpr std::int64_t kActivityTag = 108;

// The first top-level view of the main bundle's nib of that name; null when there is no such
// nib or it holds no view. A nib that does not fit its classes still fails loudly (LayoutError).
std::shared_ptr<platform::ui::View> loadFramNib(std::string_view nibName);
// The same, as the view class the nib is made for; null when the first view is of another class.
template <class T>
std::shared_ptr<T> loadFramNib(std::string_view nibName) {
  return std::dynamic_pointer_cast<T>(loadFramNib(nibName));
}

// Covers the view with a black veil at alpha 0.4 (tag 108, resizing with the view) holding a
// white 25 × 25 spinner in its middle, and turns the view's touches off. Each call adds another
// veil. A null view is left alone.
void addActivity(const std::shared_ptr<platform::ui::View>& view);
// Removes one veil (the first found by its tag) and turns the view's touches back on; nothing
// when the view has none.
void removeActivity(const std::shared_ptr<platform::ui::View>& view);

}  // namespace LoadNib
