// VLNavigationViewController: the one navigation controller of the application. Its bar titles
// are white, and every back button shows the arrow alone: before a push, the screen about to be
// covered gets a back item with an empty title.
//
//   auto navigation = VLNavigationViewController::create(home);
//   window->setRootViewController(navigation);
//   navigation->pushViewController(login, true);   // login's back button: the arrow, no text
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

class VLNavigationViewController final : public platform::ui::NavigationController {
 public:
  // With the root as the only screen of the stack, when one is given.
  static std::shared_ptr<VLNavigationViewController> create(
      const std::shared_ptr<platform::ui::ViewController>& root = nullptr);

  void viewDidLoad() override;
  void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                          bool animated) override;
  // Gives the first screen of the stack (first) or the last one a back item titled "";
  // nothing when the stack is empty.
  void backButtonUIOverride(bool first);

 private:
  VLNavigationViewController() = default;
};
