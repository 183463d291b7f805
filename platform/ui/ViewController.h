// ViewController: manages one screen: its view (loaded on first use), its title and navigation
// item, the controllers it contains and the ones it presents, and the appearance callbacks.
//
//   class LoginVC final : public ViewController {
//    public:
//     void viewDidLoad() override { setTitle("登 录"); }
//   };
//   auto login = std::make_shared<LoginVC>();   // or a create() of its own
//   navigation->pushViewController(login, true);
//   login->presentViewController(terms, true, [] { /* terms on screen */ });
//
// view() loads the view once: loadView() (the view loader when one is set, else a plain view of
// the screen's size), then viewDidLoad(). Transitions (window root changes, push, pop, present,
// dismiss), animated or not, complete before the call returns, so tests need not run the loop:
//   push / pop:   incoming viewDidLoad (first time) -> outgoing viewWillDisappear ->
//                 incoming viewWillAppear -> outgoing viewDidDisappear -> incoming viewDidAppear
//   present:      presenter viewWillDisappear -> presented viewWillAppear ->
//                 presenter viewDidDisappear -> presented viewDidAppear -> completion
//   dismiss:      presented viewWillDisappear -> presenter viewWillAppear ->
//                 presented viewDidDisappear -> presenter viewDidAppear -> completion
// Only controllers on screen receive them; a container passes its own to the children whose
// views are inside its view (a navigation controller: its top controller). A controller presents
// from its outermost container (a screen in a navigation stack presents from the stack), full
// screen, as the platform does. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/StatusBarStyle.h"
#include "platform/ui/TabBarItem.h"

namespace platform::ui {

class NavigationController;
class View;
class Window;

// Where a controller stands in the appearance cycle.
enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

class ViewController : public Object, public std::enable_shared_from_this<ViewController> {
 public:
  using Completion = std::function<void()>;
  // Makes the view of a controller (the layout loader installs one per controller).
  using ViewLoader = std::function<std::shared_ptr<View>(ViewController&)>;
  // Performs the named segue from the source (made by the layout loader); false when the source
  // has no such segue.
  using SeguePerformer = std::function<bool(ViewController& source, std::string_view identifier)>;

  static std::shared_ptr<ViewController> create();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // ---- View
  // Loads the view on first use (loadView, then viewDidLoad) and returns it.
  std::shared_ptr<View> view();
  const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  // For loadView() overrides and loaders; sets the view without calling viewDidLoad.
  void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
  void setViewLoader(ViewLoader loader) { view_loader_ = std::move(loader); }

  // ---- Lifecycle, overridden by screens. A container's callbacks reach its children through
  // beginAppearanceTransition / endAppearanceTransition, so an override need not call the base.
  // Makes the view: the view loader's, else a plain view with the screen's bounds.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}

  // Appearance as containers drive it: begin sends viewWillAppear or viewWillDisappear (only
  // when the controller is not already on its way there), end sends the matching did-callback.
  // Each is passed on to the children whose views are inside this view.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  Appearance appearance() const { return appearance_; }
  // Appearing or appeared.
  bool isOnScreen() const;

  // ---- Title, bars and layout
  const std::string& title() const { return title_; }
  // Also the navigation item's title.
  void setTitle(std::string title);
  NavigationItem& navigationItem() { return navigation_item_; }
  const NavigationItem& navigationItem() const { return navigation_item_; }
  // What a tab bar shows for this controller.
  TabBarItem& tabBarItem() { return tab_bar_item_; }
  const TabBarItem& tabBarItem() const { return tab_bar_item_; }
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
  bool hidesBottomBarWhenPushed() const { return hides_bottom_bar_when_pushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hides_bottom_bar_when_pushed_ = hides; }
  bool automaticallyAdjustsScrollViewInsets() const { return adjusts_scroll_view_insets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) {
    adjusts_scroll_view_insets_ = adjusts;
  }
  RectEdge edgesForExtendedLayout() const { return edges_for_extended_layout_; }
  void setEdgesForExtendedLayout(RectEdge edges) { edges_for_extended_layout_ = edges; }
  // The scene identifier the layout loader made this controller from; empty otherwise.
  const std::string& storyboardIdentifier() const { return storyboard_identifier_; }
  void setStoryboardIdentifier(std::string identifier) {
    storyboard_identifier_ = std::move(identifier);
  }

  // ---- Containment
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
    return children_;
  }
  // Takes the child from its old parent first. The caller places the child's view.
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  void removeFromParentViewController();
  // The nearest navigation controller among the ancestors, or null.
  std::shared_ptr<NavigationController> navigationController() const;

  // ---- Presentation (full screen). The presenter is the outermost container of the receiver.
  // The presenting and presented controllers as the platform reports them: those of the
  // outermost container.
  std::shared_ptr<ViewController> presentingViewController() const;
  std::shared_ptr<ViewController> presentedViewController() const;
  // Refused (nothing happens, no completion) when the presenter already presents a controller
  // or the controller is already presented or contained elsewhere.
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             Completion completion = {});
  // Dismisses what the receiver presents or, when it presents nothing, the receiver itself,
  // with everything presented above it. Without a presentation nothing happens.
  void dismissViewControllerAnimated(bool animated, Completion completion = {});

  // ---- Segues
  // Called by the segue performer before it shows the destination.
  virtual void prepareForSegue(std::string_view /*identifier*/,
                               const std::shared_ptr<ViewController>& /*destination*/) {}
  // False when no performer is installed or it knows no such segue.
  bool performSegueWithIdentifier(std::string_view identifier);
  void setSeguePerformer(SeguePerformer performer) { segue_performer_ = std::move(performer); }

 protected:
  ViewController() = default;

  // For containers that order their children themselves (the navigation stack): the list, and
  // the parent link, which a container may keep until a leaving child's callbacks have run.
  std::vector<std::shared_ptr<ViewController>>& mutableChildViewControllers() { return children_; }
  static void setParentViewController(ViewController& child,
                                      const std::shared_ptr<ViewController>& parent) {
    child.parent_ = parent;
  }

 private:
  friend class Window;

  // Runs after viewDidLoad, for containers to put their children's views in.
  virtual void didLoadView() {}
  // The outermost container, where presentations start: this controller when it has no parent.
  std::shared_ptr<ViewController> presentationHost();
  std::shared_ptr<const ViewController> presentationHost() const;
  // The last controller of the chain presented from this one, or this one.
  std::shared_ptr<ViewController> topOfPresentations();
  // Children whose views are inside this view: the ones that share its appearance.
  std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;
  // Takes every presentation above this controller off the window without callbacks (the
  // window sends the callbacks of the controller on screen).
  void dropPresentations();

  std::shared_ptr<View> view_;
  ViewLoader view_loader_;
  Appearance appearance_ = Appearance::Disappeared;
  bool transition_animated_ = false;
  std::string title_;
  NavigationItem navigation_item_;
  TabBarItem tab_bar_item_;
  bool hides_bottom_bar_when_pushed_ = false;
  bool adjusts_scroll_view_insets_ = true;
  RectEdge edges_for_extended_layout_ = RectEdge::All;
  std::string storyboard_identifier_;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  // The presenter's view was taken from the window while it presents; dismissal puts it back.
  bool view_hidden_by_presentation_ = false;
  SeguePerformer segue_performer_;
};

}  // namespace platform::ui
