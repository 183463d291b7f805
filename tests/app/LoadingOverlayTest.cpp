/*
 * Checks the loading overlay that the application delegate puts over its window: its layout,
 * animation and title, that one overlay is kept until hidden, and that it stays in front of what
 * the window gains. The fixture launches the delegate first, so a window and root exist; the tests
 * then drive showLoadingWithTitle and hideLoadingView and read the overlay back through
 * loadingView. A separate parameterised suite builds LoadingOverlay directly to check how its
 * title is put in upper case.
 */
#include "app/LoadingOverlay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "tests/app/AppFixture.h"

namespace app::test {
namespace {

using platform::ui::Color;
using platform::ui::Rect;

class LoadingOverlayTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    launch();
  }
  std::shared_ptr<platform::ui::Window> window() const { return delegate_->window(); }
  std::shared_ptr<LoadingOverlay> shown() const { return delegate_->loadingView(); }
};

TEST_F(LoadingOverlayTest, CoversTheWindowInFrontWithTheAnimationAndTheTitle) {
  // A fixed 320 by 480 window makes the expected frames exact: the animation, 88 wide, sits at x
  // 116 = (320 − 88) / 2, and the title, 250 wide, at x 35 = (320 − 250) / 2.
  delegate_->setWindow(platform::ui::Window::create({0, 0, 320, 480}));
  window()->makeKeyAndVisible();
  delegate_->showLoadingWithTitle("login");

  auto overlay = shown();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(window()->subviews().back(), overlay);
  EXPECT_EQ(overlay->frame(), (Rect{0, 0, 320, 480}));
  EXPECT_EQ(overlay->backgroundColor(), Color::withWhite(1.0, 0.6));
  EXPECT_TRUE(overlay->isUserInteractionEnabled());
  // The overlay takes touches, so a tap anywhere on the window lands on it rather than on the
  // screen behind.
  EXPECT_EQ(window()->hitTest({5, 5}), overlay);

  const auto& animation = overlay->animationView();
  EXPECT_EQ(animation->frame(), (Rect{116, 195, 88, 30}));
  EXPECT_EQ(animation->backgroundColor(), Color::clear());
  std::vector<std::string> frames;
  for (const auto& image : animation->animationImages())
    frames.push_back(image ? image->name() : "");
  EXPECT_THAT(frames, ::testing::ElementsAre("loading_1.png", "loading_2.png", "loading_3.png"));
  EXPECT_EQ(animation->animationDuration(), 1.0);
  EXPECT_TRUE(animation->isAnimating());

  const auto& title = overlay->titleView();
  EXPECT_EQ(title->frame(), (Rect{35, 230, 250, 60}));
  EXPECT_EQ(title->text(), "LOGIN");
  EXPECT_EQ(title->textAlignment(), platform::ui::TextAlignment::Center);
  EXPECT_EQ(title->backgroundColor(), Color::clear());
  EXPECT_EQ(title->textColor(), (Color{1.0, 156.0 / 255.0, 62.0 / 255.0, 1.0}));
  EXPECT_EQ(title->font(), platform::ui::Font("Open Sans", 13));
  EXPECT_FALSE(title->isUserInteractionEnabled());
  EXPECT_FALSE(title->isScrollEnabled());
}

TEST_F(LoadingOverlayTest, TheFirstTitleStaysUntilHidden) {
  delegate_->showLoadingWithTitle("login");
  auto first = shown();
  // A second show while one is up replaces neither the overlay nor its title, and adds no second
  // view to the window.
  delegate_->showLoadingWithTitle("正在修改中");
  EXPECT_EQ(shown(), first);
  EXPECT_EQ(shown()->titleView()->text(), "LOGIN");
  EXPECT_EQ(std::count(window()->subviews().begin(), window()->subviews().end(), first), 1);

  delegate_->hideLoadingView();
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(first->superview(), nullptr);
  // Hiding when nothing is shown is expected to do nothing.
  delegate_->hideLoadingView();  // nothing shown: nothing happens

  // After a hide, the next show builds a new overlay with the new title.
  delegate_->showLoadingWithTitle("加载数据中。。。。");
  ASSERT_NE(shown(), nullptr);
  EXPECT_NE(shown(), first);
  EXPECT_EQ(shown()->titleView()->text(), "加载数据中。。。。");
}

TEST_F(LoadingOverlayTest, StaysInFrontOfANewRootAndComesBackToTheFront) {
  delegate_->showLoadingWithTitle("login");
  // Setting a new root puts its view into the window, yet the overlay is expected to remain the
  // window's last subview.
  delegate_->setNavigationControllerRootViewController(ScreenStandIn::create("x"));
  EXPECT_EQ(window()->subviews().back(), shown());

  window()->addSubview(platform::ui::View::create({0, 0, 10, 10}));
  // Showing again while already shown brings the same overlay back in front of a view added above
  // it.
  delegate_->showLoadingWithTitle("again");
  EXPECT_EQ(window()->subviews().back(), shown());
}

struct TitleCase {
  std::string name;
  std::string title;
  std::string shown;
};

class LoadingOverlayTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(LoadingOverlayTitle, ShowsTheTitleInUpperCase) {
  const auto overlay = LoadingOverlay::create({0, 0, 320, 480}, GetParam().title);
  EXPECT_EQ(overlay->titleView()->text(), GetParam().shown);
}

// The cases cover Latin-1 accents, ß becoming two letters, scripts beyond Latin-1 and the ǆ
// digraph, Chinese with no case, and an empty title; each case's name field becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Titles, LoadingOverlayTitle,
    ::testing::Values(TitleCase{"Latin", "login", "LOGIN"},
                      TitleCase{"LatinOne", "Café à 5 €", "CAFÉ À 5 €"},
                      TitleCase{"SharpSBecomesTwoLetters", "÷ß", "÷SS"},
                      TitleCase{"BeyondLatinOne", "łódź привет ǆ", "ŁÓDŹ ПРИВЕТ Ǆ"},
                      TitleCase{"ChineseStaysAsItIs", "网络没有连接呦", "网络没有连接呦"},
                      TitleCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<TitleCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace app::test
