/*
 * Tests the car-type list against a cache that SetUp fills with two car types. Each test makes the
 * list from the storyboard, sets the opener's role with setFromPage, and presents it over the
 * fixture's home screen. The role cases check the title, the cells' selection style and what a row
 * tap does in each role. The other tests check how cells show the cached values and load the icon
 * once the fake image transport answers, that goBack dismisses the list, and that an empty cache
 * gives no rows. A notification log records every car-model selection posted during a test.
 */
#include "account/CarTypeViewController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "account/CarTypeCell.h"
#include "account/PickerNotifications.h"
#include "app/store/VLCityManager.h"
#include "platform/ui/Storyboard.h"
#include "tests/account/AccountScreenFixture.h"

namespace account::test {
namespace {

using platform::Dictionary;
using platform::Value;
using platform::ui::IndexPath;

// Icon address of the first car type only; answerImage answers it so the first cell's image view
// receives a picture.
constexpr const char* kIcon = "http://standin.test/icons/van.png";

class CarTypeListTest : public AccountScreenFixture {
 protected:
  void SetUp() override {
    AccountScreenFixture::SetUp();
    // The two types differ on purpose: the price per kilometre is a number in one and text in the
    // other, the base price is a number in one and null in the other, and only the first has an
    // icon, so the cell test can see each value shown as given.
    cacheCarTypes({Dictionary{{"id", 1},
                              {"name", "小面包车"},
                              {"price_per_kilometer", 2.5},
                              {"base_price", 30},
                              {"icon", kIcon}},
                   Dictionary{{"id", 2},
                              {"name", "中型货车"},
                              {"price_per_kilometer", "4"},
                              {"base_price", Value::null}}});
  }

  // The list as an opener shows it: made from the storyboard, its role set, presented.
  std::shared_ptr<CarTypeViewController> present(std::int64_t fromPage) {
    // The cast yields null if the identifier gives another class; EXPECT_NE records that failure,
    // and returning null lets each caller stop on its own ASSERT_NE.
    auto list = std::dynamic_pointer_cast<CarTypeViewController>(
        platform::ui::Storyboard::storyboardWithName("Main_iPhone")
            ->instantiateViewControllerWithIdentifier("carTypeVC"));
    EXPECT_NE(list, nullptr);
    if (!list) return nullptr;
    // The role is set before the list is presented, as an opener would set it.
    list->setFromPage(fromPage);
    home_->presentViewController(list, false);
    // Laying out the table builds the cells of the visible rows, which cellAt reads through
    // cellForRowAtIndexPath.
    list->tableView()->layoutIfNeeded();
    return list;
  }
  // Cell of a row in section 0 as a CarTypeCell; null when the table has no cell there or the cell
  // is of another class.
  static std::shared_ptr<CarTypeCell> cellAt(const CarTypeViewController& list, std::int64_t row) {
    return std::dynamic_pointer_cast<CarTypeCell>(
        list.tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
  }

  // Collects each kNotificationCarModelDidSelect post made while the test runs; posted holds them
  // in order.
  app::test::NotificationLog chosen_{{kNotificationCarModelDidSelect}};
};

// name labels the case in test listings; title is the expected page title; choosing says whether a
// tap posts the chosen type and dismisses the list.
struct RoleCase {
  std::string name;
  std::int64_t fromPage;
  std::string title;
  bool choosing;
};

class CarTypeRoleTest : public CarTypeListTest, public testing::WithParamInterface<RoleCase> {};

TEST_P(CarTypeRoleTest, TitleSelectionAndTapFollowTheRole) {
  const auto list = present(GetParam().fromPage);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->pageTitileTxt()->text(), GetParam().title);
  ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
  const bool noSelection =
      cellAt(*list, 0)->selectionStyle() == platform::ui::TableViewCellSelectionStyle::None;
  // Only the side-menu role shows its rows without a selection style.
  EXPECT_EQ(noSelection, GetParam().fromPage == CarTypeViewController::kFromSideMenu);

  // Row 1 holds the second cached type, so a choosing role must post the type with id 2.
  list->tableView()->tapRow(IndexPath::forRow(1, 0));

  // In every role the tap leaves no row selected.
  EXPECT_FALSE(list->tableView()->indexPathForSelectedRow().has_value());
  if (GetParam().choosing) {
    ASSERT_EQ(chosen_.posted.size(), 1u);
    const auto type = chosen_.posted[0].userInfo[kCarModelDidSelectInfoKey].objectAs<WalkerType>();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->id.integerValue(), 2);
    EXPECT_EQ(home_->presentedViewController(), nullptr);
  } else {
    EXPECT_TRUE(chosen_.posted.empty());
    EXPECT_EQ(home_->presentedViewController(), list);
  }
}

// A role of 0 matches neither named role, and the case expects the title the scene already
// carries.
INSTANTIATE_TEST_SUITE_P(Roles, CarTypeRoleTest,
                         testing::Values(RoleCase{"CarTypeChoice", 1, "车型选择", true},
                                         RoleCase{"FareStandard", 2, "资费标准", false},
                                         RoleCase{"OtherLeavesTheScenesTitle", 0, "车型", false}),
                         app::test::CaseName());

// The numbers show as given: 2.5 as "2.5" and the text "4" as "4". The icon view is rounded to
// radius 25 and clipped, and it gets the 50-wide picture once its address is answered.
TEST_F(CarTypeListTest, CellsShowTheValuesAsTheyAreAndLoadTheIcon) {
  const auto list = present(CarTypeViewController::kFromSideMenu);
  ASSERT_NE(list, nullptr);
  const auto van = cellAt(*list, 0);
  const auto truck = cellAt(*list, 1);

  EXPECT_EQ(van->carTypeLabel()->text(), "小面包车");
  EXPECT_EQ(van->pricePerMileLabel()->text(), "2.5");
  EXPECT_EQ(van->basePriceLabel()->text(), "30");
  EXPECT_EQ(truck->pricePerMileLabel()->text(), "4");
  EXPECT_EQ(truck->basePriceLabel()->text(), "");  // null shows nothing
  EXPECT_EQ(van->iconImageView()->layer().cornerRadius, 25);
  EXPECT_TRUE(van->iconImageView()->clipsToBounds());

  answerImage(kIcon, pictureBytes(50));
  ASSERT_NE(van->iconImageView()->image(), nullptr);
  EXPECT_EQ(van->iconImageView()->image()->size().width, 50);
}

// goBack closes the list without posting a selection.
TEST_F(CarTypeListTest, BackDismissesTheList) {
  const auto list = present(CarTypeViewController::kFromProfile);
  ASSERT_NE(list, nullptr);
  list->goBack();
  EXPECT_EQ(home_->presentedViewController(), nullptr);
  EXPECT_TRUE(chosen_.posted.empty());
}

TEST_F(CarTypeListTest, AnEmptyCacheGivesNoRows) {
  // Clearing the cache that SetUp filled leaves the list with zero rows.
  VLCityManager::reset();
  const auto list = present(CarTypeViewController::kFromProfile);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
}

}  // namespace
}  // namespace account::test
