// The welcome, login, terms and about screens in the running application.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/AboutVC_N.h"
#include "account/FormFields.h"
#include "account/HomeVC.h"
#include "account/LoginVC.h"
#include "account/RegisterVC.h"
#include "account/UserProtocolText.h"
#include "account/UserProtocolVC.h"
#include "app/ui/Utility.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "tests/account/AccountFixture.h"
#include "tests/support/CaseName.h"

namespace account::test {
namespace {

using account::test::PrintTo;
using platform::NetworkStatus;
using platform::Value;
using platform::ui::Button;
using platform::ui::Label;
using platform::ui::Point;
using platform::ui::ScrollView;
using platform::ui::TextField;
using support::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The app is launched logged out, so the root screen is the welcome screen.
class WelcomeTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    launchLoggedOut();
  }
  // Yields null when the root is not a HomeVC, which the tests guard with ASSERT_NE.
  std::shared_ptr<HomeVC> home() const { return std::dynamic_pointer_cast<HomeVC>(rootScreen()); }
  // The welcome screen's sign-in button took the driver to the login screen.
  std::shared_ptr<LoginVC> openLogin() {
    // Taps the welcome screen's button and returns what topAs gives for the screen now on top.
    named<Button>(*home(), "btnLogin")->tap();
    return topAs<LoginVC>();
  }
};

TEST_F(WelcomeTest, IsTheRootWithoutANavigationBar) {
  ASSERT_NE(home(), nullptr);
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
  // The navigation title and the title view's label must carry the same text.
  EXPECT_EQ(home()->navigationItem().title(), "主界面");
  auto titleLabel = std::dynamic_pointer_cast<Label>(home()->navigationItem().titleView());
  ASSERT_NE(titleLabel, nullptr);
  EXPECT_EQ(titleLabel->text(), "主界面");

  // The login button has a white border of width 1 and radius 3; the register button shares the
  // radius and adds a shadow.
  const auto& login = named<Button>(*home(), "btnLogin")->layer();
  EXPECT_EQ(login.borderWidth, 1.0);
  EXPECT_EQ(login.borderColor, platform::ui::Color::white());
  EXPECT_EQ(login.cornerRadius, 3.0);
  const auto& registration = named<Button>(*home(), "btnRegister")->layer();
  EXPECT_EQ(registration.cornerRadius, 3.0);
  EXPECT_EQ(registration.shadowOpacity, 0.8);
  EXPECT_EQ(registration.shadowOffset, (platform::ui::Size{0, 2}));
}

TEST_F(WelcomeTest, SignInClearsTheSessionAndPushesTheLoginScreenWithItsBar) {
  // A stored session lets the test show that sign-in removes walker_id.
  storeSession();
  const auto login = openLogin();

  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(navigation()->isNavigationBarHidden());
  EXPECT_TRUE(navigation()->showsBackButton());
  EXPECT_TRUE(defaults().objectForKey("walker_id").isAbsent());

  // Going back returns to the welcome screen and hides the bar again.
  navigation()->tapBackButton();
  EXPECT_EQ(navigation()->topViewController(), home());
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
}

TEST_F(WelcomeTest, TheLoginScenesBackControlReturnsToTheWelcomeScreen) {
  const auto login = openLogin();
  // Besides the navigation back button, the login screen has its own back control, and it also
  // hides the bar on the way home.
  ASSERT_TRUE(tapTitled(*login, "返回"));
  EXPECT_EQ(navigation()->topViewController(), home());
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
}

TEST_F(WelcomeTest, RegisterClearsTheSessionAndPushesTheRegistrationScreen) {
  storeSession();
  named<Button>(*home(), "btnRegister")->tap();
  EXPECT_NE(topAs<RegisterVC>(), nullptr);
  EXPECT_FALSE(navigation()->isNavigationBarHidden());
  EXPECT_TRUE(defaults().objectForKey("kAccessTokenKey").isAbsent());
}

TEST_F(WelcomeTest, ARefusedLoginMakesANewWelcomeScreenTheRoot) {
  const auto before = home();
  // The pointer inequality proves a new welcome screen replaces the root rather than the old one
  // being reused.
  OrderStatusSwitchManager::jumpToHomeWithVC(before);
  ASSERT_NE(home(), nullptr);
  EXPECT_NE(home(), before);
  EXPECT_TRUE(navigation()->isNavigationBarHidden());
}

// ---- The login screen

using LoginTest = WelcomeTest;

