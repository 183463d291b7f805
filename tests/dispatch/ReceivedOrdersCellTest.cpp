// The freight order card: what it shows, its clock, the order's fate and the grab.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/dispatch/ListeningFixture.h"

namespace dispatch::test {
namespace {

constexpr const char* kPoll = "walker/available-orders";
constexpr const char* kDetail = "walker/order-detail";
constexpr const char* kRespond = "walker/respond-order";

class ReceivedOrdersCellTest : public ListeningFixture {
 protected:
  // On duty with the orders listed; their cards have asked for their orders' state.
  void listOrders(List orders) {
    openScreen();
    answerCheckState(1);
    answer(kPoll, succeeded(Dictionary{{"orders", std::move(orders)}}));
  }
  // The order's state as the server gives it, made `age` seconds ago.
  Dictionary detail(std::int64_t id, int status, double age = 60) const {
    Dictionary order = orderJson(id, age);
    order.set("status", status);
    return order;
  }
  // The visible card whose order has this id, or null; cards are reused, so a card found earlier
  // may show another order later.
  std::shared_ptr<ReceivedOrdersCell> cardOf(std::int64_t id) const {
    for (const auto& card : cards<ReceivedOrdersCell>()) {
      if (card->order && card->order->order_id().integerValue() == id) return card;
    }
    return nullptr;
  }
};

// ---- What the card shows

TEST_F(ReceivedOrdersCellTest, TheCardShowsTheOwnerTheTripAndTheFare) {
  // The shown fare is total_cost minus other_fee, 86.5 − 5.25 = 81.25, and other_fee is shown as
  // the tip.
  Dictionary order = orderJson(7, 60);
  order.set("total_cost", 86.5);
  order.set("other_fee", 5.25);
  listOrders({order});
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);

  EXPECT_EQ(text(*card, "ownerNameLabel"), "张先生");
  EXPECT_EQ(text(*card, "fromAddressLabel"), "人民广场");
  EXPECT_EQ(text(*card, "toAddressLabel"), "虹桥火车站");
  EXPECT_EQ(text(*card, "ownerRemarkLabel"), "小心轻放");
  EXPECT_EQ(text(*card, "tranportationFeeLable"), "81.25");
  EXPECT_EQ(text(*card, "tipFeeLable"), "5.25");
  EXPECT_EQ(text(*card, "qiangdanLabel"), "抢单");
  EXPECT_EQ(card->frame().height(), ListeningOrderVC::kFreightRowHeight);
  EXPECT_EQ(card->viewNamed("cellBackGroundView")->layer().cornerRadius, 8.0);
  EXPECT_TRUE(card->viewNamed("cellBackGroundView")->clipsToBounds());
  EXPECT_EQ(card->viewNamed("bgdLable")->layer().cornerRadius, 5.0);
}

struct StopsCase {
  std::string name;
  int stops;
  bool shown;
};

class StopCountTest : public ReceivedOrdersCellTest,
                      public ::testing::WithParamInterface<StopsCase> {};

TEST_P(StopCountTest, TheStopCountShowsFromTwoStops) {
  // Zero or one stops hide the count and both stop labels; from two on, all three show and the
  // count reads the number of batch_orders entries.
  Dictionary order = orderJson(7, 60);
  List stops(static_cast<std::size_t>(GetParam().stops), Dictionary{{"destination_address", "站"}});
  order.set("batch_orders", stops);
  listOrders({order});
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);

