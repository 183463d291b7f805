/*
 * Checks bindWeak, which turns an object, one of its member functions and optional leading
 * arguments into a callable that reaches the object only through a weak reference. It also checks
 * weakFrom, which yields a weak_ptr of the object's own class. Screen gets enable_shared_from_this
 * only through Base, and the tests show both functions still give the derived type.
 */
#include "platform/foundation/BindWeak.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class Base : public std::enable_shared_from_this<Base> {
 public:
  virtual ~Base() = default;
};

// A derived class whose own shared_from_this is the base's, as the screens' are.
class Screen final : public Base {
 public:
  void arrived(const std::string& text) { calls.push_back(text); }
  void arrivedFor(int ticket, const std::string& text) {
    calls.push_back(std::to_string(ticket) + ":" + text);
  }
  std::vector<std::string> calls;
};

TEST(BindWeakTest, CallsTheMethodWhileTheObjectLivesAndDropsTheCallAfterwards) {
  auto screen = std::make_shared<Screen>();
  const std::function<void(const std::string&)> reply =
      platform::bindWeak(*screen, &Screen::arrived);
  reply("first");
  EXPECT_EQ(screen->calls, std::vector<std::string>{"first"});

  const std::weak_ptr<Screen> gone = screen;
  screen.reset();
  reply("late");  // dropped, and the closure kept nothing alive
  EXPECT_TRUE(gone.expired());
}

TEST(BindWeakTest, PassesTheBoundValuesBeforeTheCallsArguments) {
  const auto screen = std::make_shared<Screen>();
  const std::function<void(std::string)> reply =
      platform::bindWeak(*screen, &Screen::arrivedFor, 7);
  reply("address");
  EXPECT_EQ(screen->calls, std::vector<std::string>{"7:address"});
}

TEST(BindWeakTest, WeakFromGivesTheObjectUnderItsOwnType) {
  auto screen = std::make_shared<Screen>();
  const std::weak_ptr<Screen> weak = platform::weakFrom(*screen);
  EXPECT_EQ(weak.lock(), screen);
  screen.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