TEST_F(LoginTest, ShowsItsTextsInTheUsersLanguage) {
  const auto login = openLogin();
  EXPECT_EQ(login->navigationItem().title(), "瓦罗速递司机端");
  const auto phone = named<TextField>(*login, "txtPhone");
  EXPECT_EQ(phone->placeholder(), "请输入手机号码");
  // The first run of the attributed placeholder uses the light color from FormFields.
  EXPECT_EQ(phone->attributedPlaceholder().runs().front().color,
            FormFields::kLightPlaceholderColor);
  EXPECT_EQ(named<TextField>(*login, "txtPsw")->placeholder(), "请输入密码");
  std::vector<std::string> titles;
  // Titles are collected in button order so ElementsAre checks each button's label.
  for (const char* button : {"btnLogin", "btnForgetPassword", "btnRegister"}) {
    titles.push_back(named<Button>(*login, button)->currentTitle());
  }
  EXPECT_THAT(titles, ElementsAre("登 录", "找回密码", "注册"));
  EXPECT_EQ(named<Label>(*login, "lblUserProtocol1")->text(), "点击登录，即表示您同意");
  EXPECT_EQ(named<Label>(*login, "lblUserProtocol2")->text(), "<瓦罗速递用户协议>");
}

struct LoginCase {
  const char* name;
  NetworkStatus network;
  const char* phone;
  const char* password;
  std::vector<ShownAlert> alerts;  // none: the login is sent
};

const NetworkStatus kUp = NetworkStatus::ReachableViaWiFi;
const NetworkStatus kDown = NetworkStatus::NotReachable;

class LoginOrderTest : public LoginTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOrderTest, TestsTheNetworkThenThePhoneThenThePassword) {
  const LoginCase& tested = GetParam();
  const auto login = openLogin();
  named<TextField>(*login, "txtPhone")->setText(tested.phone);
  named<TextField>(*login, "txtPsw")->setText(tested.password);
  // The fixture's network status is set last, after the texts, and is in place before the button
  // is tapped.
  network_ = tested.network;

  named<Button>(*login, "btnLogin")->tap();

  // Exactly the listed alerts must show; when there are none, the login request is sent and the
  // loading title is LOGIN.
  EXPECT_EQ(shownAlerts(), tested.alerts);
  if (!tested.alerts.empty()) {
    // A refused form sends no request and shows no loading title.
    EXPECT_EQ(requestsTo("walker/login"), 0U);
    EXPECT_EQ(loadingTitle(), std::nullopt);
    return;
  }
  EXPECT_EQ(loadingTitle(), "LOGIN");
  const platform::Dictionary& form = sent("walker/login");
  EXPECT_EQ(form["phone"], Value(tested.phone));
  EXPECT_EQ(form["password"], Value(tested.password));
  EXPECT_EQ(form["device_type"], Value("ios"));
}

const ShownAlert kNoNetwork{"网路状态", "网络繁忙，请稍后再试.", {"OK"}};

// The cases fix the order of checks: the network comes before empty fields, the phone comes before
// the password, and blank texts are sent untrimmed.
INSTANTIATE_TEST_SUITE_P(
    Forms, LoginOrderTest,
    ::testing::Values(LoginCase{"Sent", kUp, "13800000000", "123456", {}},
                      LoginCase{"NetworkBeforeEmptyFields", kDown, "", "", {kNoNetwork}},
                      LoginCase{"NetworkDown", kDown, "13800000000", "123456", {kNoNetwork}},
                      LoginCase{
                          "NoPhoneBeforeNoPassword", kUp, "", "", {{"", "请输入电话号码", {"OK"}}}},
                      LoginCase{"NoPassword", kUp, "13800000000", "", {{"", "请输入密码", {"OK"}}}},
                      LoginCase{"BlanksAreSentAsTyped", kUp, " ", "  ", {}}),
    CaseName());

TEST_F(LoginTest, EndsEditingBeforeAnythingElse) {
  const auto login = openLogin();
  const auto phone = named<TextField>(*login, "txtPhone");
  // The phone field is editing and the network is down, so losing first responder shows that
  // editing ends before the network check.
  phone->becomeFirstResponder();
  network_ = kDown;
  named<Button>(*login, "btnLogin")->tap();
  EXPECT_FALSE(phone->isFirstResponder());
}

TEST_F(LoginTest, TheFormScrollsToTheEditedFieldAndReturnWalksIt) {
  const auto login = openLogin();
  const auto phone = named<TextField>(*login, "txtPhone");
  const auto password = named<TextField>(*login, "txtPsw");
  const auto form = named<ScrollView>(*login, "scrLogin");

  phone->becomeFirstResponder();
  // The form scrolls to 70 for the phone field and to 120 for the password; the last return ends
  // editing and scrolls back to 0.
  EXPECT_EQ(form->contentOffset(), (Point{0, 70}));
  EXPECT_TRUE(phone->pressReturn());
  EXPECT_TRUE(password->isFirstResponder());
  EXPECT_EQ(form->contentOffset(), (Point{0, 120}));
  EXPECT_TRUE(password->pressReturn());
  EXPECT_FALSE(password->isFirstResponder());
  EXPECT_EQ(form->contentOffset(), (Point{0, 0}));
}