  for (const char* outlet : {"numberOfStopsLable", "stopLabel1", "stopLabel2"}) {
    EXPECT_EQ(!card->viewNamed(outlet)->isHidden(), GetParam().shown) << outlet;
  }
  if (GetParam().shown) {
    EXPECT_EQ(text(*card, "numberOfStopsLable"), std::to_string(GetParam().stops));
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, StopCountTest,
                         ::testing::Values(StopsCase{"None", 0, false}, StopsCase{"One", 1, false},
                                           StopsCase{"Two", 2, true}, StopsCase{"Three", 3, true}),
                         CaseName());

TEST_F(ReceivedOrdersCellTest, TheOwnersPortraitIsDownloadedAndRounded) {
  // The portrait at the owner's address is fetched once; once it arrives, the view is rounded by a
  // corner radius of half its width and gets a 2-point white border.
  Dictionary order = orderJson(7, 60);
  order.set("owner", Dictionary{{"name", "张先生"}, {"portrait", "http://pictures.test/7.png"}});
  listOrders({order});
  ASSERT_EQ(pictures_->requests().size(), 1U);
  EXPECT_EQ(pictures_->requests()[0].url, "http://pictures.test/7.png");

  const auto picture = platform::ui::Image::create({8, 8}, platform::ui::Color::white());
  pictures_->reply(0, Value(picture->pngData()));
  loop_.runUntilIdle();
  const auto portrait = std::dynamic_pointer_cast<platform::ui::ImageView>(
      cardAt<ReceivedOrdersCell>()->viewNamed("ownerPortrait"));
  ASSERT_NE(portrait->image(), nullptr);
  EXPECT_EQ(portrait->layer().cornerRadius, portrait->frame().width() / 2);
  EXPECT_TRUE(portrait->clipsToBounds());
  EXPECT_EQ(portrait->layer().borderWidth, 2.0);
  EXPECT_EQ(portrait->layer().borderColor, platform::ui::Color::white());
}

TEST_F(ReceivedOrdersCellTest, APortraitThatArrivesForAnOrderTheCardNoLongerShowsIsDropped) {
  // The one card is reused for order 8 before order 7's portrait answers, so the late picture is
  // not put on it.
  Dictionary order = orderJson(7, 60);
  order.set("owner", Dictionary{{"portrait", "http://pictures.test/7.png"}});
  listOrders({order});
  poll({orderJson(8, 60)});  // the one card now shows order 8, which has no portrait

  const auto picture = platform::ui::Image::create({8, 8}, platform::ui::Color::white());
  pictures_->reply(0, Value(picture->pngData()));
  loop_.runUntilIdle();
  const auto portrait = std::dynamic_pointer_cast<platform::ui::ImageView>(
      cardAt<ReceivedOrdersCell>()->viewNamed("ownerPortrait"));
  EXPECT_EQ(portrait->image(), nullptr);
}

// ---- The clock

struct ClockCase {
  // How old the order's created_at is, the seconds the clock starts from, and its text after the
  // first one-second tick.
  std::string name;
  double age;  // of "created_at", in seconds
  std::int64_t startsAt;
  std::string firstTick;
};

class CardClockTest : public ReceivedOrdersCellTest,
                      public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CardClockTest, ThePostedOrdersClockCountsDownWhatIsLeftOfItsHalfHour) {
  // The status 1 detail starts the clock; one second later the label shows startsAt minus one as
  // minutes and seconds.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 1, GetParam().age));
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cou(), GetParam().startsAt);
  EXPECT_EQ(text(*card, "qiangdanLabel"), "抢单");

  loop_.runFor(1.0);
  EXPECT_EQ(text(*card, "timeCountLable"), GetParam().firstTick);
}

// Age 100 starts at 1800 − 100 = 1700 and reads 28:19; age 1199 starts at 601 and reads 10:00; age
// 1800 starts at 0; age 2000 starts again at a full 1800; 60 s in the future starts at 1860 and
// reads 30:59.
INSTANTIATE_TEST_SUITE_P(Ages, CardClockTest,
                         ::testing::Values(ClockCase{"HundredSecondsOld", 100, 1700, "28:19"},
                                           ClockCase{"Exactly1800", 1800, 0, "00:00"},
                                           ClockCase{"OlderThanHalfAnHour", 2000, 1800, "29:59"},
                                           ClockCase{"TenMinutesLeft", 1199, 601, "10:00"},
                                           ClockCase{"MadeInTheFuture", -60, 1860, "30:59"}),
                         CaseName());

