/*
 * Keeps named animations in insertion order, one per key. Adding under an existing key replaces
 * the old entry and moves it to the end.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

namespace platform::ui {

void Layer::addAnimation(LayerAnimation animation, std::string key) {
  // Removing first keeps keys unique and places the new animation last.
  removeAnimation(key);
  animations_.emplace_back(std::move(key), std::move(animation));
}

void Layer::removeAnimation(std::string_view key) {
  std::erase_if(animations_, [key](const auto& entry) { return entry.first == key; });
}

const LayerAnimation* Layer::animation(std::string_view key) const {
  auto found = std::find_if(animations_.begin(), animations_.end(),
                            [key](const auto& entry) { return entry.first == key; });
  // Null when no animation has this key.
  return found == animations_.end() ? nullptr : &found->second;
}

std::vector<std::string> Layer::animationKeys() const {
  // Keys come back in insertion order, with a replaced key placed last.
  std::vector<std::string> keys;
  for (const auto& entry : animations_) keys.push_back(entry.first);
  return keys;
}

}  // namespace platform::ui
