// Window: the view at the root of everything on screen. It shows its root view controller's view
// and, above it, whatever that controller presents. A window starts hidden; makeKeyAndVisible()
// shows it and makes it the application's key window.
//
//   auto window = Window::create();                  // Screen::mainBounds()
//   window->setRootViewController(navigation);       // loads, sizes and adds its view
//   window->makeKeyAndVisible();                     // the root appears
//
// Changing the root: the old root's presentations are taken down and its view removed (the
// controller on screen gets viewWillDisappear / viewDidDisappear), then the new root's view is
// loaded, sized to the window, put behind every other subview of the window (overlays stay in
// front) and the new root gets viewWillAppear / viewDidAppear. Appearance callbacks are sent only
// while the window is visible. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ViewController;

class Window final : public View {
 public:
  static std::shared_ptr<Window> create(Rect frame = Screen::mainBounds());

  bool isWindow() const override { return true; }

  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // Shows the window (the root, or what it presents, appears) and makes it the key window.
  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;

 private:
  explicit Window(Rect frame);

  std::shared_ptr<ViewController> root_;
};

}  // namespace platform::ui
