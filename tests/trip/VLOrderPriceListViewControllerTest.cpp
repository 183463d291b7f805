// The price list of a finished passenger-style order.
#include "trip/VLOrderPriceListViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/Order.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/trip/TripFixture.h"
#include "trip/VLAppraiseViewController.h"

namespace trip::test {
namespace {

using platform::Dictionary;
using platform::Value;

// The texts of the named labels, in the order of kLabels.
const std::vector<std::string> kLabels = {"lblStartAddress", "lblEndAddress", "lblDistance",
                                          "lblDuration",     "lblValuation",  "lblOvertimeFee",
                                          "lblOtherFee",     "lblTotalFee"};

class PriceListTest : public TripFixture {
 protected:
  // The order is set before show(), since showing loads the screen and draws the order.
  void showOrder(Dictionary fields) {
    auto order = std::make_shared<Order>();
    order->initWithAttribute(fields);
    prices_->setOrder(order);
    show(prices_);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> shown;
    for (const std::string& name : kLabels) {
      // A missing label reads "?", so it cannot pass for a label with empty text.
      auto label = std::dynamic_pointer_cast<platform::ui::Label>(prices_->view()->viewNamed(name));
      shown.push_back(label ? label->text() : "?");
    }
    return shown;
  }

  std::shared_ptr<VLOrderPriceListViewController> prices_ =
      VLOrderPriceListViewController::create();
};

// Texts and plain numbers show as sent ("42.5", 25.5, 17); the other fee and the total show with
// two decimals, so 5 reads "5.00" and 12.345 reads "12.35".
TEST_F(PriceListTest, ShowsTheBillOfTheOrder) {
  showOrder({{"id", 57},
             {"starting_address", "人民广场"},
             {"destination_address", "虹桥火车站"},
             {"bill", Dictionary{{"distance", 17},
                                 {"walking_time", 25.5},
                                 {"distance_cost", "42.5"},
                                 {"time_cost", 3},
                                 {"other_fee", 5},
                                 {"total", 12.345}}}});

  EXPECT_EQ(prices_->title(), "价格明细");
  EXPECT_EQ(texts(), (std::vector<std::string>{"人民广场", "虹桥火车站", "17", "25.5", "42.5", "3",
                                               "5.00", "12.35"}));
  // The panel around the figures has a 1-point border with corners rounded by 3.
  const auto panel = prices_->view()->viewNamed("detailView");
  EXPECT_EQ(panel->layer().borderWidth, 1.0);
  EXPECT_EQ(panel->layer().cornerRadius, 3.0);
}

TEST_F(PriceListTest, MissingValuesShowNoTextAndZeroAmounts) {
  // A null address, a null distance and absent fields all show empty text, while the two fees
  // still show "0.00".
  showOrder({{"id", 57},
             {"destination_address", Value(Value::null)},
             {"bill", Dictionary{{"distance", Value(Value::null)}, {"remark", ""}}}});
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "", "", "", "", "", "0.00", "0.00"}));
}

TEST_F(PriceListTest, WithoutABillTheLabelsKeepTheNibsTexts) {
  // With no bill the figure labels keep the nib's "--" and "0" and only the two fees are set, to
  // "0.00"; the starting address given outside a bill is not shown.
  showOrder({{"id", 57}, {"starting_address", "人民广场"}});
  EXPECT_EQ(texts(), (std::vector<std::string>{"--", "--", "0", "0", "0", "0", "0.00", "0.00"}));
}

// The bar shows with its back button hidden, and "评价乘客" pushes a rating screen of the same order,
// keeping the id as the number 57.
TEST_F(PriceListTest, ShowsTheBarWithoutBackButtonAndLeadsToTheRatingOfItsOrder) {
  showOrder({{"id", 57}, {"bill", Dictionary{{"total", 1}}}});
  const auto navigation = prices_->navigationController();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_TRUE(prices_->navigationItem().hidesBackButton());

  ASSERT_TRUE(buttonTitled(prices_->view(), "评价乘客")->tap());

  auto rating =
      std::dynamic_pointer_cast<VLAppraiseViewController>(navigation->topViewController());
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->orderID(), Value(57));
}

}  // namespace
}  // namespace trip::test
