/*
 * Tests the city picker: how cached cities are filed into keyed sections below a location row, how
 * the screen lays out and asks the location manager for a single position, and how the location
 * cell's button reacts to what follows. Positions and location failures arrive as notifications
 * posted to the default center. The fake locator records each coordinate it is asked to geocode
 * and answers those requests by index. A NotificationLog records each selection the picker posts,
 * whether from tapping a city row or from the location button. The last tests exercise the
 * location cell alone: its button's width rule and the button being replaced on each new title.
 */
#include "account/VLProfileCityViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/PickerNotifications.h"
#include "account/VLProfileCityLocationCell.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/store/VLCityManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/location/Location.h"
#include "tests/account/AccountScreenFixture.h"
#include "tests/support/FakeLocationManager.h"

namespace account::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::NotificationCenter;
using platform::location::LocationError;
using platform::location::LocationErrorCode;
using platform::ui::IndexPath;

// A section as the test reads it: its key and the titles of its rows.
struct ShownSection {
  // The section key exactly as sectionsWithCities produced it, compared literally.
  std::string key;
  std::vector<std::string> titles;
  // The defaulted == lets EXPECT_EQ compare whole vectors of sections. The operator<< below makes
  // gtest print a failing section as its key followed by its titles.
  bool operator==(const ShownSection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownSection& section) {
  out << section.key << ":";
  for (const auto& title : section.titles) out << " " << title;
  return out;
}

// Reduces each section to its key and row titles, dropping the row objects, so expectations can be
// written as plain data.
std::vector<ShownSection> shown(const VLProfileCityViewController::Sections& sections) {
  std::vector<ShownSection> result;
  for (const auto& section : sections) {
    ShownSection entry{section->key(), {}};
    for (const auto& row : section->items()) entry.titles.push_back(row->title());
    result.push_back(std::move(entry));
  }
  return result;
}

// Every expectation starts with this section: key "#" holding only the location row with the
// locating text.
const ShownSection kLocating{"#", {"正在定位中..."}};

struct SectionsCase {
  std::string name;
  List cities;
  std::vector<ShownSection> expected;
};

class CitySectionsTest : public AccountScreenFixture,
                         public testing::WithParamInterface<SectionsCase> {};

TEST_P(CitySectionsTest, FilesEachCityUnderItsKey) {
  // cacheCities fills the store that VLCityManager::allCity reads on the next line.
  cacheCities(GetParam().cities);
  // The test builds the location row itself; sectionsWithCities places it alone in the leading "#"
  // section.
  auto locationRow = VLProfileCityEntity::create();
  locationRow->setTitle(VLProfileCityViewController::kLocatingText);

  EXPECT_EQ(
      shown(VLProfileCityViewController::sectionsWithCities(VLCityManager::allCity(), locationRow)),
      GetParam().expected);
}

// Keys are the upper-cased first letter of the pinyin; when the pinyin is empty, the abbreviation
// is used instead. With neither, the key is the first character of the title, so CJK keys sort
// after the letters by character code. A non-ASCII first letter such as ā stays one key,
// upper-cased to Ā, and sorts after A. A pinyin starting with "#" gets its own "#" section after
// the location section instead of joining it.
INSTANTIATE_TEST_SUITE_P(
    Cities, CitySectionsTest,
    testing::Values(
        // Rows are ordered by the codes of their characters: 上 (U+4E0A) before 深 (U+6DF1).
        SectionsCase{
            "PinyinLettersUpperCasedAndShared",
            {city(2, "深圳", "shenzhen"), city(1, "上海", "shanghai"), city(3, "北京", "Beijing")},
            {kLocating, {"B", {"北京"}}, {"S", {"上海", "深圳"}}}},
        SectionsCase{"AbbreviationWhenNoPinyin",
                     {city(4, "广州", "", "gz"), city(5, "贵阳", "guiyang")},
                     {kLocating, {"G", {"广州", "贵阳"}}}},
        SectionsCase{
            "NeitherFollowsTheLettersUnderItsName",
            {city(6, "重庆", ""), city(7, "郑州", "zhengzhou"), city(8, "", "", "", "澳门")},
            {kLocating, {"Z", {"郑州"}}, {"澳", {"澳门"}}, {"重", {"重庆"}}}},
        SectionsCase{"MultiByteFirstCharacterIsOneKey",
                     {city(9, "阿拉善", "ālāshàn"), city(10, "安庆", "anqing")},
                     {kLocating, {"A", {"安庆"}}, {"Ā", {"阿拉善"}}}},
        SectionsCase{"AHashKeyNeverJoinsTheLocationSection",
                     {city(11, "测试", "#test"), city(12, "成都", "chengdu")},
                     {kLocating, {"#", {"测试"}}, {"C", {"成都"}}}},
        SectionsCase{"EmptyCacheLeavesTheLocationSection", {}, {kLocating}}),
    app::test::CaseName());

class CityPickerTest : public AccountScreenFixture {
 protected:
  void SetUp() override {
    AccountScreenFixture::SetUp();
    // The fake must be installed before the push, so the picker's single request for a position
    // reaches it. The first test expects onceRequests to be exactly 1.
    VLBaseLocationManager::overrideSharedInstance(locator_);
    cacheCities({city(1, "上海", "shanghai"), city(2, "北京", "beijing")});
    navigation_->pushViewController(picker_, false);
  }

