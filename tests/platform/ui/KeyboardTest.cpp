/*
 * Checks that Keyboard::post sends the start and end frames in the notification's user info as
 * rect values. It also checks that reading a frame gives an empty Rect when the key is missing or
 * holds something else.
 */
#include "platform/ui/Keyboard.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/RectValue.h"

namespace platform::ui {
namespace {

TEST(KeyboardTest, PostsItsFramesAsRectValues) {
  std::optional<Notification> received;
  const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
      Keyboard::kWillHideNotification, [&](const Notification& n) { received = n; });
  Keyboard::post(Keyboard::kWillHideNotification, {0, 451, 375, 216}, {0, 667, 375, 216});

  ASSERT_TRUE(received);
  EXPECT_EQ(Keyboard::frameBegin(received->userInfo), (Rect{0, 451, 375, 216}));
  EXPECT_EQ(Keyboard::frameEnd(received->userInfo), (Rect{0, 667, 375, 216}));
  EXPECT_EQ(received->userInfo[Keyboard::kFrameEndUserInfoKey].description(),
            "NSRect: {{0, 667}, {375, 216}}");
}

TEST(KeyboardTest, AMissingOrForeignFrameReadsAsZero) {
  EXPECT_EQ(Keyboard::frameEnd({}), Rect{});
  // A string that spells out a rectangle is not a rect value, so it reads as an empty Rect.
  EXPECT_EQ(Keyboard::frameBegin({{Keyboard::kFrameBeginUserInfoKey, "{{0, 1}, {2, 3}}"}}), Rect{});
  EXPECT_FALSE(RectValue::from(Value(3)));
}

}  // namespace
}  // namespace platform::ui
