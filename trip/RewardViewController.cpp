/*
 * Fills the hooks of the award page. Its set-up writes the order's award into the price label, and
 * its locating keeps the manager updating continuously. declareConnections adds its two outlets to
 * the base class's OK action.
 */
#include "trip/RewardViewController.h"

#include "app/location/VLBaseLocationManager.h"
#include "app/ui/DisplayText.h"

std::shared_ptr<RewardViewController> RewardViewController::create() {
  return std::shared_ptr<RewardViewController>(new RewardViewController());
}

void RewardViewController::declareConnections(platform::ui::Connections& connections) {
  // The base class's okClick: action has to stay connected alongside this page's outlets.
  RewardPage::declareConnections(connections);
  connections.outlet("rewardPriceLabel", rewardPriceLabel_);
  connections.outlet("okClickBtn", okClickBtn_);
}

void RewardViewController::setUpPage() {
  if (auto label = rewardPriceLabel()) {
    // Without an order, the label shows 0 as the award.
    const float award = order() ? order()->award_price.floatValue() : 0.0F;
    label->setText(DisplayText::money(award) + "元");
  }
}

void RewardViewController::startLocating() {
  VLBaseLocationManager::sharedInstance()->startUpdatingLocation();
}
