/*
 * Exercises AlertView through a recording delegate: creation with an optional cancel title and
 * other titles, showing onto a class-wide stack of visible alerts, and taps that run the click,
 * button closures and dismissal callbacks in a fixed order. A shown alert is owned by the stack
 * until dismissed, so tests may let go of their own pointer. Text-field styles are checked for the
 * fields they create, and dismissal from code for the callbacks it skips.
 */
#include "platform/ui/AlertView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"
#include "tests/support/CaseName.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs every call with the alert's tag, and what was on screen and typed at the click.
class RecordingDelegate final : public AlertViewDelegate {
 public:
  // Runs during the tap, so it records how many alerts were still listed as visible and what the
  // first text field held at that moment.
  void clickedButtonAtIndex(AlertView& alert, int index) override {
    log.push_back("clicked " + std::to_string(alert.tag()) + " " + std::to_string(index));
    visibleAtClick = AlertView::visibleAlerts().size();
    if (auto field = alert.textFieldAtIndex(0)) typedAtClick = field->text();
  }
  void willPresentAlertView(AlertView&) override { log.push_back("willPresent"); }
  void didPresentAlertView(AlertView&) override { log.push_back("didPresent"); }
  void willDismissWithButtonIndex(AlertView&, int index) override {
    log.push_back("willDismiss " + std::to_string(index));
  }
  void didDismissWithButtonIndex(AlertView&, int index) override {
    log.push_back("didDismiss " + std::to_string(index));
  }

  std::vector<std::string> log;
  // Starts at 99, a stack size none of these tests reaches, so a click that never happens cannot
  // pass the check for 0.
  std::size_t visibleAtClick = 99;
  std::string typedAtClick;
};

class AlertViewTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

// When cancel is given it takes index 0 and the other titles follow from 1; without it the others
// start at 0.
struct TapCase {
  const char* name;
  std::optional<std::string> cancel;
  std::vector<std::string> others;
  std::string tapped;
  int expectedIndex;
};

class AlertTapTest : public AlertViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(AlertTapTest, TapReachesDelegateWithTagAndIndexAfterLeavingTheStack) {
  const TapCase& c = GetParam();
  auto alert = AlertView::create("提示", "message", delegate_, c.cancel, c.others);
  alert->setTag(1007);
  alert->show();
  ASSERT_THAT(AlertView::visibleAlerts(), ElementsAre(alert));

  EXPECT_TRUE(alert->tapButton(c.tapped));

