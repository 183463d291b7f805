// ListeningOrderVC: the driver's home screen while no order is open (the scene
// "ListeningOrderVC"). An approved driver goes on and off duty with a switch made of two buttons
// and a spinning image, and sees the orders offered to him as a table of order cards. A 10 s poll
// of "walker/available-orders" rebuilds the list and has each new order read aloud once; pushes
// add single orders between polls. The poll and the push "beetedOrder" also find the driver's own
// open order and move him to the screen that order needs. A side menu slides in from the left
// edge (the driver's header, his profile and five other screens, and the log-out), and an
// announcement of the service with a picture pops out over the screen once ever.
//
//   OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(nullptr);   // the usual way in
//   auto screen = Storyboard::storyboardWithName("Main_iPhone")
//                     ->instantiateViewControllerWithIdentifier("ListeningOrderVC");
//
// The poll timer keeps the screen alive while it runs; every route away from the screen stops it
// first, and a tick that finds the screen out of the window's navigation stack stops it too. A
// poll's reply acts only while that poll is current: not once the poll has been parked (off duty)
// or stopped since it was sent, nor once the screen has left the window's navigation stack.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/BaseVC.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/model/Announcement.h"
#include "app/model/Order.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/ReplyError.h"
#include "dispatch/OrderGrabs.h"
#include "dispatch/SideMenuDrawer.h"
#include "dispatch/SideMenuRows.h"
#include "dispatch/VLListeningPassengerCellDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"

