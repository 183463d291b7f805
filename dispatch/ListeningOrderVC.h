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
// The screen wires three pieces and keeps the rest: the duty switch (DutySwitch), the poll
// (OrderPoll) and the side menu (SideMenuController); the order table, the push feed, the route to
// the driver's own order and the pop-out notice are its own. Nothing keeps the screen alive but
// the navigation stack that shows it: every route away from it stops the poll first. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/BaseVC.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/model/Announcement.h"
#include "app/model/Order.h"
#include "dispatch/DutySwitch.h"
#include "dispatch/OrderGrabs.h"
#include "dispatch/OrderPoll.h"
#include "dispatch/SideMenuController.h"
#include "dispatch/VLListeningPassengerCellDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"

class ListeningOrderVC final : public BaseVC,
                               public platform::ui::LayoutOwner,
                               public platform::ui::TableViewDataSource,
                               public platform::ui::TableViewDelegate,
                               public platform::ui::AlertViewDelegate,
                               public VLListeningPassengerCellDelegate {
 public:
  static constexpr const char* kStoryboardIdentifier = "ListeningOrderVC";
  static constexpr platform::TimeInterval kPollInterval = OrderPoll::kInterval;
  static constexpr platform::TimeInterval kSwitchSlideSeconds = DutySwitch::kSlideSeconds;
  static constexpr double kFreightRowHeight = 180;
  static constexpr std::int64_t kNotApprovedAlertTag = 1007;
  static constexpr const char* kAnnouncementPage = "announceDetailVC";

  static std::shared_ptr<ListeningOrderVC> create();

  // ---- State, as the screen keeps it
  const std::vector<std::shared_ptr<Order>>& orderArray() const { return order_array_; }
  // The poll timer; null once stopped for good.
  platform::Timer* askForOrderTimer() const { return poll_->timer(); }
  // The switch shows the on-duty state.
  bool animating() const { return duty_switch_->animating(); }
  const platform::ui::Rect& originFrame() const { return duty_switch_->originFrame(); }

  // ---- Appearance
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // ---- Duty
  // The approval test, the poll timer and the observers.
  void initTimerAndSchedule();
  void startReceivingClick();
  void stopReceivingClick() { duty_switch_->switchOff(); }
  // Asks the server to flip the duty state.
  void switchONWorkState() { duty_switch_->switchONWorkState(); }
  void startRotate() { duty_switch_->startRotate(); }
  void stopRotate() { duty_switch_->stopRotate(); }
  // Resume or park the poll together with the location report.
  void resumeTimer();
  void pauseTimer();

  // ---- Orders
  // One poll.
  void askingForOrders() { poll_->ask(); }
  // The own-order check and the move to the order's screen; the id as a number or as text.
  void myOrderjumpPageWithOrderid(const platform::Value& orderId);
  void getBroadcastingOrders(const platform::Notification& notification);
  void beetedOrder(const platform::Notification& notification);
  void cancelOrderBeforeBothConfirmed(const platform::Notification& notification);

  // ---- Side menu (the piece that holds it, and what it does as the screen's)
  const std::shared_ptr<SideMenuController>& sideMenu() const { return side_menu_; }
  std::uint64_t sideMenuState() const { return side_menu_->sideMenuState(); }
  void setSideMenuState(std::uint64_t state) { side_menu_->setSideMenuState(state); }
  bool showBlurView() const { return side_menu_->showBlurView(); }
  // The menu button.
  void showSideMenu() { side_menu_->showMenuTableView(); }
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

  // ---- The order table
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

  // Gives the pieces what they report to.
  void wirePieces();
  static bool isPassengerDriver();
  static bool isApproved();
  void showNotApprovedAlert();
  void observePushes();
  // The poll listed these orders.
  void showOrders(const std::vector<std::shared_ptr<Order>>& orders);
  void reloadOrders();
  void ownOrderArrived(const std::shared_ptr<Order>& order);
  // Routes to the screen the driver's own order needs; false when no rule fits the order.
  bool routeOwnOrder(const std::shared_ptr<Order>& order);
  void noticesArrived(const std::vector<std::shared_ptr<Announcement>>& notices);
  void showPopOut(const std::shared_ptr<Announcement>& announcement,
                  const std::shared_ptr<platform::ui::Image>& picture);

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
  std::shared_ptr<BackGroundRuningUtil> background_runing_util_;
  std::vector<platform::ObserverToken> observers_;
  std::shared_ptr<DutySwitch> duty_switch_ = DutySwitch::create();
  std::shared_ptr<OrderPoll> poll_;
  std::shared_ptr<SideMenuController> side_menu_ = SideMenuController::create();
  std::shared_ptr<OrderGrabs> grabs_ = OrderGrabs::create();
  // The driver's own order has been routed to; later own-order replies do nothing.
  bool routed_ = false;
  std::shared_ptr<Announcement> announcement_;
};
