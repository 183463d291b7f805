/*
 * Drives the application's life: launch builds the window, audio session, location report and
 * first screen, then starts the backend, analytics, location and push registration, partly through
 * StartupSeams hooks. Pushes arrive in two ways: one that launched the application triggers an
 * order lookup whose answer may replace the root screen, while one received when running becomes a
 * default-centre notification chosen by its code. The delegate owns the root navigation
 * controller, the loading overlay and a background task id, and is reached elsewhere through
 * sharedAppDelegate.
 */
#include "app/VLAppDelegate.h"

#include <optional>
#include <string>

#include "app/LoadingOverlay.h"
#include "app/OrderScreen.h"
#include "app/PushMessage.h"
#include "app/PushOrderUtil.h"
#include "app/StartupSeams.h"
#include "app/VLNavigationViewController.h"
#include "app/model/OrderStatus.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "platform/services/Analytics.h"
#include "platform/services/BackendService.h"
#include "platform/speech/AudioSession.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/StatusBarStyle.h"
#include "platform/ui/UserNotificationType.h"

using platform::Dictionary;
using platform::NotificationCenter;
using platform::UserDefaults;
using platform::Value;
using platform::ui::Application;
using platform::ui::BackgroundTaskIdentifier;
using platform::ui::ViewController;

namespace {

constexpr const char* kInstanceIdentifierKey = "kInstanceIdentifierKey";
constexpr const char* kOrderStatusChange = "OrderStatusChange";
// Launching pushes 1003 to 1006 stand for the order states 3 to 6.
constexpr int kLaunchCodeBase = 1000;

// Any stored value, even an empty one, counts as stored.
bool isStored(std::string_view key) {
  return !UserDefaults::standard().objectForKey(key).isAbsent();
}

// The session a lookup of the driver's orders needs.
bool hasStoredSession() {
  return isStored("walker_id") && isStored("kAccessTokenKey");
}

std::string settingText(std::string_view key) {
  return platform::Bundle::setting(key).text();
}

// A missing walker id reads as 0, so the positive check keeps an absent id from matching a
// confirmed walker of 0.
bool isThisDriver(const Value& confirmedWalker) {
  int walker_id = UserDefaults::standard().objectForKey("walker_id").intValue();
  return walker_id > 0 && walker_id == confirmedWalker.intValue();
}

// Writes a fresh UUID only when none or an empty text is stored, so the identifier stays the same
// across launches.
void ensureInstanceIdentifier() {
  UserDefaults& defaults = UserDefaults::standard();
  Value stored = defaults.objectForKey(kInstanceIdentifierKey);
  if (stored.isText() && !stored.text().empty()) return;
  defaults.setObject(platform::Uuid::make(), kInstanceIdentifierKey);
  defaults.synchronize();
}

}  // namespace

std::shared_ptr<VLAppDelegate> VLAppDelegate::create() {
  return std::shared_ptr<VLAppDelegate>(new VLAppDelegate());
}

std::shared_ptr<VLAppDelegate> VLAppDelegate::sharedAppDelegate() {
  return std::dynamic_pointer_cast<VLAppDelegate>(Application::shared().delegate());
}

// ---- Start-up

bool VLAppDelegate::didFinishLaunchingWithOptions(Application& app, const Dictionary& options) {
  // A window set beforehand, as in tests, is kept.
  if (!window_) window_ = platform::ui::Window::create();
  StartupSeams& seams = StartupSeams::shared();

  ensureInstanceIdentifier();
  auto& audio = platform::speech::AudioSession::sharedInstance();
  // Playback category with the session active, and the idle timer off so the screen stays awake.
  audio.setCategory(platform::speech::AudioSessionCategory::Playback);
  audio.setActive(true);
  app.setIdleTimerDisabled(true);
  // Made before the first screen is chosen, since the welcome-screen path pauses this very report.
  background_runing_util_ = seams.createBackGroundRuningUtil();

  setNavigationControllerRootViewController(firstScreen());
  app.setStatusBarStyle(platform::ui::StatusBarStyle::LightContent);
  app.setStatusBarHidden(false);
  startBackendService();
  // Handled after the first screen is in place, since its routing, once the lookup answers,
  // replaces the root.
  handleLaunchingPush(options);

  seams.loadAllCity();
  seams.requestLocationAuthorization();
  registerServerNotification(app);
  seams.startMonitoringNetworkActivity();
  startAnalyticsAndUpdateCheck();
  return true;
}

