// The get-code button shared by the forms that need an SMS code: its guards, its countdown, the
// request and what a reply leaves in user defaults.
#include "app/ui/SmsCodeRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/account/AccountFixture.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/CaseName.h"

namespace account::test {
namespace {

using account::test::PrintTo;
using platform::NetworkStatus;
using platform::Value;
using platform::ui::Button;
using platform::ui::ControlState;
using platform::ui::Label;
using platform::ui::TextField;
using platform::ui::test::TestWindow;
using support::CaseName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The request path these tests count and answer. Taking it from the class keeps every count and
// reply tied to the path the button really posts to.
constexpr std::string_view kPath = SmsCodeRequest::kPath;

// A form with a phone field, the get-code button and its countdown label, in a window.
class SmsCodeRequestTest : public AccountFixture {
 protected:
  // The three views join the window before showIdleState runs, so the idle look (counter 0,
  // get-code title, hidden label) is applied to views already in the form.
  void SetUp() override {
    AccountFixture::SetUp();
    // Casting each pointer to View gives the braced list one element type. Three different
    // shared_ptr types could not be deduced as a single std::initializer_list.
    for (const auto& view : {std::static_pointer_cast<platform::ui::View>(phone_),
                             std::static_pointer_cast<platform::ui::View>(button_),
                             std::static_pointer_cast<platform::ui::View>(label_)}) {
      window_->addSubview(view);
    }
    request_->showIdleState();
  }

  // The Normal-state title is the one the countdown empties while it runs and restores when it
  // ends.
  std::string title() const { return button_->titleForState(ControlState::Normal); }
  // The countdown as the driver sees it: the label's text, or the button's title when hidden.
  std::string shown() const { return label_->isHidden() ? title() : label_->text(); }
  // Asks for a code with a typed number and the network up.
  void requestCode() {
    // A non-empty number passes the phone guard. Every later expectation of 60 on the counter or
    // "60秒" on the label rests on this tap passing all the guards.
    phone_->setText("13700000000");
    request_->getIdentifyingCode();
  }
  // Hands body to the pending request on kPath as its reply.
  void answerCode(std::string_view body) { answer(kPath, body); }

