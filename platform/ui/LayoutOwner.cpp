/*
 * Finds declared connections by name through std::less<> maps, which accept a string_view without
 * building a string.
 */
#include "platform/ui/LayoutOwner.h"

namespace platform::ui {

const Connections::OutletSetter* Connections::findOutlet(std::string_view name) const {
  auto found = outlets_.find(name);
  return found == outlets_.end() ? nullptr : &found->second;
}

const Control::Action* Connections::findAction(std::string_view name) const {
  auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : &found->second;
}

}  // namespace platform::ui