std::shared_ptr<ViewController> VLAppDelegate::firstScreen() {
  StartupSeams& seams = StartupSeams::shared();
  // All three keys must be stored; islogin and phoneNumber without password, for example, give the
  // home screen.
  if (isStored("islogin") && isStored("phoneNumber") && isStored("password")) {
    return seams.makeBaseViewController();
  }
  if (background_runing_util_) seams.stopReporting(*background_runing_util_);
  return Utility::controllerWithIdentifier("homeVC");
}

void VLAppDelegate::startBackendService() {
  platform::services::BackendService::shared().setApplicationId(settingText("BackendAppId"),
                                                                settingText("BackendClientKey"));
}

void VLAppDelegate::handleLaunchingPush(const Dictionary& options) {
  const Dictionary& payload =
      options[platform::ui::kLaunchOptionsRemoteNotificationKey].dictionary();
  // No remote-notification entry in the options means an ordinary launch.
  if (payload.empty()) return;
  std::optional<PushMessage> message = PushMessage::fromPayload(payload);
  // Without a stored session the lookup could only be refused.
  if (!message || !message->isFresh(platform::RunLoop::main().now()) || !hasStoredSession()) {
    return;
  }
  Dictionary dictionary = payload["msgConten"].dictionary();
  Value order_id(dictionary["order"]["id"].integerValue());
  // Held weakly so a pending lookup does not keep the delegate alive.
  const auto weak = platform::weakFrom(*this);
  PushOrderUtil::orderDetailCheck(
      order_id, [weak, code = message->code, dictionary](const std::shared_ptr<Order>& order) {
        auto self = weak.lock();
        // A log-out while the lookup was out wins over the push.
        if (self && hasStoredSession()) {
          self->pushReceivedWhenAPPisOnBackground(code, order, dictionary);
        }
      });
}

void VLAppDelegate::startAnalyticsAndUpdateCheck() {
  auto& analytics = platform::services::Analytics::shared();
  analytics.setAppVersion(platform::Bundle::shortVersionString());
  analytics.startWithAppkey(settingText("AnalyticsAppKey"), 0, std::nullopt);
  StartupSeams::shared().checkAppUpdate(settingText("AppStoreId"));
}

void VLAppDelegate::registerServerNotification(Application& app) {
  using platform::ui::UserNotificationType;
  constexpr auto kTypes =
      UserNotificationType::Badge | UserNotificationType::Sound | UserNotificationType::Alert;
  // Systems before 8.0 use the older single registration call; later ones register settings and
  // then for remote pushes.
  if (Application::compareVersions(app.systemVersion(), "8.0") < 0) {
    app.registerForRemoteNotificationTypes(kTypes);
  } else {
    app.registerUserNotificationSettings(kTypes);
    app.registerForRemoteNotifications();
  }
  // The badge is cleared on every launch.
  app.setApplicationIconBadgeNumber(0);
}

// ---- Application delegate

void VLAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(Application& /*app*/,
                                                                     const platform::Bytes& token) {
  UserDefaults& defaults = UserDefaults::standard();
  // The token bytes are kept under kDeviceTokenKey and written at once.
  defaults.setObject(token, "kDeviceTokenKey");
  defaults.synchronize();
}

void VLAppDelegate::didReceiveRemoteNotification(Application& /*app*/, const Dictionary& payload) {
  receiveRemoteNotificationWithUserInfo(payload);
}

void VLAppDelegate::applicationDidEnterBackground(Application& app) {
  // The handler ends the task it belongs to, known once begun, not whatever task is latest.
  auto task = std::make_shared<BackgroundTaskIdentifier>(platform::ui::kBackgroundTaskInvalid);
  const auto weak = platform::weakFrom(*this);
  *task = app.beginBackgroundTask([weak, task] {
    Application::shared().endBackgroundTask(*task);
    auto self = weak.lock();
    // If a later entry to the background has begun another task, that task's stored identifier is
    // left alone.
    if (self && self->background_task_ == *task) {
      self->background_task_ = platform::ui::kBackgroundTaskInvalid;
    }
  });
  background_task_ = *task;
}

bool VLAppDelegate::openURL(Application& /*app*/, const std::string& /*url*/,
                            const std::string& /*sourceApplication*/, const Value& /*annotation*/) {
  // Every URL is accepted and nothing is done with it.
  return true;
}