  std::shared_ptr<platform::ui::TableView> table() { return picker_->cityTableView(); }
  std::shared_ptr<VLProfileCityLocationCell> locationCell() {
    // Laying out first makes the table create the row-0 cell of section 0. cellForRowAtIndexPath
    // only returns cells the table already holds.
    table()->layoutIfNeeded();
    return std::dynamic_pointer_cast<VLProfileCityLocationCell>(
        table()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
  }
  std::string locationTitle() { return locationCell()->currentLocationButton()->currentTitle(); }
  void tapLocationButton() { locationCell()->currentLocationButton()->tap(); }
  // Delivers a fix as the location manager in use does.
  static void deliverFix(platform::map::Coordinate coordinate) {
    // The update carries a one-element List of Location under its info key, the shape the picker
    // reads.
    NotificationCenter::defaultCenter().post(
        kNotificationCurrentLocationUpdated, {},
        {{kLocationUpdatedInfoKey,
          List{std::make_shared<platform::location::Location>(coordinate)}}});
  }
  static void deliverFailure(LocationErrorCode code) {
    // The failure carries a LocationError under its own key; its code decides the text the button
    // shows.
    NotificationCenter::defaultCenter().post(
        kNotificationCurrentLocationFailed, {},
        {{kLocationFailedInfoKey, std::make_shared<LocationError>(code)}});
  }
  bool onTop() const { return navigation_->topViewController() == picker_; }

  std::shared_ptr<support::FakeLocationManager> locator_ = support::FakeLocationManager::create();
  std::shared_ptr<VLProfileCityViewController> picker_ = VLProfileCityViewController::create();
  // Records every post of the select notification, so tests can count the choices the picker made.
  app::test::NotificationLog chosen_{{kNotificationCityPickerDidSelect}};
};

TEST_F(CityPickerTest, ShowsTheCitiesUnderTheLocationRowAndAsksForOneFix) {
  const auto table = picker_->cityTableView();
  EXPECT_EQ(picker_->title(), "选择城市");
  EXPECT_FALSE(navigation_->isNavigationBarHidden());
  EXPECT_FALSE(navigation_->interactivePopGestureRecognizer()->isEnabled());
  EXPECT_EQ(locator_->onceRequests, 1);
  EXPECT_EQ(table->sectionIndexTitles(), (std::vector<std::string>{"#", "B", "S"}));
  EXPECT_EQ(table->sectionHeaderTitles(), (std::vector<std::string>{"定位城市", "B", "S"}));
  // IndexPath::forRow takes (row, section). The location row is 60 high, a city row 44, each
  // header 30, so the first city row starts at 120.
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 60);
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).height(), 44);
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).minY(),
            30 + 60 + 30);  // two headers of 30 and the location row
  EXPECT_EQ(locationTitle(), "正在定位中...");
}

TEST_F(CityPickerTest, ACityRowIsChosenAndThePickerPops) {
  // Row 0 of section 2 is the first row under "S", which holds the cached city with id 1.
  ASSERT_TRUE(table()->tapRow(IndexPath::forRow(0, 2)));

  ASSERT_EQ(chosen_.posted.size(), 1u);
  const auto row =
      chosen_.posted[0].userInfo[kCityPickerDidSelectInfoKey].objectAs<VLProfileCityEntity>();
  ASSERT_TRUE(row && row->city());
  EXPECT_EQ(row->title(), "上海");
  EXPECT_EQ(row->city()->id.integerValue(), 1);
  EXPECT_FALSE(onTop());
}