TEST_F(ReceivedOrdersCellTest, TheClockStandsStillWhileTheTableIsDraggedAndFallsBehind) {
  // In the tracking mode a drag uses, the timer does not fire; back in the default mode a single
  // tick follows, 1699 to 1698, and the five seconds missed are lost.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 1, 100));
  loop_.runFor(1.0);
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_EQ(text(*card, "timeCountLable"), "28:19");

  loop_.setCurrentMode(platform::RunLoopMode::Tracking);
  loop_.runFor(5.0);
  EXPECT_EQ(text(*card, "timeCountLable"), "28:19");
  loop_.setCurrentMode(platform::RunLoopMode::Default);
  loop_.runUntilIdle();
  EXPECT_EQ(text(*card, "timeCountLable"), "28:18") << "the ticks missed are not made up";
}

TEST_F(ReceivedOrdersCellTest, AnOrderMadeInTheFarFutureNeverWrapsTheClock) {
  // A created_at at the end of year 9999 lies about 2.5e11 seconds ahead, so the count must stay
  // large and positive instead of wrapping.
  listOrders({orderJson(7, 0)});
  Dictionary order = detail(7, 1);
  order.set("created_at", "9999-12-31 23:59:59");
  answerDetail(7, order);
  EXPECT_GT(cardAt<ReceivedOrdersCell>()->cou(), 250'000'000'000);
}

struct SecondsCase {
  std::string name;
  std::int64_t seconds;
  std::string shown;
};

class TimeTextTest : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(TimeTextTest, MinutesAndSecondsWithTwoDigitsEach) {
  // Minutes are not capped at 59, so 7200 s reads 120:00.
  EXPECT_EQ(ReceivedOrdersCell::timeConvertFromSeconds(GetParam().seconds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Seconds, TimeTextTest,
                         ::testing::Values(SecondsCase{"TenMinutes", 600, "10:00"},
                                           SecondsCase{"JustUnderTen", 599, "09:59"},
                                           SecondsCase{"FiveSeconds", 5, "00:05"},
                                           SecondsCase{"Zero", 0, "00:00"},
                                           SecondsCase{"HalfAnHour", 1800, "30:00"},
                                           SecondsCase{"TwoHours", 7200, "120:00"}),
                         CaseName());

TEST_F(ReceivedOrdersCellTest, TheCardLeavesTheTableOnTheTickAfterItsClockShowsZero) {
  // Status 2 starts the clock at kClosingSeconds; after 10 s it reads 00:00 with the card still in
  // the table, and on the next tick the card is removed and stops counting, its label left at
  // 00:00.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 2));
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cou(), ReceivedOrdersCell::kClosingSeconds);

  loop_.runFor(10.0);
  EXPECT_EQ(text(*card, "timeCountLable"), "00:00");
  EXPECT_NE(card->superview(), nullptr);
  loop_.runFor(1.0);
  EXPECT_EQ(card->superview(), nullptr);
  EXPECT_FALSE(card->isCounting());
  EXPECT_EQ(text(*card, "timeCountLable"), "00:00");
}

struct StatusCase {
  std::string name;
  int status;
  std::string grabText;
  bool counting;
};

class CardStatusTest : public ReceivedOrdersCellTest,
                       public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CardStatusTest, TheOrdersStateSetsTheGrabTextAndTheClock) {
  // A counting status other than 1 starts a 10 s clock, and the card's order takes the detail's
  // status.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, GetParam().status));
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(*card, "qiangdanLabel"), GetParam().grabText);
  EXPECT_EQ(card->isCounting(), GetParam().counting);
  if (GetParam().status != 1 && GetParam().counting) {
    EXPECT_EQ(card->cou(), 10);
  }
  EXPECT_EQ(card->order->status, Value(GetParam().status));
}

// -1 and 2 show their fate texts and count down 10 s; 1 counts down its half hour; 4 keeps the
// grab text and starts no clock.
INSTANTIATE_TEST_SUITE_P(Statuses, CardStatusTest,
                         ::testing::Values(StatusCase{"Cancelled", -1, "已取消", true},
                                           StatusCase{"Posted", 1, "抢单", true},
                                           StatusCase{"Taken", 2, "已被抢", true},
                                           StatusCase{"Loading", 4, "抢单", false}),
                         CaseName());

