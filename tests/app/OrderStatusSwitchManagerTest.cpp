// The router's jumps: new roots, pushes, the rating screen pushed once, and the log-out.
#include "app/OrderStatusSwitchManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/location/BackGroundRuningUtil.h"
#include "tests/app/SessionFixture.h"

namespace app::test {
namespace {

using platform::Value;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Whether each screen the navigation showed came animated.
class ShowLog final : public platform::ui::NavigationControllerDelegate {
 public:
  void willShowViewController(platform::ui::NavigationController&, platform::ui::ViewController&,
                              bool animated) override {
    // Records the flags in call order, so a test can count the shows as well as tell whether each
    // was animated.
    shown.push_back(animated);
  }
  std::vector<bool> shown;
};

class OrderStatusSwitchManagerTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    launchLoggedOut();
    // The delegate is set after the launch, so only the shows of the jump under test are recorded.
    navigation()->setDelegate(shows_);
    // Both the id and order_id are 44, so checks through either field see the same order.
    order_->id = 44;
    order_->setOrder_id(44);
  }

  // Shared, because the tests expect the screen to hold this very object, compared by pointer.
  std::shared_ptr<Order> order_ = std::make_shared<Order>();
  std::shared_ptr<ShowLog> shows_ = std::make_shared<ShowLog>();
};

using Jump = void (*)(const OrderStatusSwitchManager::Screen&, const std::shared_ptr<Order>&);

struct RootJumpCase {
  const char* name;
  Jump jump;
  // The placeholder identifier expected as the only screen of the new stack; title is the title
  // that screen must get.
  const char* screen;
  const char* title;
};

class RootJumpTest : public OrderStatusSwitchManagerTest,
                     public ::testing::WithParamInterface<RootJumpCase> {};

TEST_P(RootJumpTest, MakesTheOrdersScreenTheRootOfANewNavigation) {
  auto before = navigation();
  GetParam().jump(rootScreen(), order_);

  // Comparing pointers shows that the jump built a new navigation controller rather than reusing
  // the launch's one.
  EXPECT_NE(navigation(), before);
  EXPECT_EQ(delegate_->window()->rootViewController(), navigation());
  EXPECT_THAT(stack(), ElementsAre(GetParam().screen));
  EXPECT_EQ(top()->order(), order_);
  EXPECT_EQ(top()->title(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, RootJumpTest,
    ::testing::Values(RootJumpCase{"InProgress",
                                   &OrderStatusSwitchManager::jumpToInprogressfromView,
                                   "orderProgressVC", "货运途中"},
                      RootJumpCase{"Reward", &OrderStatusSwitchManager::jumpToRewardPageWithVC,
                                   "rewardVC", "奖励单"},
                      RootJumpCase{"RewardNoMoney",
                                   &OrderStatusSwitchManager::jumpToRewardNoMoneyWithVC,
                                   "rewardNoMoneyVC", "奖励单"}),
    CaseName());

TEST_F(OrderStatusSwitchManagerTest, TheInProgressJumpOpensTheReportsOrder) {
  OrderStatusSwitchManager::jumpToInprogressfromView(rootScreen(), order_);
  // Besides opening the screen, the in-progress jump tells the background runner to report for
  // order 44.
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(44));
}

TEST_F(OrderStatusSwitchManagerTest, CarType7GetsThePassengerStyleScreenBuiltInCode) {
  // The stored car type 7 switches the in-progress jump to another screen, which gets the order
  // wrapped in a passenger entity rather than directly.
  defaults().setObject(7, "type");
  OrderStatusSwitchManager::jumpToInprogressfromView(rootScreen(), order_);

  EXPECT_THAT(stack(), ElementsAre("VLOrderProgressViewController"));
  ASSERT_NE(top()->passengerEntity(), nullptr);
  EXPECT_EQ(top()->passengerEntity()->order, order_);
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(44));
}

TEST_F(OrderStatusSwitchManagerTest, TheListeningJumpIsANewRoot) {
  OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(rootScreen());
  EXPECT_THAT(stack(), ElementsAre("ListeningOrderVC"));
}

