// The login and registration flows, the automatic login and the session keys they store.
#include "app/LoginUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseViewController.h"
#include "app/LoadingOverlay.h"
#include "app/OrderStatusSwitchManager.h"
#include "app/location/BackGroundRuningUtil.h"
#include "platform/services/BackendService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextView.h"
#include "tests/app/SessionFixture.h"

namespace app::test {
namespace {

using platform::Dictionary;
using platform::NetworkStatus;
using platform::Value;
using platform::services::BackendService;
using platform::ui::AlertView;
using platform::ui::ProgressHUD;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The one alert on screen: its title, message and buttons.
struct ShownAlert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  // The defaulted comparison lets ElementsAre match whole alerts at once: title, message and
  // button titles.
  bool operator==(const ShownAlert&) const = default;
};

// Reads each visible alert in the order AlertView reports them, with its button titles by index,
// so one expectation can compare all that the driver sees.
std::vector<ShownAlert> shownAlerts() {
  std::vector<ShownAlert> shown;
  for (const auto& alert : AlertView::visibleAlerts()) {
    ShownAlert entry{alert->title(), alert->message(), {}};
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
      entry.buttons.push_back(alert->buttonTitleAtIndex(i));
    }
    shown.push_back(entry);
  }
  return shown;
}

class LoginTest : public SessionFixture {
 protected:
  // The text of the message overlay on the window's root screen; empty when none is shown.
  std::string message() const {
    // The message overlay is looked up on the view of the window's root view controller.
    auto hud = ProgressHUD::HUDForView(delegate_->window()->rootViewController()->view());
    return hud ? hud->labelText() : "";
  }
};

// ---- The automatic login

struct AutoLoginCase {
  const char* name;
  NetworkStatus network;
  std::string_view title;
  // Whether the overlay stays when the login gets no reply.
  bool keptWithoutReply;
};

class AutomaticLoginTest : public LoginTest, public ::testing::WithParamInterface<AutoLoginCase> {};

TEST_P(AutomaticLoginTest, ShowsTheOverlayTitleOfTheNetworkAndLogsInWithTheStoredCredentials) {
  // network_ is set before the launch because the overlay title is chosen from it: connected gives
  // kLoadingTitle, offline kNoNetworkTitle.
  network_ = GetParam().network;
  launchWithStoredLogin();

  auto base = std::dynamic_pointer_cast<BaseViewController>(rootScreen());
  ASSERT_NE(base, nullptr);
  // The automatic login shows a BaseViewController at the root with the navigation bar hidden.
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
  ASSERT_NE(delegate_->loadingView(), nullptr);
  EXPECT_EQ(delegate_->loadingView()->titleView()->text(), GetParam().title);
  ASSERT_EQ(requestsTo("walker/login"), 1U);
  const Dictionary& form = transport_->requests()[transport_->indexOf("walker/login")].form;
  EXPECT_EQ(form["phone"], Value("13800000000"));
  EXPECT_EQ(form["password"], Value("secret"));
  EXPECT_EQ(form["device_type"], Value("ios"));

  // With no reply, the connected case takes the overlay down and shows the retry alert, while the
  // offline case keeps the overlay and shows no alert, so each case expects exactly one of the
  // two.
  transport_->fail(transport_->indexOf("walker/login"), platform::TransportError{});
  loop_.runUntilIdle();
  EXPECT_EQ(delegate_->loadingView() != nullptr, GetParam().keptWithoutReply);
  EXPECT_EQ(shownAlerts().empty(), GetParam().keptWithoutReply) << "the offer to try again";
  if (GetParam().keptWithoutReply) {
    EXPECT_EQ(delegate_->loadingView()->titleView()->text(), GetParam().title);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Network, AutomaticLoginTest,
    ::testing::Values(AutoLoginCase{"Connected", NetworkStatus::ReachableViaWiFi,
                                    BaseViewController::kLoadingTitle, false},
                      // The instruction to reopen the application stays: nothing else follows.
                      AutoLoginCase{"Offline", NetworkStatus::NotReachable,
                                    BaseViewController::kNoNetworkTitle, true}),
    CaseName());

TEST_F(LoginTest, ARefused4007AutomaticLoginLogsOutBehindItsAlert) {
  defaults().setObject("a@b.cn", "alipay_account");
  // A 4007 from the automatic login clears password and phone, sets islogin false and routes to
  // the welcome screen, but keeps the stored alipay_account.
  launchWithStoredLogin();
  answerLogin(R"({"success":0,"error_code":4007})");

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_THAT(shownAlerts(), ElementsAre(ShownAlert{"", "密码错误，请重新输入", {"OK"}}));
  EXPECT_EQ(rootIdentifier(), "homeVC");
  EXPECT_TRUE(defaults().objectForKey("password").isAbsent());
  EXPECT_TRUE(defaults().objectForKey("phoneNumber").isAbsent());
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(false));
  EXPECT_EQ(defaults().stringForKey("alipay_account"), "a@b.cn");

  // Paused: even a session stored again sends no report.
  defaults().setObject(12, "walker_id");
  defaults().setObject("t0k", "kAccessTokenKey");
  loop_.runFor(2 * BackGroundRuningUtil::kReportInterval);
  EXPECT_EQ(requestsTo("walker/report"), 0U);
}

