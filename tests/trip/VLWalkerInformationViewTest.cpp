// The passenger-style information panel: what it shows of the order, its step icons and its
// detail area.
#include "trip/VLWalkerInformationView.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "app/model/Order.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "tests/trip/TripFixture.h"

namespace trip::test {
namespace {

using platform::Dictionary;
using platform::Value;
using platform::ui::ControlState;

constexpr const char* kPortrait = "https://img.example.cn/walker/12.png";

// Builds the order that most tests show: one fixed set of attributes with only the status varied,
// handed to the panel through passengerWithOrder. The estimate numbers are chosen to show the
// panel's one-decimal formatting: distance 17.26 gives "17.3", the integer other_fee 5 gives
// "5.0", and the string total "77.45" gives "77.4".
std::shared_ptr<VLPassengerEntity> passenger(int status) {
  auto order = std::make_shared<Order>();
  order->initWithAttribute(Dictionary{
      {"id", 57},
      {"status", status},
      {"starting_address", "人民广场"},
      {"destination_address", "虹桥火车站"},
      {"walker", Dictionary{{"name", "王师傅"}, {"portrait", kPortrait}}},
      {"estimate_bill", Dictionary{{"distance", 17.26}, {"other_fee", 5}, {"total", "77.45"}}}});
  return VLPassengerEntity::passengerWithOrder(order);
}

// Gives an empty string when the view holds no image, so the step tests can compare names without
// checking for null first.
std::string imageName(const std::shared_ptr<platform::ui::ImageView>& view) {
  return view->image() ? view->image()->name() : "";
}

class WalkerInformationViewTest : public TripFixture {
 protected:
  // Each test starts from a freshly made panel. The ASSERT stops the test here if the factory
  // returns null, rather than letting a later line dereference it.
  void SetUp() override {
    TripFixture::SetUp();
    panel_ = VLWalkerInformationView::walkerInformationView();
    ASSERT_NE(panel_, nullptr);
  }