class ListeningOrderVC final : public BaseVC,
                               public platform::ui::LayoutOwner,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public platform::ui::AlertViewDelegate,
                               public platform::ui::GestureRecognizerDelegate,
                               public VLListeningPassengerCellDelegate {
 public:
  static constexpr const char* kStoryboardIdentifier = "ListeningOrderVC";
  static constexpr platform::TimeInterval kPollInterval = 10.0;
  static constexpr double kFreightRowHeight = 180;
  static constexpr std::int64_t kNotApprovedAlertTag = 1007;

  static constexpr const char* kOnDutyTitle = "听单中";
  static constexpr const char* kOffDutyTitle = "出车";
  static constexpr const char* kSpinningImage = "btn_mian_map_middle";
  static constexpr const char* kStillImage = "bg_noprogress";
  static constexpr const char* kAnnouncementPage = "announceDetailVC";
  static constexpr const char* kSpinAnimationKey = "kSpinAnimationKey";
  static constexpr platform::TimeInterval kSwitchSlideSeconds = 1.0;
  static constexpr platform::TimeInterval kSpinSeconds = 2.0;
  static constexpr double kStopButtonHiddenAlpha = 0.7;

  static std::shared_ptr<ListeningOrderVC> create();

  // ---- State, as the screen keeps it
  const std::vector<std::shared_ptr<Order>>& orderArray() const { return order_array_; }
  // The poll timer; null once stopped for good.
  platform::Timer* askForOrderTimer() const { return ask_for_order_timer_.get(); }
  // The switch shows the on-duty state.
  bool animating() const { return animating_; }
  const platform::ui::Rect& originFrame() const { return origin_frame_; }

  // ---- Appearance
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // ---- Duty
  // The approval test, the poll timer and the observers.
  void initTimerAndSchedule();
  void startReceivingClick();
  void stopReceivingClick();
  // Asks the server to flip the duty state.
  void switchONWorkState();
  void startRotate();
  void stopRotate();
  // Resume or park the poll together with the location report.
  void resumeTimer();
  void pauseTimer();

  // ---- Orders
  // One poll.
  void askingForOrders();
  // The own-order check and the move to the order's screen; the id as a number or as text.
  void myOrderjumpPageWithOrderid(const platform::Value& orderId);
  void getBroadcastingOrders(const platform::Notification& notification);
  void beetedOrder(const platform::Notification& notification);
  void cancelOrderBeforeBothConfirmed(const platform::Notification& notification);
  // The values of a dictionary of orders, in the order of its keys.
  static std::vector<std::shared_ptr<Order>> dictionaryToArray(const platform::Dictionary& orders);

  // ---- Side menu (the states are SideMenuDrawer's)
  std::uint64_t sideMenuState() const { return side_menu_.sideMenuState(); }
  void setSideMenuState(std::uint64_t state) { side_menu_.setSideMenuState(state); }
  bool showBlurView() const { return side_menu_.showBlurView(); }
  void setShowBlurView(bool show) { side_menu_.setShowBlurView(show); }
  void moveView(const std::shared_ptr<platform::ui::View>& view, bool show) {
    side_menu_.moveView(view, show);
  }
  // The menu button.
  void showSideMenu() { showMenuTableView(); }
  // Opens the menu when it is closed.
  void showMenuTableView();
  // A tap on the veil closes the menu.
  void tapGestureAction() { setSideMenuState(SideMenuDrawer::kClosed); }
  // A pan on the menu, from the screen's left edge or on the veil drags the menu.
  void panGestureAction(platform::ui::GestureRecognizer& gesture);
  bool shouldBeRequiredToFailBy(platform::ui::GestureRecognizer&,
                                platform::ui::GestureRecognizer&) override {
    return true;
  }
  // The control of the log-out row: it takes no more touches, the poll stops, the driver is
  // logged out to the welcome screen.
  void logOutClick(platform::ui::Control& sender);

  // ---- Pop-out notice
  // Asks for the service's announcements (once per load).
  void popNotification();
  // Pops the announcement out when its picture arrives, unless it has popped out before.
  void checkIfNeedsPopOut(const std::shared_ptr<Announcement>& announcement);
  // A tap on the notice: hides it and presents the announcement's page.
  void checkPopOutClick();
  void closePopOutView();
  // The announcement whose picture the notice shows.
  const std::shared_ptr<Announcement>& announcement() const { return announcement_; }

  // ---- Tables: the orders and the side menu
  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table,
                                 const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;
  void listeningPassengerDidActionClick(VLListeningPassengerCell& cell) override;

  // ---- Alerts
  void clickedButtonAtIndex(platform::ui::AlertView& alert, int buttonIndex) override;

  void declareConnections(platform::ui::Connections& connections) override;

 private:
  ListeningOrderVC() = default;

  std::shared_ptr<ListeningOrderVC> self();
  static bool isPassengerDriver();
  bool isApproved() const;
  void showNotApprovedAlert();
  // A new screen of the class, pushed (animated).
  void pushScreen(std::string_view className);
  void showAlert(std::string title, std::string message, std::int64_t tag = 0,
                 std::vector<std::string> others = {});
  void observePushes();
  void setUpSideMenu();
  void installMenuGestures();
  void menuRowSelected(platform::ui::TableView& menu, const platform::ui::IndexPath& path);
  void openMenuEntry(const SideMenuRows::Entry& entry);
  void noticesArrived(const std::vector<std::shared_ptr<Announcement>>& notices);
  void showPopOut(const std::shared_ptr<Announcement>& announcement,
                  const std::shared_ptr<platform::ui::Image>& picture);

  // Sends "walker/check-state"; `arrived` runs with the stored duty state when the latest check
  // succeeds.
  void checkState(std::function<void(std::int64_t isActive)> arrived);
  // The answers to the check `check`: only the latest one acts.
  void stateChecked(std::uint64_t check, const std::function<void(std::int64_t isActive)>& arrived,
                    const DutyState& state);
  void stateUnknown(std::uint64_t check, const ReplyError& error);
  void showStateUnknownAlert();
  void toggleArrived(const DutyState& state);
  void toggleRefused(const ReplyError& error);
  void showToggleFailedAlert(const std::string& error);
  void slideStopButton(const platform::ui::Rect& frame, double fromAlpha, double toAlpha,
                       std::function<void()> completion);
  void showOffDutyLook();

  bool isInWindowStack() const;
  void stopPoll();
  // A poll sent in `generation` is still the one the driver is waiting for.
  bool isCurrentPoll(std::uint64_t generation) const;
  // The answers to a poll sent in `generation`: they act only while it is current.
  void pollArrived(std::uint64_t generation, const AvailableOrders& orders);
  void pollRefused(std::uint64_t generation, const ReplyError& error);
  void reloadOrders();
  void ownOrderArrived(const std::shared_ptr<Order>& order);
  // Routes to the screen the driver's own order needs; false when no rule fits the order.
  bool routeOwnOrder(const std::shared_ptr<Order>& order);

  std::weak_ptr<platform::ui::TableView> received_order_table_view_;
  std::weak_ptr<platform::ui::Button> start_receiving_btn_;
  std::weak_ptr<platform::ui::Button> stop_receiving_btn_;
  std::weak_ptr<platform::ui::ImageView> spin_image_;
  std::weak_ptr<platform::ui::TableView> side_menu_table_view_;
  std::weak_ptr<platform::ui::ImageView> blur_view_;
  std::weak_ptr<platform::ui::View> pop_out_view_;
  std::weak_ptr<platform::ui::ImageView> pop_out_image_;
  std::weak_ptr<platform::ui::View> center_container_;
  std::weak_ptr<platform::ui::View> top_view_;
  std::weak_ptr<platform::ui::View> bottom_view_;
  std::weak_ptr<platform::ui::Button> pop_out_btn_;
  std::weak_ptr<platform::ui::Button> side_menu_btn_;

  std::vector<std::shared_ptr<Order>> order_array_;
  platform::ScopedTimer ask_for_order_timer_;
  bool animating_ = false;
  platform::ui::Rect origin_frame_;
  std::shared_ptr<BackGroundRuningUtil> background_runing_util_;
  std::vector<platform::ObserverToken> observers_;
  std::shared_ptr<OrderGrabs> grabs_ = OrderGrabs::create();
  // Bumped whenever the poll is parked or stopped, so that replies to earlier polls are dropped.
  std::uint64_t poll_generation_ = 0;
  // Only the reply to the latest "walker/check-state" acts.
  std::uint64_t state_check_ = 0;
  // The driver's own order has been routed to; later own-order replies do nothing.
  bool routed_ = false;
  bool login_expired_alert_shown_ = false;
  SideMenuDrawer side_menu_;
  std::shared_ptr<Announcement> announcement_;
};