TEST_F(CityPickerTest, TheLocationRowItselfDoesNothing) {
  // tapRow returns false because the location row cannot be selected, so nothing is posted and the
  // picker stays on top.
  EXPECT_FALSE(table()->tapRow(IndexPath::forRow(0, 0)));
  EXPECT_TRUE(chosen_.posted.empty());
  EXPECT_TRUE(onTop());
}

TEST_F(CityPickerTest, ALocatedCityOfTheCacheIsChosenByItsButton) {
  // The delivered coordinate is passed once to the geocoder. answerCity(0, …) answers that first
  // request.
  deliverFix({31.23, 121.47});
  ASSERT_EQ(locator_->asked().size(), 1u);
  EXPECT_EQ(locator_->asked()[0], (platform::map::Coordinate{31.23, 121.47}));
  locator_->answerCity(0, "上海");
  EXPECT_EQ(locationTitle(), "上海");

  // A geocoded name found in the cache makes the button choose that cached city. The row it posts
  // is flagged as the current location and carries the cache's id 1.
  tapLocationButton();
  ASSERT_EQ(chosen_.posted.size(), 1u);
  const auto row =
      chosen_.posted[0].userInfo[kCityPickerDidSelectInfoKey].objectAs<VLProfileCityEntity>();
  ASSERT_TRUE(row && row->city());
  EXPECT_TRUE(row->isCurrentLoctaion());
  EXPECT_EQ(row->city()->id.integerValue(), 1);
  EXPECT_FALSE(onTop());
}

TEST_F(CityPickerTest, ACityTheCacheLacksIsShownAndItsButtonLocatesAgain) {
  deliverFix({31.3, 120.6});
  locator_->answerCity(0, "苏州");
  EXPECT_EQ(locationTitle(), "苏州");

  // For a city missing from the cache, the tap asks for a new position (onceRequests becomes 2)
  // instead of choosing. The title stays until new news arrives.
  tapLocationButton();
  EXPECT_TRUE(chosen_.posted.empty());
  EXPECT_EQ(locator_->onceRequests, 2);
  EXPECT_EQ(locationTitle(), "苏州");
  EXPECT_TRUE(onTop());
}

struct FailureCase {
  std::string name;
  LocationErrorCode code;
  std::string shown;
};

class LocationFailureTest : public CityPickerTest,
                            public testing::WithParamInterface<FailureCase> {};

TEST_P(LocationFailureTest, ShowsWhyAndLocatesAgainOnATap) {
  // The failure's code alone selects the text on the button.
  deliverFailure(GetParam().code);
  EXPECT_EQ(locationTitle(), GetParam().shown);

  tapLocationButton();
  // After a failure, a tap asks for a new position and posts no choice.
  EXPECT_EQ(locator_->onceRequests, 2);
  EXPECT_TRUE(chosen_.posted.empty());
  EXPECT_EQ(locationTitle(), GetParam().shown);

  // The next fix that the geocoder places in a cached city makes the button choose it.
  deliverFix({39.9, 116.4});
  // Index 0 again: a failure starts no geocoding, so this is the first geocoding request.
  locator_->answerCity(0, "北京");
  tapLocationButton();
  EXPECT_EQ(chosen_.posted.size(), 1u);
}

// A denied permission and an unknown location show different texts.
INSTANTIATE_TEST_SUITE_P(Failures, LocationFailureTest,
                         testing::Values(FailureCase{"Denied", LocationErrorCode::Denied,
                                                     "用户已关闭定位功能"},
                                         FailureCase{"Unknown", LocationErrorCode::LocationUnknown,
                                                     "定位失败，请点击重试"}),
                         app::test::CaseName());