  const std::string index = std::to_string(c.expectedIndex);
  EXPECT_THAT(delegate_->log, ElementsAre("willPresent", "didPresent", "clicked 1007 " + index,
                                          "willDismiss " + index, "didDismiss " + index));
  // The alert has already left the visible stack by the time the delegate hears of the click.
  EXPECT_EQ(delegate_->visibleAtClick, 0u);
  EXPECT_FALSE(alert->isVisible());
  EXPECT_THAT(AlertView::visibleAlerts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AlertTapTest,
    ::testing::Values(TapCase{"OnlyOtherButton", std::nullopt, {"OK"}, "OK", 0},
                      TapCase{"CancelButton", "取消", {"确定"}, "取消", 0},
                      TapCase{"FirstOtherAfterCancel", "取消", {"确定"}, "确定", 1},
                      TapCase{"SecondOther", "暂不", {"去设置", "更多"}, "更多", 2}),
    support::CaseName());

// Cancel sits at 0 with others from 1 when a cancel title is given, and -1 marks a missing cancel
// or other button; addButtonWithTitle returns the new button's index, and an index past the end
// has an empty title.
TEST_F(AlertViewTest, ButtonNumberingFollowsThePlatform) {
  auto withCancel = AlertView::create("", "", {}, "忽略此版本", {"访问 Store"});
  EXPECT_EQ(withCancel->cancelButtonIndex(), 0);
  EXPECT_EQ(withCancel->firstOtherButtonIndex(), 1);
  EXPECT_EQ(withCancel->addButtonWithTitle("later"), 2);
  EXPECT_EQ(withCancel->buttonTitleAtIndex(1), "访问 Store");
  EXPECT_EQ(withCancel->buttonTitleAtIndex(3), "");

  auto withoutCancel = AlertView::create("", "", {}, std::nullopt, {"OK"});
  EXPECT_EQ(withoutCancel->cancelButtonIndex(), -1);
  EXPECT_EQ(withoutCancel->firstOtherButtonIndex(), 0);

  auto cancelOnly = AlertView::create("", "", {}, "取消");
  EXPECT_EQ(cancelOnly->firstOtherButtonIndex(), -1);
}

TEST_F(AlertViewTest, ClosuresRunForTheirOwnButtonBetweenClickAndDismissal) {
  auto alert = AlertView::create("有可用的新版本2.0", "notes", delegate_, "忽略此版本");
  // Index 0 is the cancel button, so this action must stay silent when the store button is tapped.
  alert->setButtonAction(0, [this] { delegate_->log.push_back("ignore action"); });
  alert->addButtonWithTitle("访问 Store", [this] { delegate_->log.push_back("store action"); });
  alert->onButtonClicked = [this](int index) {
    delegate_->log.push_back("onButtonClicked " + std::to_string(index));
  };
  alert->show();
  delegate_->log.clear();

  ASSERT_TRUE(alert->tapButton("访问 Store"));

  // The tag defaults to 0. The order is the delegate's click, then the tapped button's own
  // closure, then onButtonClicked, then the will and did dismissal callbacks.
  EXPECT_THAT(delegate_->log, ElementsAre("clicked 0 1", "store action", "onButtonClicked 1",
                                          "willDismiss 1", "didDismiss 1"));
}

TEST_F(AlertViewTest, TapsThatReachNoButtonDoNothing) {
  auto alert = AlertView::create("", "", delegate_, "取消", {"OK"});
  // Taps return false and call nothing before show, for a title not on the alert and for indices
  // outside 0..1; after one good tap the alert is gone, so a second one fails too.
  EXPECT_FALSE(alert->tapButton(0)) << "not shown yet";
  alert->show();
  EXPECT_FALSE(alert->tapButton("确定"));
  EXPECT_FALSE(alert->tapButton(2));
  EXPECT_FALSE(alert->tapButton(-1));
  EXPECT_THAT(delegate_->log, ElementsAre("willPresent", "didPresent"));
  EXPECT_THAT(AlertView::visibleAlerts(), ElementsAre(alert));
  ASSERT_TRUE(alert->tapButton(1));
  EXPECT_FALSE(alert->tapButton(1)) << "already dismissed";
}

TEST_F(AlertViewTest, StackKeepsShownAlertsAliveInOrder) {
  // A weak pointer, so once the block ends the visible stack is the alert's only owner.
  std::weak_ptr<AlertView> first;
  {
    auto alert = AlertView::create("", "first", {}, std::nullopt, {"OK"});
    alert->show();
    alert->show();  // a second show neither duplicates nor reorders it
    first = alert;
  }
  auto second = AlertView::create("", "second", {}, std::nullopt, {"OK"});
  second->show();
  ASSERT_FALSE(first.expired()) << "the stack owns a shown alert";
  EXPECT_THAT(AlertView::visibleAlerts(), ElementsAre(first.lock(), second));

  ASSERT_TRUE(first.lock()->tapButton("OK"));
  // Leaving the stack drops its reference, and nothing else owns the first alert.
  EXPECT_TRUE(first.expired()) << "released once dismissed";
  EXPECT_THAT(AlertView::visibleAlerts(), ElementsAre(second));
}

TEST_F(AlertViewTest, DismissFromCodeSkipsClickAndClosures) {
  auto alert = AlertView::create("", "", delegate_, "取消", {"OK"});
  bool closureRan = false;
  alert->setButtonAction(1, [&closureRan] { closureRan = true; });
  alert->onButtonClicked = [&closureRan](int) { closureRan = true; };
  alert->show();
  delegate_->log.clear();

  // Dismissal from code reports only the will and did dismissal pair and skips the click, the
  // button closure and onButtonClicked; the repeat call on a dismissed alert adds nothing.
  alert->dismissWithClickedButtonIndex(1, true);
  alert->dismissWithClickedButtonIndex(1, true);

  EXPECT_THAT(delegate_->log, ElementsAre("willDismiss 1", "didDismiss 1"));
  EXPECT_FALSE(closureRan);
  EXPECT_THAT(AlertView::visibleAlerts(), IsEmpty());
}

TEST_F(AlertViewTest, PlainTextInputIsTypedIntoAndReadAtTheClick) {
  auto alert = AlertView::create("取消理由(必填)", "", delegate_, "取消", {"OK"});
  alert->setTag(1002);
  alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
  alert->show();

  // PlainTextInput makes exactly one field, at index 0.
  auto field = alert->textFieldAtIndex(0);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isFirstResponder()) << "the first field is focused when the alert shows";
  EXPECT_EQ(alert->textFieldAtIndex(1), nullptr);
  ASSERT_TRUE(field->typeText("车坏了"));
  ASSERT_TRUE(alert->tapButton("OK"));

  // The click handler read the typed text before editing ended.
  EXPECT_EQ(delegate_->typedAtClick, "车坏了");
  EXPECT_FALSE(field->isFirstResponder()) << "editing ends with the alert";
}

struct StyleCase {
  AlertViewStyle style;
  std::vector<bool> secureFields;
};

class AlertStyleTest : public AlertViewTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(AlertStyleTest, StyleMakesItsFields) {
  auto alert = AlertView::create("", "");
  // Set first so that each case also proves the previous style's fields are removed.
  alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);  // replaced below
  alert->setAlertViewStyle(GetParam().style);

  std::vector<bool> secure;
  // The condition declares field, so the loop ends at the first index with no field and collects
  // one secure flag per field, in order.
  for (std::size_t i = 0; auto field = alert->textFieldAtIndex(i); ++i) {
    secure.push_back(field->isSecureTextEntry());
    EXPECT_EQ(field->superview(), alert);
  }
  EXPECT_EQ(secure, GetParam().secureFields);
  EXPECT_EQ(alert->subviews().size(), secure.size()) << "old fields are gone";
}

// Default makes no fields; login and password give a plain field followed by a secure one.
INSTANTIATE_TEST_SUITE_P(Styles, AlertStyleTest,
                         ::testing::Values(StyleCase{AlertViewStyle::Default, {}},
                                           StyleCase{AlertViewStyle::PlainTextInput, {false}},
                                           StyleCase{AlertViewStyle::SecureTextInput, {true}},
                                           StyleCase{AlertViewStyle::LoginAndPasswordInput,
                                                     {false, true}}));

}  // namespace
}  // namespace platform::ui
