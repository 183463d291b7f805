/*
 * Tests gesture recognisers attached to a menu view inside a screen view. A simulated pan reports
 * each state to its action, with its location and translation. A delegate that refuses makes the
 * gesture fail. A tap goes to the nearest enabled single-tap recogniser up the view chain, and a
 * recogniser belongs to one view at a time.
 */
#include "platform/ui/GestureRecognizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RefusingDelegate final : public GestureRecognizerDelegate {
 public:
  // Refuses every gesture at its start.
  bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
};

const char kScreen = 's';

class GestureTest : public ::testing::Test {
 protected:
  // An action that logs the recogniser's name and state.
  template <class R>
  std::shared_ptr<R> listen(std::shared_ptr<R> recognizer, std::string name) {
    recognizer->addTarget(&kScreen, "action:", [this, name](GestureRecognizer& g) {
      // States are logged as integers: Began is 1, Changed 2 and Ended 3.
      log_.push_back(name + " " + std::to_string(static_cast<int>(g.state())));
    });
    return recognizer;
  }

  std::shared_ptr<View> screen_ = View::create({0, 0, 320, 480});
  // The menu starts at x −100, so menu x 150 is screen x 50.
  std::shared_ptr<View> menu_ = View::create({-100, 0, 200, 480});
  std::vector<std::string> log_;

  void SetUp() override { screen_->addSubview(menu_); }
};

TEST_F(GestureTest, APanReportsEachStateWithItsLocationAndTranslation) {
  auto pan = listen(ScreenEdgePanGestureRecognizer::create(RectEdge::Left), "pan");
  menu_->addGestureRecognizer(pan);

  // Locations are given in the menu's own coordinates.
  pan->simulate(GestureState::Began, {110, 50});
  // Translation is set directly, not worked out from the locations.
  pan->setTranslation({40, 0});
  pan->simulate(GestureState::Changed, {150, 50});
  // Menu point (150, 50) becomes (50, 50) in the screen.
  EXPECT_EQ(pan->locationInView(screen_.get()), (Point{50, 50}));
  EXPECT_EQ(pan->translation(), (Point{40, 0}));
  pan->simulate(GestureState::Ended, {150, 50});
  EXPECT_THAT(log_, ElementsAre("pan 1", "pan 2", "pan 3"));
}

TEST_F(GestureTest, ADelegateThatRefusesMakesTheGestureFail) {
  auto delegate = std::make_shared<RefusingDelegate>();
  auto pan = listen(PanGestureRecognizer::create(), "pan");
  pan->setDelegate(delegate);
  menu_->addGestureRecognizer(pan);
  // The begin is refused: simulate returns false, the state becomes Failed and no action runs.
  EXPECT_FALSE(pan->simulate(GestureState::Began));
  EXPECT_EQ(pan->state(), GestureState::Failed);
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(GestureTest, ATapReachesTheNearestSingleTapRecogniser) {
  auto child = View::create({0, 0, 50, 50});
  menu_->addSubview(child);
  auto twice = TapGestureRecognizer::create();
  twice->setNumberOfTapsRequired(2);
  menu_->addGestureRecognizer(listen(twice, "double"));
  auto disabled = listen(TapGestureRecognizer::create(), "disabled");
  disabled->setEnabled(false);
  menu_->addGestureRecognizer(disabled);
  screen_->addGestureRecognizer(listen(TapGestureRecognizer::create(), "screen"));
  menu_->addGestureRecognizer(listen(TapGestureRecognizer::create(), "menu"));

  // The child has no recognisers, so the tap goes up to the menu. There the double-tap and the
  // disabled recogniser are passed over, and the menu's own single tap takes it (state 3) before
  // the screen's.
  EXPECT_TRUE(child->tap());
  EXPECT_THAT(log_, ElementsAre("menu 3"));

  child->setHidden(true);
  // A hidden view takes no tap, and nothing is logged.
  EXPECT_FALSE(child->tap());
  EXPECT_THAT(log_, ElementsAre("menu 3"));
}

TEST_F(GestureTest, ARecogniserBelongsToOneViewAtATime) {
  auto tap = TapGestureRecognizer::create();
  screen_->addGestureRecognizer(tap);
  // Adding the recogniser to the menu takes it off the screen.
  menu_->addGestureRecognizer(tap);
  EXPECT_TRUE(screen_->gestureRecognizers().empty());
  EXPECT_EQ(tap->view(), menu_);
  menu_->removeGestureRecognizer(tap);
  EXPECT_EQ(tap->view(), nullptr);
  // A recogniser with no view cannot end a gesture.
  EXPECT_FALSE(tap->simulate(GestureState::Ended));
}

}  // namespace
}  // namespace platform::ui
