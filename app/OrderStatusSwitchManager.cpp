/*
 * Routes the main flow in two ways: it hands a new root to the application delegate, or it pushes
 * onto a navigation controller. A storyboard order screen gets its order through OrderScreen
 * before it becomes the root. Log-out clears the session keys in user defaults and pauses the
 * location reporter, which LoginUtil resumes at the next login. With no delegate, screen or
 * navigation controller, the screen change does not happen and no error is raised.
 */
#include "app/OrderStatusSwitchManager.h"

#include <string>

#include "app/OrderScreen.h"
#include "app/RatingScreen.h"
#include "app/VLAppDelegate.h"
#include "app/location/BackGroundRuningUtil.h"
#include "app/model/WalkerType.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Utility.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

using platform::UserDefaults;
using platform::Value;
using platform::ui::NavigationController;
using platform::ui::ViewController;

namespace {

// Everything a login stores about the driver; "islogin" is set to NO instead. Other keys (the
// Alipay account, the SMS id, the picked car type name and city, the device's own keys) survive.
constexpr const char* kSessionKeys[] = {
    "phoneNumber",  "password",     "portrait",      "kAccessTokenKey",      "email",
    "name",         "type",         "car_num",       "current_address",      "walker_id",
    "car_num_pic",  "car_pic",      "driver_num",    "driver_num_pic",       "is_active",
    "is_approved",  "is_available", "balance",       "car_type_description", "created_at",
    "device_token", "id_card_back", "id_card_front", "identify_card_number", "licence_num",
    "license_pic",  "locale_id"};

// Null when the application has no VLAppDelegate (a message to nil).
std::shared_ptr<NavigationController> mainNavigationController() {
  auto delegate = VLAppDelegate::sharedAppDelegate();
  return delegate ? delegate->mainNavigationController() : nullptr;
}

void push(const std::shared_ptr<ViewController>& screen, bool animated) {
  // Without a main navigation controller the screen is not pushed anywhere.
  if (auto navigation = mainNavigationController())
    navigation->pushViewController(screen, animated);
}

// A storyboard screen given the order and a title, as the new root.
void showOrderScreen(std::string_view identifier, std::string_view title,
                     const std::shared_ptr<Order>& order) {
  std::shared_ptr<ViewController> screen = Utility::controllerWithIdentifier(identifier);
  // An identifier that yields no screen leaves the current root in place.
  if (!screen) return;
  // The order is handed over before the screen becomes the root, so the screen has it before it
  // shows.
  OrderScreen::hand(screen, order);
  screen->setTitle(std::string(title));
  OrderStatusSwitchManager::setToRootVC(screen, nullptr);
}

bool isAppraiseScreen(const std::shared_ptr<ViewController>& screen) {
  // The match is on the RatingScreen type, not on the kAppraiseClass name used to build the
  // screen.
  return dynamic_cast<const RatingScreen*>(screen.get()) != nullptr;
}

}  // namespace

void OrderStatusSwitchManager::removeLoginInfo() {
  UserDefaults& defaults = UserDefaults::standard();
  // Only the listed keys are removed; "islogin" is then written as NO rather than removed, so
  // readers find false instead of an absent key.
  for (const char* key : kSessionKeys) defaults.removeObjectForKey(key);
  defaults.setBool(false, "islogin");
  defaults.synchronize();
}

void OrderStatusSwitchManager::jumpToHomeWithVC(const Screen& /*from*/) {
  // The reporter is paused before the session keys are cleared.
  BackGroundRuningUtil::sharedManager()->stopReporting();
  removeLoginInfo();
  setToRootVC(Utility::controllerWithIdentifier("homeVC"), nullptr);
}

void OrderStatusSwitchManager::jumpToLoginWithVC(const Screen& /*from*/) {
  removeLoginInfo();
  push(Utility::controllerWithIdentifier("loginVC"), true);
}

void OrderStatusSwitchManager::jumpToRegisterWithVC(const Screen& /*from*/) {
  removeLoginInfo();
  push(Utility::controllerWithIdentifier("registerVC"), true);
}

void OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(const Screen& /*from*/) {
  setToRootVC(Utility::controllerWithIdentifier("ListeningOrderVC"), nullptr);
}

void OrderStatusSwitchManager::setToRootVC(const Screen& screen, const Screen& /*from*/) {
  auto delegate = VLAppDelegate::sharedAppDelegate();
  // With no delegate or a null screen, the current root stays.
  if (delegate && screen) delegate->setNavigationControllerRootViewController(screen);
}

void OrderStatusSwitchManager::jumpToInprogressfromView(const Screen& /*from*/,
                                                        const std::shared_ptr<Order>& order) {
  // A null order changes nothing, not even the reporter's open order.
  if (!order) return;
  // The reporter gets the order id before either screen is built, so it holds the id whichever
  // branch runs.
  BackGroundRuningUtil::sharedManager()->setOrderId(order->order_id());
  // The driver's type is read back from the "type" key that LoginUtil::addLoginInfo stored.
  if (!WalkerType::isPassengerCar(UserDefaults::standard().integerForKey("type"))) {
    showOrderScreen("orderProgressVC", kProgressTitle, order);
    return;
  }
  std::shared_ptr<ViewController> screen =
      platform::ui::ClassRegistry::makeViewController(kPassengerProgressClass);
  // A registry-made screen that is not an OrderScreen gets no view model but still becomes the
  // root.
  if (OrderScreen* taker = OrderScreen::of(screen)) {
    taker->setPassengerEntity(VLPassengerEntity::passengerWithOrder(order));
  }
  setToRootVC(screen, nullptr);
}

void OrderStatusSwitchManager::jumpToRewardPageWithVC(const Screen& /*from*/,
                                                      const std::shared_ptr<Order>& order) {
  showOrderScreen("rewardVC", kRewardTitle, order);
}

void OrderStatusSwitchManager::jumpToRewardNoMoneyWithVC(const Screen& /*from*/,
                                                         const std::shared_ptr<Order>& order) {
  showOrderScreen("rewardNoMoneyVC", kRewardTitle, order);
}

void OrderStatusSwitchManager::jumpToRatingPageFromView(const Screen& /*from*/,
                                                        const std::shared_ptr<Order>& order) {
  const auto window = applicationWindow();
  auto navigation = std::dynamic_pointer_cast<NavigationController>(
      window ? window->rootViewController() : nullptr);
  // This reads the window's root, not the delegate's main navigation controller. It stops when
  // that root is not a navigation controller or its top screen is already a rating screen, so
  // repeated calls push only one.
  if (!navigation || isAppraiseScreen(navigation->topViewController())) return;
  std::shared_ptr<ViewController> screen =
      platform::ui::ClassRegistry::makeViewController(kAppraiseClass);
  if (!screen) return;
  // Without an order, the screen gets an empty Value as its id.
  if (OrderScreen* taker = OrderScreen::of(screen))
    taker->setOrderID(order ? order->order_id() : Value());
  navigation->pushViewController(screen, false);
}
