/*
 * Tests the CRBoost::view hierarchy helpers: a tag lookup among direct subviews, a typed search up
 * the superview chain, typed view factories, and a view that shows an image in a rounded, bordered
 * sublayer. Each test builds its small view tree directly and checks the returned pointer or the
 * resulting frame and layer values.
 */
#include "app/ui/CRBoostViewHierarchy.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace CRBoost::view {
namespace {

using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

TEST(CRBoostViewHierarchyTest, TopLayerSubviewWithTagLooksOnlyAtDirectSubviews) {
  const auto card = View::create();
  const auto row = View::create();
  const auto nested = View::create();
  nested->setTag(7);
  row->addSubview(nested);  // two levels down
  card->addSubview(row);
  // The tagged view is a grandchild, so a lookup limited to direct subviews misses it.
  EXPECT_EQ(topLayerSubviewWithTag(card, 7), nullptr);

  const auto first = View::create();
  const auto second = View::create();
  first->setTag(7);
  second->setTag(7);
  card->addSubview(first);
  card->addSubview(second);
  // With two direct matches, the earlier one in subview order is returned.
  EXPECT_EQ(topLayerSubviewWithTag(card, 7), first);
  EXPECT_EQ(topLayerSubviewWithTag(nullptr, 7), nullptr);
}

TEST(CRBoostViewHierarchyTest, AncestorViewOfKindStartsAtTheSuperview) {
  const auto scroll = platform::ui::ScrollView::create();
  const auto table = platform::ui::TableView::create();
  const auto content = View::create();
  const auto button = platform::ui::Button::create();
  scroll->addSubview(table);
  table->addSubview(content);
  content->addSubview(button);

  // The search starts at the button's superview and returns the nearest ancestor of that kind,
  // subclasses included.
  EXPECT_EQ(ancestorViewOfKind<platform::ui::TableView>(button), table);
  // A table view is a scroll view: the nearest one wins.
  EXPECT_EQ(ancestorViewOfKind<platform::ui::ScrollView>(button), table);
  EXPECT_EQ(ancestorViewOfKind<platform::ui::TableView>(table), nullptr);  // not itself
  // No ancestor is a label, so the walk reaches the root and returns null.
  EXPECT_EQ(ancestorViewOfKind<Label>(button), nullptr);
}

TEST(CRBoostViewHierarchyTest, FactoriesMakeViewsOfTheClass) {
  // The factory returns the requested type and places the view at the origin with the given size.
  const std::shared_ptr<Label> label = viewWithSize<Label>({20, 10});
  EXPECT_EQ(label->frame(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(viewWithFrame({1, 2, 3, 4})->frame(), (Rect{1, 2, 3, 4}));
  const auto veil = viewWithColor(Color::black().withAlpha(0.4), {320, 480});
  EXPECT_EQ(veil->backgroundColor(), Color::black().withAlpha(0.4));
  EXPECT_EQ(veil->frame(), (Rect{0, 0, 320, 480}));
}

TEST(CRBoostViewHierarchyTest, RoundedImageViewShowsTheImageInABorderedSublayer) {
  const auto image = platform::ui::Image::create({40, 30}, Color::red());
  const auto view = viewByRoundingAndStrokingImage(image);
  // The view takes the image's size, 40 × 30, and the sublayer fills it.
  EXPECT_EQ(view->frame(), (Rect{0, 0, 40, 30}));
  ASSERT_EQ(view->layer().sublayers.size(), 1u);
  const platform::ui::Layer& framed = *view->layer().sublayers.front();
  EXPECT_EQ(framed.frame, (Rect{0, 0, 40, 30}));
  EXPECT_EQ(framed.contents, image);
  EXPECT_EQ(framed.borderWidth, 1);
  EXPECT_EQ(framed.borderColor, Color(0.825, 0.82, 0.815, 1));
  EXPECT_EQ(framed.cornerRadius, 6);
  // Masking clips the image to the 6-point rounded corners.
  EXPECT_TRUE(framed.masksToBounds);
  // A null image still yields a view, with zero size.
  EXPECT_EQ(viewByRoundingAndStrokingImage(nullptr)->frame().size, Size{});
}

}  // namespace
}  // namespace CRBoost::view
