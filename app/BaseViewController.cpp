/*
 * The stored-login screen: it shows the delegate's overlay, then logs in with saved credentials,
 * and turns an unanswered login into an alert whose button tries again.
 */
#include "app/BaseViewController.h"

#include "app/LoginUtil.h"
#include "app/VLAppDelegate.h"
#include "app/net/VLNetworkManager.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<BaseViewController> BaseViewController::create() {
  return std::shared_ptr<BaseViewController>(new BaseViewController());
}

void BaseViewController::viewDidLoad() {
  BaseVC::viewDidLoad();
  // The login starts at load, not at appearance, so it runs once per loaded view, plus once per
  // alert tap.
  logInAuto();
}

void BaseViewController::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void BaseViewController::logInAuto() {
  if (auto delegate = VLAppDelegate::sharedAppDelegate()) {
    delegate->showLoadingWithTitle(VLNetworkManager::conected() ? kLoadingTitle : kNoNetworkTitle);
  }
  const platform::UserDefaults& defaults = platform::UserDefaults::standard();
  // Values come straight from user defaults; this screen and the weakly bound showUnanswered are
  // handed to LoginUtil.
  LoginUtil::loginWithParam({{"phone", defaults.objectForKey("phoneNumber")},
                             {"password", defaults.objectForKey("password")},
                             {"device_type", "ios"}},
                            shared_from_this(),
                            platform::bindWeak(*this, &BaseViewController::showUnanswered));
}

// The screen has nothing else to offer, and the stored login is still good for another try.
void BaseViewController::showUnanswered() {
  platform::ui::AlertView::create("", std::string(LoginUtil::kLoginFailed),
                                  platform::weakFrom(*this),
                                  platform::Bundle::localizedString("OK"))
      ->show();
}

void BaseViewController::clickedButtonAtIndex(platform::ui::AlertView&, int /*buttonIndex*/) {
  // Any button retries, showing the overlay again.
  logInAuto();
}
