// TripScreenStandIns: placeholders for the trip screens the router opens (the passenger-style
// in-progress screen, the rating screen and the two reward pages), so the application's own tests
// follow the routing without the trip folder. The rating stand-in is a RatingScreen, as the real
// one is. The device registers the real screens instead.
//
//   registerTripScreenStandIns();   // AppFixture does it
#pragma once

#include <memory>
#include <string>

#include "app/OrderStatusSwitchManager.h"
#include "app/PlaceholderViewController.h"
#include "app/RatingScreen.h"
#include "platform/ui/ClassRegistry.h"

namespace app::test {

class RatingStandIn final : public PlaceholderViewController, public RatingScreen {
 public:
  static std::shared_ptr<RatingStandIn> create() {
    return std::shared_ptr<RatingStandIn>(new RatingStandIn());
  }

 private:
  RatingStandIn()
      : PlaceholderViewController(std::string(OrderStatusSwitchManager::kAppraiseClass)) {}
};

inline void registerTripScreenStandIns() {
  using platform::ui::ClassRegistry;
  const std::string passenger(OrderStatusSwitchManager::kPassengerProgressClass);
  ClassRegistry::registerViewController(
      passenger, [passenger] { return PlaceholderViewController::create(passenger); });
  ClassRegistry::registerViewController(std::string(OrderStatusSwitchManager::kAppraiseClass),
                                        [] { return RatingStandIn::create(); });
  for (const char* scene : {"rewardVC", "rewardNoMoneyVC"}) {
    ClassRegistry::registerPlaceholder(
        scene, [scene] { return PlaceholderViewController::create(scene); });
  }
}

}  // namespace app::test
