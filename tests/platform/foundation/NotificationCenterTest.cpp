/*
 * Checks NotificationCenter delivery and observer lifetime. addObserver returns an ObserverToken
 * that keeps the observer registered only while the token lives; reset(), destruction or
 * assignment over the token unregisters it. A post calls the observers of that name in
 * registration order. It skips any observer removed earlier in the same post and leaves any added
 * during the post for the next one. The fixture's observe() registers numbered observers whose
 * calls land in calls_.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace platform {
namespace {

class NotificationCenterTest : public ::testing::Test {
 protected:
  // An observer of "A" that records its number, then runs `then`.
  ObserverToken observe(int number, std::function<void()> then = nullptr) {
    // then is moved into the closure, so each observer owns the action it runs after recording its
    // number.
    return center_.addObserver("A", [this, number, then = std::move(then)](const Notification&) {
      calls_.push_back(number);
      if (then) then();
    });
  }

  NotificationCenter center_;
  std::vector<int> calls_;
};

TEST_F(NotificationCenterTest, DeliversToObserversOfTheNameInRegistrationOrder) {
  Notification received;
  const ObserverToken first = observe(1);
  const ObserverToken other_name =
      center_.addObserver("B", [this](const Notification&) { calls_.push_back(-1); });
  const ObserverToken second = center_.addObserver("A", [&](const Notification& notification) {
    calls_.push_back(2);
    received = notification;
  });
  const ObserverToken third = observe(3);
  // A null handler is not registered, and its token comes back inactive.
  const ObserverToken empty = center_.addObserver("A", nullptr);
  EXPECT_FALSE(empty.isActive());

  const auto sender = std::make_shared<Object>();
  center_.post("A", sender, {{"kLocationUpdatedInfoKey", List{1, 2}}});

  EXPECT_EQ(calls_, (std::vector{1, 2, 3}));
  EXPECT_EQ(received.name, "A");
  // object() of the received notification is the same shared pointer that was posted.
  EXPECT_EQ(received.object.object(), sender);
  EXPECT_EQ(received.userInfo, (Dictionary{{"kLocationUpdatedInfoKey", List{1, 2}}}));
}

TEST_F(NotificationCenterTest, TokenOwnsItsObserver) {
  const ObserverToken kept = observe(1);
  { const ObserverToken scoped = observe(2); }
  ObserverToken reset = observe(3);
  reset.reset();
  EXPECT_FALSE(reset.isActive());
  ObserverToken moved_from = observe(4);
  const ObserverToken moved = std::move(moved_from);
  ObserverToken reassigned = observe(5);
  // Assigning over the token drops observer 5; observer 6 takes its place.
  reassigned = observe(6);

  center_.post("A");
  // Only 1, 4 and 6 remain. 2 went with its scope, 3 with reset() and 5 with the assignment, while
  // the move kept 4 registered once.
  EXPECT_EQ(calls_, (std::vector{1, 4, 6}));
  EXPECT_EQ(center_.observerCount("A"), 3U);
  EXPECT_EQ(center_.observerCount("B"), 0U);
}

struct RemovalCase {
  const char* label;
  int remover;  // observer 1, 2 or 3, which removes `removed` when it is called
  int removed;
  // Calls expected from the post in which the removal happens, then from the next post.
  std::vector<int> first_post;
  std::vector<int> second_post;
};

void PrintTo(const RemovalCase& c, std::ostream* out) {
  *out << c.label;
}

class NotificationCenterRemoval : public NotificationCenterTest,
                                  public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(NotificationCenterRemoval, RemovedObserverIsNotCalledLaterInThePost) {
  const RemovalCase& c = GetParam();
  std::array<ObserverToken, 3> tokens;
  for (int number = 1; number <= 3; ++number) {
    std::function<void()> then;
    // tokens and c are captured by reference; both outlive every post in this test.
    if (number == c.remover) then = [&tokens, &c] { tokens[c.removed - 1].reset(); };
    tokens[number - 1] = observe(number, std::move(then));
  }

  center_.post("A");
  EXPECT_EQ(calls_, c.first_post);
  calls_.clear();
  center_.post("A");
  EXPECT_EQ(calls_, c.second_post);
}

INSTANTIATE_TEST_SUITE_P(DuringPost, NotificationCenterRemoval,
                         ::testing::Values(RemovalCase{"itself", 2, 2, {1, 2, 3}, {1, 3}},
                                           RemovalCase{"a later observer", 1, 2, {1, 3}, {1, 3}},
                                           RemovalCase{
                                               "an earlier observer", 3, 1, {1, 2, 3}, {2, 3}}));

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNext) {
  ObserverToken added;
  const ObserverToken adder = observe(1, [&] {
    // The guard adds observer 2 only once. On the second post it is already active, so the calls
    // are 1, 1, 2.
    if (!added.isActive()) added = observe(2);
  });

  center_.post("A");
  EXPECT_EQ(calls_, (std::vector{1}));
  center_.post("A");
  EXPECT_EQ(calls_, (std::vector{1, 1, 2}));
}

TEST(NotificationCenter, TokenMayOutliveItsCenter) {
  ObserverToken token;
  {
    NotificationCenter center;
    token = center.addObserver("A", [](const Notification&) {});
    EXPECT_TRUE(token.isActive());
  }
  // Destroying the center leaves the token inactive, and reset() afterwards must still return
  // normally.
  EXPECT_FALSE(token.isActive());
  token.reset();
}

}  // namespace
}  // namespace platform
