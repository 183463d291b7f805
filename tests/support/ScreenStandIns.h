// ScreenStandIns: placeholders for the scenes the start-up and the router open, and for the
// screens made by class name, whose screens are built in other folders, so that the tests of one
// folder follow the routing without those screens. A scene whose class is registered still gets
// its real screen; a class registered after the stand-ins replaces its stand-in. The rating
// stand-in is a RatingScreen, as the real one is.
//
//   support::registerScreenStandIns();   // the fixture's SetUp
#pragma once

#include <memory>
#include <string>

#include "app/OrderStatusSwitchManager.h"
#include "app/RatingScreen.h"
#include "platform/ui/ClassRegistry.h"
#include "tests/support/ScreenStandIn.h"

namespace support {

class RatingStandIn final : public ScreenStandIn, public RatingScreen {
 public:
  static std::shared_ptr<RatingStandIn> create() {
    return std::shared_ptr<RatingStandIn>(new RatingStandIn());
  }

 private:
  RatingStandIn() : ScreenStandIn(std::string(OrderStatusSwitchManager::kAppraiseClass)) {}
};

inline void registerScreenStandIns() {
  using platform::ui::ClassRegistry;
  for (const char* identifier : {"homeVC", "loginVC", "registerVC", "ListeningOrderVC",
                                 "orderProgressVC", "rewardVC", "rewardNoMoneyVC"}) {
    ClassRegistry::registerPlaceholder(identifier,
                                       [identifier] { return ScreenStandIn::create(identifier); });
  }
  for (const char* className : {"VLProfileViewController", "VLOrderProgressViewController"}) {
    ClassRegistry::registerViewController(className,
                                          [className] { return ScreenStandIn::create(className); });
  }
  ClassRegistry::registerViewController(std::string(OrderStatusSwitchManager::kAppraiseClass),
                                        [] { return RatingStandIn::create(); });
}

}  // namespace support