struct RefusalCase {
  const char* name;
  const char* reply;
  const char* message;
};

class LoginRefusalTest : public LoginTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefusalTest, ShowsTheCodesMessageAndRoutesToTheWelcomeScreen) {
  // From the login screen, a refusal leaves the welcome screen alone on the stack, so loginVC is
  // gone.
  loginFromTheLoginScreen();
  answerLogin(GetParam().reply);

  EXPECT_THAT(shownAlerts(), ElementsAre(ShownAlert{"", GetParam().message, {"OK"}}));
  EXPECT_THAT(stack(), ElementsAre("homeVC"));
  EXPECT_EQ(requestsTo("walker/walker-types"), 0U) << "nothing of a success runs";
}

// 4007 and 4005 (sent as text) have their own messages; another code, no code and a reply that is
// not a dictionary share the general failure message.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginRefusalTest,
    ::testing::Values(
        RefusalCase{"WrongPassword", R"({"success":0,"error_code":4007})", "密码错误，请重新输入"},
        RefusalCase{"UnknownPhone", R"({"success":0,"error_code":"4005"})", "这个登陆名不存在！"},
        RefusalCase{"OtherCode", R"({"success":0,"error_code":4003})", "登陆失败！"},
        RefusalCase{"NoCode", R"({"success":0})", "登陆失败！"},
        RefusalCase{"NotADictionary", R"(["success"])", "登陆失败！"}),
    CaseName());

TEST_F(LoginTest, TheAccountOfARefusedReplyIsStored) {
  loginFromTheLoginScreen();
  // The account fields are written even though the login itself is refused.
  answerLogin(
      R"({"success":0,"error_code":4007,"data":{"account":{"alipay_account":"a@b.cn","account_name":"王"}}})");

  EXPECT_EQ(defaults().stringForKey("alipay_account"), "a@b.cn");
  EXPECT_EQ(defaults().stringForKey("account_name"), "王");
}

TEST_F(LoginTest, NoReplyOnlyTakesTheLoadingOverlayDown) {
  // A failed request from the login screen only removes the overlay: no alert, and the login
  // screen stays on top.
  loginFromTheLoginScreen();
  delegate_->showLoadingWithTitle("LOGIN");
  transport_->fail(transport_->indexOf("walker/login"), platform::TransportError{});
  loop_.runUntilIdle();

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_TRUE(shownAlerts().empty());
  EXPECT_THAT(stack(), ElementsAre("homeVC", "loginVC"));
}

