// The push that launched the application: its order is looked up and may become the root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/OrderScreen.h"
#include "app/PushOrderUtil.h"
#include "app/StartupSeams.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using platform::Dictionary;
using platform::FakeTransport;
using platform::Value;
using platform::ui::AlertView;
using platform::ui::kLaunchOptionsRemoteNotificationKey;

// Requests are matched by the ending of their URL, so the path alone finds the lookup.
constexpr std::string_view kLookupPath = "walker/order-detail";
// A successful lookup naming order 77 in status 4, the reply the routing tests answer with.
constexpr const char* kOrderReply =
    R"({"success":1,"data":{"order":{"id":77,"order_id":77,"status":4}}})";

class LaunchPushTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Each launch test needs a stored walker id and token: without either, no lookup is sent at
    // all.
    storeSession();
  }

  // Launches with a push of the code, sent `age` seconds ago, naming the order 77.
  void launchWithPush(Value code, double age = 10) {
    // Dated `age` seconds before kStart, so the default age of 10 makes the push ten seconds old.
    Dictionary push = payload(std::move(code), kStart - age);
    // The order id is taken from "msgConten", not from the "msgContent" that payload fills, so
    // this key is what carries 77 into the lookup's form.
    push.set("msgConten", Dictionary{{"order", Dictionary{{"id", 77}}}});
    launch({{std::string(kLaunchOptionsRemoteNotificationKey), push}});
  }
  std::size_t lookups() const { return requestsTo(kLookupPath); }
  void answerLookup(std::string_view body) { answer(kLookupPath, body); }

  // Collects each "OrderStatusChange" posted during the test, for the cases that expect one or
  // none.
  NotificationLog log_{{"OrderStatusChange"}};
};

// The city loading seam still runs and the root stays the welcome screen while the lookup waits
// for its reply, so the launch does not block on it.
TEST_F(LaunchPushTest, LooksTheOrderUpWithTheSessionWithoutHoldingUpTheLaunch) {
  bool cities_loaded = false;
  StartupSeams::shared().loadAllCity = [&] { cities_loaded = true; };
  launchWithPush(1001);

  EXPECT_TRUE(cities_loaded);
  EXPECT_EQ(rootIdentifier(), "homeVC");
  ASSERT_EQ(lookups(), 1U);
  const FakeTransport::Request& request = transport_->requests().back();
  EXPECT_EQ(request.method, "POST");
  // Numbers from the defaults and the payload go out as text: walker id 12 becomes "12" and order
  // 77 becomes "77".
  EXPECT_EQ(request.form, (Dictionary{{"walker_id", "12"},
                                      {"token", "t0k"},
                                      {"order_id", "77"},
                                      {"version", platform::Bundle::shortVersionString()}}));
}

struct RouteCase {
  const char* name;
  int code;
  bool opens;
  int orderState;  // 0: no notification
};

class LaunchRouteTest : public LaunchPushTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LaunchRouteTest, TheOrderScreenBecomesTheRootForItsCodes) {
  const RouteCase& c = GetParam();
  std::shared_ptr<platform::ui::ViewController> loaded_at_post;
  // The observer records the root only if, at the moment of posting, the order screen is already
  // the root with its view loaded.
  auto token = platform::NotificationCenter::defaultCenter().addObserver(
      "OrderStatusChange", [&](const platform::Notification&) {
        auto screen = rootScreen();
        if (screen && screen->isViewLoaded()) loaded_at_post = screen;
      });
  launchWithPush(c.code);
  answerLookup(kOrderReply);

