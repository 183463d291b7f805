// The password-reset screen: reached from the login screen, its tests, its request and replies.
#include "account/ForgetPasswordVC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/FormFields.h"
#include "account/LoginVC.h"
#include "app/ui/Utility.h"
#include "platform/ui/AlertView.h"
#include "tests/account/AccountFixture.h"
#include "tests/support/CaseName.h"

namespace account::test {
namespace {

using account::test::PrintTo;
using platform::NetworkStatus;
using platform::Value;
using platform::ui::AlertView;
using platform::ui::Button;
using platform::ui::Label;
using platform::ui::TextField;
using support::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Request path of the reset; requestsTo, sent, answer and indexOf all look requests up by it.
constexpr std::string_view kPath = ForgetPasswordVC::kPath;

class ForgetPasswordTest : public AccountFixture {
 protected:
  // Launches logged out, opens login from the root screen and taps its forget-password button.
  // login_ is read before the tap because the reset screen is pushed over it, leaving the root,
  // login and reset screens on the stack.
  void SetUp() override {
    AccountFixture::SetUp();
    launchLoggedOut();
    OrderStatusSwitchManager::jumpToLoginWithVC(rootScreen());
    login_ = topAs<LoginVC>();
    named<Button>(*login_, "btnForgetPassword")->tap();
    screen_ = topAs<ForgetPasswordVC>();
  }

  // Text field of the reset screen by outlet name; null when that outlet is not a TextField.
  std::shared_ptr<TextField> field(std::string_view name) const {
    return named<TextField>(*screen_, name);
  }
  // Sets all four fields in form order; an empty string leaves a field empty.
  void fill(const char* phone, const char* code, const char* first, const char* second) {
    field("txtPhoneNumber")->setText(phone);
    field("txtCode")->setText(code);
    field("txtPassword1")->setText(first);
    field("txtPassword2")->setText(second);
  }
  // Tapping btnSend starts the checks and, if they pass, the request.
  void send() { named<Button>(*screen_, "btnSend")->tap(); }