  std::shared_ptr<VLWalkerInformationView> panel_;
};

// Only the portrait URL is requested through the fixture's images_ stub, and nothing answers that
// request here. So the photo button still shows its "default_user" image when the checks run.
TEST_F(WalkerInformationViewTest, ShowsTheDriverTheAddressesAndTheEstimate) {
  panel_->setPassengerEntity(passenger(4));

  EXPECT_EQ(panel_->lblDriverName()->text(), "王师傅");
  EXPECT_EQ(panel_->lblStartAddress()->text(), "人民广场");
  EXPECT_EQ(panel_->lblEndAddress()->text(), "虹桥火车站");
  EXPECT_EQ(panel_->lblDistance()->text(), "17.3");
  EXPECT_EQ(panel_->lblOtherFee()->text(), "5.0");
  // 77.45 stored as a float is slightly below 77.45, so rounding to one decimal gives 77.4, not
  // 77.5.
  EXPECT_EQ(panel_->lblDistanceCost()->text(), "77.4") << "77.45 read at single precision";
  ASSERT_EQ(images_->requests().size(), 1U);
  EXPECT_EQ(images_->requests()[0].url, kPortrait);
  EXPECT_EQ(panel_->btnUserPhoto()->imageForState(ControlState::Normal)->name(), "default_user");
}

TEST_F(WalkerInformationViewTest, AnOrderWithoutDriverOrEstimateShowsEmptyTextsAndZeros) {
  auto order = std::make_shared<Order>();
  // The walker is present but null, and there are no addresses and no estimate. The panel must
  // then show empty texts and a 0.0 cost, and must not ask for any image.
  order->initWithAttribute(Dictionary{{"id", 57}, {"status", 2}, {"walker", Value(Value::null)}});
  panel_->setPassengerEntity(VLPassengerEntity::passengerWithOrder(order));

  EXPECT_EQ(panel_->lblDriverName()->text(), "");
  EXPECT_EQ(panel_->lblStartAddress()->text(), "");
  EXPECT_EQ(panel_->lblDistanceCost()->text(), "0.0");
  EXPECT_TRUE(images_->requests().empty());
}

struct StepCase {
  const char* name;
  int status;
  std::string start;
  std::string end;
};

class StepTest : public WalkerInformationViewTest,
                 public ::testing::WithParamInterface<StepCase> {};

// The panel first gets status 6, which makes both icons blue, and then gets the case's status.
// Each case therefore checks that the icons go back to gray as well as turn blue; status 3, for
// example, must turn both icons gray again.
TEST_P(StepTest, MarksTheStartFromFourAndTheEndFromSix) {
  panel_->setPassengerEntity(passenger(6));
  panel_->setPassengerEntity(passenger(GetParam().status));
  EXPECT_EQ(imageName(panel_->startAddressImage()), GetParam().start);
  EXPECT_EQ(imageName(panel_->endAddressImage()), GetParam().end);
}

// From these rows, the start icon is blue from status 4 on and the end icon is blue from status 6
// on. Below those statuses each icon is gray.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StepTest,
    ::testing::Values(StepCase{"Started", 3, "icon_step1_gray", "icon_step1_gray"},
                      StepCase{"Waiting", 4, "icon_step1_blue", "icon_step1_gray"},
                      StepCase{"Driving", 5, "icon_step1_blue", "icon_step1_gray"},
                      StepCase{"Arrived", 6, "icon_step1_blue", "icon_step1_blue"},
                      StepCase{"Completed", 7, "icon_step1_blue", "icon_step1_blue"}),
    CaseName());

// Opening sets alpha to 1 at once, but the detail area stays hidden until the fade has run.
// Closing sets alpha to 0 at once and hides the area only after the fade, so the hidden flag
// always lags by one kFadeSeconds.
TEST_F(WalkerInformationViewTest, ThePortraitTogglesTheDetailAreaWithAFade) {
  const auto detail = panel_->walkerView();
  ASSERT_TRUE(detail->isHidden());

  panel_->btnUserPhoto()->tap();
  EXPECT_EQ(detail->alpha(), 1.0);
  EXPECT_TRUE(detail->isHidden()) << "shown when the fade has ended";
  loop_.runFor(VLWalkerInformationView::kFadeSeconds);
  EXPECT_FALSE(detail->isHidden());

  panel_->btnUserPhoto()->tap();
  EXPECT_EQ(detail->alpha(), 0.0);
  EXPECT_FALSE(detail->isHidden());
  loop_.runFor(VLWalkerInformationView::kFadeSeconds);
  EXPECT_TRUE(detail->isHidden());
}

// Posting the map-click notification while the area is closed leaves it closed. Posting it while
// the area is open closes it within one fade.
TEST_F(WalkerInformationViewTest, ATapOnTheMapOnlyEverClosesTheDetailArea) {
  const auto detail = panel_->walkerView();
  auto& center = platform::NotificationCenter::defaultCenter();

  center.post(kNotificationOrderProgressMapViewOnClick);
  loop_.runFor(1.0);
  EXPECT_TRUE(detail->isHidden());

  panel_->btnUserPhoto()->tap();
  loop_.runFor(VLWalkerInformationView::kFadeSeconds);
  center.post(kNotificationOrderProgressMapViewOnClick);
  loop_.runFor(VLWalkerInformationView::kFadeSeconds);
  EXPECT_TRUE(detail->isHidden());
}

// The panel's observer registration is counted before and after the panel is released. The count
// must drop by exactly one, and the post that follows must reach no freed panel.
TEST_F(WalkerInformationViewTest, APanelThatIsGoneHearsNoMoreTaps) {
  auto& center = platform::NotificationCenter::defaultCenter();
  const std::size_t listening = center.observerCount(kNotificationOrderProgressMapViewOnClick);
  const std::weak_ptr<VLWalkerInformationView> gone = panel_;
  panel_.reset();

  ASSERT_TRUE(gone.expired()) << "its observation does not keep it alive";
  EXPECT_EQ(center.observerCount(kNotificationOrderProgressMapViewOnClick), listening - 1);
  center.post(kNotificationOrderProgressMapViewOnClick);
}

}  // namespace
}  // namespace trip::test
