// Rating the owner: the order shown, the stars, and the submission with its outcomes.
#include "trip/VLAppraiseViewController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/OrderStatusSwitchManager.h"
#include "app/model/Order.h"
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

// The portrait every detail reply lists for the walker; a drawn detail downloads it through
// images_, which is how the detail cases tell whether the walker was shown.
constexpr const char* kPortrait = "https://img.example.cn/walker/12.png";

// The data of an order-detail reply: the order's id, its walker with name and portrait, and its
// owner with the rating given; id and rating are Values so that cases can pass numbers or text.
Dictionary detailOf(Value id, Value ownerRating) {
  return {{"order", Dictionary{{"id", std::move(id)},
                               {"walker", Dictionary{{"name", "王师傅"}, {"portrait", kPortrait}}},
                               {"owner", Dictionary{{"name", "张先生"},
                                                    {"rating", std::move(ownerRating)}}}}}};
}

// The detail of an order in that status.
Dictionary inStatus(Dictionary detail, int status) {
  // The order is taken out, given its status and put back under "order", so the returned detail
  // differs from the one passed in that field only.
  Dictionary order = detail["order"].dictionary();
  order.set("status", status);
  detail.set("order", std::move(order));
  return detail;
}

// Each test starts on the rating screen of order orderId() as the root, so the load has already
// sent one walker/order-detail request, which the test may answer or leave open.
class AppraiseTest : public TripFixture {
 protected:
  void SetUp() override {
    TripFixture::SetUp();
    // The id is set before show(): showing loads the screen, and the load's detail request carries
    // it (sent as the text "57" for the number 57).
    rating_->setOrderID(orderId());
    show(rating_);
  }

  // The order the screen rates.
  virtual Value orderId() const { return 57; }

  // Empty until a detail of the screen's own order is answered.
  std::string userName() const {
    return std::static_pointer_cast<platform::ui::Label>(rating_->view()->viewNamed("lblUserName"))
        ->text();
  }
  // "*" for a filled star, "." for an empty one, of the five views named prefix1 to prefix5.
  std::string stars(const std::string& prefix) const {
    std::string shown;
    // Views 1 to kStars in turn; a view that is neither a button nor an image view, or has no
    // image, reads as an empty star.
    for (int i = 1; i <= VLAppraiseViewController::kStars; ++i) {
      const auto view = rating_->view()->viewNamed(prefix + std::to_string(i));
      std::shared_ptr<platform::ui::Image> image;
      // Tappable stars are buttons and show their Normal-state image; other stars are read as
      // image views.
      if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(view)) {
        image = button->imageForState(ControlState::Normal);
      } else if (auto imageView = std::dynamic_pointer_cast<platform::ui::ImageView>(view)) {
        image = imageView->image();
      }
      // Only the image named fill_star counts as filled: a rating of 3 of 5 reads "***..".
      shown += image && image->name() == "fill_star" ? "*" : ".";
    }
    return shown;
  }
  std::shared_ptr<platform::ui::Button> submitButton() const {
    return std::static_pointer_cast<platform::ui::Button>(rating_->view()->viewNamed("btnSubmit"));
  }

  std::shared_ptr<VLAppraiseViewController> rating_ = VLAppraiseViewController::create();
};

// A fresh screen has a rating of 1 with one filled star and no user name before the detail
// answers.
TEST_F(AppraiseTest, LoadsWithOneStarAndAsksForItsOrder) {
  EXPECT_EQ(rating_->title(), "订单评价");
  EXPECT_EQ(rating_->rating(), 1);
  EXPECT_EQ(stars("scoreImage"), "*....");
  EXPECT_EQ(userName(), "");
  EXPECT_EQ(sent("walker/order-detail")["order_id"], Value("57"));
}

// One reply to the load's detail request, with what the screen then shows: the user name, whether
// a portrait download starts and the owner's stars.
struct DetailCase {
  const char* name;
  Value reply;
  std::string userName;
  bool portrait;
  std::string ownerStars;
};

class OrderDetailTest : public AppraiseTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(OrderDetailTest, ShowsTheDriverAndTheOwnersRatingOfThisOrderOnly) {
  // Four stars are drawn first, so a case whose reply is ignored reads "****." rather than an
  // empty row.
  rating_->setHistoryRating(4);
  answerJson("walker/order-detail", GetParam().reply);

