// Rating the owner: the order shown, the stars, and the submission with its outcomes.
#include "trip/VLAppraiseViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/trip/TripFixture.h"

namespace trip::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::ControlState;

constexpr const char* kPortrait = "https://img.example.cn/walker/12.png";

Dictionary detailOf(int id, Value ownerRating) {
  return {{"order", Dictionary{{"id", id},
                               {"walker", Dictionary{{"name", "王师傅"}, {"portrait", kPortrait}}},
                               {"owner", Dictionary{{"name", "张先生"},
                                                    {"rating", std::move(ownerRating)}}}}}};
}

class AppraiseTest : public TripFixture {
 protected:
  void SetUp() override {
    TripFixture::SetUp();
    rating_->setOrderID(57);
    show(rating_);
  }

  std::string userName() const {
    return std::static_pointer_cast<platform::ui::Label>(rating_->view()->viewNamed("lblUserName"))
        ->text();
  }
  // "*" for a filled star, "." for an empty one, of the five views named prefix1 to prefix5.
  std::string stars(const std::string& prefix) const {
    std::string shown;
    for (int i = 1; i <= VLAppraiseViewController::kStars; ++i) {
      const auto view = rating_->view()->viewNamed(prefix + std::to_string(i));
      std::shared_ptr<platform::ui::Image> image;
      if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(view)) {
        image = button->imageForState(ControlState::Normal);
      } else if (auto imageView = std::dynamic_pointer_cast<platform::ui::ImageView>(view)) {
        image = imageView->image();
      }
      shown += image && image->name() == "fill_star" ? "*" : ".";
    }
    return shown;
  }
  std::shared_ptr<platform::ui::Button> submitButton() const {
    return std::static_pointer_cast<platform::ui::Button>(rating_->view()->viewNamed("btnSubmit"));
  }

  std::shared_ptr<VLAppraiseViewController> rating_ = VLAppraiseViewController::create();
};

TEST_F(AppraiseTest, LoadsWithOneStarAndAsksForItsOrder) {
  EXPECT_EQ(rating_->title(), "订单评价");
  EXPECT_EQ(rating_->rating(), 1);
  EXPECT_EQ(stars("scoreImage"), "*....");
  EXPECT_EQ(userName(), "");
  EXPECT_EQ(sent("walker/order-detail")["order_id"], Value("57"));
}

struct DetailCase {
  const char* name;
  Value reply;
  std::string userName;
  bool portrait;
  std::string ownerStars;
};

class OrderDetailTest : public AppraiseTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(OrderDetailTest, ShowsTheDriverAndTheOwnersRatingOfThisOrderOnly) {
  rating_->setHistoryRating(4);
  answerJson("walker/order-detail", GetParam().reply);

  EXPECT_EQ(userName(), GetParam().userName);
  EXPECT_EQ(images_->requests().size(), GetParam().portrait ? 1U : 0U);
  EXPECT_EQ(stars("historyScoreImage"), GetParam().ownerStars);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, OrderDetailTest,
    ::testing::Values(
        DetailCase{"OwnerRatedThree", successWith(detailOf(57, 3)), "王师傅", true, "***.."},
        DetailCase{"OwnerRatingAsText", successWith(detailOf(57, "5")), "王师傅", true, "*****"},
        DetailCase{"OwnerRatedZeroKeepsTheStars", successWith(detailOf(57, 0)), "王师傅", true,
                   "****."},
        DetailCase{"AnotherOrder", successWith(detailOf(58, 3)), "", false, "****."},
        DetailCase{"Refused", refusal(4003), "", false, "****."}),
    CaseName());

TEST_F(AppraiseTest, AFailedOrderDetailSaysSoAndLeavesTheScreenUsable) {
  answerJson("walker/order-detail", refusal(5000));
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "网络故障，请检查网络");
  loop_.runFor(2.0);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(submitButton()->tap());
}

TEST_F(AppraiseTest, TheTappedStarIsTheRating) {
  ASSERT_TRUE(
      std::static_pointer_cast<platform::ui::Button>(rating_->view()->viewNamed("scoreImage4"))
          ->tap());
  EXPECT_EQ(rating_->rating(), 4);
  EXPECT_EQ(stars("scoreImage"), "****.");

  submitButton()->tap();
  EXPECT_EQ(sent("walker/set-owner-rating")["rating"], Value("4"));
  EXPECT_EQ(sent("walker/set-owner-rating")["comment"], Value(""));
}

TEST_F(AppraiseTest, WithoutATapOneStarIsSent) {
  submitButton()->tap();
  EXPECT_EQ(sent("walker/set-owner-rating")["rating"], Value("1"));
  EXPECT_EQ(sent("walker/set-owner-rating")["order_id"], Value("57"));
}

TEST_F(AppraiseTest, ASuccessLeadsToTheListeningScreenOneSecondLater) {
  submitButton()->tap();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "提交中");
  EXPECT_FALSE(submitButton()->tap()) << "the button takes no second tap";

  answerJson("walker/set-owner-rating", Dictionary{{"success", 1}});
  loop_.runFor(0.9);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(navigation()->topViewController(), rating_);
  loop_.runFor(0.1);
  EXPECT_EQ(scenes(), std::vector<std::string>{"ListeningOrderVC"});
}

struct FailureCase {
  const char* name;
  bool replied;
};

class SubmitFailureTest : public AppraiseTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SubmitFailureTest, SaysSoAndGivesTheButtonBackTwoSecondsLater) {
  submitButton()->tap();
  if (GetParam().replied) {
    answerJson("walker/set-owner-rating", refusal(5000));
  } else {
    failTransfer("walker/set-owner-rating");
  }

  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "评价失败，稍候再试");
  loop_.runFor(1.9);
  EXPECT_FALSE(submitButton()->tap());
  loop_.runFor(0.1);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(submitButton()->tap());
  EXPECT_EQ(requestsTo("walker/set-owner-rating"), 2U);
  EXPECT_EQ(navigation()->topViewController(), rating_);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SubmitFailureTest,
                         ::testing::Values(FailureCase{"Refused", true},
                                           FailureCase{"NoReply", false}),
                         CaseName());

}  // namespace
}  // namespace trip::test
