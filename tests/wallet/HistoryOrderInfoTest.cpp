// The detail page of a past order: stars, bill, map and route.
#include "wallet/HistoryOrderInfoVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/ui/KeyWindowRootView.h"
#include "platform/map/MapView.h"
#include "platform/map/PolylineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "tests/wallet/WalletFixture.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::map::Coordinate;
using platform::map::MapView;
using platform::map::Polyline;
using platform::ui::ImageView;

// Builds a finished order record with the given bill and owner rating. The bill and rating are
// stored with set(), so the cases can pass Value::null or a default Value. The starting longitude
// is text while the other coordinates are numbers, so every test also checks that text coordinates
// are read.
Dictionary record(Value bill, Value rating = 4) {
  Dictionary owner{{"name", "张先生"}, {"portrait", ""}};
  owner.set("rating", std::move(rating));
  Dictionary result{{"id", 100},
                    {"status", 8},
                    {"owner", owner},
                    {"updated_at", "2015-05-20 16:20:00"},
                    {"starting_latitude", 31.2304},
                    {"starting_longitude", "121.4737"},
                    {"destination_latitude", 31.1942},
                    {"destination_longitude", 121.3203}};
  result.set("bill", std::move(bill));
  return result;
}

// With these numbers the distance price comes to 100 − 10 − 30 = 60, shown as "¥60.00".
const Dictionary kBill{{"walking_time", 35},
                       {"total", 100},
                       {"other_fee", 10},
                       {"base_price", 30},
                       {"distance", 17.5}};

class HistoryOrderInfoTest : public WalletFixture {
 protected:
  // The data is set before the page is presented because the route request is made when the page
  // appears and must already see the order id.
  std::shared_ptr<HistoryOrderInfoVC> openWith(const Value& data) {
    auto page = std::dynamic_pointer_cast<HistoryOrderInfoVC>(
        Utility::controllerWithIdentifier("historyOrderInfoVC"));
    page->setAllData(data);
    rootScreen()->presentViewController(page, true);
    return page;
  }
  std::shared_ptr<MapView> map(HistoryOrderInfoVC& page) { return named<MapView>(page, "mapView"); }
  // The stars as "f" (filled) and "e" (empty), first to fifth.
  std::string stars(HistoryOrderInfoVC& page) {
    std::string shown;
    for (int i = 1; i <= 5; ++i) {
      // The five star image views are named imgStar1 to imgStar5.
      const auto star = named<ImageView>(page, "imgStar" + std::to_string(i))->image();
      shown += star->name() == "fill_walker_star" ? "f" : "e";
    }
    return shown;
  }
  void answerTrack(const Value& reply) { answerJson("walker/track", reply); }
};

// The total fills both lblAllMoney and lblPaymentMoney, and lblTip shows other_fee. Those amounts
// show as given ("¥100"), while the distance price is formatted to two decimals.
TEST_F(HistoryOrderInfoTest, ShowsTheBillItsDistancePriceAndCentresTheMap) {
  const auto page = openWith(record(kBill));
  EXPECT_EQ(textOf(*page, "lblDate"), "2015-05-20 16:20:00");
  EXPECT_EQ(textOf(*page, "lblAllMoney"), "¥100");
  EXPECT_EQ(textOf(*page, "lblPaymentMoney"), "¥100");
  EXPECT_EQ(textOf(*page, "lblMoney0"), "¥30");
  EXPECT_EQ(textOf(*page, "lblDistanceMoney"), "¥60.00");
  EXPECT_EQ(textOf(*page, "lblTip"), "¥10");
  EXPECT_EQ(textOf(*page, "lblRunDistance"), "17.5公里");

  // The expected centre is the midpoint of start and destination, rounded to single precision:
  // (31.2304 + 31.1942) / 2 = 31.2123 and (121.4737 + 121.3203) / 2 = 121.397.
  const auto shown = map(*page)->region();
  EXPECT_EQ(shown.center.latitude, static_cast<float>((31.2304 + 31.1942) * 0.5));
  EXPECT_EQ(shown.center.longitude, static_cast<float>((121.4737 + 121.3203) * 0.5));
  // The shown region must be exactly what the map fits for a square span of kSpanDegrees around
  // that centre.
  EXPECT_EQ(shown, map(*page)->regionThatFits(
                       {shown.center,
                        {HistoryOrderInfoVC::kSpanDegrees, HistoryOrderInfoVC::kSpanDegrees}}));
  EXPECT_TRUE(map(*page)->lastRegionChangeAnimated());
  // The record holds the id as the number 100, but the request carries it as the text "100".
  EXPECT_EQ(sent("walker/track")["order_id"], Value("100"));
}