TEST_F(LoginTest, AnAutomaticLoginWithoutAReplyOffersToTryAgainWithTheStoredLogin) {
  // Unlike the login screen, the automatic login offers a retry, and the stored password is kept
  // so the retry can send it again.
  launchWithStoredLogin();
  transport_->fail(transport_->indexOf("walker/login"), platform::TransportError{});
  loop_.runUntilIdle();

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_THAT(shownAlerts(), ElementsAre(ShownAlert{"", "登陆失败！", {"OK"}}));
  EXPECT_NE(std::dynamic_pointer_cast<BaseViewController>(rootScreen()), nullptr);
  EXPECT_EQ(defaults().stringForKey("password"), "secret");

  // Tapping OK sends a second login with the same stored phone and password under the loading
  // title; answered with no orders, it ends on the listening screen.
  AlertView::visibleAlerts().back()->tapButton("OK");
  loop_.runUntilIdle();
  ASSERT_NE(delegate_->loadingView(), nullptr);
  EXPECT_EQ(delegate_->loadingView()->titleView()->text(), BaseViewController::kLoadingTitle);
  ASSERT_EQ(requestsTo("walker/login"), 2U);
  const Dictionary& form = transport_->requests()[transport_->indexOf("walker/login")].form;
  EXPECT_EQ(form["phone"], Value("13800000000"));
  EXPECT_EQ(form["password"], Value("secret"));

  answerLogin(loginReply({}));
  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_EQ(stack().back(), "ListeningOrderVC");
}

TEST_F(LoginTest, WithNoOrderUnderWayTheListeningScreenIsPushedAboveTheLoginScreen) {
  // A device token is stored first so the saved installation can be checked to carry it together
  // with walker id 12.
  defaults().setObject(platform::Bytes{0xab, 0xcd}, "kDeviceTokenKey");
  loginFromTheLoginScreen();
  // The one order given here is expected not to count as under way, so the listening screen is
  // still pushed above loginVC.
  answerLogin(loginReply({order(3, 1, 8, "2015-06-01 10:00:00")}));

  EXPECT_THAT(stack(), ElementsAre("homeVC", "loginVC", "ListeningOrderVC"));
  // The success message joins the fixed text with the walker's name from the reply.
  EXPECT_EQ(message(), "登陆成功 王师傅");
  EXPECT_EQ(defaults().stringForKey("password"), "secret");
  EXPECT_EQ(defaults().objectForKey("walker_id"), Value(12));
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(true));
  EXPECT_THAT(
      BackendService::shared().savedInstallations(),
      ElementsAre(Dictionary{
          {"deviceToken", platform::Bytes{0xab, 0xcd}}, {"custom_id", 12}, {"deviceType", "ios"}}));
  EXPECT_EQ(requestsTo("walker/walker-types"), 1U) << "the car-type cache loads";
  // Both requests go out right after the success, without waiting for a report interval.
  EXPECT_EQ(requestsTo("walker/report"), 1U) << "the report resumes at once";
}

TEST_F(LoginTest, WithAnOrderUnderWayItsScreenBecomesTheRootAndNothingIsPushed) {
  launchWithStoredLogin();
  // With an order under way the stack is replaced by that order's screen, which gets the order and
  // the title, and the background reporter gets its id 31.
  answerLogin(loginReply({order(31, 1, 4, "2015-06-01 10:00:00")}));

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_THAT(stack(), ElementsAre("orderProgressVC"));
  ASSERT_NE(top()->order(), nullptr);
  EXPECT_EQ(top()->order()->order_id(), Value(31));
  EXPECT_EQ(top()->title(), "货运途中");
  EXPECT_EQ(BackGroundRuningUtil::sharedManager()->orderId(), Value(31));
}

struct CarTypeCase {
  const char* name;
  int type;
  const char* screen;
  const char* title;
};

class CarTypeTest : public LoginTest, public ::testing::WithParamInterface<CarTypeCase> {};

