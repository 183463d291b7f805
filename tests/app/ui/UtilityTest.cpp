/*
 * Tests Utility's helpers on a fixture whose main loop the tests drive in steps. The helpers cover
 * opening an address only when it is well formed and the platform can open it, locking the
 * window's touches for a span, adding a view to the root screen, and running work off the main
 * thread and then on it. They also cover making folders and building a screen by class name. SetUp
 * gives the fixture's window a root view controller before each test.
 */
#include "app/ui/Utility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::ui::Application;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UtilityTest : public support::MainLoopFixture {
 protected:
  void SetUp() override { window_->setRootViewController(platform::ui::ViewController::create()); }

  std::shared_ptr<platform::ui::Window> window_ = platform::ui::Window::create();
};

// Empty text, an unknown scheme, and text with blanks or non-ASCII characters that is not yet an
// address all open nothing. Only the well-formed tel address is recorded.
TEST_F(UtilityTest, OpensOnlyAnAddressThePlatformCanOpen) {
  Utility::goStringUrl("");
  Utility::goStringUrl("noapp://store/id1");                    // no application takes this scheme
  Utility::goStringUrl("https://www.varlo.example/关于 我们");  // no address until escaped
  Utility::goStringUrl("tel:138 0000 0000");
  EXPECT_THAT(Application::shared().openedURLs(), IsEmpty());

  Utility::goStringUrl("tel:13800000000");
  EXPECT_THAT(Application::shared().openedURLs(), ElementsAre("tel:13800000000"));
}

// The lock must last the full 1.5 seconds: still on at 1.4 and off once 0.1 more has passed.
TEST_F(UtilityTest, LocksTheWindowForTheGivenSeconds) {
  Utility::lockUserInteractionWithDuration(1.5);
  EXPECT_FALSE(window_->isUserInteractionEnabled());

  loop_.runFor(1.4);
  EXPECT_FALSE(window_->isUserInteractionEnabled());
  loop_.runFor(0.1);
  EXPECT_TRUE(window_->isUserInteractionEnabled());
}

TEST_F(UtilityTest, PresentedViewsGoOnTheRootScreensView) {
  auto banner = platform::ui::View::create({0, 0, 320, 40});

  Utility::presentView(banner, true);

  EXPECT_EQ(banner->superview(), window_->rootViewController()->view());
  EXPECT_DOUBLE_EQ(banner->alpha(), 1.0);
}

// Three calls: both parts, no background part, and no main part. mainRuns reaching 2 shows the
// main part runs without background work, and the empty main part of the third call is skipped.
TEST_F(UtilityTest, RunsTheBackgroundWorkThenTheMainWorkOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> worked = false;
  std::atomic<bool> workedOffTheMainThread = false;
  // Written only on the main thread, so it need not be atomic, unlike the flags the background
  // part sets.
  bool workedBeforeMain = false;
  int mainRuns = 0;
  auto main = [&] {
    if (std::this_thread::get_id() == mainThread) ++mainRuns;
  };

  Utility::performeBackgroundTask(
      [&] {
        workedOffTheMainThread = std::this_thread::get_id() != mainThread;
        worked = true;
      },
      [&] {
        workedBeforeMain = worked;
        main();
      });
  Utility::performeBackgroundTask({}, main);
  Utility::performeBackgroundTask([] {}, {});
  loop_.runUntilIdle();

  EXPECT_TRUE(workedOffTheMainThread);
  EXPECT_TRUE(workedBeforeMain);
  EXPECT_EQ(mainRuns, 2);
}

// An existing folder and a nested path made with its parents give true; a path that is a file, or
// lies below a file, gives false.
TEST(DirectoryTest, EnsuresAFolderUnlessAFileStandsInTheWay) {
  support::TempFolder folder;
  const auto nested = folder.path() / "a" / "b";
  const auto file = folder.path() / "file";
  support::writeBytes(file, "x");

  EXPECT_TRUE(Utility::ensureExistsOfDirectory(folder.path().string()));
  EXPECT_TRUE(Utility::ensureExistsOfDirectory(nested.string()));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_FALSE(Utility::ensureExistsOfDirectory(file.string()));
  EXPECT_FALSE(Utility::ensureExistsOfDirectory((file / "below").string()));
}

TEST(ScreenTest, ANameThatIsNoScreenClassGivesNoScreen) {
  EXPECT_EQ(Utility::controllerWithNib("NoSuchViewController"), nullptr);
}

}  // namespace