  EXPECT_EQ(userName(), GetParam().userName);
  // One download when the detail is drawn, none when it is ignored.
  EXPECT_EQ(images_->requests().size(), GetParam().portrait ? 1U : 0U);
  EXPECT_EQ(stars("historyScoreImage"), GetParam().ownerStars);
}

// A rating of 3 fills three stars and the text "5" fills five; a rating of 0, a detail of order 58
// and a refusal all leave the four stars drawn before.
INSTANTIATE_TEST_SUITE_P(
    Replies, OrderDetailTest,
    ::testing::Values(
        DetailCase{"OwnerRatedThree", success(detailOf(57, 3)), "王师傅", true, "***.."},
        DetailCase{"OwnerRatingAsText", success(detailOf(57, "5")), "王师傅", true, "*****"},
        DetailCase{"OwnerRatedZeroKeepsTheStars", success(detailOf(57, 0)), "王师傅", true,
                   "****."},
        DetailCase{"AnotherOrder", success(detailOf(58, 3)), "", false, "****."},
        DetailCase{"Refused", refusal(4003), "", false, "****."}),
    CaseName());

// The screen's order id and the one of the order the detail lists.
struct IdCase {
  const char* name;
  Value screenId;
  Value listedId;
  bool sameOrder;
};

// The screen takes the case's id in AppraiseTest::SetUp, before the load sends it.
class OrderIdTest : public AppraiseTest, public ::testing::WithParamInterface<IdCase> {
 protected:
  Value orderId() const override { return GetParam().screenId; }
};

// Stars "***.." and the walker's name only when the listed order is the screen's; otherwise the
// four earlier stars and an empty name.
TEST_P(OrderIdTest, TheDetailShowsOnlyAnOrderOfTheSameId) {
  rating_->setHistoryRating(4);
  answerJson("walker/order-detail", success(detailOf(GetParam().listedId, 3)));

  EXPECT_EQ(userName(), GetParam().sameOrder ? "王师傅" : "");
  EXPECT_EQ(stars("historyScoreImage"), GetParam().sameOrder ? "***.." : "****.");
}

// 2^53 + 1 is the smallest positive integer a double cannot hold: converted to double it becomes
// 2^53, equal to kBeyondDoubles - 1, so the one-apart case fails if the ids are compared as
// doubles.
constexpr std::int64_t kBeyondDoubles = (std::int64_t{1} << 53) + 1;

// The text "57" and the number 57 are the same order; two texts that are no numbers are not.
INSTANTIATE_TEST_SUITE_P(
    Ids, OrderIdTest,
    ::testing::Values(IdCase{"BeyondTwoToThe53Equal", kBeyondDoubles, kBeyondDoubles, true},
                      IdCase{"BeyondTwoToThe53OneApart", kBeyondDoubles, kBeyondDoubles - 1, false},
                      IdCase{"TextOfTheSameNumber", "57", 57, true},
                      IdCase{"NeitherANumber", "abc", "xyz", false}),
    CaseName());

// A refused load shows the network message for 2 s, and the submit button still takes a tap.
TEST_F(AppraiseTest, AFailedOrderDetailSaysSoAndLeavesTheScreenUsable) {
  answerJson("walker/order-detail", refusal(5000));
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->labelText(), "网络故障，请检查网络");
  loop_.runFor(2.0);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_TRUE(submitButton()->tap());
}

// Tapping the fourth star makes 4 the rating, drawn as four stars and sent as the text "4" with an
// empty comment.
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

// The rating of 1 the screen starts with goes out unchanged, with the order id as text.
TEST_F(AppraiseTest, WithoutATapOneStarIsSent) {
  submitButton()->tap();
  EXPECT_EQ(sent("walker/set-owner-rating")["rating"], Value("1"));
  EXPECT_EQ(sent("walker/set-owner-rating")["order_id"], Value("57"));
}

// While the submission is out, the overlay "提交中" shows and the button refuses taps; after a
// success the overlay is gone by 0.9 s but the screen stays on top until 1.0 s, when the stack is
// the listening scene alone.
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

// How a submission ends, and for a refusal what the order's detail then says.
enum class Ending {
  NoReply,
  RefusedUnrated,
  // The detail lists order 58 in status 8, a status that leads on only for the screen's own order
  // (see the test of code 4012).
  RefusedOtherOrderRated,
  RefusedDetailRefused,
  RefusedDetailUnanswered
};

