/*
 * Builds the tagged "expired login" alert in two forms: with a button that jumps home, or as a
 * plain notice.
 */
#include "app/ExpiredLogin.h"

#include <string>

#include "app/OrderStatusSwitchManager.h"
#include "platform/foundation/Bundle.h"

using platform::ui::AlertView;

namespace {

std::shared_ptr<AlertView> expiredLoginAlert() {
  auto alert = AlertView::create("", std::string(ExpiredLogin::kMessage), {},
                                 platform::Bundle::localizedString("OK"));
  alert->setTag(ExpiredLogin::kAlertTag);
  return alert;
}

}  // namespace

std::shared_ptr<AlertView> ExpiredLogin::showAlert() {
  auto alert = expiredLoginAlert();
  // Button 0 is the only button ("OK"); it jumps home with no source screen.
  alert->setButtonAction(0, [] { OrderStatusSwitchManager::jumpToHomeWithVC(nullptr); });
  alert->show();
  return alert;
}

std::shared_ptr<AlertView> ExpiredLogin::showNotice() {
  auto alert = expiredLoginAlert();
  alert->show();
  return alert;
}