  EXPECT_EQ(lookups(), 1U);
  // Codes 1002, 1008 and 2001 still look the order up but change neither the root nor the
  // notifications.
  if (!c.opens) {
    EXPECT_EQ(rootIdentifier(), "homeVC");
    EXPECT_TRUE(log_.posted.empty());
    return;
  }
  ASSERT_EQ(rootIdentifier(), "orderProgressVC");
  auto screen = std::static_pointer_cast<support::ScreenStandIn>(rootScreen());
  ASSERT_NE(screen->order(), nullptr);
  EXPECT_EQ(screen->order()->order_id(), Value(77));
  EXPECT_EQ(delegate_->window()->rootViewController(), delegate_->mainNavigationController());
  // 1001 and 1007 open the screen without a notification; 1003 to 1006 also post, with the code's
  // last digit as orderState (1005 gives 5).
  if (c.orderState == 0) {
    EXPECT_TRUE(log_.posted.empty());
    return;
  }
  ASSERT_EQ(log_.posted.size(), 1U);
  EXPECT_EQ(log_.posted[0].userInfo, (Dictionary{{"orderState", c.orderState}}));
  // The delegate itself is the notification's object.
  EXPECT_EQ(log_.posted[0].object, Value(delegate_));
  EXPECT_EQ(loaded_at_post, screen);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchRouteTest,
    ::testing::Values(RouteCase{"Code1001", 1001, true, 0}, RouteCase{"Code1002", 1002, false, 0},
                      RouteCase{"Code1003", 1003, true, 3}, RouteCase{"Code1004", 1004, true, 4},
                      RouteCase{"Code1005", 1005, true, 5}, RouteCase{"Code1006", 1006, true, 6},
                      RouteCase{"Code1007", 1007, true, 0}, RouteCase{"Code1008", 1008, false, 0},
                      RouteCase{"Code2001", 2001, false, 0}),
    CaseName());

// Records whether the order came before the screen showed.
class HandoverScreen final : public platform::ui::ViewController, public OrderScreen {
 public:
  void setOrder(std::shared_ptr<Order> order) override {
    // isOnScreen is read before the order is stored, so it records the screen's state at the
    // moment of handover.
    shown_at_handover = isOnScreen();
    handed = std::move(order);
  }
  std::shared_ptr<Order> handed;
  // Starts true, so the check below passes only if setOrder ran while the screen was off screen.
  bool shown_at_handover = true;
};

TEST_F(LaunchPushTest, TheOrderIsHandedToTheScreenBeforeItShows) {
  launchWithPush(1001);
  auto screen = std::make_shared<HandoverScreen>();
  // Registered after the launch but before the reply: the screen is created only when the lookup
  // is answered, so this one is used.
  platform::ui::ClassRegistry::registerPlaceholder("orderProgressVC", [screen] { return screen; });
  answerLookup(kOrderReply);
  EXPECT_EQ(rootScreen(), screen);
  ASSERT_NE(screen->handed, nullptr);
  EXPECT_EQ(screen->handed->order_id(), Value(77));
  EXPECT_FALSE(screen->shown_at_handover);
}

TEST_F(LaunchPushTest, StaleOrUndatedPushesLookNothingUp) {
  // A push 1800 seconds old is not looked up, nor, below, one whose payload has no "time".
  launchWithPush(1001, 1800);
  EXPECT_EQ(lookups(), 0U);

  platform::ui::Application::shared().reset();
  launch({{std::string(kLaunchOptionsRemoteNotificationKey),
           Dictionary{{"varlo-content", Dictionary{{"msgCode", 1001}}}}}});
  EXPECT_EQ(lookups(), 0U);
}

TEST_F(LaunchPushTest, AFreshFuturePushIsLookedUp) {
  // A push dated an hour ahead is not treated as stale.
  launchWithPush(1001, -3600);
  EXPECT_EQ(lookups(), 1U);
}

TEST_F(LaunchPushTest, WithoutStoredSessionNothingIsLookedUp) {
  // Each key is removed alone, with the other one stored, so either missing key is enough to stop
  // the lookup.
  for (const char* missing : {"walker_id", "kAccessTokenKey"}) {
    storeSession();
    defaults().removeObjectForKey(missing);
    platform::ui::Application::shared().reset();
    launchWithPush(1001);
    EXPECT_EQ(lookups(), 0U) << missing;
  }
}