  std::shared_ptr<LoginVC> login_;
  std::shared_ptr<ForgetPasswordVC> screen_;
};

TEST_F(ForgetPasswordTest, IsPushedFromTheLoginScreenWithItsTexts) {
  ASSERT_NE(screen_, nullptr);
  EXPECT_THAT(navigation()->viewControllers().size(), 3U);
  EXPECT_EQ(screen_->navigationItem().title(), "找回密码");
  std::vector<std::string> placeholders;
  for (const char* name : {"txtPhoneNumber", "txtCode", "txtPassword1", "txtPassword2"}) {
    placeholders.push_back(field(name)->placeholder());
    // Every placeholder's first run must carry the light placeholder colour.
    EXPECT_EQ(field(name)->attributedPlaceholder().runs().front().color,
              FormFields::kLightPlaceholderColor);
  }
  EXPECT_THAT(placeholders, ElementsAre("电话号码", "短信验证码", "新密码", "确认新密码"));
  EXPECT_EQ(named<Button>(*screen_, "btnSend")->currentTitle(), "确定");
  EXPECT_EQ(named<Button>(*screen_, "btnIdentifyingCode")->currentTitle(), "获取验证码");
  // The countdown label stays hidden until a code is asked for.
  EXPECT_TRUE(named<Label>(*screen_, "lblCodeTime")->isHidden());
}

TEST_F(ForgetPasswordTest, ReturnWalksTheNumberThePasswordsThenTheCode) {
  // Return moves from the number to both passwords and only then to the code; the last Return
  // resigns the focus.
  const char* order[] = {"txtPhoneNumber", "txtPassword1", "txtPassword2", "txtCode"};
  field(order[0])->becomeFirstResponder();
  for (const char* name : order) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(field(name)->isFirstResponder());
    EXPECT_TRUE(field(name)->pressReturn());
  }
  EXPECT_FALSE(field("txtCode")->isFirstResponder());
}

// ---- Sending: the network first, then the match of the two passwords; nothing else is tested.

struct SendCase {
  const char* name;
  NetworkStatus network;
  const char* first;
  const char* second;
  // An empty list means no check failed, so exactly one request goes out and the overlay shows its
  // title.
  std::vector<ShownAlert> alerts;  // none: the request goes
};

class ForgetPasswordOrderTest : public ForgetPasswordTest,
                                public ::testing::WithParamInterface<SendCase> {};

TEST_P(ForgetPasswordOrderTest, TestsTheNetworkThenTheMatch) {
  // Phone and code stay empty because sending does not check them; matching passwords alone let
  // the request go.
  fill("", "", GetParam().first, GetParam().second);
  // The network status is set before the tap, since the check reads it when send runs.
  network_ = GetParam().network;
  send();

  EXPECT_EQ(shownAlerts(), GetParam().alerts);
  EXPECT_EQ(requestsTo(kPath), GetParam().alerts.empty() ? 1U : 0U);
  EXPECT_EQ(loadingTitle(),
            GetParam().alerts.empty() ? std::optional<std::string>("正在修改中") : std::nullopt);
}

const ShownAlert kNoNetwork{
    "Network Status", "Sorry, network is not available. Please try again later.", {"OK"}};
const ShownAlert kMismatch{"两次密码输入不同", "请重新输入密码", {"OK"}};

// The first case has both no network and differing passwords yet shows only the network alert, so
// the network is checked first; two empty passwords count as a match and send.
INSTANTIATE_TEST_SUITE_P(
    Forms, ForgetPasswordOrderTest,
    ::testing::Values(
        SendCase{"NetworkBeforeTheMatch", NetworkStatus::NotReachable, "a", "b", {kNoNetwork}},
        SendCase{"Mismatch", NetworkStatus::ReachableViaWiFi, "abc", "abd", {kMismatch}},
        SendCase{"TwoEmptyPasswordsMatch", NetworkStatus::ReachableViaWiFi, "", "", {}}),
    CaseName());

// After a mismatch, focus returns to the first password field.
TEST_F(ForgetPasswordTest, AMismatchPutsTheFocusOnTheFirstPassword) {
  fill("13900000000", "1234", "abc", "abd");
  send();
  EXPECT_TRUE(field("txtPassword1")->isFirstResponder());
}

TEST_F(ForgetPasswordTest, SendsTheTypedFieldsAndTheStoredCodeId) {
  // The stored id 42 is a number but the form carries it as the text "42"; the keys come in the
  // order listed.
  defaults().setObject(42, "verify_id");
  fill("13900000000", "1234", "654321", "654321");
  send();
  const platform::Dictionary& form = sent(kPath);
  EXPECT_THAT(form.keys(), ElementsAre("phone", "password", "verify_code", "verify_id", "version"));
  EXPECT_EQ(form["phone"], Value("13900000000"));
  EXPECT_EQ(form["password"], Value("654321"));
  EXPECT_EQ(form["verify_code"], Value("1234"));
  EXPECT_EQ(form["verify_id"], Value("42"));
}

// With no id stored in the defaults, the form has no verify_id key at all.
TEST_F(ForgetPasswordTest, WithoutAStoredCodeIdTheFormLeavesItOut) {
  fill("13900000000", "1234", "654321", "654321");
  send();
  EXPECT_FALSE(sent(kPath).contains("verify_id"));
}

// ---- The reply: the overlay always goes; the alert tells the outcome.

struct ReplyCase {
  const char* name;
  // A null body makes the transport fail the request instead of answering it.
  const char* body;  // null: no reply
  std::vector<ShownAlert> alerts;
  int tag;
};

class ForgetPasswordReplyTest : public ForgetPasswordTest,
                                public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ForgetPasswordReplyTest, HidesTheOverlayAndTellsTheOutcome) {
  fill("13900000000", "1234", "654321", "654321");
  send();
  if (GetParam().body != nullptr) {
    answer(kPath, GetParam().body);
  } else {
    // The request is failed at its index in the transport, then the loop runs so the failure
    // reaches the screen; this case expects no alert.
    transport_->fail(transport_->indexOf(kPath), {});
    loop_.runUntilIdle();
  }

  // The overlay is gone after every outcome, failure included.
  EXPECT_EQ(loadingTitle(), std::nullopt);
  EXPECT_EQ(shownAlerts(), GetParam().alerts);
  if (!GetParam().alerts.empty()) {
    EXPECT_EQ(AlertView::visibleAlerts().back()->tag(), GetParam().tag);
  }
}

