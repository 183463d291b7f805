/*
 * Keeps the stack as this controller's child list and keeps the shown view in step with the
 * stack's top. Every stack change (setViewControllers, push and the pops) edits the children first
 * and then calls transition with the old and new tops. Transition swaps the views below the bar
 * and, only while on screen, brackets the swap with appearance callbacks and delegate notices.
 * Release then clears the parent link of each controller that left. Views are touched only once
 * this controller's view has loaded, and didLoadView installs the top at that point. The back
 * button state is read from the navigation items of the top two entries.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/BindWeak.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

// Matches by identity of the raw pointer, so two handles to the same controller count as one
// entry.
bool contains(const NavigationController::Controllers& controllers, const ViewController* c) {
  return std::any_of(controllers.begin(), controllers.end(),
                     [c](const auto& entry) { return entry.get() == c; });
}

}  // namespace

std::shared_ptr<NavigationController> NavigationController::create(
    const std::shared_ptr<ViewController>& root) {
  // The constructor is protected, so make_shared cannot reach it. The root goes through
  // setViewControllers so it gets the parent link like any other entry, and transition does
  // nothing until the view has loaded.
  std::shared_ptr<NavigationController> navigation(new NavigationController());
  if (root) navigation->setViewControllers({root});
  return navigation;
}

// The bar starts as wide as the main screen; loadView later sizes it to this controller's own
// view.
NavigationController::NavigationController()
    : bar_(NavigationBar::create(
          {0, NavigationBar::kTop, Screen::mainBounds().width(), NavigationBar::kHeight})),
      pop_gesture_(ScreenEdgePanGestureRecognizer::create(RectEdge::Left)) {}

// ---- View

void NavigationController::loadView() {
  ViewController::loadView();
  const std::shared_ptr<View>& view = viewIfLoaded();
  // Uses the view's own width, and FlexibleWidth keeps the bar spanning the view when the view
  // resizes.
  bar_->setFrame({0, NavigationBar::kTop, view->bounds().width(), NavigationBar::kHeight});
  bar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
  view->addSubview(bar_);
  // The handler captures only a weak reference, so the gesture this controller owns holds no
  // strong link back to it.
  const auto weak = weakFrom(*this);
  // Began and Changed states are ignored, and a failed lock means the controller is gone, so the
  // gesture then does nothing.
  pop_gesture_->addTarget(this, "handleNavigationTransition:", [weak](GestureRecognizer& gesture) {
    auto self = weak.lock();
    // A stack of one pops nothing.
    if (self && gesture.state() == GestureState::Ended) self->popViewControllerAnimated(true);
  });
  view->addGestureRecognizer(pop_gesture_);
}

void NavigationController::didLoadView() {
  // With an empty stack the container holds only the bar.
  if (auto top = topViewController()) install(*top);
}

void NavigationController::install(ViewController& controller) {
  std::shared_ptr<View> shown = controller.view();
  const std::shared_ptr<View>& container = viewIfLoaded();
  // The shown view fills the whole container, bar area included; inserting it below the bar keeps
  // the bar in front.
  shown->setFrame(container->bounds());
  shown->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  container->insertSubviewBelow(shown, bar_);
}

// ---- The stack

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  const Controllers& stack = viewControllers();
  // Children are stored bottom first, so the top is the last entry.
  return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  // A presented controller covers the stack, so it takes precedence over the top.
  if (auto presented = presentedViewController()) return presented;
  return topViewController();
}

void NavigationController::setViewControllers(Controllers controllers, bool animated) {
  // This pass drops nulls, this controller itself and repeats, keeping the first occurrence; for
  // example {a, null, b, a} becomes {a, b}.
  Controllers stack;
  for (auto& controller : controllers) {
    if (controller && controller.get() != this && !contains(stack, controller.get())) {
      stack.push_back(std::move(controller));
    }
  }
  // shared_from_this needs this controller to be owned by a shared_ptr, which create provides.
  auto self = shared_from_this();
  // A copy, because the children are overwritten below while the old top and the leavers are still
  // needed.
  Controllers old_stack = viewControllers();
  for (const auto& controller : stack) {
    // Detaches a controller from any other parent before adopting it; entries already here keep
    // their link.
    if (controller->parentViewController() != self) controller->removeFromParentViewController();
    setParentViewController(*controller, self);
  }
  mutableChildViewControllers() = stack;
  // Only the tops matter: replacing {a, b} with {a, c} transitions b to c, and an unchanged top
  // makes transition return at once.
  transition(old_stack.empty() ? nullptr : old_stack.back(), stack.empty() ? nullptr : stack.back(),
             animated);
  // What remains are the controllers that left; the ones kept must keep their parent link.
  std::erase_if(old_stack, [&](const auto& c) { return contains(stack, c.get()); });
  release(old_stack);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
  // Rejects null, a push of this controller itself and duplicates before anything changes.
  if (!controller || controller.get() == this || contains(viewControllers(), controller.get())) {
    return;
  }
  controller->removeFromParentViewController();
  // Read before push_back, which would otherwise make the new controller the top.
  auto outgoing = topViewController();
  mutableChildViewControllers().push_back(controller);
  setParentViewController(*controller, shared_from_this());
  transition(outgoing, controller, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  Controllers& stack = mutableChildViewControllers();
  // The root is never popped; a single entry leaves nothing below to reveal.
  if (stack.size() < 2) return nullptr;
  auto popped = stack.back();
  stack.pop_back();
  auto incoming = stack.back();
  transition(popped, incoming, animated);
  // Released only after the transition, so the popped controller still has its parent during its
  // disappearance callbacks.
  release({popped});
  return popped;
}

NavigationController::Controllers NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  Controllers& stack = mutableChildViewControllers();
  auto found = std::find(stack.begin(), stack.end(), controller);
  // If the controller is not found or is already the top, nothing is popped and the result is
  // empty.
  if (found == stack.end() || found + 1 == stack.end()) return {};
  // For example, popping {a, b, c, d} to b returns {c, d} and leaves {a, b}.
  Controllers popped(found + 1, stack.end());
  stack.erase(found + 1, stack.end());
  // Only the previous top (d above) gets appearance callbacks; entries between get none.
  transition(popped.back(), controller, animated);
  release(popped);
  return popped;
}

NavigationController::Controllers NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  const Controllers& stack = viewControllers();
  if (stack.empty()) return {};
  // Held as its own shared_ptr rather than as a reference into the vector that popToViewController
  // edits.
  std::shared_ptr<ViewController> root = stack.front();
  return popToViewController(root, animated);
}

void NavigationController::transition(const std::shared_ptr<ViewController>& outgoing,
                                      const std::shared_ptr<ViewController>& incoming,
                                      bool animated) {
  // Returns when the top is unchanged or this view is not yet loaded; didLoadView installs the top
  // later.
  if (outgoing == incoming || !isViewLoaded()) return;
  // The callbacks may drop the last other reference to this controller.
  auto self = shared_from_this();
  // Makes the incoming view exist before the will-appear callbacks run.
  if (incoming) incoming->view();
  // Read once, so both callback brackets agree even if a callback changes the on-screen state.
  bool on_screen = isOnScreen();
  auto listener = delegate();
  if (on_screen) {
    if (outgoing) outgoing->beginAppearanceTransition(false, animated);
    if (incoming) incoming->beginAppearanceTransition(true, animated);
    if (incoming && listener) listener->willShowViewController(*this, *incoming, animated);
  }
  // The outgoing view is removed only while it is still a direct subview of this container.
  if (outgoing && outgoing->isViewLoaded() &&
      outgoing->viewIfLoaded()->superview() == viewIfLoaded()) {
    outgoing->viewIfLoaded()->removeFromSuperview();
  }
  if (incoming) install(*incoming);
  if (on_screen) {
    if (outgoing) outgoing->endAppearanceTransition();
    if (incoming) incoming->endAppearanceTransition();
    if (incoming && listener) listener->didShowViewController(*this, *incoming, animated);
  }
}

void NavigationController::release(const Controllers& controllers) {
  for (const auto& controller : controllers) {
    // Unless a callback already moved it elsewhere.
    if (controller->parentViewController().get() == this) {
      setParentViewController(*controller, nullptr);
    }
  }
}

// ---- Back button

bool NavigationController::showsBackButton() const {
  const Controllers& stack = viewControllers();
  // The button needs a controller below the top to go back to.
  if (stack.size() < 2) return false;
  const NavigationItem& item = stack.back()->navigationItem();
  // A left item takes the back button's place.
  return !item.hidesBackButton() && !item.leftBarButtonItem();
}

std::string NavigationController::backButtonTitle() const {
  if (!showsBackButton()) return {};
  const Controllers& stack = viewControllers();
  // The entry below the top supplies the title. With {home, login}, home's back item title is used
  // first, then home's title, then "Back".
  const NavigationItem& below = stack[stack.size() - 2]->navigationItem();
  if (const auto& back = below.backBarButtonItem()) return back->title();
  return below.title().empty() ? "Back" : below.title();
}

bool NavigationController::tapBackButton() {
  if (!showsBackButton()) return false;
  // showsBackButton has already ensured two or more entries, so this pop goes through.
  popViewControllerAnimated(true);
  return true;
}

// ---- Bar

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  // The hidden state lives on the bar itself; only the animated flag is kept here.
  bar_->setHidden(hidden);
  bar_hidden_animated_ = animated;
}

}  // namespace platform::ui