struct FailureCase {
  const char* name;
  Ending ending;
};

class SubmitFailureTest : public AppraiseTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // Ends the submission as the case says.
  void endSubmission() {
    const Ending ending = GetParam().ending;
    // A failed transfer is not followed by a detail request: only the load's request is counted.
    if (ending == Ending::NoReply) {
      failTransfer("walker/set-owner-rating");
      EXPECT_EQ(requestsTo("walker/order-detail"), 1U) << "only the one of the loading";
      return;
    }
    // A refusal makes the screen ask the order's detail again to learn whether it is rated
    // already; each ending answers that second request its own way.
    answerJson("walker/set-owner-rating", refusal(5000));
    ASSERT_EQ(requestsTo("walker/order-detail"), 2U) << "the order is asked whether it is rated";
    EXPECT_EQ(sent("walker/order-detail")["order_id"], Value("57"));
    switch (ending) {
      case Ending::RefusedUnrated:
        // Status 7 of the screen's own order is not taken as rated, so the submission still ends
        // as failed.
        answerJson("walker/order-detail", success(inStatus(detailOf(57, 3), 7)));
        break;
      case Ending::RefusedOtherOrderRated:
        answerJson("walker/order-detail", success(inStatus(detailOf(58, 3), 8)));
        break;
      case Ending::RefusedDetailRefused:
        answerJson("walker/order-detail", refusal(5000));
        break;
      default:
        // RefusedDetailUnanswered: the second detail request ends without a reply.
        failTransfer("walker/order-detail");
        break;
    }
  }
};

// Every ending shows "评价失败，稍候再试" for 2 s: at 1.9 s the button still refuses, at 2.0 s the overlay
// is gone and a tap sends a second submission, with the screen still on top.
TEST_P(SubmitFailureTest, SaysSoAndGivesTheButtonBackTwoSecondsLater) {
  submitButton()->tap();
  endSubmission();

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

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SubmitFailureTest,
    ::testing::Values(FailureCase{"NoReply", Ending::NoReply},
                      FailureCase{"RefusedUnrated", Ending::RefusedUnrated},
                      FailureCase{"RefusedOtherOrderRated", Ending::RefusedOtherOrderRated},
                      FailureCase{"RefusedDetailRefused", Ending::RefusedDetailRefused},
                      FailureCase{"RefusedDetailUnanswered", Ending::RefusedDetailUnanswered}),
    CaseName());

// Code 4012 followed by a detail of the same order in status 8 counts as rated already: after
// kBackToListeningSeconds the stack is the listening scene alone.
TEST_F(AppraiseTest, ARefusalForAnOrderRatedAlreadyLeadsToTheListeningScreen) {
  submitButton()->tap();
  answerJson("walker/set-owner-rating", refusal(4012));
  answerJson("walker/order-detail", success(inStatus(detailOf(57, 3), 8)));

  loop_.runFor(VLAppraiseViewController::kBackToListeningSeconds);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(scenes(), std::vector<std::string>{"ListeningOrderVC"});
}

using RatingPushedTest = TripFixture;

// Pushed over a screen whose work has stopped, as the freight screen's finish pushes it.
TEST_F(RatingPushedTest, OffersNoWayBack) {
  const auto beneath = platform::ui::ViewController::create();
  show(beneath);
  auto order = std::make_shared<Order>();
  order->initWithAttribute(Dictionary{{"id", 57}});
  // The router pushes a rating screen of the order over beneath.
  OrderStatusSwitchManager::jumpToRatingPageFromView(beneath, order);
  const auto rating = navigation()->topViewController();
  ASSERT_NE(std::dynamic_pointer_cast<VLAppraiseViewController>(rating), nullptr);

  EXPECT_FALSE(navigation()->showsBackButton());
  EXPECT_FALSE(navigation()->tapBackButton());
  const auto& swipe = navigation()->interactivePopGestureRecognizer();
  // A swipe from the left edge (x 1) is refused when it begins, so its end at x 200 pops nothing.
  EXPECT_FALSE(swipe->simulate(platform::ui::GestureState::Began, {1, 300}));
  swipe->simulate(platform::ui::GestureState::Ended, {200, 300});
  EXPECT_EQ(navigation()->topViewController(), rating);
}

}  // namespace
}  // namespace trip::test
