// NewScreen: a new screen of a registered class, pushed (animated) onto the navigation controller
// of the screen it is opened from: how the listening screen and its side menu open the profile
// and the passenger-style trip.
//
//   NewScreen::pushFrom(*screen, "VLProfileViewController");
//
// Nothing happens when the screen has no navigation controller or no class has the name. Main
// thread only.
#pragma once

#include <string_view>

#include "platform/ui/ViewController.h"

class NewScreen final {
 public:
  NewScreen() = delete;

  static void pushFrom(platform::ui::ViewController& from, std::string_view className);
};