// ---- Screens

void VLAppDelegate::setNavigationControllerRootViewController(
    const std::shared_ptr<ViewController>& screen) {
  auto navigation = VLNavigationViewController::create(screen);
  main_navigation_controller_ = navigation;
  // Without a window the controller is still stored and its bar styled, only not shown.
  if (window_) {
    window_->setRootViewController(navigation);
    window_->makeKeyAndVisible();
  }
  const auto& bar = navigation->navigationBar();
  bar->setBackgroundImage(platform::ui::Image::named("bg_btn_small"),
                          platform::ui::BarMetrics::Default);
  bar->setTintColor(platform::ui::Color::withWhite(0.92, 1.0));
}

void VLAppDelegate::showLoadingWithTitle(std::string_view title) {
  if (!window_) return;
  // An overlay already made is reused as is, so a new title shows only after hideLoadingView.
  if (!loading_view_) loading_view_ = LoadingOverlay::create(window_->bounds(), title);
  // Adding a subview again brings it to the front.
  window_->addSubview(loading_view_);
}

void VLAppDelegate::hideLoadingView() {
  if (!loading_view_) return;
  loading_view_->removeFromSuperview();
  // Dropped so the next show builds a fresh overlay.
  loading_view_.reset();
}

// ---- Pushes

void VLAppDelegate::pushReceivedWhenAPPisOnBackground(int code, const std::shared_ptr<Order>& order,
                                                      const Dictionary& /*dictionary*/) {
  // Codes 1003 to 1006 also post a state change; 1005, for example, posts orderState 5.
  const bool posts_state = code >= 1003 && code <= 1006;
  // Only 1001, 1007 and the state codes route to the order progress screen; other codes are
  // ignored.
  if (code != 1001 && code != 1007 && !posts_state) return;
  std::shared_ptr<ViewController> screen = Utility::controllerWithIdentifier("orderProgressVC");
  // No screen under that identifier means no routing.
  if (!screen) return;
  OrderScreen::hand(screen, order);
  setNavigationControllerRootViewController(screen);
  if (!posts_state) return;
  // Asking for the view makes the screen load it before the state change is posted.
  screen->view();
  NotificationCenter::defaultCenter().post(kOrderStatusChange, Value(shared_from_this()),
                                           {{"orderState", code - kLaunchCodeBase}});
}

void VLAppDelegate::receiveRemoteNotificationWithUserInfo(const Dictionary& userInfo) {
  std::optional<PushMessage> message = PushMessage::fromPayload(userInfo);
  // Stale or timeless messages are dropped before any notification.
  if (!message || !message->isFresh(platform::RunLoop::main().now())) return;
  Dictionary order_dictionary = message->content["msgContent"].dictionary();
  pushNotificationToOrderWithMessageCode(message->code, order_dictionary);
}

void VLAppDelegate::pushNotificationToOrderWithMessageCode(int code, Dictionary& orderDictionary) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  Value self(shared_from_this());
  switch (code) {
    case 2001:
      center.post("getBroadcastingOrders", self, orderDictionary);
      break;
    case 2002:
      // Only the driver named as confirmed gets beetedOrder; for anyone else 2002 falls through
      // and is handled as 2003.
      if (isThisDriver(orderDictionary["confirmed_walker"])) {
        center.post("beetedOrder", self, orderDictionary);
        break;
      }
      [[fallthrough]];
    case 2003:
      // The notification name ends with the order id's description, so observers can listen per
      // order.
      center.post("receiveCellNoti" + orderDictionary["order_id"].description(), self,
                  orderDictionary);
      break;
    case 2004:
      // This changes the caller's dictionary too, since it is passed by reference.
      orderDictionary.set("orderState", OrderStatus::kOwnerCancelled);
      center.post(kOrderStatusChange, self, orderDictionary);
      break;
    default:
      break;
  }
}

void VLAppDelegate::willShowViewController(platform::ui::NavigationController& /*navigation*/,
                                           platform::ui::ViewController& controller,
                                           bool animated) {
  // Forwards the navigation's will-show to the screen itself.
  controller.viewWillAppear(animated);
}

void VLAppDelegate::setMainOrderState(int state) {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.setInteger(state, "main_order_state");
  // Written out at once rather than left for the defaults to save later.
  defaults.synchronize();
}