TEST_F(OrderStatusSwitchManagerTest, TwoRatingJumpsInARowPushOneRatingScreen) {
  OrderStatusSwitchManager::jumpToRatingPageFromView(rootScreen(), order_);
  OrderStatusSwitchManager::jumpToRatingPageFromView(rootScreen(), order_);

  // The second jump pushes nothing: one rating screen above home, given the order only as orderID
  // 44 and not as the object.
  EXPECT_THAT(stack(), ElementsAre("homeVC", "VLAppraiseViewController"));
  EXPECT_EQ(top()->orderID(), Value(44));
  EXPECT_EQ(top()->order(), nullptr);
  // A single non-animated show confirms that the second jump did not push or show anything.
  EXPECT_THAT(shows_->shown, ElementsAre(false));
}

struct SessionJumpCase {
  const char* name;
  void (*jump)(const OrderStatusSwitchManager::Screen&);
  const char* pushed;
};

class SessionJumpTest : public OrderStatusSwitchManagerTest,
                        public ::testing::WithParamInterface<SessionJumpCase> {};

TEST_P(SessionJumpTest, ClearsTheSessionBeforePushingItsScreen) {
  defaults().setObject(12, "walker_id");
  // Both keys are set first, so the test sees the jump remove walker_id and turn islogin to false.
  defaults().setObject(true, "islogin");
  GetParam().jump(rootScreen());

  EXPECT_THAT(stack(), ElementsAre("homeVC", GetParam().pushed));
  // Unlike the rating jump, these screens are pushed animated.
  EXPECT_THAT(shows_->shown, ElementsAre(true));
  EXPECT_TRUE(defaults().objectForKey("walker_id").isAbsent());
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(false));
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, SessionJumpTest,
    ::testing::Values(
        SessionJumpCase{"Login", &OrderStatusSwitchManager::jumpToLoginWithVC, "loginVC"},
        SessionJumpCase{"Register", &OrderStatusSwitchManager::jumpToRegisterWithVC, "registerVC"}),
    CaseName());

TEST_F(OrderStatusSwitchManagerTest, LogOutKeepsExactlyTheSurvivingKeys) {
  const std::vector<std::string> session = {
      "phoneNumber",  "password",     "portrait",      "kAccessTokenKey",      "email",
      "name",         "type",         "car_num",       "current_address",      "walker_id",
      "car_num_pic",  "car_pic",      "driver_num",    "driver_num_pic",       "is_active",
      "is_approved",  "is_available", "balance",       "car_type_description", "created_at",
      "device_token", "id_card_back", "id_card_front", "identify_card_number", "licence_num",
      "license_pic",  "locale_id"};
  // Every session key gets a value, so any key the log-out leaves behind would appear in the key
  // set checked below.
  for (const std::string& key : session) defaults().setObject("x", key);
  const std::vector<std::string> survivors = {
      "verify_id",   "alipay_account",  "account_name",           "type_name",
      "regist_city", "kDeviceTokenKey", "kIgnorerCurrentVersion", "LocationMode"};
  for (const std::string& key : survivors) defaults().setObject("kept", key);
  defaults().setObject(true, "islogin");
  // Read before the log-out so the test can check that the instance identifier survives unchanged.
  const std::string instance = defaults().stringForKey("kInstanceIdentifierKey");

  OrderStatusSwitchManager::jumpToHomeWithVC(rootScreen());

  EXPECT_THAT(stack(), ElementsAre("homeVC"));
  // What a later run reads from the files.
  reopenDefaults();
  // Apart from the survivors, only the instance identifier and islogin may remain: islogin is
  // rewritten as false, not removed.
  EXPECT_THAT(defaults().dictionaryRepresentation().keys(),
              UnorderedElementsAre("verify_id", "alipay_account", "account_name", "type_name",
                                   "regist_city", "kDeviceTokenKey", "kIgnorerCurrentVersion",
                                   "LocationMode", "kInstanceIdentifierKey", "islogin"));
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(false));
  EXPECT_EQ(defaults().stringForKey("kInstanceIdentifierKey"), instance);
}

}  // namespace
}  // namespace app::test
