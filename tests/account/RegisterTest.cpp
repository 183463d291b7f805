// The registration screen: its texts, field tests, form, scrolling and the SMS code it shares.
#include "account/RegisterVC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Switch.h"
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

// Outlet names of the five fields, in the order Return walks them and the order of the scroll
// offsets checked below.
constexpr const char* kFields[] = {"txtPhoneNumber", "txtCode", "txtPassword", "re_txtPassword",
                                   "inviteCode"};

class RegisterTest : public AccountFixture {
 protected:
  // Each test starts on a registration screen opened from a logged-out launch.
  void SetUp() override {
    AccountFixture::SetUp();
    launchLoggedOut();
    screen_ = openRegistration();
  }

  // Opens registration from the root screen; null when the top screen is not a RegisterVC. Tests
  // also call it to open a second screen.
  std::shared_ptr<RegisterVC> openRegistration() {
    OrderStatusSwitchManager::jumpToRegisterWithVC(rootScreen());
    return topAs<RegisterVC>();
  }
  std::shared_ptr<TextField> field(std::string_view name) const {
    return named<TextField>(*screen_, name);
  }
  // Leaves the invite code untouched; tests set it themselves when needed.
  void fill(const char* phone, const char* code, const char* password, const char* repeat) {
    field("txtPhoneNumber")->setText(phone);
    field("txtCode")->setText(code);
    field("txtPassword")->setText(password);
    field("re_txtPassword")->setText(repeat);
  }
  // Tapping btnSure runs the field checks and then the network check.
  void confirm() { named<Button>(*screen_, "btnSure")->tap(); }

  std::shared_ptr<RegisterVC> screen_;
};

TEST_F(RegisterTest, OpensWithItsTextsAndTheGetCodeButtonIdle) {
  ASSERT_NE(screen_, nullptr);
  EXPECT_EQ(screen_->navigationItem().title(), "用户注册");
  std::vector<std::string> placeholders;
  for (const char* name : kFields) placeholders.push_back(field(name)->placeholder());
  EXPECT_THAT(placeholders, ElementsAre("输入手机号码注册", "输入验证码", "输入登录密码",
                                        "再次输入登录密码", "输入邀请码（选填）"));
  EXPECT_EQ(named<Button>(*screen_, "btnSure")->currentTitle(), "确定");
  EXPECT_EQ(named<Button>(*screen_, "btnIdentifyingCode")->currentTitle(), "获取验证码");
  EXPECT_TRUE(named<Label>(*screen_, "lblCodeTime")->isHidden());
  // A counter of 0 means no countdown is running.
  EXPECT_EQ(screen_->smsCode()->counter(), 0);
}

// ---- Confirming: the field tests in order, then the network; the overlay goes each time.

struct ValidationCase {
  const char* name;
  const char* phone;
  const char* code;
  const char* password;
  const char* repeat;
  NetworkStatus network;
  // Each case expects exactly one alert, the first failure found.
  ShownAlert alert;
};

class RegisterValidationTest : public RegisterTest,
                               public ::testing::WithParamInterface<ValidationCase> {};

// Whatever fails, the overlay comes down, no register request goes out and the screen stays on
// top.
TEST_P(RegisterValidationTest, ReportsTheFirstFailureAndTakesTheOverlayDown) {
  const ValidationCase& tested = GetParam();
  fill(tested.phone, tested.code, tested.password, tested.repeat);
  network_ = tested.network;

  confirm();

  EXPECT_THAT(shownAlerts(), ElementsAre(tested.alert));
  EXPECT_EQ(loadingTitle(), std::nullopt);
  EXPECT_EQ(requestsTo("walker/register"), 0U);
  EXPECT_EQ(topAs<RegisterVC>(), screen_);
}

const NetworkStatus kUp = NetworkStatus::ReachableViaWiFi;
const NetworkStatus kDown = NetworkStatus::NotReachable;

// Field alerts have no title and one button; the network alert differs, with a title and an OK
// button.
ShownAlert fieldAlert(const char* message) {
  return {"", message, {"确定"}};
}