TEST_F(ReceivedOrdersCellTest, AFailedStatusCheckLeavesTheCardWithoutAClock) {
  // A refused status check leaves the card with no clock at all.
  listOrders({orderJson(7, 0)});
  answerFor(kDetail, 7, refused(4001));
  EXPECT_FALSE(cardAt<ReceivedOrdersCell>()->isCounting());
}

TEST_F(ReceivedOrdersCellTest, AStatusCheckForAnOrderTheCardNoLongerShowsIsDropped) {
  // The card now shows order 8, so order 7's late status 2 is dropped and the card keeps order 8's
  // status 1 and grab text.
  listOrders({orderJson(7, 0)});
  poll({orderJson(8, 0)});
  answerDetail(7, detail(7, 2));
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(*card, "qiangdanLabel"), "抢单");
  EXPECT_EQ(card->order->status, Value(1));
}

// ---- The order's own notification

struct FateCase {
  std::string name;
  Dictionary userInfo;
  std::string grabText;
};

class OrderFateTest : public ReceivedOrdersCellTest,
                      public ::testing::WithParamInterface<FateCase> {};

TEST_P(OrderFateTest, TheOrdersNotificationEndsTheCardInElevenSeconds) {
  // The notification name carries the whole 64-bit id; confirmed_walker in the info marks the
  // order taken, otherwise cancelled, and either way the card counts 10 s and is gone after 11.
  constexpr std::int64_t kLongId = 5'000'000'007;  // beyond 32 bits
  listOrders({orderJson(kLongId, 0)});
  answerDetail(kLongId, detail(kLongId, 1));
  platform::NotificationCenter::defaultCenter().post("receiveCellNoti5000000007", Value(),
                                                     GetParam().userInfo);
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text(*card, "qiangdanLabel"), GetParam().grabText);
  EXPECT_EQ(card->cou(), 10);
  loop_.runFor(11.0);
  EXPECT_EQ(card->superview(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Fates, OrderFateTest,
    ::testing::Values(FateCase{"TakenByAnotherDriver", {{"confirmed_walker", 99}}, "已被抢"},
                      FateCase{"Gone", {{"order_id", 5000000007}}, "已取消"}),
    CaseName());

TEST_F(ReceivedOrdersCellTest, APushAboutTheOrderReachesItsCard) {
  // The 2003 push for order 7 marks only order 7's card cancelled.
  listOrders({orderJson(7, 0), orderJson(8, 0)});
  deliverPush(2003, {{"order_id", 7}});
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "已取消");
  EXPECT_EQ(text(*cardOf(8), "qiangdanLabel"), "抢单");
}

// ---- Grabbing

// How the grab's request ends.
enum class GrabEnd { Won, Refused, NoReply, NotYet };

struct GrabCase {
  // The status of the detail fetched after the tap, how the grab request ends, the grab text
  // expected and whether the button then takes touches.
  std::string name;
  int status;  // of the fresh detail
  GrabEnd end;
  std::string grabText;
  bool buttonOn;
};

class GrabTest : public ReceivedOrdersCellTest, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(GrabTest, TheGrabIsSentOnlyForAnOrderStillPosted) {
  // The tap disables the button and fetches a fresh detail; the grab goes out only while that
  // detail still has status 1, and this detail leaves the running clock alone.
  const GrabCase& tested = GetParam();
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 1, 100));
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->viewNamed("clickBtn")->tap());
  EXPECT_FALSE(takesTouches(*card, "clickBtn"));
  answerDetail(7, detail(7, tested.status, 100));

  EXPECT_EQ(requestsFor(kRespond, 7), tested.status == 1 ? 1U : 0U);
  if (tested.status == 1 && tested.end == GrabEnd::NoReply) failFor(kRespond, 7);
  if (tested.status == 1 && (tested.end == GrabEnd::Won || tested.end == GrabEnd::Refused)) {
    answerFor(kRespond, 7, tested.end == GrabEnd::Won ? succeeded() : refused(4100));
  }
  EXPECT_EQ(text(*card, "qiangdanLabel"), tested.grabText);
  EXPECT_EQ(takesTouches(*card, "clickBtn"), tested.buttonOn);
  EXPECT_TRUE(card->isCounting()) << "the clock goes on";
  loop_.runFor(1.0);
  EXPECT_EQ(text(*card, "timeCountLable"), "28:19");
}