// total, otherFee and basePrice replace those keys in kBill, and shown is the expected
// lblDistanceMoney text.
struct DistancePriceCase {
  const char* name;
  Value total;
  Value otherFee;
  Value basePrice;
  const char* shown;
};

void PrintTo(const DistancePriceCase& tested, std::ostream* os) {
  *os << tested.name;
}

class DistancePriceTest : public HistoryOrderInfoTest,
                          public ::testing::WithParamInterface<DistancePriceCase> {};

// Totals large enough for single precision to lose what double precision keeps.
TEST_P(DistancePriceTest, IsTheTotalLessTheTipAndTheBasePriceInSinglePrecision) {
  // Starts from kBill so that walking_time and distance stay as in the other tests.
  Dictionary bill = kBill;
  bill.set("total", GetParam().total);
  bill.set("other_fee", GetParam().otherFee);
  bill.set("base_price", GetParam().basePrice);
  const auto page = openWith(record(bill));
  EXPECT_EQ(textOf(*page, "lblDistanceMoney"), GetParam().shown);
}

// The first two cases differ only in numbers versus texts, and both must give the same price.
// 1234567.875 − 10 − 30 = 1234527.875, which shows as "¥1234527.88".
INSTANTIATE_TEST_SUITE_P(
    Bills, DistancePriceTest,
    ::testing::Values(
        // 1234567.89 reads as 1234567.875 in single precision.
        DistancePriceCase{"ReadInSinglePrecision", 1234567.89, 10, 30, "¥1234527.88"},
        DistancePriceCase{"ReadFromTexts", "1234567.89", "10", "30", "¥1234527.88"},
        // 16777216 less 0.5 has no single-precision value of its own and rounds back up.
        DistancePriceCase{"SubtractedInSinglePrecision", 16777216, 0.5, 0, "¥16777216.00"}),
    app::test::CaseName());

// With a null bill, every money label shows "¥0.00" and the distance shows "0.0" before its unit.
// The map keeps the whole-world span, and no route request is sent.
TEST_F(HistoryOrderInfoTest, WithoutABillShowsZerosAndLeavesTheMapAlone) {
  const auto page = openWith(record(Value::null));
  for (const char* name :
       {"lblAllMoney", "lblPaymentMoney", "lblMoney0", "lblDistanceMoney", "lblTip"}) {
    EXPECT_EQ(textOf(*page, name), "¥0.00") << name;
  }
  EXPECT_EQ(textOf(*page, "lblRunDistance"), "0.0公里");
  EXPECT_EQ(map(*page)->region().span, platform::map::kWholeWorldSpan);
  EXPECT_EQ(requestsTo("walker/track"), 0U);
}

TEST_F(HistoryOrderInfoTest, NullOrMissingValuesShowNothing) {
  // This bill has a null total and base price and no other_fee or distance at all.
  Dictionary blank = record(Dictionary{{"total", Value::null}, {"base_price", Value::null}});
  blank.set("updated_at", Value::null);
  const auto page = openWith(blank);
  EXPECT_EQ(textOf(*page, "lblDate"), "");
  // Null and missing amounts leave only the currency sign. The distance price still comes out as
  // "¥0.00", and the distance label keeps only its unit.
  for (const char* name : {"lblAllMoney", "lblPaymentMoney", "lblMoney0", "lblTip"}) {
    EXPECT_EQ(textOf(*page, name), "¥") << name;
  }
  EXPECT_EQ(textOf(*page, "lblDistanceMoney"), "¥0.00");
  EXPECT_EQ(textOf(*page, "lblRunDistance"), "公里");
}

// The parameter replaces the record's id. A default Value is the "Missing" case and Value::null is
// the "Null" case.
class NoIdTest : public HistoryOrderInfoTest, public ::testing::WithParamInterface<Value> {};