// NoPhone has the network down yet reports the phone, so the fields are checked first. NoPassword
// reports the empty password although the repeat is filled. "pw" against "pW" differ by case only
// and still fail. Only a form passing every field check reaches the network alert.
INSTANTIATE_TEST_SUITE_P(
    Forms, RegisterValidationTest,
    ::testing::Values(
        ValidationCase{"NoPhone", "", "", "", "", kDown, fieldAlert("电话不能为空")},
        ValidationCase{"NoCode", "137", "", "", "", kUp, fieldAlert("验证码不能为空")},
        ValidationCase{"NoPassword", "137", "1234", "", "pw", kUp, fieldAlert("密码不能为空")},
        ValidationCase{"NoRepeat", "137", "1234", "pw", "", kUp, fieldAlert("请再次输入密码")},
        ValidationCase{"PasswordsDiffer", "137", "1234", "pw", "pW", kDown,
                       fieldAlert("两次密码输入不正确")},
        ValidationCase{"NetworkAfterTheFields",
                       "137",
                       "1234",
                       "pw",
                       "pw",
                       kDown,
                       {"网路状态", "网络繁忙，请稍后再试.", {"OK"}}}),
    CaseName());

TEST_F(RegisterTest, SendsTheFormBehindTheOverlayWithTheStoredCodeId) {
  defaults().setObject(42, "verify_id");
  fill("13700000000", "1234", "pw", "pw");
  field("inviteCode")->setText("FRIEND");
  // Focus is put on the code field to show that confirming takes it away.
  field("txtCode")->becomeFirstResponder();

  confirm();

  EXPECT_THAT(shownAlerts(), IsEmpty());
  // The overlay shows "LOGIN" while the register request is out; portrait, name and recommend_by
  // go as empty text.
  EXPECT_EQ(loadingTitle(), "LOGIN");
  EXPECT_FALSE(field("txtCode")->isFirstResponder());
  const platform::Dictionary& form = sent("walker/register");
  EXPECT_THAT(form.keys(), ElementsAre("phone", "password", "verify_id", "verify_code", "portrait",
                                       "name", "recommend_by", "version"));
  EXPECT_EQ(form["phone"], Value("13700000000"));
  EXPECT_EQ(form["password"], Value("pw"));
  EXPECT_EQ(form["verify_id"], Value("42"));
  EXPECT_EQ(form["verify_code"], Value("1234"));
  for (const char* empty : {"portrait", "name", "recommend_by"}) EXPECT_EQ(form[empty], Value(""));
}

TEST_F(RegisterTest, FieldsOfBlanksAreSentAsTyped) {
  // Fields of spaces pass the emptiness checks and are sent untrimmed.
  fill(" ", " ", "  ", "  ");
  confirm();
  EXPECT_THAT(shownAlerts(), IsEmpty());
  EXPECT_EQ(sent("walker/register")["phone"], Value(" "));
  EXPECT_EQ(sent("walker/register")["password"], Value("  "));
}

TEST_F(RegisterTest, WithoutAStoredCodeIdTheFormLeavesItOut) {
  fill("13700000000", "1234", "pw", "pw");
  confirm();
  EXPECT_FALSE(sent("walker/register").contains("verify_id"));
}

TEST_F(RegisterTest, AWrongCodeKeepsTheDriverOnTheScreen) {
  fill("13700000000", "9999", "pw", "pw");
  confirm();
  // Error 4008 gives the code alert, takes the overlay down and keeps the screen.
  answer("walker/register", R"({"success":0,"error_code":4008})");

  EXPECT_THAT(shownAlerts(), ElementsAre(ShownAlert{"", "验证码错误，请重新生成验证码", {"OK"}}));
  EXPECT_EQ(loadingTitle(), std::nullopt);
  EXPECT_EQ(topAs<RegisterVC>(), screen_);
}

TEST_F(RegisterTest, ARegisteredDriverIsLoggedInWithTheFormsCredentials) {
  fill("13700000000", "1234", "pw", "pw");
  confirm();
  // A success reply sends a login request with the form's phone and password; answering that login
  // lands on ListeningOrderVC.
  answer("walker/register", R"({"success":1,"name":"赵六"})");

  const platform::Dictionary& login = sent("walker/login");
  EXPECT_EQ(login["phone"], Value("13700000000"));
  EXPECT_EQ(login["password"], Value("pw"));
  answerLogin(loginReply({}));
  EXPECT_EQ(top()->identifier(), "ListeningOrderVC");
}

// ---- Editing the form