// A win shows 已抢到 with the button off; a refusal shows 未抢到 and no reply restores 抢单, both with the
// button on; a pending grab shows 抢单中; status 2 sends no grab and keeps 抢单 with the button off.
INSTANTIATE_TEST_SUITE_P(Answers, GrabTest,
                         ::testing::Values(GrabCase{"Won", 1, GrabEnd::Won, "已抢到", false},
                                           GrabCase{"Refused", 1, GrabEnd::Refused, "未抢到", true},
                                           GrabCase{"NoReply", 1, GrabEnd::NoReply, "抢单", true},
                                           GrabCase{"Waiting", 1, GrabEnd::NotYet, "抢单中", false},
                                           GrabCase{"TakenMeanwhile", 2, GrabEnd::NotYet, "抢单",
                                                    false}),
                         CaseName());

class GrabDetailTest : public ReceivedOrdersCellTest,
                       public ::testing::WithParamInterface<bool /* refused, else no reply */> {};

TEST_P(GrabDetailTest, ADetailThatBringsNoOrderGivesTheButtonBack) {
  // A refused or failed detail after the tap gives the button back and sends no grab.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 1));
  const auto card = cardAt<ReceivedOrdersCell>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->viewNamed("clickBtn")->tap());
  if (GetParam()) {
    answerFor(kDetail, 7, refused(4001));
  } else {
    failFor(kDetail, 7);
  }
  EXPECT_TRUE(takesTouches(*card, "clickBtn"));
  EXPECT_EQ(requestsTo(kRespond), 0U);
}

// Names the two cases after how the detail ends.
INSTANTIATE_TEST_SUITE_P(Ends, GrabDetailTest, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "Refused" : "NoReply"; });

TEST_F(ReceivedOrdersCellTest, AGrabEndedWithoutAReplyIsOverAcrossReloadsAndMayBeTriedAgain) {
  // A grab whose request failed leaves the card at 抢单 after a reload and its state check, and a
  // second tap sends a second grab for order 7.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 1));
  ASSERT_TRUE(cardOf(7)->viewNamed("clickBtn")->tap());
  answerDetail(7, detail(7, 1));
  failFor(kRespond, 7);

  poll({orderJson(7, 0)});
  answerDetail(7, detail(7, 1));
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "抢单");
  ASSERT_TRUE(cardOf(7)->viewNamed("clickBtn")->tap());
  answerDetail(7, detail(7, 1));
  EXPECT_EQ(requestsFor(kRespond, 7), 2U);
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "抢单中");
}

TEST_F(ReceivedOrdersCellTest, AReloadBetweenTheTapAndTheReplyGrabsOnlyTheTappedOrder) {
  listOrders({orderJson(7, 0), orderJson(8, 0)});
  const auto tapped = cardOf(7);
  ASSERT_TRUE(tapped->viewNamed("clickBtn")->tap());
  // Index of the grab's detail request for order 7, still unanswered; it is answered only after
  // the reload.
  const std::ptrdiff_t grabDetail = pendingRequest(kDetail, 7);
  ASSERT_GE(grabDetail, 0);
  // The next poll lists the same orders, and the table hands the tapped card the other one.
  poll({orderJson(7, 0), orderJson(8, 0)});
  ASSERT_EQ(tapped->order->order_id(), Value(8));
  EXPECT_TRUE(takesTouches(*tapped, "clickBtn"));

  // The grab follows the detail's order, not the tapped card's current one: order 7 is grabbed,
  // and the card now showing it reads 抢单中.
  reply(static_cast<std::size_t>(grabDetail), succeeded(Dictionary{{"order", detail(7, 1)}}));
  EXPECT_EQ(requestsFor(kRespond, 7), 1U);
  EXPECT_EQ(requestsFor(kRespond, 8), 0U);
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "抢单中");
  EXPECT_FALSE(takesTouches(*cardOf(7), "clickBtn"));
  EXPECT_TRUE(takesTouches(*cardOf(8), "clickBtn"));

  // Its state check does not undo the grab's look, and another reload keeps it.
  answerDetail(7, detail(7, 1));
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "抢单中");
  poll({orderJson(7, 0), orderJson(8, 0)});
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "抢单中");
  EXPECT_FALSE(takesTouches(*cardOf(7), "clickBtn"));

  // The win lands on whichever card shows order 7 at that moment.
  answerFor(kRespond, 7, succeeded());
  EXPECT_EQ(text(*cardOf(7), "qiangdanLabel"), "已抢到");
  EXPECT_NE(text(*cardOf(8), "qiangdanLabel"), "已抢到");
}

