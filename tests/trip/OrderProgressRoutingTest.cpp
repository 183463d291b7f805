// The router, the resume after a login and a launching push open the real freight screen.
#include <gtest/gtest.h>

#include "app/location/BackGroundRuningUtil.h"
#include "platform/ui/Button.h"
#include "tests/trip/OrderProgressFixture.h"

namespace trip::test {
namespace {

class RoutingTest : public app::test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    TripClasses::registerAll();
    storeSession();
  }
  std::shared_ptr<OrderProgressVC> root() const {
    return std::dynamic_pointer_cast<OrderProgressVC>(rootScreen());
  }
};

TEST_F(RoutingTest, TheRouterOpensTheFreightScreenWithItsOrder) {
  launchLoggedOut();
  defaults().setInteger(1, "type");
  auto order = std::make_shared<Order>();
  order->initWithAttribute({{"id", 55}, {"status", 4}});
  OrderStatusSwitchManager::jumpToInprogressfromView(nullptr, order);

  const auto screen = root();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->order(), order);
  EXPECT_EQ(screen->title(), "货运途中");
  EXPECT_TRUE(screen->isOnScreen());
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(55));
  EXPECT_EQ(transport_->requests().back().form["order_id"], Value("55"));
}

TEST_F(RoutingTest, ALaunchingPushOpensTheScreenInTheStateItNames) {
  Dictionary push = payload(1005, kStart - 10);
  push.set("msgConten", Dictionary{{"order", Dictionary{{"id", 77}}}});
  launch({{std::string(platform::ui::kLaunchOptionsRemoteNotificationKey), push}});
  answer("walker/order-detail",
         R"({"success":1,"data":{"order":{"id":77,"status":5,"owner_confirmed":1,)"
         R"("batch_orders":[{"destination_address":"虹桥站","status":0}]}}})");

  const auto screen = root();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->order()->order_id(), Value(77));
  const auto finish = screen->view()->viewNamed("walkFinishedBtn");
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->isDrawn()) << "the state 5 the push named was taken";
}

}  // namespace
}  // namespace trip::test
