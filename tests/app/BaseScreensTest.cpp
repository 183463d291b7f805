/*
 * Checks the shared screen base BaseVC and its navigation controller: the page logging sent to
 * Analytics, the status bar and pop settings, the title label and the custom back item. Each test
 * starts from a key window whose root is a VLNavigationViewController holding one BaseVC, so
 * pushes and pops run through a real navigation stack. LeavingScreen subclasses BaseVC only to
 * record the animated flag of each disappearance, which lets the back-item tests see how the pop
 * was made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BaseVC.h"
#include "app/VLNavigationViewController.h"
#include "platform/foundation/Value.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

using platform::Value;
using platform::services::Analytics;
using platform::services::ServiceCall;
using ::testing::ElementsAre;

// A BaseVC screen that notes how it leaves.
class LeavingScreen final : public BaseVC {
 public:
  // The constructor is private, so make_shared cannot reach it; the shared_ptr is built from a raw
  // new here, and this is the only way to get a LeavingScreen.
  static std::shared_ptr<LeavingScreen> create() {
    return std::shared_ptr<LeavingScreen>(new LeavingScreen());
  }
  // Records each disappearance in place of BaseVC's own handling, so the back-item test sees one
  // entry per pop with its animation flag.
  void viewDidDisappear(bool animated) override { leftAnimated.push_back(animated); }

  std::vector<bool> leftAnimated;

 private:
  LeavingScreen() = default;
};

class BaseScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_->setRootViewController(navigation_);
    window_->makeKeyAndVisible();
  }

  // Members initialise in declaration order, so home_ exists before navigation_ takes it as its
  // root; the window is wired to them only in SetUp.
  std::shared_ptr<BaseVC> home_ = BaseVC::create();
  std::shared_ptr<VLNavigationViewController> navigation_ =
      VLNavigationViewController::create(home_);
  std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create();
};

// The Analytics call expected for one page event: the call name with the single argument "BaseVC",
// the name a BaseVC logs under.
ServiceCall page(const char* call) {
  return ServiceCall{call, {Value("BaseVC")}};
}

// Trace: home begins when the window shows it; the push ends home and begins the new screen; the
// pop ends that screen and begins home again, giving five calls in this order.
TEST_F(BaseScreensTest, EveryScreenLogsItsPageUnderTheOneNameBaseVC) {
  navigation_->pushViewController(BaseVC::create(), false);
  navigation_->popViewControllerAnimated(false);

  EXPECT_THAT(
      Analytics::shared().calls(),
      ElementsAre(page("beginLogPageView"), page("endLogPageView"), page("beginLogPageView"),
                  page("endLogPageView"), page("beginLogPageView")));
}

TEST_F(BaseScreensTest, PrefersTheLightStatusBarAndPopsAnimatedOnceLoaded) {
  auto screen = BaseVC::create();
  // animPop stays false until the view is loaded; reading view() loads it, and that is what turns
  // it on.
  EXPECT_FALSE(screen->animPop());
  screen->view();
  EXPECT_TRUE(screen->animPop());
  EXPECT_EQ(screen->preferredStatusBarStyle(), platform::ui::StatusBarStyle::LightContent);
}

TEST_F(BaseScreensTest, TheTitleIsAWhiteBoldCentredLabel) {
  home_->setNavBarTitle("瓦罗速递司机端");

  auto label = std::dynamic_pointer_cast<platform::ui::Label>(home_->navigationItem().titleView());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "瓦罗速递司机端");
  EXPECT_EQ(label->frame(), platform::ui::Rect(0, 0, 100, 30));
  EXPECT_EQ(label->font(), platform::ui::Font::boldSystemFont(18));
  EXPECT_EQ(label->textColor(), platform::ui::Color::white());
  EXPECT_EQ(label->backgroundColor(), platform::ui::Color::clear());
  EXPECT_EQ(label->textAlignment(), platform::ui::TextAlignment::Center);
}

// Runs once with animated false and once with true, the two values ::testing::Bool gives.
class CustomBackItemTest : public BaseScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CustomBackItemTest, ReplacesTheBackButtonAndPopsAsAsked) {
  const bool animated = GetParam();
  auto screen = LeavingScreen::create();
  navigation_->pushViewController(screen, false);

  // Both hidesBackButton and the controller's showsBackButton have to change so that the custom
  // item is the only way back from this screen.
  screen->setBackBarItem(animated);

  EXPECT_TRUE(screen->navigationItem().hidesBackButton());
  EXPECT_FALSE(navigation_->showsBackButton());
  const auto item = screen->navigationItem().leftBarButtonItem();
  ASSERT_NE(item, nullptr);
  auto button = std::dynamic_pointer_cast<platform::ui::Button>(item->customView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->buttonType(), platform::ui::ButtonType::Custom);
  EXPECT_EQ(button->frame(), platform::ui::Rect(0, 0, 25, 25));

  // Tapping the item pops with the flag given to setBackBarItem, leaving only home on the stack
  // and one disappearance recorded.
  EXPECT_TRUE(item->tap());
  EXPECT_THAT(navigation_->viewControllers(), ElementsAre(home_));
  EXPECT_THAT(screen->leftAnimated, ElementsAre(animated));
}

INSTANTIATE_TEST_SUITE_P(Animation, CustomBackItemTest, ::testing::Bool());

TEST_F(BaseScreensTest, TheCustomBackItemDoesNotKeepItsScreen) {
  auto screen = LeavingScreen::create();
  screen->setBackBarItem(true);
  const auto item = screen->navigationItem().leftBarButtonItem();
  // The item outlives the screen here; if it held the screen strongly, the weak pointer would
  // still be live after the reset.
  std::weak_ptr<LeavingScreen> gone = screen;
  screen.reset();

  EXPECT_TRUE(gone.expired());
}

}  // namespace
