/*
 * A window registers with the application when created, starts hidden, and holds one root
 * controller whose view fills it. Root changes and first showing send appearance callbacks only
 * while the window is visible. The old root's topmost presentation disappears and the new root
 * appears.
 */
#include "platform/ui/Window.h"

#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

std::shared_ptr<Window> Window::create(Rect frame) {
  std::shared_ptr<Window> window(new Window(frame));
  // Registered before it is returned, so the application knows every window made through create.
  Application::shared().addWindow(window);
  return window;
}

Window::Window(Rect frame) : View(frame) {
  // Starting hidden gives makeKeyAndVisible a hidden-to-shown change, which sends the first appear
  // callbacks.
  setHidden(true);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  // Setting the same root again, including null twice, does nothing.
  if (controller == root_) return;
  // Both stay alive through the callbacks, whatever the callbacks do to the window.
  std::shared_ptr<ViewController> old_root = std::exchange(root_, controller);
  bool visible = !isHidden();

  if (old_root) {
    auto shown = old_root->topOfPresentations();
    // Root changes never animate; both transitions pass false.
    if (visible) shown->beginAppearanceTransition(false, false);
    old_root->dropPresentations();
    old_root->view_hidden_by_presentation_ = false;
    // Removed only when it is a direct subview of this window, so a view already moved elsewhere
    // is left in place.
    if (const auto& view = old_root->viewIfLoaded(); view && view->superview().get() == this) {
      view->removeFromSuperview();
    }
    if (visible) shown->endAppearanceTransition();
  }
  if (controller) {
    std::shared_ptr<View> view = controller->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (visible) controller->beginAppearanceTransition(true, false);
    // Index 0 places the root under every other subview of the window.
    insertSubview(view, 0);
    if (visible) controller->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  makeKeyWindow();
  // Already visible: only key status changes and no callbacks repeat.
  if (!isHidden()) return;
  setHidden(false);
  if (!root_) return;
  auto shown = root_->topOfPresentations();
  shown->beginAppearanceTransition(true, false);
  shown->endAppearanceTransition();
}

void Window::makeKeyWindow() {
  Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

}  // namespace platform::ui
