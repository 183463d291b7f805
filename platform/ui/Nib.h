// Nib: a layout file <resources>/layouts/nibs/<name>.json holding top-level views (see
// resources/layouts/README.md), loaded with an owner that takes the outlets and actions of the
// views that are not inside an owner view of their own.
//
//   // A card whose outlets and actions are on the card itself (a LayoutOwner view):
//   auto card = std::dynamic_pointer_cast<VLListeningPassengerCell>(
//       Nib::loadNamed("VLListeningPassengerCell").front());
//   // A screen whose view is its nib's first top-level view, outlets on the screen:
//   Nib::initWithNibName(*profile, "VLProfileViewController");
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class LayoutOwner;
class View;
class ViewController;

class Nib final {
 public:
  // Makes and connects every top-level view, then wakes the owner views made (awakeFromNib).
  // Throws LayoutError for a nib that does not exist or does not fit.
  static std::vector<std::shared_ptr<View>> loadNamed(
      std::string_view name, const std::shared_ptr<LayoutOwner>& owner = nullptr);
  // Has the controller's view load, lazily, as the first top-level view of the nib, with the
  // controller as the owner.
  static void initWithNibName(ViewController& controller, std::string name);
};

}  // namespace platform::ui