TEST_F(LaunchPushTest, ALogOutBeforeTheReplyKeepsTheWelcomeScreen) {
  launchWithPush(1003);
  // The session is dropped after the request went out; the reply that follows changes neither the
  // root nor the notifications.
  defaults().removeObjectForKey("walker_id");
  answerLookup(kOrderReply);
  EXPECT_EQ(rootIdentifier(), "homeVC");
  EXPECT_TRUE(log_.posted.empty());
}

TEST_F(LaunchPushTest, PayloadMembersOfTheWrongShapeGiveOrderZero) {
  // No value, a string, a list under "order" and a non-numeric id each still send a lookup, with
  // "0" as order_id.
  for (Value conten : {Value(), Value("77"), Value(Dictionary{{"order", platform::List{77}}}),
                       Value(Dictionary{{"order", Dictionary{{"id", "abc"}}}})}) {
    Dictionary push = payload(1001, kStart);
    push.set("msgConten", conten);
    platform::ui::Application::shared().reset();
    launch({{std::string(kLaunchOptionsRemoteNotificationKey), push}});
    EXPECT_EQ(transport_->requests().back().form["order_id"], Value("0")) << conten.description();
  }
}

TEST_F(LaunchPushTest, AReplyWithoutTheOrderOpensNothing) {
  launchWithPush(1001);
  // success 1 with no "order" in data leaves the welcome screen at the root.
  answerLookup(R"({"success":1,"data":{}})");
  EXPECT_EQ(rootIdentifier(), "homeVC");
}

struct FailureCase {
  const char* name;
  const char* reply;  // null: the transport fails
  bool alert;
};

class LaunchFailureTest : public LaunchPushTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LaunchFailureTest, OnlyAnExpiredLoginIsShown) {
  // Code 1002 never opens a screen, so only the failure handling can change what shows.
  launchWithPush(1002);
  if (GetParam().reply) {
    answerLookup(GetParam().reply);
  } else {
    // The transport fails the lookup with an empty error, so no reply body reaches the completion.
    transport_->fail(transport_->indexOf(kLookupPath), {});
    loop_.runUntilIdle();
  }

  EXPECT_EQ(rootIdentifier(), "homeVC");
  auto alerts = AlertView::visibleAlerts();
  if (!GetParam().alert) {
    EXPECT_TRUE(alerts.empty());
    return;
  }
  ASSERT_EQ(alerts.size(), 1U);
  const auto& alert = alerts[0];
  EXPECT_EQ(alert->title(), "");
  EXPECT_EQ(alert->message(), "登陆失效，请重新登陆");
  // The alert is tagged 4003 whichever of the two expiry codes came back.
  EXPECT_EQ(alert->tag(), 4003);
  ASSERT_EQ(alert->numberOfButtons(), 1);
  EXPECT_EQ(alert->buttonTitleAtIndex(0), platform::Bundle::localizedString("OK"));
  EXPECT_TRUE(alert->tapButton(0));
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(rootIdentifier(), "homeVC");
  // Tapping OK neither logs out nor changes the root: the stored walker id is still there.
  EXPECT_EQ(defaults().objectForKey("walker_id"), Value(12)) << "the button only closes the alert";
}

// 4003 and 4004, the latter as number or text, alert; another code, no code, a body that is not
// JSON and a failed transport show nothing.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchFailureTest,
    ::testing::Values(FailureCase{"Expired4003", R"({"success":0,"error_code":4003})", true},
                      FailureCase{"Expired4004", R"({"success":0,"error_code":4004})", true},
                      FailureCase{"Expired4004AsText", R"({"success":0,"error_code":"4004"})",
                                  true},
                      FailureCase{"OtherCode", R"({"success":0,"error_code":5001})", false},
                      FailureCase{"NoCode", R"({"success":0})", false},
                      FailureCase{"NotJson", "<html>", false},
                      FailureCase{"NoReply", nullptr, false}),
    CaseName());

}  // namespace
}  // namespace app::test