// The walker record's type picks the screen: 7 opens VLOrderProgressViewController with an empty
// title, while 1 and 3 open orderProgressVC with the title 货运途中.
TEST_P(CarTypeTest, TheStoredCarTypeChoosesTheInProgressScreen) {
  Dictionary walker = walkerRecord();
  walker.set("type", GetParam().type);
  launchWithStoredLogin();
  answerLogin(loginReply({order(31, 1, 5, "2015-06-01 10:00:00")}, walker));

  EXPECT_THAT(stack(), ElementsAre(GetParam().screen));
  EXPECT_EQ(handedOrderId(), Value(31));
  EXPECT_EQ(top()->title(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Types, CarTypeTest,
                         ::testing::Values(CarTypeCase{"Passenger", 7,
                                                       "VLOrderProgressViewController", ""},
                                           CarTypeCase{"Freight", 1, "orderProgressVC", "货运途中"},
                                           CarTypeCase{"Other", 3, "orderProgressVC", "货运途中"}),
                         CaseName());

// ---- The session keys

TEST_F(LoginTest, AddLoginInfoWritesEveryKeyOfTheRecordInItsOrder) {
  // One value for each field the test checks, so each key's presence and value can be confirmed.
  const Dictionary record{{"token", "t0k"},
                          {"name", "王师傅"},
                          {"portrait", "http://img/p.png"},
                          {"phone", "13800000000"},
                          {"email", "w@x.cn"},
                          {"type", 7},
                          {"car_num", "沪A1"},
                          {"current_address", "人民广场"},
                          {"id", 12},
                          {"car_num_pic", "c1"},
                          {"car_pic", "c2"},
                          {"driver_num", "d1"},
                          {"driver_num_pic", "d2"},
                          {"is_active", 1},
                          {"is_approved", 1},
                          {"is_available", 0},
                          {"balance", 12.5},
                          {"car_type_description", "小面包"},
                          {"created_at", "2015-01-01 08:00:00"},
                          {"device_token", "dt"},
                          {"id_card_back", "b"},
                          {"id_card_front", "f"},
                          {"identify_card_number", "3101"},
                          {"license_num", "L1"},
                          {"license_pic", "lp"},
                          {"locale_id", 21}};
  Walker walker;
  walker.initWithAttribute(record);

  LoginUtil::addLoginInfo(walker);

  // The expected keys follow the order addLoginInfo writes them: token under kAccessTokenKey,
  // phone under phoneNumber, id under walker_id, license_num under licence_num, with islogin
  // written after email.
  const std::vector<std::string> keys = {
      "kAccessTokenKey", "name",         "portrait",      "phoneNumber",          "email",
      "islogin",         "type",         "car_num",       "current_address",      "walker_id",
      "car_num_pic",     "car_pic",      "driver_num",    "driver_num_pic",       "is_active",
      "is_approved",     "is_available", "balance",       "car_type_description", "created_at",
      "device_token",    "id_card_back", "id_card_front", "identify_card_number", "licence_num",
      "license_pic",     "locale_id"};
  EXPECT_THAT(defaults().dictionaryRepresentation().keys(), ElementsAreArray(keys));
  EXPECT_EQ(defaults().objectForKey("walker_id"), Value(12));
  // type stays a number and does not turn into text.
  EXPECT_TRUE(defaults().objectForKey("type").isNumber());
  EXPECT_EQ(defaults().objectForKey("licence_num"), Value("L1"));
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(true));

  // Saved: the next run reads them back.
  reopenDefaults();
  EXPECT_EQ(defaults().stringForKey("kAccessTokenKey"), "t0k");
  // stringForKey gives the stored number 21 as the text "21".
  EXPECT_EQ(defaults().stringForKey("locale_id"), "21");
}

TEST_F(LoginTest, AFieldTheRecordLacksLeavesItsKeyAbsent) {
  Walker walker;
  walker.initWithAttribute({{"id", 12}, {"name", "王师傅"}});
  LoginUtil::addLoginInfo(walker);

  // Only name and id are in the record, so only their keys appear, plus islogin, which is written
  // here as well.
  EXPECT_THAT(defaults().dictionaryRepresentation().keys(),
              ElementsAre("name", "islogin", "walker_id"));
}

// ---- Registration

Dictionary registrationForm() {
  // Phone 13700000000 and password pw are what the login after a successful registration is
  // expected to resend.
  return {{"phone", "13700000000"}, {"password", "pw"}, {"verify_id", 5},
          {"verify_code", "1234"},  {"portrait", ""},   {"name", ""},
          {"recommend_by", ""}};
}

class RegistrationTest : public LoginTest {
 protected:
  // Opens the registration screen from the welcome root, shows the overlay as that screen would,
  // then registers from the top screen, so the stack is homeVC then registerVC.
  void registerFromTheRegistrationScreen() {
    launchLoggedOut();
    OrderStatusSwitchManager::jumpToRegisterWithVC(rootScreen());
    delegate_->showLoadingWithTitle("LOGIN");
    LoginUtil::registerOwnerWithParam(registrationForm(), navigation()->topViewController());
  }
};

TEST_F(RegistrationTest, SuccessLogsTheNewDriverInWithTheFormsPhoneAndPassword) {
  registerFromTheRegistrationScreen();
  EXPECT_EQ(transport_->requests().back().form["verify_code"], Value("1234"));
  // A successful registration takes the overlay down, sets islogin and logs in at once with the
  // form's phone and password.
  answer("walker/register", R"({"success":1,"name":"李四"})");

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_EQ(message(), "注册成功 李四");
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(true));
  ASSERT_EQ(requestsTo("walker/login"), 1U);
  const Dictionary& login = transport_->requests().back().form;
  // The login form carries exactly these four keys, in this order.
  EXPECT_THAT(login.keys(), ElementsAre("phone", "password", "device_type", "version"));
  EXPECT_EQ(login["phone"], Value("13700000000"));
  EXPECT_EQ(login["password"], Value("pw"));
  EXPECT_EQ(login["device_type"], Value("ios"));

  answerLogin(loginReply({}));
  EXPECT_THAT(stack(), ElementsAre("homeVC", "registerVC", "ListeningOrderVC"));
}

