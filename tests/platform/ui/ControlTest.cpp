/*
 * Tests Control target-action through a Button held in a parent view: highlighting during a tap,
 * merging of repeated registrations, removeTarget with an open target or action, and a control
 * released by its own action. It also checks that taps do nothing when the button or its parent
 * cannot be reached, Button's fallback of per-state values to Normal, that only a user toggle of
 * Switch sends ValueChanged, and ActivityIndicatorView hiding while stopped.
 */
#include "platform/ui/Control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "tests/support/CaseName.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two screens, as target identities.
const char kScreen = 's';
// Only the addresses of these constants serve as targets; their values are never read.
const char kOtherScreen = 'o';

class ControlTest : public ::testing::Test {
 protected:
  // Registers an action that logs its name and the control's highlight.
  void listen(const void* target, const std::string& name, ControlEvents events) {
    // Target, action name and events together identify a registration.
    button_->addTarget(
        target, name,
        [this, name](Control& sender) {
          // The highlight is read when the action runs, so the log shows whether it ran during the
          // press.
          log_.push_back(name + (sender.isHighlighted() ? " highlighted" : ""));
        },
        events);
  }

  std::shared_ptr<View> parent_ = View::create({0, 0, 320, 480});
  std::shared_ptr<Button> button_ = Button::create();
  std::vector<std::string> log_;

  // The button sits in a parent so that the parent's state can make it unreachable.
  void SetUp() override { parent_->addSubview(button_); }
};

TEST_F(ControlTest, TapSendsTouchDownWhileHighlightedThenTouchUpInside) {
  listen(&kScreen, "down", ControlEvents::TouchDown);
  listen(&kScreen, "up", ControlEvents::TouchUpInside);
  // TouchDown fires while the button is highlighted; TouchUpInside fires after the highlight is
  // cleared.
  EXPECT_TRUE(button_->tap());
  EXPECT_THAT(log_, ElementsAre("down highlighted", "up"));
  EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(ControlTest, TheSameTargetActionAndEventRegisterOnce) {
  listen(&kScreen, "onClick:", ControlEvents::TouchUpInside);
  listen(&kScreen, "onClick:", ControlEvents::TouchUpInside);
  listen(&kScreen, "other:", ControlEvents::TouchUpInside);
  listen(&kOtherScreen, "onClick:", ControlEvents::TouchUpInside);
  // For kScreen and "onClick:", this adds only TouchDown, because TouchUpInside is already
  // registered.
  listen(&kScreen, "onClick:", ControlEvents::TouchDown | ControlEvents::TouchUpInside);

  button_->sendActionsForControlEvents(ControlEvents::TouchUpInside);
  // Three actions in the order registered: the repeated kScreen "onClick:" runs once, then
  // "other:", then kOtherScreen's "onClick:".
  EXPECT_THAT(log_, ElementsAre("onClick:", "other:", "onClick:"));
  EXPECT_THAT(button_->actionsForTarget(&kScreen, ControlEvents::TouchDown),
              ElementsAre("onClick:"));
}

TEST_F(ControlTest, RemoveTargetMatchesAnyTargetOrActionWhenLeftOpen) {
  listen(&kScreen, "a", ControlEvents::TouchUpInside);
  listen(&kScreen, "b", ControlEvents::TouchUpInside | ControlEvents::TouchDown);
  listen(&kOtherScreen, "a", ControlEvents::TouchUpInside);

  // A null target matches every target, so "a" goes for both screens.
  button_->removeTarget(nullptr, "a", ControlEvents::TouchUpInside);
  // "b" is listed once for each event it is registered for.
  EXPECT_THAT(button_->actionsForTarget(nullptr, ControlEvents::AllEvents), ElementsAre("b", "b"));
  // An empty action matches every action of kScreen, but only for TouchUpInside.
  button_->removeTarget(&kScreen, "", ControlEvents::TouchUpInside);
  EXPECT_THAT(button_->actionsForTarget(nullptr, ControlEvents::TouchUpInside), IsEmpty());
  // The TouchDown entry for "b" is kept.
  EXPECT_THAT(button_->actionsForTarget(nullptr, ControlEvents::TouchDown), ElementsAre("b"));
}

TEST_F(ControlTest, AnActionMayReleaseTheControlItTapped) {
  button_->addTarget(
      &kScreen, "close:",
      [this](Control&) {
        button_->removeFromSuperview();
        // This drops the test's own reference; the parent has already let the button go.
        button_.reset();
      },
      ControlEvents::TouchDown);
  listen(&kScreen, "after", ControlEvents::TouchUpInside);
  std::weak_ptr<Button> weak = button_;
  // The temporary from lock() keeps the button alive to the end of this statement.
  weak.lock()->tap();
  // Once the tap is over, nothing keeps the button alive.
  EXPECT_TRUE(weak.expired());
}

struct UnreachableCase {
  const char* name;
  std::function<void(View& parent, Button& button)> setup;
};

class UnreachableControlTest : public ControlTest,
                               public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableControlTest, TapDoesNothing) {
  // Both events are registered, so any action that ran would show up.
  listen(&kScreen, "onClick:", ControlEvents::TouchDown | ControlEvents::TouchUpInside);
  GetParam().setup(*parent_, *button_);
  EXPECT_FALSE(button_->tap());
  // Not even TouchDown runs.
  EXPECT_THAT(log_, IsEmpty());
}

