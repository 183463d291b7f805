/*
 * Tests LoadNib. loadFramNib reads a JSON layout named after the nib from layouts/nibs under the
 * folder in VARLO_RESOURCES_DIR, and gives back its first top-level object as the requested view
 * type, or null. addActivity and removeActivity stack and unstack tagged veils, each holding a
 * spinner, over a view, and turn its touches off and on.
 */
#include "app/ui/LoadNib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutError.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace {

using platform::ui::ActivityIndicatorView;
using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::View;

// Nibs in a resources folder of the test's own.
class LoadFramNibTest : public ::testing::Test {
 protected:
  // The nib folder is made under a temporary folder of this fixture and the environment points
  // there, so each test reads only the nibs it writes.
  void SetUp() override {
    std::filesystem::create_directories(nibs());
    environment_.set("VARLO_RESOURCES_DIR", folder_.path().string());
  }
  std::filesystem::path nibs() const { return folder_.path() / "layouts" / "nibs"; }
  // Writes the file as name.json, the file loadFramNib finds from the bare name.
  void writeNib(const std::string& name, const std::string& json) const {
    support::writeBytes(nibs() / (name + ".json"), json);
  }

  support::TempFolder folder_;
  support::ScopedEnvironment environment_;
};

// Only the first top-level object is considered: asked for a Label it is found, and asked for a
// Button the same object does not match, so the answer is null rather than the second view.
TEST_F(LoadFramNibTest, GivesTheFirstTopLevelView) {
  writeNib("TwoViews", R"({"topLevelObjects": [
      {"kind": "Label", "frame": [0, 0, 120, 20], "text": "first"},
      {"kind": "View"}]})");

  auto label = LoadNib::loadFramNib<platform::ui::Label>("TwoViews");

  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "first");
  EXPECT_EQ(label->frame(), Rect(0, 0, 120, 20));
  EXPECT_EQ(LoadNib::loadFramNib<platform::ui::Button>("TwoViews"), nullptr);
}

// A missing file, a name that climbs out of the nib folder with "../", and an empty object list
// all give null without throwing.
TEST_F(LoadFramNibTest, AMissingOrEmptyNibGivesNone) {
  writeNib("Empty", R"({"topLevelObjects": []})");
  EXPECT_EQ(LoadNib::loadFramNib("NoSuchNib"), nullptr);
  EXPECT_EQ(LoadNib::loadFramNib("../NoSuchNib"), nullptr);
  EXPECT_EQ(LoadNib::loadFramNib("Empty"), nullptr);
}

// Unlike a missing nib, a nib whose object kind cannot be built does not become null: the
// LayoutError reaches the caller.
TEST_F(LoadFramNibTest, ANibThatDoesNotFitStillFailsLoudly) {
  writeNib("Broken", R"({"topLevelObjects": [{"kind": "NoSuchKind"}]})");
  EXPECT_THROW(LoadNib::loadFramNib("Broken"), platform::ui::LayoutError);
}

// The busy overlay: the veils added to a view, front-most last.
std::vector<std::shared_ptr<View>> veils(const std::shared_ptr<View>& view) {
  // Keeps subview order, so front() is the earliest veil added and back() the front-most.
  std::vector<std::shared_ptr<View>> found;
  for (const auto& subview : view->subviews()) {
    if (subview->tag() == LoadNib::kActivityTag) found.push_back(subview);
  }
  return found;
}

// Worked numbers: the view is 300 by 100 and the spinner 25 by 25, so the spinner sits at (300 -
// 25) / 2 = 137.5 and (100 - 25) / 2 = 37.5 inside a veil that fills the view from 0,0.
TEST(ActivityTest, CoversTheViewWithAVeilAndACentredWhiteSpinner) {
  auto view = View::create({10, 20, 300, 100});

  LoadNib::addActivity(view);

  ASSERT_EQ(veils(view).size(), 1U);
  const auto veil = veils(view).front();
  EXPECT_EQ(veil->frame(), Rect(0, 0, 300, 100));
  EXPECT_EQ(veil->backgroundColor(), Color::black().withAlpha(0.4));
  EXPECT_FALSE(view->isUserInteractionEnabled());
  ASSERT_EQ(veil->subviews().size(), 1U);
  auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(veil->subviews().front());
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->frame(), Rect(137.5, 37.5, 25, 25));
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_FALSE(spinner->isHidden());
  EXPECT_EQ(spinner->color(), Color::white());

  view->setFrame({10, 20, 200, 400});  // the veil keeps covering the view
  EXPECT_EQ(veil->frame(), Rect(0, 0, 200, 400));
  EXPECT_EQ(veil->autoresizingMask(),
            AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

// removeActivity takes away the last veil added. Touches come back on the first remove although
// one veil remains, and the content view added earlier stays first among the subviews.
TEST(ActivityTest, EachAddStacksAVeilAndEachRemoveTakesOneAway) {
  auto view = View::create({0, 0, 300, 100});
  auto content = View::create({0, 0, 10, 10});
  view->addSubview(content);

  LoadNib::addActivity(view);
  LoadNib::addActivity(view);
  ASSERT_EQ(veils(view).size(), 2U);
  const auto second = veils(view).back();

  LoadNib::removeActivity(view);
  EXPECT_EQ(veils(view), std::vector<std::shared_ptr<View>>{second});
  EXPECT_TRUE(view->isUserInteractionEnabled());
  EXPECT_EQ(view->subviews().front(), content);

  LoadNib::removeActivity(view);
  EXPECT_TRUE(veils(view).empty());
  EXPECT_EQ(view->subviews().size(), 1U);
}

// With no veil present, removing leaves the view's disabled touches alone, and a null view is
// ignored by both calls.
TEST(ActivityTest, RemovingWithoutAVeilChangesNothing) {
  auto view = View::create({0, 0, 300, 100});
  view->setUserInteractionEnabled(false);

  LoadNib::removeActivity(view);
  LoadNib::addActivity(nullptr);
  LoadNib::removeActivity(nullptr);

  EXPECT_FALSE(view->isUserInteractionEnabled());
  EXPECT_TRUE(view->subviews().empty());
}

}  // namespace
