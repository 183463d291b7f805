/*
 * Keeps one process-wide list of weak pointers to first responders and answers questions per tree
 * by comparing roots. Two views share a tree when climbing superviews from each ends at the same
 * view. Every registry() call first drops the entries whose views are gone, so set, clear and the
 * lookups never see an expired view.
 */
#include "platform/ui/Responder.h"

#include <algorithm>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// The first responders of all trees; a handful at most, so a list is enough.
std::vector<std::weak_ptr<View>>& registry() {
  static std::vector<std::weak_ptr<View>> responders;
  std::erase_if(responders, [](const std::weak_ptr<View>& view) { return view.expired(); });
  return responders;
}

const View* rootOf(const View& view) {
  const View* root = &view;
  // Climbs until a view has no superview. A view without one is its own root, so a detached view
  // forms a tree of its own.
  for (auto parent = view.superview(); parent; parent = parent->superview()) root = parent.get();
  return root;
}

}  // namespace

std::shared_ptr<View> Responder::firstResponder(const View& view) {
  const View* root = rootOf(view);
  for (const auto& entry : registry()) {
    auto responder = entry.lock();
    if (responder && rootOf(*responder) == root) return responder;
  }
  return nullptr;
}

void Responder::set(const std::shared_ptr<View>& view) {
  registry().push_back(view);
}

void Responder::clear(const View& view) {
  std::erase_if(registry(),
                [&view](const std::weak_ptr<View>& entry) { return entry.lock().get() == &view; });
}

bool Responder::isFirstResponder(const View& view) {
  const auto& responders = registry();
  return std::any_of(responders.begin(), responders.end(),
                     [&view](const std::weak_ptr<View>& e) { return e.lock().get() == &view; });
}

}  // namespace platform::ui
