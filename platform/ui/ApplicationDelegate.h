// ApplicationDelegate: what the application tells the system's own code: launch, push
// registration and delivery, the moves between foreground and background, termination and
// addresses opened from other applications. Every callback does nothing unless overridden.
//
//   class VLAppDelegate final : public ApplicationDelegate {
//     bool didFinishLaunchingWithOptions(Application& app, const Dictionary& options) override;
//     std::shared_ptr<Window> window() const override { return window_; }
//   };
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/UserNotificationType.h"

namespace platform::ui {

class Application;
class Window;

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  // The window the delegate shows its screens in; none by default.
  virtual std::shared_ptr<Window> window() const { return nullptr; }

  // `options` holds the push that launched the application under
  // kLaunchOptionsRemoteNotificationKey, when one did.
  virtual bool didFinishLaunchingWithOptions(Application& /*app*/, const Dictionary& /*options*/) {
    return true;
  }
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& /*app*/,
                                                                const Bytes& /*token*/) {}
  virtual void didFailToRegisterForRemoteNotificationsWithError(Application& /*app*/,
                                                                const std::string& /*error*/) {}
  virtual void didReceiveRemoteNotification(Application& /*app*/, const Dictionary& /*payload*/) {}
  virtual void didRegisterUserNotificationSettings(Application& /*app*/,
                                                   UserNotificationType /*types*/) {}
  virtual void applicationWillResignActive(Application& /*app*/) {}
  virtual void applicationDidEnterBackground(Application& /*app*/) {}
  virtual void applicationWillEnterForeground(Application& /*app*/) {}
  virtual void applicationDidBecomeActive(Application& /*app*/) {}
  virtual void applicationWillTerminate(Application& /*app*/) {}
  // An address handed over by another application; true when the delegate handled it.
  virtual bool openURL(Application& /*app*/, const std::string& /*url*/,
                       const std::string& /*sourceApplication*/, const Value& /*annotation*/) {
    return false;
  }
};

}  // namespace platform::ui