// ---- A card given another order

// Where order 7's card is when the table gives it order 8.
enum class Before { Won, Lost, Grabbing, Taken, Cancelled };

struct ReuseCase {
  // Which state order 7's card is brought to, and the grab text that state shows.
  std::string name;
  Before before;
  std::string shown;  // order 7's grab text
};

class CardReuseTest : public ReceivedOrdersCellTest,
                      public ::testing::WithParamInterface<ReuseCase> {
 protected:
  // A tap with a status 1 detail starts a grab that is then won, refused or left pending;
  // otherwise the order's own notification marks it taken or cancelled and one second passes so
  // its clock shows.
  void bring(ReceivedOrdersCell& card, Before before) {
    switch (before) {
      case Before::Won:
      case Before::Lost:
      case Before::Grabbing:
        ASSERT_TRUE(card.viewNamed("clickBtn")->tap());
        answerDetail(7, detail(7, 1, 100));
        if (before == Before::Won) answerFor(kRespond, 7, succeeded());
        if (before == Before::Lost) answerFor(kRespond, 7, refused(4100));
        break;
      case Before::Taken:
      case Before::Cancelled: {
        Dictionary fate{{"order_id", 7}};
        if (before == Before::Taken) fate.set("confirmed_walker", 99);
        platform::NotificationCenter::defaultCenter().post("receiveCellNoti7", Value(), fate);
        loop_.runFor(1.0);
        break;
      }
    }
  }
  // The next poll, at once, lists these orders.
  void relist(List orders) {
    // Polls at once instead of waiting for the timer.
    screen()->askingForOrders();
    answer(kPoll, succeeded(Dictionary{{"orders", std::move(orders)}}));
  }
};

TEST_P(CardReuseTest, ACardGivenAnotherOrderShowsNothingOfThePreviousOnesGrabOrClock) {
  // Whatever order 7's card showed, reusing it for order 8 resets the grab text to 抢单, clears the
  // clock's text and gives the button back.
  listOrders({orderJson(7, 0)});
  answerDetail(7, detail(7, 1, 100));
  loop_.runFor(1.0);
  const auto card = cardOf(7);
  ASSERT_NE(card, nullptr);
  bring(*card, GetParam().before);
  ASSERT_EQ(text(*card, "qiangdanLabel"), GetParam().shown);
  ASSERT_NE(text(*card, "timeCountLable"), "");

  relist({orderJson(8, 0)});
  ASSERT_EQ(cardOf(8), card);
  EXPECT_EQ(text(*card, "qiangdanLabel"), "抢单");
  EXPECT_EQ(text(*card, "timeCountLable"), "");
  EXPECT_TRUE(takesTouches(*card, "clickBtn"));
  // Without the order's state the card stays that way.
  answerFor(kDetail, 8, refused(4001));
  EXPECT_EQ(text(*card, "qiangdanLabel"), "抢单");
  EXPECT_EQ(text(*card, "timeCountLable"), "");
}

INSTANTIATE_TEST_SUITE_P(Grabs, CardReuseTest,
                         ::testing::Values(ReuseCase{"Won", Before::Won, "已抢到"},
                                           ReuseCase{"Lost", Before::Lost, "未抢到"},
                                           ReuseCase{"Grabbing", Before::Grabbing, "抢单中"},
                                           ReuseCase{"Taken", Before::Taken, "已被抢"},
                                           ReuseCase{"Cancelled", Before::Cancelled, "已取消"}),
                         CaseName());

}  // namespace
}  // namespace dispatch::test