// No route can be asked for without the order's id: no request, so no failure to report.
TEST_P(NoIdTest, AsksForNoRouteAndReportsNothing) {
  Dictionary data = record(kBill);
  data.set("id", GetParam());
  const auto page = openWith(data);
  // Lets any queued work run, so that a late request or HUD would be seen by the checks below.
  loop_.runUntilIdle();
  EXPECT_EQ(requestsTo("walker/track"), 0U);
  EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(keyWindowRootView()), nullptr);
  // The bill is still shown even though no route is fetched.
  EXPECT_EQ(textOf(*page, "lblDistanceMoney"), "¥60.00");
}

INSTANTIATE_TEST_SUITE_P(Ids, NoIdTest, ::testing::Values(Value(), Value::null),
                         [](const auto& tested) {
                           return tested.param.isNull() ? "Null" : "Missing";
                         });

struct StarCase {
  const char* name;
  Value rating;
  const char* stars;
};

void PrintTo(const StarCase& tested, std::ostream* os) {
  *os << tested.name;
}

class StarsTest : public HistoryOrderInfoTest, public ::testing::WithParamInterface<StarCase> {};

// The cases expect the rating clamped to 0–5 filled stars. A text rating is read as a number, and
// a missing rating fills none.
TEST_P(StarsTest, FillsAsManyStarsAsTheRatingWithinFive) {
  const auto page = openWith(record(kBill, GetParam().rating));
  EXPECT_EQ(stars(*page), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(
    Ratings, StarsTest,
    ::testing::Values(StarCase{"Three", 3, "fffee"}, StarCase{"Seven", 7, "fffff"},
                      StarCase{"Five", 5, "fffff"}, StarCase{"Zero", 0, "eeeee"},
                      StarCase{"Negative", -1, "eeeee"}, StarCase{"AsText", "2", "ffeee"},
                      StarCase{"Missing", Value(), "eeeee"}),
    app::test::CaseName());

// points are the coordinates the drawn polyline must hold, in order.
struct TrackCase {
  const char* name;
  Value reply;
  int routes;  // overlays added
  std::vector<Coordinate> points;
};

void PrintTo(const TrackCase& tested, std::ostream* os) {
  *os << tested.name;
}

// Wraps the locations in a successful reply under data. Passing a default Value gives a reply
// without usable locations.
Value trackReply(Value locations) {
  Dictionary data;
  data.set("locations", std::move(locations));
  return Dictionary{{"success", 1}, {"data", data}};
}

class TrackTest : public HistoryOrderInfoTest, public ::testing::WithParamInterface<TrackCase> {};

// Any list of locations, even an empty one, gives exactly one polyline, kept as the page's
// routeLine. Locations that are not a list, or data that is not a dictionary, draw nothing and
// leave routeLine null.
TEST_P(TrackTest, DrawsTheRouteFromAListOfLocationsOnly) {
  const auto page = openWith(record(kBill));
  answerTrack(GetParam().reply);
  const auto overlays = map(*page)->overlays();
  ASSERT_EQ(overlays.size(), static_cast<std::size_t>(GetParam().routes));
  if (GetParam().routes == 0) {
    EXPECT_EQ(page->routeLine(), nullptr);
    return;
  }
  EXPECT_EQ(overlays[0], page->routeLine());
  EXPECT_EQ(page->routeLine()->coordinates(), GetParam().points);
  // The renderer the map gets for the route must be a polyline renderer, blue for both stroke and
  // fill, with a line width of 1.
  const auto renderer = std::dynamic_pointer_cast<platform::map::PolylineRenderer>(
      map(*page)->rendererForOverlay(overlays[0]));
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->strokeColor(), platform::ui::Color::blue());
  EXPECT_EQ(renderer->fillColor(), platform::ui::Color::blue());
  EXPECT_EQ(renderer->lineWidth(), 1.0);
}

// Coordinates given as texts are read as numbers. An entry that is not a dictionary is skipped
// while the remaining points keep their order.
INSTANTIATE_TEST_SUITE_P(
    Replies, TrackTest,
    ::testing::Values(
        TrackCase{"EmptyList", trackReply(List{}), 1, {}},
        TrackCase{"OnePoint",
                  trackReply(List{Dictionary{{"latitude", 31.2}, {"longitude", 121.4}}}),
                  1,
                  {{31.2, 121.4}}},
        TrackCase{"ManyPointsInOrder",
                  trackReply(List{Dictionary{{"latitude", 31.2}, {"longitude", 121.4}},
                                  Dictionary{{"latitude", "31.21"}, {"longitude", "121.41"}},
                                  Dictionary{{"latitude", 31.22}, {"longitude", 121.42}}}),
                  1,
                  {{31.2, 121.4}, {31.21, 121.41}, {31.22, 121.42}}},
        TrackCase{"APointThatIsNoRecordIsSkipped",
                  trackReply(List{Value("31.2,121.4"),
                                  Dictionary{{"latitude", 31.22}, {"longitude", 121.42}}}),
                  1,
                  {{31.22, 121.42}}},
        TrackCase{"LocationsNotAList", trackReply(Dictionary{{"latitude", 31.2}}), 0, {}},
        TrackCase{"NoLocations", trackReply(Value()), 0, {}},
        TrackCase{"DataNotADictionary", Dictionary{{"success", 1}, {"data", List{}}}, 0, {}}),
    app::test::CaseName());

// A refused reply shows a text-only HUD on the key window's root view. The two runs of the loop
// bound its lifetime: still shown at 1.9 s and gone by 2.1 s.
TEST_F(HistoryOrderInfoTest, ARefusedTrackShowsItsMessageForTwoSeconds) {
  const auto page = openWith(record(kBill));
  answer("walker/track", R"({"success":0,"error_code":5004})");
  const auto hud = platform::ui::ProgressHUD::HUDForView(keyWindowRootView());
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->labelText(), "请求失败,请稍候再试");
  EXPECT_EQ(hud->mode(), platform::ui::ProgressHUDMode::Text);
  loop_.runFor(1.9);
  EXPECT_TRUE(hud->isShown());
  loop_.runFor(0.2);
  EXPECT_FALSE(hud->isShown());
}

