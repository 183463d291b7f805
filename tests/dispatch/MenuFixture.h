// MenuFixture: a test of the listening screen's side menu and pop-out notice (ListeningFixture),
// with the menu's parts at hand and stand-ins for the screens they open, which keep what the
// listening screen hands them.
//
//   TEST_F(MenuFixture, Opens) {
//     openScreen();
//     ASSERT_TRUE(screen()->view()->viewNamed("sideMenuBtn")->tap());
//     EXPECT_EQ(screen()->sideMenuState(), SideMenuDrawer::kOpen);
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/AnnouncementScreen.h"
#include "app/FromPageScreen.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "tests/dispatch/ListeningFixture.h"

namespace dispatch::test {

// The menu table's width in the scene.
inline constexpr double kMenuWidth = 240;

// A screen the menu or the notice opens; it keeps the page and the announcement handed to it.
class MenuStandIn final : public platform::ui::ViewController,
                          public FromPageScreen,
                          public AnnouncementScreen {
 public:
  static std::shared_ptr<MenuStandIn> create(std::string identifier) {
    return std::shared_ptr<MenuStandIn>(new MenuStandIn(std::move(identifier)));
  }
  const std::string& identifier() const { return identifier_; }
  void setFromPage(std::int64_t fromPage) override { fromPage_ = fromPage; }
  void setAnnouncement(std::shared_ptr<Announcement> announcement) override {
    announcement_ = std::move(announcement);
  }

  std::int64_t fromPage_ = 0;
  std::shared_ptr<Announcement> announcement_;

 private:
  explicit MenuStandIn(std::string identifier) : identifier_(std::move(identifier)) {}
  std::string identifier_;
};

class MenuFixture : public ListeningFixture {
 protected:
  // The listening screen, with the menu's screens stood in for (after the launch, whose own
  // placeholders they replace).
  void openMenuScreen() {
    openScreen();
    for (const char* identifier : {"historyOrderVC", "myWalletVC", "announcementVC", "carTypeVC",
                                   "aboutVC", "announceDetailVC"}) {
      platform::ui::ClassRegistry::registerPlaceholder(
          identifier, [identifier] { return MenuStandIn::create(identifier); });
    }
    platform::ui::ClassRegistry::registerViewController(
        "VLProfileViewController", [] { return MenuStandIn::create("VLProfileViewController"); });
  }

  std::shared_ptr<platform::ui::TableView> menu() const {
    return std::dynamic_pointer_cast<platform::ui::TableView>(
        screen()->view()->viewNamed("sideMenuTableView"));
  }
  std::shared_ptr<platform::ui::View> veil() const {
    return screen()->view()->viewNamed("blurView");
  }
  double menuX() const { return menu()->frame().minX(); }
  std::shared_ptr<MenuStandIn> presented() const {
    return std::dynamic_pointer_cast<MenuStandIn>(screen()->presentedViewController());
  }

  // Logs out with the control of the menu's last row, as the driver does.
  void logOut() {
    const auto row =
        menu()->cellForRowAtIndexPath(platform::ui::IndexPath::forRow(SideMenuRows::kLogOutRow, 0));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->viewWithTag(SideMenuRows::kLogOutTag)->tap());
  }

  // The first recogniser of the view of the kind.
  template <class Recognizer>
  static std::shared_ptr<Recognizer> recognizerOn(const platform::ui::View& view) {
    for (const auto& recognizer : view.gestureRecognizers()) {
      if (auto found = std::dynamic_pointer_cast<Recognizer>(recognizer)) return found;
    }
    return nullptr;
  }
  // Moves the recogniser's gesture to the state with the finger at `x` of the screen's view.
  void pan(platform::ui::GestureRecognizer& recognizer, platform::ui::GestureState state,
           double x) {
    const auto on = recognizer.view();
    ASSERT_NE(on, nullptr);
    recognizer.simulate(state, on->convertPointFrom({x, 300}, screen()->view().get()));
  }
};

}  // namespace dispatch::test
