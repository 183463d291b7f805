// SideMenuController: the listening screen's side menu as one piece. It is the data source and
// the delegate of the menu table (the rows of SideMenuRows), slides the menu over the grey veil
// (SideMenuDrawer), owns the gestures that move it (a pan on the menu, a pan from the screen's
// left edge, a pan and a tap on the veil), and opens each row's screen from the listening screen.
// The log-out row's control is handed on to onLogOut.
//
//   auto menu = SideMenuController::create();
//   menu->onLogOut = platform::bindWeak(*screen, &ListeningOrderVC::logOutClick);
//   menu->attach(screen, menuTable, veil);   // closed, off the left edge, gestures installed
//   menu->showMenuTableView();               // the menu button: opens a closed menu
//
// The screen and the views are held weakly. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "dispatch/SideMenuDrawer.h"
#include "dispatch/SideMenuRows.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class SideMenuController final : public std::enable_shared_from_this<SideMenuController>,
                                 public platform::ui::TableViewDataSource,
                                 public platform::ui::TableViewDelegate,
                                 public platform::ui::GestureRecognizerDelegate {
 public:
  static std::shared_ptr<SideMenuController> create();
  SideMenuController(const SideMenuController&) = delete;
  SideMenuController& operator=(const SideMenuController&) = delete;

  // The control of the log-out row was tapped.
  std::function<void(platform::ui::Control& sender)> onLogOut;

  // Takes the menu table as its own, puts the menu off the left edge, hides the veil and installs
  // the gestures on the menu, the screen's view and the veil (which then takes touches).
  void attach(const std::shared_ptr<platform::ui::ViewController>& screen,
              const std::shared_ptr<platform::ui::TableView>& menu,
              const std::shared_ptr<platform::ui::View>& veil);

  // ---- The drawer's states (SideMenuDrawer's)
  std::uint64_t sideMenuState() const { return drawer_.sideMenuState(); }
  void setSideMenuState(std::uint64_t state) { drawer_.setSideMenuState(state); }
  bool showBlurView() const { return drawer_.showBlurView(); }

  // Opens the menu when it is closed.
  void showMenuTableView();
  // A tap on the veil closes the menu.
  void tapGestureAction(platform::ui::GestureRecognizer& tap);
  // A pan on the menu, from the screen's left edge or on the veil drags the menu.
  void panGestureAction(platform::ui::GestureRecognizer& pan);
  bool shouldBeRequiredToFailBy(platform::ui::GestureRecognizer&,
                                platform::ui::GestureRecognizer&) override {
    return true;
  }

  // ---- The menu table
  std::int64_t numberOfRowsInSection(platform::ui::TableView& menu, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& menu, const platform::ui::IndexPath& path) override;
  double heightForRowAtIndexPath(platform::ui::TableView& menu,
                                 const platform::ui::IndexPath& path) override;
  // Deselects the row, then opens its entry's screen; the menu stays as it is.
  void didSelectRowAtIndexPath(platform::ui::TableView& menu,
                               const platform::ui::IndexPath& path) override;

 private:
  SideMenuController() = default;
  void installGestures(const std::shared_ptr<platform::ui::View>& screenView,
                       const std::shared_ptr<platform::ui::TableView>& menu,
                       const std::shared_ptr<platform::ui::View>& veil);
  void addPan(const std::shared_ptr<platform::ui::View>& view,
              std::shared_ptr<platform::ui::GestureRecognizer> pan, bool delegated);
  void openEntry(const SideMenuRows::Entry& entry);
  void logOutClick(platform::ui::Control& sender);

  std::weak_ptr<platform::ui::ViewController> screen_;
  SideMenuDrawer drawer_;
};