TEST_F(RegisterTest, EachFieldScrollsTheFormToItsOffsetAndReturnWalksThemInOrder) {
  const auto form = named<ScrollView>(*screen_, "scrollView");
  // Offset for each field in kFields order; after the last Return the form scrolls back to 0.
  const double offsets[] = {50, 80, 110, 210, 240};

  field(kFields[0])->becomeFirstResponder();
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    SCOPED_TRACE(kFields[i]);
    EXPECT_TRUE(field(kFields[i])->isFirstResponder()) << "scrolling by code keeps the keyboard";
    EXPECT_EQ(form->contentOffset(), (Point{0, offsets[i]}));
    EXPECT_TRUE(field(kFields[i])->pressReturn());
  }
  EXPECT_FALSE(field("inviteCode")->isFirstResponder());
  EXPECT_EQ(form->contentOffset(), (Point{0, 0}));
}

TEST_F(RegisterTest, TheDriversOwnDragClosesTheKeyboard) {
  field("txtPassword")->becomeFirstResponder();
  // A drag by the driver, unlike a scroll made by code, resigns the focused field.
  named<ScrollView>(*screen_, "scrollView")->drag({0, 20});
  EXPECT_FALSE(field("txtPassword")->isFirstResponder());
}

TEST_F(RegisterTest, TheSwitchShowsAndHidesBothPasswords) {
  const auto toggle = screen_->view()->findViews<platform::ui::Switch>().front();
  const auto secure = [this] {
    return std::vector<bool>{field("txtPassword")->isSecureTextEntry(),
                             field("re_txtPassword")->isSecureTextEntry()};
  };
  ASSERT_THAT(secure(), ElementsAre(true, true));
  // One switch flips secure entry on both password fields together.
  toggle->toggle();
  EXPECT_THAT(secure(), ElementsAre(false, false));
  toggle->toggle();
  EXPECT_THAT(secure(), ElementsAre(true, true));
}

// ---- The SMS code

TEST_F(RegisterTest, TheGetCodeButtonAsksForACodeToTheTypedNumber) {
  field("txtPhoneNumber")->setText("13700000000");
  named<Button>(*screen_, "btnIdentifyingCode")->tap();

  EXPECT_EQ(sent("walker/message-verify")["phone"], Value("13700000000"));
  // The get-code request carries no token; the label counts down from 60 seconds, and the
  // verify_id of the reply, 42, is stored and later sent as "42".
  EXPECT_FALSE(sent("walker/message-verify").contains("token")) << "the session was cleared";
  EXPECT_EQ(named<Label>(*screen_, "lblCodeTime")->text(), "60秒");
  answer("walker/message-verify", R"({"success":1,"data":{"verify_id":42}})");
  fill("13700000000", "1234", "pw", "pw");
  confirm();
  EXPECT_EQ(sent("walker/register")["verify_id"], Value("42"));
}

TEST_F(RegisterTest, AScreenClosedDuringTheCountdownGoesAndAReopenedOneStartsIdle) {
  field("txtPhoneNumber")->setText("13700000000");
  named<Button>(*screen_, "btnIdentifyingCode")->tap();
  // Five seconds into the countdown the screen is closed and must still be freed. After the full
  // 60 seconds a reopened screen starts idle and can send a second request.
  loop_.runFor(5.0);
  std::weak_ptr<RegisterVC> closed = screen_;
  screen_.reset();
  navigation()->tapBackButton();
  loop_.runUntilIdle();
  EXPECT_TRUE(closed.expired());

  loop_.runFor(60.0);
  screen_ = openRegistration();
  EXPECT_EQ(screen_->smsCode()->counter(), 0);
  EXPECT_EQ(named<Button>(*screen_, "btnIdentifyingCode")->currentTitle(), "获取验证码");
  field("txtPhoneNumber")->setText("13700000000");
  named<Button>(*screen_, "btnIdentifyingCode")->tap();
  EXPECT_EQ(requestsTo("walker/message-verify"), 2U);
}

// Reopening at once, without waiting for the first countdown, still lets the new screen ask again
// and start its own countdown at 60.
TEST_F(RegisterTest, AReopenedScreenMayAskAgainAtOnce) {
  field("txtPhoneNumber")->setText("13700000000");
  named<Button>(*screen_, "btnIdentifyingCode")->tap();
  navigation()->tapBackButton();

  screen_ = openRegistration();
  field("txtPhoneNumber")->setText("13700000000");
  named<Button>(*screen_, "btnIdentifyingCode")->tap();
  EXPECT_EQ(requestsTo("walker/message-verify"), 2U);
  EXPECT_EQ(screen_->smsCode()->counter(), 60);
}

}  // namespace
}  // namespace account::test