const ShownAlert kChanged{"", "密码修改成功", {"OK"}};
const ShownAlert kNotChanged{"", "密码修改不成功", {"OK"}};

// Only a dictionary with success 1 counts as changed and gets tag 2001. A refusal, a list or a
// bare string each gets the failure alert with tag 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, ForgetPasswordReplyTest,
    ::testing::Values(ReplyCase{"Changed", R"({"success":1})", {kChanged}, 2001},
                      ReplyCase{"Refused", R"({"success":0,"error_code":4008})", {kNotChanged}, 0},
                      ReplyCase{"NotADictionary", R"([1])", {kNotChanged}, 0},
                      ReplyCase{"Text", R"("busy")", {kNotChanged}, 0},
                      ReplyCase{"NoReply", nullptr, {}, 0}),
    CaseName());

// Closing the success alert pops the reset screen, leaving login on top.
TEST_F(ForgetPasswordTest, TheSuccessAlertTakesTheDriverBackToTheLoginScreen) {
  fill("13900000000", "1234", "654321", "654321");
  send();
  answer(kPath, R"({"success":1})");
  closeFrontAlert();
  EXPECT_EQ(navigation()->topViewController(), login_);
}

// The scene pushes the screen; one presented instead is dismissed.
struct ExitCase {
  const char* name;
  bool presented;
};

class ForgetPasswordExitTest : public ForgetPasswordTest,
                               public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ForgetPasswordExitTest, TheBackControlReturnsToTheLoginScreen) {
  // For the presented case the pushed screen is popped and a fresh one, made from the storyboard
  // identifier, is presented over login. The back control, which has no outlet and is found by its
  // title, must then dismiss it.
  if (GetParam().presented) {
    navigation()->popViewControllerAnimated(false);
    screen_ = std::dynamic_pointer_cast<ForgetPasswordVC>(
        Utility::controllerWithIdentifier("forgetPasswordVC"));
    ASSERT_NE(screen_, nullptr);
    login_->presentViewController(screen_, false);
  }
  ASSERT_TRUE(tapTitled(*screen_, "返回"));
  EXPECT_EQ(navigation()->topViewController(), login_);
  EXPECT_EQ(login_->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shown, ForgetPasswordExitTest,
                         ::testing::Values(ExitCase{"Pushed", false}, ExitCase{"Presented", true}),
                         CaseName());

// The failure alert's button leaves the reset screen on top.
TEST_F(ForgetPasswordTest, TheFailureAlertOnlyCloses) {
  fill("13900000000", "1234", "654321", "654321");
  send();
  answer(kPath, R"({"success":0})");
  closeFrontAlert();
  EXPECT_EQ(topAs<ForgetPasswordVC>(), screen_);
}

TEST_F(ForgetPasswordTest, AReplyAfterTheScreenWentOnlyTakesTheOverlayDown) {
  fill("13900000000", "1234", "654321", "654321");
  send();
  // The weak pointer shows the popped screen is freed while its request is still pending; the
  // later reply then only hides the overlay and raises no alert.
  std::weak_ptr<ForgetPasswordVC> closed = screen_;
  screen_.reset();
  navigation()->popViewControllerAnimated(false);
  ASSERT_TRUE(closed.expired());

  answer(kPath, R"({"success":1})");
  EXPECT_EQ(loadingTitle(), std::nullopt);
  EXPECT_THAT(shownAlerts(), IsEmpty());
}

TEST_F(ForgetPasswordTest, TheGetCodeButtonAsksForACodeToTheTypedNumber) {
  field("txtPhoneNumber")->setText("13900000000");
  named<Button>(*screen_, "btnIdentifyingCode")->tap();
  EXPECT_EQ(sent("walker/message-verify")["phone"], Value("13900000000"));
  // The tap sends the typed number and starts the screen's countdown at 60.
  EXPECT_EQ(screen_->smsCode()->counter(), 60);
}

}  // namespace
}  // namespace account::test
