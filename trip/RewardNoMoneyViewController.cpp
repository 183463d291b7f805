/*
 * Fills the two hooks RewardPage leaves open, for the page without an award: the set-up tints the
 * title view white, and locating asks the shared location manager for a single fix.
 */
#include "trip/RewardNoMoneyViewController.h"

#include "app/location/VLBaseLocationManager.h"
#include "platform/ui/Color.h"

std::shared_ptr<RewardNoMoneyViewController> RewardNoMoneyViewController::create() {
  return std::shared_ptr<RewardNoMoneyViewController>(new RewardNoMoneyViewController());
}

void RewardNoMoneyViewController::setUpPage() {
  // A page without a title view skips the tint.
  if (const auto& titleView = navigationItem().titleView()) {
    titleView->setTintColor(platform::ui::Color::white());
  }
}

void RewardNoMoneyViewController::startLocating() {
  VLBaseLocationManager::sharedInstance()->requestOnceLocation();
}