TEST_F(RegistrationTest, AReplyWithoutANameShowsAnEmptyName) {
  registerFromTheRegistrationScreen();
  answer("walker/register", R"({"success":1})");
  // Without a name, the message ends right after the fixed text and its space.
  EXPECT_EQ(message(), "注册成功 ");
}

struct RegistrationRefusalCase {
  const char* name;
  const char* reply;
  const char* message;
};

class RegistrationRefusalTest : public RegistrationTest,
                                public ::testing::WithParamInterface<RegistrationRefusalCase> {};

TEST_P(RegistrationRefusalTest, AlertsAndLeavesTheDriverOnTheRegistrationScreen) {
  registerFromTheRegistrationScreen();
  answer("walker/register", GetParam().reply);

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_THAT(shownAlerts(), ElementsAre(ShownAlert{"", GetParam().message, {"OK"}}));
  EXPECT_THAT(stack(), ElementsAre("homeVC", "registerVC"));
  // A refused registration leaves islogin false and sends no login.
  EXPECT_EQ(defaults().objectForKey("islogin"), Value(false));
  EXPECT_EQ(requestsTo("walker/login"), 0U);
}

// 4008 has its own message about the verification code; any other code, such as 4006, gets the
// general failure message.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegistrationRefusalTest,
    ::testing::Values(RegistrationRefusalCase{"WrongCode", R"({"success":0,"error_code":4008})",
                                              "验证码错误，请重新生成验证码"},
                      RegistrationRefusalCase{"OtherCode", R"({"success":0,"error_code":4006})",
                                              "注册不成功！"}),
    CaseName());

TEST_F(RegistrationTest, NoReplyOnlyTakesTheLoadingOverlayDown) {
  registerFromTheRegistrationScreen();
  // A failed registration request only takes the overlay down: no alert, and the registration
  // screen stays on top.
  transport_->fail(transport_->indexOf("walker/register"), platform::TransportError{});
  loop_.runUntilIdle();

  EXPECT_EQ(delegate_->loadingView(), nullptr);
  EXPECT_TRUE(shownAlerts().empty());
  EXPECT_THAT(stack(), ElementsAre("homeVC", "registerVC"));
}

}  // namespace
}  // namespace app::test