// Presenting another screen and dismissing it makes the page appear again, which sends a second
// route request. The second reply adds a second overlay instead of replacing the first.
TEST_F(HistoryOrderInfoTest, EveryAppearanceAsksForTheRouteAgainAndAddsIt) {
  const auto page = openWith(record(kBill));
  answerTrack(trackReply(List{Dictionary{{"latitude", 31.2}, {"longitude", 121.4}}}));
  page->presentViewController(Utility::controllerWithIdentifier("receiptVC"), false);
  page->dismissViewControllerAnimated(false);
  EXPECT_EQ(requestsTo("walker/track"), 2U);
  answerTrack(trackReply(List{}));
  EXPECT_EQ(map(*page)->overlays().size(), 2U);
}

// The scope ends the test's own reference, so after back() nothing keeps the page. The refused
// reply that arrives later must then show no HUD.
TEST_F(HistoryOrderInfoTest, ARouteThatArrivesAfterThePageClosedIsDropped) {
  std::weak_ptr<HistoryOrderInfoVC> watched;
  {
    const auto page = openWith(record(kBill));
    watched = page;
    page->back();
  }
  EXPECT_TRUE(watched.expired());
  answer("walker/track", R"({"success":0,"error_code":5004})");
  EXPECT_EQ(platform::ui::ProgressHUD::HUDForView(keyWindowRootView()), nullptr);
}

// The content is as wide as the scroll view's frame and as tall as historyInfoView, so it scrolls
// only vertically.
TEST_F(HistoryOrderInfoTest, TheScrollViewScrollsOverTheWholeContent) {
  const auto page = openWith(record(kBill));
  const auto scroll = named<platform::ui::ScrollView>(*page, "scrHistoryOrderInfo");
  EXPECT_EQ(scroll->contentSize(),
            (platform::ui::Size{scroll->frame().size.width,
                                named(*page, "historyInfoView")->frame().size.height}));
}

// An empty portrait keeps the placeholder image, drawn as a circle (corner radius is half the
// width) with a white border of width 1.
TEST_F(HistoryOrderInfoTest, TheOwnersPhotoWithoutAnAddressIsThePlaceholder) {
  const auto page = openWith(record(kBill));
  const auto photo = named<ImageView>(*page, "imgDriverPhoto");
  EXPECT_EQ(photo->image()->name(), "userIcon0");
  EXPECT_EQ(photo->layer().borderColor, platform::ui::Color::white());
  EXPECT_EQ(photo->layer().borderWidth, 1) << "the scene's width stays";
  EXPECT_EQ(photo->layer().cornerRadius, photo->frame().size.width / 2);
}

}  // namespace
}  // namespace wallet::test