TEST_F(CityPickerTest, GeocodingOutcomes) {
  deliverFix({31.23, 121.47});
  // Each position starts one geocoding request, answered here by its index 0, 1 and 2. An empty
  // list of places leaves the locating text.
  locator_->answer(0, {});  // no place: nothing changes
  EXPECT_EQ(locationTitle(), "正在定位中...");

  deliverFix({31.23, 121.47});
  locator_->fail(1, LocationError(LocationErrorCode::Network));
  EXPECT_EQ(locationTitle(), "定位失败，请点击重试");

  deliverFix({31.23, 121.47});
  // An empty city name counts as a failure and shows the retry text, like the geocoder error
  // before it.
  locator_->answerCity(2, "");  // a place in no city
  EXPECT_EQ(locationTitle(), "定位失败，请点击重试");
}

TEST_F(CityPickerTest, NothingThatArrivesAfterThePickerIsGoneChangesAnything) {
  deliverFix({31.23, 121.47});
  // The row is kept past the picker's release so its title can still be checked.
  const auto row = picker_->currentLocataion();
  std::weak_ptr<VLProfileCityViewController> gone = picker_;
  navigation_->popViewControllerAnimated(false);
  picker_.reset();
  ASSERT_TRUE(gone.expired());

  // With the picker gone, the geocoder's answer, a failure and a new position change nothing. The
  // new position also starts no second geocoding request.
  locator_->answerCity(0, "上海");
  deliverFailure(LocationErrorCode::Denied);
  deliverFix({31.23, 121.47});
  EXPECT_EQ(row->title(), "正在定位中...");
  EXPECT_EQ(locator_->asked().size(), 1u);
}

struct ButtonCase {
  std::string name;
  double cellWidth;
  std::string title;
  double expectedWidth;
};

class LocationButtonTest : public testing::TestWithParam<ButtonCase> {};

// The system font of 14 points gives a CJK character 14 points.
TEST_P(LocationButtonTest, IsAThirdOfTheContentLessTwentyOrAsWideAsItsTitle) {
  // The width is the larger of a third of the cell width less 20 and the title width plus 30. For
  // 375: 375 / 3 − 20 = 105, which beats 2 × 14 + 30 = 58. An 11-character title gives 11 × 14 +
  // 30 = 184. For 240: 240 / 3 − 20 = 60, which beats 58.
  auto cell = VLProfileCityLocationCell::create(platform::ui::TableViewCellStyle::Default,
                                                VLProfileCityLocationCell::kReuseIdentifier);
  cell->setFrame({0, 0, GetParam().cellWidth, 60});
  auto row = VLProfileCityEntity::create();
  row->setTitle(GetParam().title);
  cell->setProfileCity(row);
  cell->layoutIfNeeded();

  // The button sits 15 from the left and 10 from the top, and at 40 high it leaves 10 below it in
  // the 60-high cell.
  EXPECT_EQ(cell->currentLocationButton()->frame(),
            (platform::ui::Rect{15, 10, GetParam().expectedWidth, 40}));
}

INSTANTIATE_TEST_SUITE_P(Widths, LocationButtonTest,
                         testing::Values(ButtonCase{"ShortTitle", 375, "北京", 105},
                                         ButtonCase{"LongTitle", 375, "克孜勒苏柯尔克孜自治州",
                                                    184},
                                         ButtonCase{"NarrowCell", 240, "上海", 60}),
                         app::test::CaseName());

TEST(LocationCellTest, ANewTitleReplacesTheButtonAndItsButtonPostsTheClick) {
  app::test::NotificationLog clicks({kNotificationCityPickerDidClick});
  auto cell = VLProfileCityLocationCell::create(platform::ui::TableViewCellStyle::Default,
                                                VLProfileCityLocationCell::kReuseIdentifier);
  auto row = VLProfileCityEntity::create();
  row->setTitle("正在定位中...");
  cell->setProfileCity(row);
  row->setTitle("上海");
  // Setting the row a second time must leave one button, not two, carrying the newest title.
  cell->setProfileCity(row);

  EXPECT_EQ(cell->contentView()->findViews<platform::ui::Button>().size(), 1u);
  EXPECT_EQ(cell->currentLocationButton()->currentTitle(), "上海");
  EXPECT_EQ(cell->backgroundColor(), platform::ui::Color::fromRGB(0xF1F1F1));
  // Tapping the cell's button posts the click notification once.
  cell->currentLocationButton()->tap();
  EXPECT_EQ(clicks.posted.size(), 1u);
}

}  // namespace
}  // namespace account::test
