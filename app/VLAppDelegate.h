// VLAppDelegate: the application's delegate. It runs the start-up (first screen from the stored
// login, the long-lived services), owns the window, the root navigation controller and the
// full-window loading overlay, turns push messages into notifications and keeps a background
// task while the application is in the background.
//
//   Application::shared().run(VLAppDelegate::create(), launchOptions);
//   auto delegate = VLAppDelegate::sharedAppDelegate();
//   delegate->showLoadingWithTitle("LOGIN");
//   delegate->setNavigationControllerRootViewController(home);
//
// Notifications go to the default centre with the delegate as their object. The calls into the
// location report, the city cache, location, the network monitor and the screens go through
// StartupSeams. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/location/BackGroundRuningUtil.h"
#include "app/model/Order.h"
#include "app/net/LoadingViewHost.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

class LoadingOverlay;

class VLAppDelegate final : public platform::ui::ApplicationDelegate,
                            public platform::ui::NavigationControllerDelegate,
                            public platform::Object,
                            public LoadingViewHost,
                            public std::enable_shared_from_this<VLAppDelegate> {
 public:
  static std::shared_ptr<VLAppDelegate> create();
  // The shared application's delegate; null when it is not a VLAppDelegate.
  static std::shared_ptr<VLAppDelegate> sharedAppDelegate();

  VLAppDelegate(const VLAppDelegate&) = delete;
  VLAppDelegate& operator=(const VLAppDelegate&) = delete;

  // ---- Accessors
  std::shared_ptr<platform::ui::Window> window() const override { return window_; }
  void setWindow(std::shared_ptr<platform::ui::Window> window) { window_ = std::move(window); }
  const std::shared_ptr<platform::ui::NavigationController>& mainNavigationController() const {
    return main_navigation_controller_;
  }
  void setMainNavigationController(std::shared_ptr<platform::ui::NavigationController> navigation) {
    main_navigation_controller_ = std::move(navigation);
  }
  const std::shared_ptr<BackGroundRuningUtil>& backgroundRuningUtil() const {
    return background_runing_util_;
  }
  void setBackgroundRuningUtil(std::shared_ptr<BackGroundRuningUtil> util) {
    background_runing_util_ = std::move(util);
  }
  platform::ui::BackgroundTaskIdentifier backgroundTask() const { return background_task_; }
  void setBackgroundTask(platform::ui::BackgroundTaskIdentifier task) { background_task_ = task; }

  // ---- Application delegate
  // The start-up; a window is made when none was set.
  bool didFinishLaunchingWithOptions(platform::ui::Application& app,
                                     const platform::Dictionary& options) override;
  void didRegisterForRemoteNotificationsWithDeviceToken(platform::ui::Application& app,
                                                        const platform::Bytes& token) override;
  void didReceiveRemoteNotification(platform::ui::Application& app,
                                    const platform::Dictionary& payload) override;
  // Begins a background task that, when the system's time is up, ends itself.
  void applicationDidEnterBackground(platform::ui::Application& app) override;
  bool openURL(platform::ui::Application& app, const std::string& url,
               const std::string& sourceApplication, const platform::Value& annotation) override;

  // ---- Screens
  // A new VLNavigationViewController around the screen becomes the window's root and
  // mainNavigationController; the window is made key and visible.
  void setNavigationControllerRootViewController(
      const std::shared_ptr<platform::ui::ViewController>& screen);
  // The loading overlay over the whole window. An overlay already up keeps its title.
  void showLoadingWithTitle(std::string_view title);
  void hideLoadingView() override;
  const std::shared_ptr<LoadingOverlay>& loadingView() const { return loading_view_; }

  // ---- Pushes
  // The launching push's routing once its order has been looked up.
  void pushReceivedWhenAPPisOnBackground(int code, const std::shared_ptr<Order>& order,
                                         const platform::Dictionary& dictionary);
  // A push received while running: fresh messages become notifications.
  void receiveRemoteNotificationWithUserInfo(const platform::Dictionary& userInfo);
  void pushNotificationToOrderWithMessageCode(int code, platform::Dictionary& orderDictionary);
  void registerServerNotification(platform::ui::Application& app);

  // Stores "main_order_state" and writes the defaults.
  void setMainOrderState(int state);

  // ---- Navigation: the delegate is no navigation controller's delegate; were it one, the
  // screen about to show would hear viewWillAppear from it.
  void willShowViewController(platform::ui::NavigationController& navigation,
                              platform::ui::ViewController& controller, bool animated) override;
  // Nothing.
  void orderProgressSwitch(const platform::Value& /*sender*/) {}

 private:
  VLAppDelegate() = default;

  // Step 5 of the start-up: the automatic-login screen with a stored login, else the welcome
  // screen (with the location report paused).
  std::shared_ptr<platform::ui::ViewController> firstScreen();
  void startBackendService();
  // Looks up the order of the push that launched the application.
  void handleLaunchingPush(const platform::Dictionary& options);
  void startAnalyticsAndUpdateCheck();

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::NavigationController> main_navigation_controller_;
  std::shared_ptr<BackGroundRuningUtil> background_runing_util_;
  platform::ui::BackgroundTaskIdentifier background_task_ = platform::ui::kBackgroundTaskInvalid;
  std::shared_ptr<LoadingOverlay> loading_view_;
};
