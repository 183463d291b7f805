/*
 * Tests the CRBoost::view frame accessors, which read and write a view's edges, corners, sizes and
 * corner radius in a space where y grows upward, so the top edge is the larger y. Most cases start
 * from a 40 × 30 view at (10, 20), whose edges run from x 10 to 50 and y 20 to 50. Null views read
 * as zero and ignore the setters tried, and the centering helpers use the superview's bounds size.
 */
#include "app/ui/CRBoostView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace CRBoost::view {
namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

constexpr Rect kStart{10, 20, 40, 30};

TEST(CRBoostViewTest, ReadsEdgesAndCornersOfTheFrame) {
  const auto view = View::create(kStart);
  // The right edge is 10 + 40 = 50.
  EXPECT_EQ(rightMostX(view), 50);
  EXPECT_EQ(topY(view), 50);  // the larger y
  // The bottom-right point pairs the right edge, 50, with the lower y, 20.
  EXPECT_EQ(bottomRightPoint(view), (Point{50, 20}));
  EXPECT_EQ(topLeftPoint(view), (Point{10, 50}));
  EXPECT_EQ(topRightPoint(view), (Point{50, 50}));
}

TEST(CRBoostViewTest, NullViewReadsZeroAndIgnoresChanges) {
  const std::shared_ptr<View> none;
  EXPECT_EQ(width(none), 0);
  EXPECT_EQ(topRightPoint(none), (Point{0, 0}));
  EXPECT_EQ(cornerRadius(none), 0);
  // Setters and centering on a null view must return without effect.
  setTopY(none, 5);
  setCornerRadius(none, 5);
  centerInSuperview(none);
}

struct SetterCase {
  const char* name;
  std::function<void(const std::shared_ptr<View>&)> set;
  Rect expected;
};
void PrintTo(const SetterCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostViewSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(CRBoostViewSetterTest, MovesOnlyWhatItNames) {
  const auto view = View::create(kStart);
  GetParam().set(view);
  EXPECT_EQ(view->frame(), GetParam().expected);
}

// Edge setters move the view and keep its size: setRightMostX(100) gives x = 100 − 40 = 60, and
// setTopY(100) gives y = 100 − 30 = 70.
INSTANTIATE_TEST_SUITE_P(
    Frame, CRBoostViewSetterTest,
    ::testing::Values(
        SetterCase{"setX", [](auto& v) { setX(v, 5); }, {5, 20, 40, 30}},
        SetterCase{"setY", [](auto& v) { setY(v, 5); }, {10, 5, 40, 30}},
        SetterCase{"setWidth", [](auto& v) { setWidth(v, 5); }, {10, 20, 5, 30}},
        SetterCase{"setHeight", [](auto& v) { setHeight(v, 5); }, {10, 20, 40, 5}},
        SetterCase{"setRightMostX", [](auto& v) { setRightMostX(v, 100); }, {60, 20, 40, 30}},
        SetterCase{"setTopY", [](auto& v) { setTopY(v, 100); }, {10, 70, 40, 30}},
        SetterCase{"setOrigin",
                   [](auto& v) {
                     setOrigin(v, {1, 2});
                   },
                   {1, 2, 40, 30}},
        SetterCase{"setBottomRightPoint",
                   [](auto& v) {
                     // Bottom-right (100, 5) puts the right edge at 100, so x = 60, and the bottom
                     // at y = 5.
                     setBottomRightPoint(v, {100, 5});
                   },
                   {60, 5, 40, 30}},
        SetterCase{"setTopLeftPoint",
                   [](auto& v) {
                     // Top-left (3, 100) sets x directly and gives y = 100 − 30 = 70.
                     setTopLeftPoint(v, {3, 100});
                   },
                   {3, 70, 40, 30}},
        SetterCase{"setTopRightPoint",
                   [](auto& v) {
                     setTopRightPoint(v, {100, 100});
                   },
                   {60, 70, 40, 30}},
        SetterCase{"setSize",
                   [](auto& v) {
                     // Only the size changes; the origin stays at (10, 20).
                     setSize(v, {7, 8});
                   },
                   {10, 20, 7, 8}}));

TEST(CRBoostViewTest, SetBoundSizeGivesBoundsAtTheOrigin) {
  const auto view = View::create(kStart);
  // Only the bounds size is set, and the bounds origin stays at (0, 0).
  setBoundSize(view, {20, 10});
  EXPECT_EQ(view->bounds(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(boundSize(view), (Size{20, 10}));
}

struct CornerCase {
  double radius;
  double expectedRadius;
  bool expectedClips;
};

class CRBoostCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CRBoostCornerTest, NegativeChangesNothingElseRoundsAndClips) {
  const auto view = View::create(kStart);
  // A starting radius of 4 shows whether the call changed anything.
  view->layer().cornerRadius = 4;
  setCornerRadius(view, GetParam().radius);
  EXPECT_EQ(cornerRadius(view), GetParam().expectedRadius);
  EXPECT_EQ(view->clipsToBounds(), GetParam().expectedClips);
}

// A negative radius leaves the radius at 4 and clipping off; zero or more is stored and turns
// clipping on, zero included.
INSTANTIATE_TEST_SUITE_P(Radius, CRBoostCornerTest,
                         ::testing::Values(CornerCase{-1, 4, false}, CornerCase{0, 0, true},
                                           CornerCase{20, 20, true}));

struct CenterCase {
  const char* name;
  // A plain function pointer, so the three helpers can be listed directly as parameters.
  void (*center)(const ViewPtr&);
  Rect expected;
};
void PrintTo(const CenterCase& c, std::ostream* out) {
  *out << c.name;
}

class CRBoostCenterTest : public ::testing::TestWithParam<CenterCase> {};

TEST_P(CRBoostCenterTest, CentersInTheSuperview) {
  // The parent's origin (5, 5) plays no part. Centering uses its 200 × 100 size: x = (200 − 40) /
  // 2 = 80 and y = (100 − 30) / 2 = 35.
  const auto parent = View::create({5, 5, 200, 100});
  const auto view = View::create(kStart);
  parent->addSubview(view);
  GetParam().center(view);
  EXPECT_EQ(view->frame(), GetParam().expected);
}

TEST_P(CRBoostCenterTest, WithoutSuperviewDoesNothing) {
  const auto view = View::create(kStart);
  GetParam().center(view);
  // Without a superview the frame stays at kStart.
  EXPECT_EQ(view->frame(), kStart);
}

INSTANTIATE_TEST_SUITE_P(
    Center, CRBoostCenterTest,
    ::testing::Values(CenterCase{"horizontally", centerHorizontally, {80, 20, 40, 30}},
                      CenterCase{"vertically", centerVertically, {10, 35, 40, 30}},
                      CenterCase{"inSuperview", centerInSuperview, {80, 35, 40, 30}}));

}  // namespace
}  // namespace CRBoost::view
