/*
 * Wires the side menu together. attach makes this object the menu table's data source and
 * delegate, lets SideMenuDrawer place the menu and the veil, and then installs the gestures. Every
 * pan ends in panGestureAction, which hands the drawer the finger's x in the screen's view, and
 * the veil's tap closes the menu. Row cells, heights and entries come from SideMenuRows, and a
 * selected entry opens its screen from the screen held weakly here, which must still be alive.
 */
#include "dispatch/SideMenuController.h"

#include <utility>

#include "app/FromPageScreen.h"
#include "app/ui/Utility.h"
#include "dispatch/NewScreen.h"
#include "platform/foundation/BindWeak.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::ui::GestureRecognizer;
using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;
using platform::ui::View;

std::shared_ptr<SideMenuController> SideMenuController::create() {
  return std::shared_ptr<SideMenuController>(new SideMenuController());
}

void SideMenuController::attach(const std::shared_ptr<platform::ui::ViewController>& screen,
                                const std::shared_ptr<TableView>& menu,
                                const std::shared_ptr<View>& veil) {
  screen_ = screen;
  if (menu) {
    // weakFrom needs this controller to be owned by a shared_ptr, which create() ensures, so
    // whoever called create() has to keep the controller alive.
    menu->setDataSource(platform::weakFrom(*this));
    menu->setDelegate(platform::weakFrom(*this));
  }
  drawer_.attach(menu, veil);
  // Without a screen no edge pan is installed, because addPan skips a null view.
  installGestures(screen ? screen->view() : nullptr, menu, veil);
}

// ---- Gestures

void SideMenuController::installGestures(const std::shared_ptr<View>& screenView,
                                         const std::shared_ptr<TableView>& menu,
                                         const std::shared_ptr<View>& veil) {
  // The menu's own pan is not delegated, so shouldBeRequiredToFailBy applies only to the edge pan
  // and to the veil's pan.
  addPan(menu, platform::ui::PanGestureRecognizer::create(), false);
  addPan(screenView,
         platform::ui::ScreenEdgePanGestureRecognizer::create(platform::ui::RectEdge::Left), true);
  if (!veil) return;
  // The veil must take touches, or neither its pan nor its tap would fire.
  veil->setUserInteractionEnabled(true);
  addPan(veil, platform::ui::PanGestureRecognizer::create(), true);
  const auto tap = platform::ui::TapGestureRecognizer::create();
  tap->addTarget(
      this, "tapGestureAction:", platform::bindWeak(*this, &SideMenuController::tapGestureAction));
  veil->addGestureRecognizer(tap);
}

void SideMenuController::addPan(const std::shared_ptr<View>& view,
                                std::shared_ptr<GestureRecognizer> pan, bool delegated) {
  if (!view) return;
  pan->addTarget(
      this, "panGestureAction:", platform::bindWeak(*this, &SideMenuController::panGestureAction));
  if (delegated) pan->setDelegate(platform::weakFrom(*this));
  view->addGestureRecognizer(std::move(pan));
}

void SideMenuController::showMenuTableView() {
  // It acts only from closed, so an open or dragging menu is left alone and a second press of the
  // menu button starts no new move.
  if (sideMenuState() == SideMenuDrawer::kClosed) setSideMenuState(SideMenuDrawer::kOpen);
}

void SideMenuController::tapGestureAction(GestureRecognizer& /*tap*/) {
  setSideMenuState(SideMenuDrawer::kClosed);
}

void SideMenuController::panGestureAction(GestureRecognizer& pan) {
  const auto screen = screen_.lock();
  if (!screen) return;
  // x is taken in the screen's view rather than in each recognizer's own view, so pans on the
  // menu, from the edge and on the veil all feed the drawer one coordinate space.
  drawer_.drag(pan.state(), pan.locationInView(screen->view().get()).x);
}

// ---- The menu table

std::int64_t SideMenuController::numberOfRowsInSection(TableView& /*menu*/,
                                                       std::int64_t /*section*/) {
  return SideMenuRows::kRowCount;
}

std::shared_ptr<TableViewCell> SideMenuController::cellForRowAtIndexPath(TableView& menu,
                                                                         const IndexPath& path) {
  return SideMenuRows::cellForRow(menu, path, this,
                                  platform::bindWeak(*this, &SideMenuController::logOutClick));
}

double SideMenuController::heightForRowAtIndexPath(TableView& /*menu*/, const IndexPath& path) {
  return SideMenuRows::heightForRow(path.row);
}

void SideMenuController::didSelectRowAtIndexPath(TableView& menu, const IndexPath& path) {
  // The selected row is deselected with animation before anything opens.
  if (const auto selected = menu.indexPathForSelectedRow()) {
    menu.deselectRowAtIndexPath(*selected, true);
  }
  // The header and the log-out row open nothing.
  if (const SideMenuRows::Entry* entry = SideMenuRows::entryAt(path.row)) openEntry(*entry);
}

void SideMenuController::openEntry(const SideMenuRows::Entry& entry) {
  const auto screen = screen_.lock();
  if (!screen) return;
  // A pushed class is created by name through NewScreen, while the scene path looks up a
  // storyboard controller and presents it modally.
  if (entry.opening == SideMenuRows::Opening::PushedClass) {
    NewScreen::pushFrom(*screen, entry.screen);
    return;
  }
  const auto opened = Utility::controllerWithIdentifier(entry.screen);
  if (!opened) return;
  // fromPage is handed before the screen is presented, and only an entry with a non-zero value
  // hands anything.
  if (entry.fromPage != 0) FromPageScreen::hand(opened, entry.fromPage);
  screen->presentViewController(opened, true);
}

void SideMenuController::logOutClick(platform::ui::Control& sender) {
  // While onLogOut is unset, a tap on log-out does nothing.
  if (onLogOut) onLogOut(sender);
}
