// NavigationController: a stack of controllers of which the top one is shown, under a
// navigation bar. Its children are the stack, bottom first.
//
//   auto navigation = NavigationController::create(home);
//   window->setRootViewController(navigation);
//   navigation->pushViewController(login, true);    // login's view goes in, home's comes out
//   navigation->tapBackButton();                    // pops login, as the bar's back button does
//
// The stack changes at once and the appearance callbacks (see ViewController) run before the
// call returns, but only while the navigation controller is on screen; the delegate hears
// willShow / didShow around those transitions. The interactive pop gesture (a left-edge pan)
// pops the top controller when it ends, while it is enabled and the stack holds two or more.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController& /*navigation*/,
                                      ViewController& /*controller*/, bool /*animated*/) {}
  virtual void didShowViewController(NavigationController& /*navigation*/,
                                     ViewController& /*controller*/, bool /*animated*/) {}
};

class NavigationController : public ViewController {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;

  // With the root as the only controller of the stack (not pushed), when one is given.
  static std::shared_ptr<NavigationController> create(
      const std::shared_ptr<ViewController>& root = nullptr);

  // ---- The stack, bottom first.
  const Controllers& viewControllers() const { return childViewControllers(); }
  // Replaces the stack (null entries and repeats are dropped); the new top is shown.
  void setViewControllers(Controllers controllers, bool animated = false);
  std::shared_ptr<ViewController> topViewController() const;
  // What the user sees: the controller presented over the stack, else the top one.
  std::shared_ptr<ViewController> visibleViewController() const;

  // Subclasses override it and call this one. Pushing null or a controller already in the stack
  // does nothing.
  virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // The popped controller; null when the stack holds fewer than two.
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // The popped controllers, bottom first; none when the controller is the top or not in the stack.
  Controllers popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  Controllers popToRootViewControllerAnimated(bool animated);

  // ---- The back button of the bar: shown when the stack holds two or more and the top
  // controller neither hides it nor has a left item. Its title is the title of the back item of
  // the controller below the top, else that controller's title, else "Back".
  bool showsBackButton() const;
  std::string backButtonTitle() const;
  // Pops (animated) when the back button is shown; false otherwise.
  bool tapBackButton();

  // ---- Bar
  const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
  bool isNavigationBarHidden() const { return bar_->isHidden(); }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  // The animated flag of the last setNavigationBarHidden().
  bool navigationBarHiddenAnimated() const { return bar_hidden_animated_; }

  const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer() const {
    return pop_gesture_;
  }

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The controller's view with the bar in front and the pop gesture on it.
  void loadView() override;

 protected:
  NavigationController();

 private:
  // Puts the top controller's view in once the view has loaded.
  void didLoadView() override;
  // Shows `incoming` in place of `outgoing`, with the callbacks when on screen.
  void transition(const std::shared_ptr<ViewController>& outgoing,
                  const std::shared_ptr<ViewController>& incoming, bool animated);
  void install(ViewController& controller);
  // Takes the controllers out of the stack's parent links once they have left.
  void release(const Controllers& controllers);

  std::shared_ptr<NavigationBar> bar_;
  bool bar_hidden_animated_ = false;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> pop_gesture_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
};

}  // namespace platform::ui
