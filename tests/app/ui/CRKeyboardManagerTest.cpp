/*
 * Tests CRKeyboardManager, the shared object whose visibility flags and begin and end frames
 * follow the last keyboard notification posted. It also tests CRKeyboardUtility, whose static
 * readers report those values only after startObserving. The shared manager persists across tests
 * in one process, so each test posts its own notification before reading, and the user-set
 * bVisible flag is put back afterwards. The death test runs in a fresh process to see the state
 * before observation starts.
 */
#include "app/ui/CRKeyboardManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "app/ui/CRKeyboardUtility.h"
#include "platform/ui/Keyboard.h"

namespace {

using platform::ui::Keyboard;
using platform::ui::Rect;

struct FlagsCase {
  const char* notification;
  bool isVisible;
  bool willBeVisible;
  bool isHidden;
  bool willBeHidden;
};
void PrintTo(const FlagsCase& c, std::ostream* out) {
  *out << c.notification;
}

class CRKeyboardFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(CRKeyboardFlagsTest, FollowTheLastNotificationAndTheUtilityReadsThem) {
  const CRKeyboardManager& manager = CRKeyboardManager::sharedManager();
  CRKeyboardUtility::startObserving();
  // Each case posts one notification with distinct begin and end frames, so the two frames can be
  // told apart.
  Keyboard::post(GetParam().notification, {1, 2, 3, 4}, {5, 6, 7, 8});

  EXPECT_EQ(manager.keyboardIsVisible(), GetParam().isVisible);
  EXPECT_EQ(manager.keyboardWillBeVisible(), GetParam().willBeVisible);
  EXPECT_EQ(manager.keyboardIsHidden(), GetParam().isHidden);
  EXPECT_EQ(manager.keyboardWillBeHidden(), GetParam().willBeHidden);
  EXPECT_EQ(manager.keyboardFrameBegin(), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(manager.keyboardFrameEnd(), (Rect{5, 6, 7, 8}));

  EXPECT_EQ(CRKeyboardUtility::isKeyboardVisible(), GetParam().isVisible);
  EXPECT_EQ(CRKeyboardUtility::willKeyboardBeVisible(), GetParam().willBeVisible);
  EXPECT_EQ(CRKeyboardUtility::isKeyboardHidden(), GetParam().isHidden);
  EXPECT_EQ(CRKeyboardUtility::willKeyboardBeHidden(), GetParam().willBeHidden);
  EXPECT_EQ(CRKeyboardUtility::keyboardFrameEnd(), (Rect{5, 6, 7, 8}));
}

INSTANTIATE_TEST_SUITE_P(
    Notifications, CRKeyboardFlagsTest,
    ::testing::Values(FlagsCase{Keyboard::kWillShowNotification, false, true, true, false},
                      FlagsCase{Keyboard::kDidShowNotification, true, true, false, false},
                      FlagsCase{Keyboard::kWillHideNotification, true, false, false, true},
                      FlagsCase{Keyboard::kDidHideNotification, false, false, true, true}));

TEST(CRKeyboardManagerTest, FrameChangesMoveTheFramesAndKeepTheFlags) {
  const CRKeyboardManager& manager = CRKeyboardManager::sharedManager();
  // Starts from a shown keyboard, so the frame-change notifications have flags to keep.
  Keyboard::post(Keyboard::kDidShowNotification, {}, {0, 264, 320, 216});
  for (const char* change :
       {Keyboard::kWillChangeFrameNotification, Keyboard::kDidChangeFrameNotification}) {
    Keyboard::post(change, {0, 264, 320, 216}, {0, 228, 320, 252});
    EXPECT_TRUE(manager.keyboardIsVisible());
    EXPECT_TRUE(manager.keyboardWillBeVisible());
    EXPECT_FALSE(manager.keyboardIsHidden());
    EXPECT_FALSE(manager.keyboardWillBeHidden());
    // The begin frame comes from each change notification, not from the did-show.
    EXPECT_EQ(manager.keyboardFrameBegin(), (Rect{0, 264, 320, 216}));
    EXPECT_EQ(CRKeyboardUtility::keyboardFrameBegin(), (Rect{0, 264, 320, 216}));
  }
  Keyboard::post(Keyboard::kWillHideNotification, {}, {});
  EXPECT_EQ(manager.keyboardFrameEnd(), Rect{});  // a notification without frames clears them
}

TEST(CRKeyboardManagerTest, BVisibleIsTheUsersFlag) {
  CRKeyboardManager& manager = CRKeyboardManager::sharedManager();
  // Set first so the check shows whether a hide notification changes it.
  manager.setBVisible(true);
  Keyboard::post(Keyboard::kDidHideNotification, {}, {});
  EXPECT_TRUE(manager.bVisible());
  // Reset because the shared manager outlives this test.
  manager.setBVisible(false);
}

// In a fresh process, where nothing has started observing yet.
TEST(CRKeyboardUtilityDeathTest, FlagsReadFalseBeforeStartObserving) {
  // The threadsafe style runs the child by re-executing the test binary, so the child starts with
  // no observation in place.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if the utility read false before startObserving, startObserving
  // returned true, and the visible flag then read true from the did-show the manager had already
  // seen.
  EXPECT_EXIT(
      {
        CRKeyboardManager::sharedManager();
        Keyboard::post(Keyboard::kDidShowNotification, {}, {});
        const bool before =
            CRKeyboardUtility::isKeyboardVisible() || CRKeyboardUtility::willKeyboardBeVisible();
        const bool started = CRKeyboardUtility::startObserving();
        const bool after = CRKeyboardUtility::isKeyboardVisible();
        std::exit(!before && started && after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
