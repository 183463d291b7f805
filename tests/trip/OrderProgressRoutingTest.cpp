// The router, the resume after a login and a launching push open the real freight screen.
#include <gtest/gtest.h>

#include "app/location/BackGroundRuningUtil.h"
#include "platform/ui/Button.h"
#include "tests/trip/OrderProgressFixture.h"
#include "trip/VLAppraiseViewController.h"

namespace trip::test {
namespace {

// A stored session but no launch and no location override, so each routing test starts the app its
// own way.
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
  // With no source view, the router makes the freight screen the window's root.
  OrderStatusSwitchManager::jumpToInprogressfromView(nullptr, order);

  const auto screen = root();
  ASSERT_NE(screen, nullptr);
  // The same Order object is handed to the screen, not a new one built from its fields.
  EXPECT_EQ(screen->order(), order);
  EXPECT_EQ(screen->title(), "货运途中");
  EXPECT_TRUE(screen->isOnScreen());
  // Opening registers order 55 with the background util and sends the first poll for it.
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(55));
  EXPECT_EQ(transport_->requests().back().form["order_id"], Value("55"));
}

TEST_F(RoutingTest, ALaunchingPushOpensTheScreenInTheStateItNames) {
  // A launching push of type 1005 that names only order 77; the screen learns everything else from
  // the detail reply.
  Dictionary push = payload(1005, kStart - 10);
  push.set("msgConten", Dictionary{{"order", Dictionary{{"id", 77}}}});
  launch({{std::string(platform::ui::kLaunchOptionsRemoteNotificationKey), push}});
  // The reply gives state 5, the owner's confirmation and one undelivered stop, which is what the
  // finish button needs.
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

// A push 1006 names the order finished, whatever its state: only the screen's poll tells.
class FinishedPushTest : public RoutingTest, public ::testing::WithParamInterface<int> {
 protected:
  // True when the rating screen is on top of the navigation.
  bool rating() const {
    return std::dynamic_pointer_cast<VLAppraiseViewController>(navigation()->topViewController()) !=
           nullptr;
  }
};

TEST_P(FinishedPushTest, TheOrdersOwnStateDecidesTheRating) {
  const int status = GetParam();
  Dictionary push = payload(1006, kStart - 10);
  push.set("msgConten", Dictionary{{"order", Dictionary{{"id", 77}}}});
  launch({{std::string(platform::ui::kLaunchOptionsRemoteNotificationKey), push}});
  // The reply carries only the id, the parameter's status and no stops.
  const std::string detail = R"({"success":1,"data":{"order":{"id":77,"status":)" +
                             std::to_string(status) + R"(,"batch_orders":[]}}})";
  answer("walker/order-detail", detail);
  const auto screen = root();
  ASSERT_NE(screen, nullptr);
  // The first reply only opens the screen; the push's type 1006 alone pushes no rating.
  EXPECT_EQ(navigation()->topViewController(), screen) << "the posted 6 moves nobody";

  // The second reply answers the screen's own poll, and only there does a status of 6 lead to the
  // rating.
  answer("walker/order-detail", detail);
  EXPECT_EQ(rating(), status == 6);
  const std::size_t asked = requestsTo("walker/order-detail");
  loop_.runFor(OrderProgressVC::kPollInterval);
  // Once the rating is pushed the poll stops; under state 3 it sends one request per interval.
  EXPECT_EQ(requestsTo("walker/order-detail") - asked, status == 6 ? 0U : 1U)
      << "the poll goes on while the order is under way";
}

// State 3 is still under way; state 6 is finished.
INSTANTIATE_TEST_SUITE_P(States, FinishedPushTest, ::testing::Values(3, 6));

}  // namespace
}  // namespace trip::test