// Alpha 0 makes the button as unreachable as hidden does, and a hidden or locked parent blocks the
// button too.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableControlTest,
    ::testing::Values(UnreachableCase{"Disabled", [](View&, Button& b) { b.setEnabled(false); }},
                      UnreachableCase{"Hidden", [](View&, Button& b) { b.setHidden(true); }},
                      UnreachableCase{"Transparent", [](View&, Button& b) { b.setAlpha(0); }},
                      UnreachableCase{"NoInteraction",
                                      [](View&, Button& b) { b.setUserInteractionEnabled(false); }},
                      UnreachableCase{"HiddenParent", [](View& p, Button&) { p.setHidden(true); }},
                      UnreachableCase{
                          "LockedParent",
                          [](View& p, Button&) { p.setUserInteractionEnabled(false); }}),
    support::CaseName());

TEST(ButtonTest, StatesWithoutTheirOwnValuesFallBackToNormal) {
  auto button = Button::create();
  button->setTitle("出车", ControlState::Normal);
  button->setTitle("听单中", ControlState::Selected);
  button->setTitleColor(Color::gray(), ControlState::Disabled);

  EXPECT_EQ(button->currentTitle(), "出车");
  // Normal's title colour, which was never set, reads as white.
  EXPECT_EQ(button->currentTitleColor(), Color::white());
  button->setSelected(true);
  EXPECT_EQ(button->currentTitle(), "听单中");
  EXPECT_EQ(button->titleLabel()->text(), "听单中");
  button->setSelected(false);
  button->setEnabled(false);
  EXPECT_EQ(button->currentTitle(), "出车");
  // Disabled has no title of its own, so Normal's title is shown while Disabled's colour applies.
  EXPECT_EQ(button->titleLabel()->text(), "出车");
  EXPECT_EQ(button->titleLabel()->textColor(), Color::gray());
  // Asking for a state that has no value gives Normal's value.
  EXPECT_EQ(button->titleForState(ControlState::Highlighted), "出车");
}

TEST(ButtonTest, SystemButtonTitlesTakeTheTint) {
  auto parent = View::create();
  auto button = Button::create(ButtonType::System);
  parent->addSubview(button);
  // The tint is set on the parent after the button is added, and the System button still takes it.
  parent->setTintColor(Color::orange());
  EXPECT_EQ(button->currentTitleColor(), Color::orange());
}

TEST(SwitchTest, AToggleSendsValueChangedButSettingFromCodeDoesNot) {
  auto toggle = Switch::create({10, 10, 200, 200});
  // The origin is kept, but the size is always Switch::kSize.
  EXPECT_EQ(toggle->frame(), (Rect{{10, 10}, Switch::kSize}));
  int changes = 0;
  toggle->addTarget(
      &kScreen, "passWordShow:", [&changes](Control&) { ++changes; }, ControlEvents::ValueChanged);

  // Setting the value from code, even with animation, sends no ValueChanged.
  toggle->setOn(true, true);
  EXPECT_EQ(changes, 0);
  // A tap turns it from on to off and sends one change.
  EXPECT_TRUE(toggle->tap());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, 1);
  toggle->setEnabled(false);
  // A disabled switch refuses to toggle and sends nothing.
  EXPECT_FALSE(toggle->toggle());
  EXPECT_EQ(changes, 1);
}

TEST(ActivityIndicatorTest, HidesWhileStoppedUnlessToldOtherwise) {
  auto spinner = ActivityIndicatorView::create(ActivityIndicatorStyle::Gray);
  // Hidden from the start, before it is ever started.
  EXPECT_TRUE(spinner->isHidden());
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isHidden());

  spinner->setHidesWhenStopped(false);
  spinner->setHidden(false);
  spinner->startAnimating();
  spinner->stopAnimating();
  // With hidesWhenStopped off, stopping leaves it visible.
  EXPECT_FALSE(spinner->isHidden());
}

}  // namespace
}  // namespace platform::ui
