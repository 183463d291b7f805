/*
 * Implements the controller's lazy view loading, its appearance state machine, parent/child
 * containment and the full-screen presentation chain. Appearance moves through begin/end pairs.
 * Begin sets Appearing or Disappearing and stores the animated flag. End turns that into Appeared
 * or Disappeared. Both then recurse into children whose views sit inside this view. Presentation
 * links live on the outermost container: presented_ owns the next controller down the chain and
 * presenting_ points weakly back, so the root of a chain keeps it alive. Present and dismiss move
 * views between the begin and end calls, so will-callbacks see the old hierarchy and did-callbacks
 * see the new one.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <utility>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform::ui {

// Uses new because the constructor is protected, and std::make_shared cannot reach it.
std::shared_ptr<ViewController> ViewController::create() {
  return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::~ViewController() = default;

// ---- View

std::shared_ptr<View> ViewController::view() {
  // Loading happens once. Later calls return the cached view without running viewDidLoad again. If
  // an overridden loadView leaves view_ null, a screen-sized view is put in before viewDidLoad
  // runs.
  if (!view_) {
    loadView();
    if (!view_) view_ = View::create(Screen::mainBounds());
    viewDidLoad();
    didLoadView();
  }
  return view_;
}

void ViewController::loadView() {
  // The loader gets this controller by reference. Whatever it returns, even null, goes into view_,
  // and view() covers the null case.
  setView(view_loader_ ? view_loader_(*this) : View::create(Screen::mainBounds()));
}

// ---- Appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // A move toward a state already held is ignored, together with the children. Examples are
  // appearing while Appearing or Appeared, and disappearing while Disappearing or Disappeared.
  // Nested containers therefore get no duplicate will-callbacks.
  if (appearing == isOnScreen()) return;
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  // Stored because endAppearanceTransition takes no flag but must pass the same one to the
  // did-callback.
  transition_animated_ = animated;
  if (appearing) {
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  // Children are collected after the callback. A child whose view the callback moved into or out
  // of this view is judged by where it is now.
  for (const auto& child : appearanceChildren()) {
    child->beginAppearanceTransition(appearing, animated);
  }
}

void ViewController::endAppearanceTransition() {
  bool animated = transition_animated_;
  // Only a transition in progress finishes. Calling end without a begin, or twice, leaves the
  // state alone and skips the children.
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(animated);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(animated);
  } else {
    return;
  }
  // Children are recomputed here rather than remembered from begin. A child added between the two
  // calls gets an end without a begin, which its own state check ignores.
  for (const auto& child : appearanceChildren()) child->endAppearanceTransition();
}

bool ViewController::isOnScreen() const {
  return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
}

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
  std::vector<std::shared_ptr<ViewController>> shown;
  // With no loaded view, no child can be inside it, so an unloaded container passes nothing on.
  if (!view_) return shown;
  for (const auto& child : children_) {
    // A child whose view is unloaded or placed outside this view keeps its own appearance state.
    if (child->view_ && child->view_->isDescendantOfView(view_.get())) shown.push_back(child);
  }
  return shown;
}

// ---- Title

void ViewController::setTitle(std::string title) {
  // The navigation item gets the title before the string is moved into title_. Swapping the two
  // lines would pass a moved-from string.
  navigation_item_.setTitle(title);
  title_ = std::move(title);
}

// ---- Containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  // Null and self are rejected. Re-adding an existing child removes it and appends it again, so it
  // moves to the end instead of appearing twice.
  if (!child || child.get() == this) return;
  child->removeFromParentViewController();
  children_.push_back(child);
  // The back link is weak so parent and child do not keep each other alive; children_ holds the
  // owning references.
  child->parent_ = weak_from_this();
}

void ViewController::removeFromParentViewController() {
  // The link is cleared even when the parent is already gone.
  auto parent = parent_.lock();
  parent_.reset();
  if (!parent) return;
  // Matches by identity, so every entry for this controller leaves the list.
  std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // Climbs the weak parent links, nearest first. This controller itself is never considered, even
  // if it is a navigation controller.
  for (auto ancestor = parent_.lock(); ancestor; ancestor = ancestor->parent_.lock()) {
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(ancestor)) {
      return navigation;
    }
  }
  return nullptr;
}

// ---- Presentation

std::shared_ptr<ViewController> ViewController::presentationHost() {
  return std::const_pointer_cast<ViewController>(std::as_const(*this).presentationHost());
}

std::shared_ptr<const ViewController> ViewController::presentationHost() const {
  // shared_from_this needs this controller to be owned by a shared_ptr already. The loop stops at
  // the first controller without a live parent.
  auto host = shared_from_this();
  while (auto parent = host->parent_.lock()) host = parent;
  return host;
}

std::shared_ptr<ViewController> ViewController::topOfPresentations() {
  // Follows the owning presented_ links to the end. For A presents B presents C, the top of A is
  // C.
  auto top = shared_from_this();
  while (top->presented_) top = top->presented_;
  return top;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  // Both queries ask the outermost container, so a child inside a container reports the
  // presentation its container made.
  return presentationHost()->presenting_.lock();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return presentationHost()->presented_;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated, Completion completion) {
  if (!controller) return;
  auto host = presentationHost();
  // The self check compares against the host, not this, so a contained child cannot present its
  // own outermost container.
  if (host->presented_ || controller.get() == host.get() || controller->parent_.lock() ||
      controller->presenting_.lock()) {
    return;
  }
  // Links are set before the view loads, so the presented controller's viewDidLoad already sees
  // its presenting controller.
  host->presented_ = controller;
  controller->presenting_ = host;

  std::shared_ptr<View> host_view = host->view_;
  // Without a loaded host view or a window, the presented view is sized to the screen and added
  // nowhere. The links, and the callbacks when the host is on screen, still happen.
  std::shared_ptr<View> window = host_view ? host_view->window() : nullptr;
  std::shared_ptr<View> shown = controller->view();
  shown->setFrame(window ? window->bounds() : Screen::mainBounds());
  bool on_screen = host->isOnScreen();
  if (on_screen) {
    host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
  }
  if (window) {
    window->addSubview(shown);
    // A full-screen presentation takes the covered screen off the window.
    if (host_view->superview() == window) {
      host_view->removeFromSuperview();
      host->view_hidden_by_presentation_ = true;
    }
  }
  if (on_screen) {
    host->endAppearanceTransition();
    controller->endAppearanceTransition();
  }
  if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
  auto host = presentationHost();
  // The presenter is the host when it presents something, otherwise whoever presented it. In
  // A->B->C, dismissing from B or from C both pick B and drop C, while dismissing from A drops B
  // and C.
  std::shared_ptr<ViewController> presenter = host->presented_ ? host : host->presenting_.lock();
  if (!presenter) return;
  // Each present sent disappear callbacks to its host, so only the last controller of the chain
  // can be on screen.
  auto top = presenter->topOfPresentations();

  bool on_screen = top->isOnScreen();
  if (on_screen) {
    top->beginAppearanceTransition(false, animated);
    presenter->beginAppearanceTransition(true, animated);
  }
  // Reinserted before the chain is dropped, because the top's view must still be in the window to
  // serve as the anchor.
  if (presenter->view_hidden_by_presentation_) {
    presenter->view_hidden_by_presentation_ = false;
    if (auto window = top->view_ ? top->view_->window() : nullptr) {
      window->insertSubviewBelow(presenter->view_, top->view_);
    }
  }
  // Middle controllers of a longer chain get no callbacks here; only the top does.
  presenter->dropPresentations();
  if (on_screen) {
    top->endAppearanceTransition();
    presenter->endAppearanceTransition();
  }
  if (completion) completion();
}

void ViewController::dropPresentations() {
  auto next = std::move(presented_);
  presented_.reset();
  // Iterative rather than recursive. Each step takes the next link out before the current
  // controller, which may hold the last owning reference, is released.
  while (next) {
    if (next->view_) next->view_->removeFromSuperview();
    next->presenting_.reset();
    next->view_hidden_by_presentation_ = false;
    auto after = std::move(next->presented_);
    next->presented_.reset();
    next = std::move(after);
  }
}

// ---- Segues

bool ViewController::performSegueWithIdentifier(std::string_view identifier) {
  // Without a performer the segue simply returns false.
  if (!segue_performer_) return false;
  // The performer may replace itself (a loader re-installing segues); keep it alive meanwhile.
  SeguePerformer performer = segue_performer_;
  return performer(*this, identifier);
}

}  // namespace platform::ui