  std::shared_ptr<TestWindow> window_ = TestWindow::create();
  std::shared_ptr<TextField> phone_ = TextField::create();
  std::shared_ptr<Button> button_ = Button::create();
  std::shared_ptr<Label> label_ = Label::create();
  // Members are initialised in declaration order, so the button, label, window and phone field
  // already exist when create runs. Declaring request_ above them would hand it empty pointers.
  std::shared_ptr<SmsCodeRequest> request_ = SmsCodeRequest::create(
      {.button = button_, .label = label_, .form = window_}, SmsCodeRequest::typedPhone(phone_));
};

TEST_F(SmsCodeRequestTest, StartsIdleWithTheGetCodeTitle) {
  // A counter of 0 is the idle state: no countdown runs and a tap may send.
  EXPECT_EQ(request_->counter(), 0);
  EXPECT_EQ(title(), "获取验证码");
  EXPECT_TRUE(label_->isHidden());
}

// ---- The guards, in their order: the lock, the phone number, the network.

struct GuardCase {
  const char* name;
  // When set, the test first makes a passing request and lets 30 of its 60 seconds go by.
  bool locked;  // a code was asked for a moment ago
  const char* phone;
  NetworkStatus network;
  // The alerts expected in the order shown. This is empty both when the tap passes and when the
  // lock drops it silently.
  std::vector<ShownAlert> alerts;
  // Whether exactly one new request reaches kPath.
  bool sends;
};

class SmsCodeGuardTest : public SmsCodeRequestTest,
                         public ::testing::WithParamInterface<GuardCase> {};

TEST_P(SmsCodeGuardTest, TestsInOrderAndOnlyAPassingTapStartsTheCountdown) {
  const GuardCase& tested = GetParam();
  // After 30 of 60 seconds the lock still holds, so the tap under test is dropped before any
  // alert, even with an empty phone and the network down.
  if (tested.locked) {
    requestCode();
    loop_.runFor(30.0);
  }
  // Counted after the locking request, so only the tap under test is measured.
  const std::size_t sentBefore = requestsTo(kPath);
  phone_->setText(tested.phone);
  network_ = tested.network;

  request_->getIdentifyingCode();

  EXPECT_EQ(shownAlerts(), tested.alerts);
  EXPECT_EQ(requestsTo(kPath) - sentBefore, tested.sends ? 1U : 0U);
  // The expected counter is 30 for the locked case (60 − 30 elapsed). It is 60 for a tap that
  // sent, since no clock runs after it. It is 0 for a refused tap.
  EXPECT_EQ(request_->counter(), tested.locked ? 30 : tested.sends ? 60 : 0);
}

const NetworkStatus kUp = NetworkStatus::ReachableViaWiFi;
const NetworkStatus kDown = NetworkStatus::NotReachable;
const ShownAlert kNoPhone{"提示", "请输入手机号才能获取验证码！", {"OK"}};
const ShownAlert kNoNetwork{"网路状态", "网络繁忙，请稍后再试.", {"OK"}};

// Two cases pin the rules. With both an empty number and no network, only the phone alert appears,
// so the phone check runs first. Two spaces pass as a number, so the check tests for emptiness
// without trimming.
INSTANTIATE_TEST_SUITE_P(
    Taps, SmsCodeGuardTest,
    ::testing::Values(GuardCase{"Passes", false, "13700000000", kUp, {}, true},
                      GuardCase{"LockedSendsAndShowsNothing", true, "", kDown, {}, false},
                      GuardCase{
                          "NoPhoneComesBeforeTheNetwork", false, "", kDown, {kNoPhone}, false},
                      GuardCase{"NoNetwork", false, "13700000000", kDown, {kNoNetwork}, false},
                      GuardCase{"BlanksAreANumber", false, "  ", kUp, {}, true}),
    CaseName());

// ---- The countdown, on the manual clock.

TEST_F(SmsCodeRequestTest, CountsDownEverySecondThenGivesTheButtonBack) {
  // The tap itself shows 60 at once, with the button title cleared and the label shown in its
  // place.
  requestCode();
  EXPECT_EQ(title(), "");
  EXPECT_FALSE(label_->isHidden());
  EXPECT_EQ(label_->text(), "60秒");

  std::vector<std::string> seen;
  std::vector<std::string> expected;
  // One tick per second for 60 ticks. After tick n the label reads 60 − n: tick 1 gives "59秒" and
  // tick 59 gives "1秒". At tick 60 the label hides, so shown() reads the restored get-code title.
  for (int second = 1; second <= 60; ++second) {
    loop_.runFor(SmsCodeRequest::kTickSeconds);
    seen.push_back(shown());
    expected.push_back(second < 60 ? std::to_string(60 - second) + "秒" : "获取验证码");
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(request_->counter(), 0);

  // A second tap only sends once the counter is back at 0, which proves the lock is released at
  // the end.
  request_->getIdentifyingCode();
  EXPECT_EQ(requestsTo(kPath), 2U) << "a new code may be asked for once the countdown ends";
}

TEST_F(SmsCodeRequestTest, CountsInTheUsersLanguage) {
  // showIdleState is called again after the language changes, so the title is read anew. The
  // countdown then uses the English unit, giving "59S" after one second.
  platform::Bundle::setPreferredLanguages({"en"});
  request_->showIdleState();
  EXPECT_EQ(title(), "Get CAPTCHA");
  requestCode();
  loop_.runFor(1.0);
  EXPECT_EQ(label_->text(), "59S");
}

TEST_F(SmsCodeRequestTest, AFailedRequestStillLocksResendingForTheWholeMinute) {
  requestCode();
  // A transport failure does not release the lock. After 59 of 60 seconds a tap sends nothing and
  // the label still shows one second left.
  transport_->fail(transport_->indexOf(kPath), {});
  loop_.runFor(59.0);
  request_->getIdentifyingCode();
  EXPECT_EQ(requestsTo(kPath), 1U);
  EXPECT_EQ(label_->text(), "1秒");
}

// ---- The request

TEST_F(SmsCodeRequestTest, SendsTheTypedNumberAndEndsEditing) {
  // The phone field starts with focus, so the request visibly resigns it.
  phone_->becomeFirstResponder();
  requestCode();

  EXPECT_FALSE(phone_->isFirstResponder());
  const platform::Dictionary& form = sent(kPath);
  EXPECT_EQ(form["phone"], Value("13700000000"));
  // With no access token stored in defaults, the form carries no token key at all.
  EXPECT_TRUE(form["token"].isAbsent()) << "no token before the first login";
}

TEST_F(SmsCodeRequestTest, ALoggedInDriverSendsHisStoredNumberAndToken) {
  // The label shows a masked number, but the phone sent comes from the stored "phoneNumber"
  // default, together with the stored token.
  defaults().setObject("13800000000", "phoneNumber");
  defaults().setObject("t0k", "kAccessTokenKey");
  label_->setText("138****0000");
  auto wallet = SmsCodeRequest::create({.button = button_, .label = label_, .form = window_},
                                       SmsCodeRequest::storedPhone(label_));

  wallet->getIdentifyingCode();

  const platform::Dictionary& form = sent(kPath);
  EXPECT_EQ(form["phone"], Value("13800000000"));
  EXPECT_EQ(form["token"], Value("t0k"));
}

TEST_F(SmsCodeRequestTest, AStoredNumberIsAskedForWhenItsLabelIsEmpty) {
  // Here the stored number exists but the label is empty. The phone guard reads the label, so the
  // no-phone alert shows and nothing is sent.
  defaults().setObject("13800000000", "phoneNumber");
  auto wallet = SmsCodeRequest::create({.button = button_, .label = label_, .form = window_},
                                       SmsCodeRequest::storedPhone(label_));
  wallet->getIdentifyingCode();
  EXPECT_THAT(shownAlerts(), ElementsAre(kNoPhone));
  EXPECT_EQ(requestsTo(kPath), 0U);
}

// ---- The reply: only a readable id replaces the stored one; the countdown runs on regardless.

struct ReplyCase {
  const char* name;
  const char* body;
  // The id expected in defaults after the reply.
  std::optional<std::int64_t> stored;  // none: the earlier id stays
};

class SmsCodeReplyTest : public SmsCodeRequestTest,
                         public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(SmsCodeReplyTest, StoresOnlyAReadableIdAndShowsNothing) {
  // Seeding 7 makes a rejected reply visible as the id left at 7.
  defaults().setObject(7, "verify_id");
  requestCode();
  answerCode(GetParam().body);

  // value_or(7) turns "no id accepted" into the seeded value.
  EXPECT_EQ(defaults().objectForKey("verify_id"), Value(GetParam().stored.value_or(7)));
  EXPECT_THAT(shownAlerts(), IsEmpty());
  // Whatever the reply, the countdown keeps running: one second later it shows 59.
  loop_.runFor(1.0);
  EXPECT_EQ(label_->text(), "59秒");
}

// Accepted ids are a number, decimal text, an integral double, and success given as true.
// Everything else keeps the old id: success 0 or missing, a reply that is not a dictionary, data
// that is not a dictionary, and an id that is missing, null, a word, has a tail, is empty,
// fractional or boolean. So is a 20-digit decimal text, which exceeds the int64 maximum of about
// 9.22 × 10^18.
INSTANTIATE_TEST_SUITE_P(
    Replies, SmsCodeReplyTest,
    ::testing::Values(
        ReplyCase{"Number", R"({"success":1,"data":{"verify_id":42}})", 42},
        ReplyCase{"DecimalText", R"({"success":1,"data":{"verify_id":"42"}})", 42},
        ReplyCase{"IntegralDouble", R"({"success":1,"data":{"verify_id":42.0}})", 42},
        ReplyCase{"SuccessTrue", R"({"success":true,"data":{"verify_id":43}})", 43},
        ReplyCase{"Refused", R"({"success":0,"error_code":4001})", std::nullopt},
        ReplyCase{"RefusedWithAnId", R"({"success":0,"data":{"verify_id":42}})", std::nullopt},
        ReplyCase{"NoSuccess", R"({"data":{"verify_id":42}})", std::nullopt},
        ReplyCase{"NotADictionary", R"([{"success":1}])", std::nullopt},
        ReplyCase{"Text", R"("busy")", std::nullopt},
        ReplyCase{"DataNotADictionary", R"({"success":1,"data":[42]})", std::nullopt},
        ReplyCase{"NoId", R"({"success":1,"data":{}})", std::nullopt},
        ReplyCase{"NullId", R"({"success":1,"data":{"verify_id":null}})", std::nullopt},
        ReplyCase{"WordId", R"({"success":1,"data":{"verify_id":"abc"}})", std::nullopt},
        ReplyCase{"IdWithATail", R"({"success":1,"data":{"verify_id":"12abc"}})", std::nullopt},
        ReplyCase{"EmptyId", R"({"success":1,"data":{"verify_id":""}})", std::nullopt},
        ReplyCase{"FractionId", R"({"success":1,"data":{"verify_id":12.5}})", std::nullopt},
        ReplyCase{"BoolId", R"({"success":1,"data":{"verify_id":true}})", std::nullopt},
        ReplyCase{"HugeId", R"({"success":1,"data":{"verify_id":"99999999999999999999"}})",
                  std::nullopt}),
    CaseName());

TEST_F(SmsCodeRequestTest, NoReplyKeepsTheStoredIdAndTheCountdown) {
  defaults().setObject(7, "verify_id");
  requestCode();
  // A failed transport shows no alert and keeps the seeded id. Two seconds of clock later the
  // label reads 58.
  transport_->fail(transport_->indexOf(kPath), {});
  loop_.runFor(2.0);
  EXPECT_EQ(defaults().objectForKey("verify_id"), Value(7));
  EXPECT_THAT(shownAlerts(), IsEmpty());
  EXPECT_EQ(label_->text(), "58秒");
}

TEST_F(SmsCodeRequestTest, TheIdIsWrittenToDisk) {
  requestCode();
  answerCode(R"({"success":1,"data":{"verify_id":42}})");
  // reopenDefaults reads the defaults back from storage, so 42 must have been persisted and not
  // only held in memory.
  reopenDefaults();
  EXPECT_EQ(defaults().objectForKey("verify_id"), Value(42));
}

// ---- A screen closed during the countdown

TEST_F(SmsCodeRequestTest, AClosedFormIsNeverCalledIntoAndItsReplyStillCounts) {
  // Ten seconds in, every test reference to the form and its views is dropped.
  requestCode();
  loop_.runFor(10.0);
  std::weak_ptr<SmsCodeRequest> closed = request_;
  request_.reset();
  window_.reset();
  phone_.reset();
  button_.reset();
  label_.reset();
  // expired() shows that no pending reply or timer holds a strong reference to the request.
  EXPECT_TRUE(closed.expired());

  // The late reply is still stored. The remaining 60 seconds of clock then run without calling
  // into the released views.
  answerCode(R"({"success":1,"data":{"verify_id":42}})");
  loop_.runFor(60.0);
  EXPECT_EQ(defaults().objectForKey("verify_id"), Value(42));
}

TEST_F(SmsCodeRequestTest, TheViewsMayGoBeforeTheCountdownEnds) {
  requestCode();
  // The label and button are removed and released mid-countdown, yet the counter still reaches 0.
  // The countdown does not depend on the views staying alive.
  label_->removeFromSuperview();
  button_->removeFromSuperview();
  label_.reset();
  button_.reset();
  loop_.runFor(60.0);
  EXPECT_EQ(request_->counter(), 0);
}

}  // namespace
}  // namespace account::test
