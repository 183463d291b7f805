// FromPageScreen: the call through which a screen that serves several openers learns, before it
// shows, which one opened it (the car-type list: the profile's choice, 1, or the fare standard
// of the side menu, 2). A screen that does not take it ignores it.
//
//   auto list = Utility::controllerWithIdentifier("carTypeVC");
//   FromPageScreen::hand(list, FromPageScreen::kFromSideMenu);
//   presenter->presentViewController(list, true);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/ViewController.h"

class FromPageScreen {
 public:
  static constexpr std::int64_t kFromProfile = 1;
  static constexpr std::int64_t kFromSideMenu = 2;

  virtual ~FromPageScreen() = default;

  virtual void setFromPage(std::int64_t /*fromPage*/) {}

  // `screen`'s setFromPage when it is a FromPageScreen.
  static void hand(const std::shared_ptr<platform::ui::ViewController>& screen,
                   std::int64_t fromPage) {
    if (auto* taker = dynamic_cast<FromPageScreen*>(screen.get())) taker->setFromPage(fromPage);
  }

 protected:
  FromPageScreen() = default;
  FromPageScreen(const FromPageScreen&) = default;
  FromPageScreen& operator=(const FromPageScreen&) = default;
};