TEST_F(LoginTest, AWrongPasswordIsToldAndLeadsBackToTheWelcomeScreen) {
  const auto login = openLogin();
  named<TextField>(*login, "txtPhone")->setText("13800000000");
  named<TextField>(*login, "txtPsw")->setText("654321");
  named<Button>(*login, "btnLogin")->tap();
  // Error code 4007 brings the wrong-password alert, and the stack is left with one controller, a
  // welcome screen at the root.
  answerLogin(R"({"success":0,"error_code":4007})");

  EXPECT_THAT(shownAlerts(), ElementsAre(ShownAlert{"", "密码错误，请重新输入", {"OK"}}));
  EXPECT_EQ(loadingTitle(), std::nullopt);
  EXPECT_NE(home(), nullptr);
  EXPECT_EQ(navigation()->viewControllers().size(), 1U);
}

TEST_F(LoginTest, ALoggedInDriverListensAboveTheLoginScreen) {
  const auto login = openLogin();
  named<TextField>(*login, "txtPhone")->setText("13800000000");
  named<TextField>(*login, "txtPsw")->setText("secret");
  named<Button>(*login, "btnLogin")->tap();
  // After a successful reply, the listening screen is pushed above the login screen, which stays
  // at index 1.
  answerLogin(loginReply({}));

  EXPECT_EQ(loadingTitle(), std::nullopt);
  EXPECT_EQ(top()->identifier(), "ListeningOrderVC");
  EXPECT_EQ(navigation()->viewControllers().at(1), login);
}

// ---- The terms

TEST_F(LoginTest, TheTermsArePushedAndPoppedOnTheMainNavigation) {
  const auto login = openLogin();
  ASSERT_TRUE(tapTitled(*login, "查看"));

  const auto terms = topAs<UserProtocolVC>();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->navigationItem().title(), "用户协议");
  const auto text = named<platform::ui::TextView>(*terms, "txvUserProtocol");
  // The text view shows the terms text exactly as stored in kText.
  EXPECT_EQ(text->text(), UserProtocolText::kText);

  navigation()->tapBackButton();
  EXPECT_EQ(navigation()->topViewController(), login);
}

// Checks the stored terms text on its own, without the app: its heading line, its acceptance
// sentence, and section headings that appear in order.
TEST(UserProtocolTextTest, IsTheProductsTermsInNumberedSectionsThatBeginWithDefinitions) {
  const std::string text(UserProtocolText::kText);
  EXPECT_TRUE(text.starts_with("瓦罗速递用户协议\n")) << "headed with the product's name";
  EXPECT_NE(text.find("您点击注册并完成注册程序，即表示您已充分阅读、理解并接受本协议"),
            std::string::npos);
  std::vector<std::size_t> sections;
  for (const char* heading : {"\n一、定义\n", "\n二、", "\n三、", "\n十、", "\n十五、"}) {
    sections.push_back(text.find(heading));
    EXPECT_NE(sections.back(), std::string::npos) << heading;
  }
  // Sorted positions prove the headings come in the listed order; a missing heading fails the
  // EXPECT_NE above.
  EXPECT_TRUE(std::is_sorted(sections.begin(), sections.end()));
  // The length is taken through Value::count rather than the byte size of the std::string, and
  // must lie between 3400 and 3800.
  const std::size_t characters = platform::Value(text).count();
  EXPECT_GT(characters, 3400U);
  EXPECT_LT(characters, 3800U);
}

// ---- The about page

TEST_F(WelcomeTest, TheAboutPageCallsOnceForEveryTapOpensTheSiteAndCloses) {
  // The about screen is built from its identifier through Utility and presented unanimated over
  // the welcome screen.
  auto about = std::dynamic_pointer_cast<AboutVC_N>(Utility::controllerWithIdentifier("aboutVC"));
  ASSERT_NE(about, nullptr);
  home()->presentViewController(about, false);
  ASSERT_TRUE(tapTitled(*about, "拨打"));
  ASSERT_TRUE(tapTitled(*about, "拨打"));

  // Each call tap adds its own zero-sized web view that loads the phone address, so two taps leave
  // two such views.
  const auto calls = about->view()->findViews<platform::ui::WebView>();
  ASSERT_EQ(calls.size(), 2U);
  for (const auto& call : calls) {
    EXPECT_EQ(call->frame(), (platform::ui::Rect{0, 0, 0, 0}));
    EXPECT_THAT(call->loadedAddresses(), ElementsAre("tel:4001234567"));
  }

  // The visit control opens the site address once through the shared application.
  ASSERT_TRUE(tapTitled(*about, "访问"));
  EXPECT_THAT(platform::ui::Application::shared().openedURLs(),
              ElementsAre(std::string(AboutVC_N::kWebsite)));

  // The back control dismisses the about screen, so the welcome screen presents nothing
  // afterwards.
  ASSERT_TRUE(tapTitled(*about, "返回"));
  EXPECT_EQ(home()->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace account::test
