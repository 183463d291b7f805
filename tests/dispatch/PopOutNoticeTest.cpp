// The listening screen's pop-out notice: which announcements pop out, once ever, their pictures,
// and what a tap on the notice opens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/store/DbFile.h"
#include "app/store/OrderTable.h"
#include "dispatch/PopOutNotice.h"
#include "platform/ui/Image.h"
#include "tests/dispatch/MenuFixture.h"

namespace dispatch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kNotices = "walker/notification-list";
constexpr const char* kBase = "https://dispatch.varlo.example/";

// An announcement as the server lists it; without an icon when none is given.
Dictionary notice(Value id, Value status, Value icon = Value()) {
  // The title is fixed; icon is set only when given, so the cases below can tell an absent icon
  // from a null or empty one.
  Dictionary made{{"id", std::move(id)}, {"status", std::move(status)}, {"title", "通知"}};
  if (!icon.isAbsent()) made.set("icon", std::move(icon));
  return made;
}

class PopOutNoticeTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    OrderTable::rebuild();  // as the login that led here did
  }

  // Replies to the pending notification-list request with these notices under "notifications".
  void answerNotices(List notices) {
    answer(kNotices, succeeded(Dictionary{{"notifications", std::move(notices)}}));
  }
  // The ids in the notice table, as stored.
  static std::vector<std::string> recorded() {
    // Reads the second column of each stored row, which holds the notification id; a missing table
    // reads as no rows.
    std::vector<std::string> ids;
    for (const auto& row :
         DbFile::getAllList(OrderTable::kNoticeTableName).value_or(DbFile::Rows())) {
      ids.push_back(row.at(1));
    }
    return ids;
  }
  std::vector<std::string> pictureAddresses() const {
    std::vector<std::string> addresses;
    // Addresses of the picture downloads, in the order they were started.
    for (const auto& request : pictures_->requests()) addresses.push_back(request.url);
    return addresses;
  }
  void answerPicture(std::size_t index) {
    // Answers the indexed download with an 8 by 8 white PNG and runs the loop so its completion
    // reaches the screen.
    pictures_->reply(
        index, Value(platform::ui::Image::create({8, 8}, platform::ui::Color::white())->pngData()));
    loop_.runUntilIdle();
  }
  std::shared_ptr<platform::ui::View> popOut() const {
    return screen()->view()->viewNamed("popOutView");
  }
  std::shared_ptr<platform::ui::ImageView> popOutImage() const {
    return std::dynamic_pointer_cast<platform::ui::ImageView>(
        screen()->view()->viewNamed("popOutImage"));
  }
  // The last subview is drawn above all the others.
  bool popOutInFront() const { return screen()->view()->subviews().back() == popOut(); }
};

TEST_F(PopOutNoticeTest, TheAnnouncementsAreAskedForOncePerLoadWithTheDriversPair) {
  // The request carries the driver's id and token as text; answering the state check and a poll
  // afterwards must not ask for the notices again.
  openMenuScreen();
  ASSERT_EQ(requestsTo(kNotices), 1U);
  const auto& form = transport_->requests().at(transport_->indexOf(kNotices)).form;
  EXPECT_EQ(form["walker_id"], Value("12"));
  EXPECT_EQ(form["token"], Value("t0k"));
  answerCheckState(1);
  poll({});
  EXPECT_EQ(requestsTo(kNotices), 1U);
}

TEST_F(PopOutNoticeTest, ARefusedOrEmptyReplyShowsNothing) {
  // A refused reply shows no alert, keeps the notice hidden and starts no download.
  openMenuScreen();
  answer(kNotices, refused(5000));
  EXPECT_EQ(frontAlert(), nullptr);
  EXPECT_TRUE(popOut()->isHidden());
  EXPECT_THAT(pictureAddresses(), IsEmpty());
}

// ---- Which announcements pop out

struct EligibleCase {
  // A listed notice and whether it should pop out.
  std::string name;
  Dictionary notice;
  bool popsOut;
};

class EligibleTest : public PopOutNoticeTest, public ::testing::WithParamInterface<EligibleCase> {};

TEST_P(EligibleTest, OnlyAnActiveAnnouncementWithAPicturePopsOut) {
  // When it pops out, its icon is fetched relative to the service's base address and its id is
  // recorded; otherwise neither happens.
  openMenuScreen();
  answerNotices({GetParam().notice});
  if (GetParam().popsOut) {
    EXPECT_THAT(pictureAddresses(), ElementsAre(std::string(kBase) + "notice/7.png"));
    EXPECT_THAT(recorded(), ElementsAre("7"));
  } else {
    EXPECT_THAT(pictureAddresses(), IsEmpty());
    EXPECT_THAT(recorded(), IsEmpty());
  }
}

// Only status 1, as a number or as text, with a non-empty text icon qualifies; status 0 or 2, and
// an absent, empty, null or numeric icon, do not.
INSTANTIATE_TEST_SUITE_P(
    Notices, EligibleTest,
    ::testing::Values(EligibleCase{"StatusOneWithAPicture", notice(7, 1, "notice/7.png"), true},
                      EligibleCase{"StatusAsText", notice(7, "1", "notice/7.png"), true},
                      EligibleCase{"StatusZero", notice(7, 0, "notice/7.png"), false},
                      EligibleCase{"StatusTwo", notice(7, 2, "notice/7.png"), false},
                      EligibleCase{"NoIcon", notice(7, 1), false},
                      EligibleCase{"EmptyIcon", notice(7, 1, ""), false},
                      EligibleCase{"NullIcon", notice(7, 1, Value(Value::null)), false},
                      EligibleCase{"IconThatIsNoText", notice(7, 1, 5), false}),
    CaseName());

// ---- The notice

TEST_F(PopOutNoticeTest, ThePictureShowsInTheNoticeInFrontOfEverything) {
  // The notice stays hidden until the download answers, then shows the picture above all other
  // views and keeps the announcement it belongs to.
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  EXPECT_TRUE(popOut()->isHidden()) << "not before the picture";
  // The id is recorded as soon as the download starts.
  EXPECT_THAT(recorded(), ElementsAre("7"));

  answerPicture(0);
  EXPECT_FALSE(popOut()->isHidden());
  EXPECT_TRUE(popOutInFront());
  EXPECT_NE(popOutImage()->image(), nullptr);
  ASSERT_NE(screen()->announcement(), nullptr);
  EXPECT_EQ(screen()->announcement()->id, Value(7));
}

// A failed download still uncovers the notice, with no image, and the id recorded at download
// start stays.
TEST_F(PopOutNoticeTest, APictureThatCannotBeLoadedStillUncoversTheRecordedNotice) {
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  pictures_->fail(0, platform::TransportError{});
  loop_.runUntilIdle();

  EXPECT_FALSE(popOut()->isHidden());
  EXPECT_EQ(popOutImage()->image(), nullptr);
  EXPECT_THAT(recorded(), ElementsAre("7"));
}

TEST_F(PopOutNoticeTest, OfSeveralNewNoticesTheLastPictureToArriveIsShown) {
  openMenuScreen();
  // Notice 8 has status 0 and is skipped; 7 and 9 are both fetched and recorded, and each arriving
  // picture replaces the shown announcement, so answering 9 and then 7 leaves 7.
  answerNotices(
      {notice(7, 1, "notice/7.png"), notice(8, 0, "notice/8.png"), notice(9, 1, "notice/9.png")});
  ASSERT_THAT(pictureAddresses(), ElementsAre(std::string(kBase) + "notice/7.png",
                                              std::string(kBase) + "notice/9.png"));
  EXPECT_THAT(recorded(), ElementsAre("7", "9"));

  answerPicture(1);
  EXPECT_EQ(screen()->announcement()->id, Value(9));
  answerPicture(0);
  EXPECT_EQ(screen()->announcement()->id, Value(7));
  EXPECT_FALSE(popOut()->isHidden());
}

// The tap presents the announcements page with the very announcement object the screen holds.
TEST_F(PopOutNoticeTest, ATapHidesTheNoticeAndPresentsTheAnnouncementsPage) {
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  answerPicture(0);
  ASSERT_TRUE(screen()->view()->viewNamed("popOutBtn")->tap());

  EXPECT_TRUE(popOut()->isHidden());
  ASSERT_NE(presented(), nullptr);
  EXPECT_EQ(presented()->identifier(), "announceDetailVC");
  EXPECT_EQ(presented()->announcement_, screen()->announcement());
}

TEST_F(PopOutNoticeTest, TheCloseControlOnlyHidesTheNotice) {
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  answerPicture(0);
  // The close button is found by its title, and exactly one must exist inside the notice.
  const auto close = popOut()->findViews([](const platform::ui::View& view) {
    const auto* button = dynamic_cast<const platform::ui::Button*>(&view);
    return button && button->currentTitle() == "关闭";
  });
  ASSERT_EQ(close.size(), 1U);
  ASSERT_TRUE(close.front()->tap());

  EXPECT_TRUE(popOut()->isHidden());
  EXPECT_EQ(screen()->presentedViewController(), nullptr);
}

// ---- Once ever

TEST_F(PopOutNoticeTest, ARecordedNoticeDoesNotPopOutAgainOnTheNextLoad) {
  // The second load rebuilds the tables yet keeps the row recorded earlier, finds notice 7 there,
  // starts no second download and leaves the notice hidden.
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  answerPicture(0);

  // A later login's listening screen, the database opened afresh.
  OrderTable::rebuild();
  // Opens a fresh listening screen, which asks for the notices again.
  OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(nullptr);
  loop_.runUntilIdle();
  answerNotices({notice(7, 1, "notice/7.png")});
  EXPECT_EQ(pictures_->requests().size(), 1U);
  EXPECT_TRUE(popOut()->isHidden());
  EXPECT_THAT(recorded(), ElementsAre("7"));
}

// A row written before the screen loads, and the id of the notice the reply then lists.
struct RecordedCase {
  std::string name;
  Value stored;  // as an earlier run wrote it
  Value id;      // of the notice in the reply
  bool popsOut;
};

class RecordedTest : public PopOutNoticeTest, public ::testing::WithParamInterface<RecordedCase> {};

TEST_P(RecordedTest, TheIdIsLookedUpByIts64BitValueAsDecimalText) {
  // The stored text is inserted first; the listed notice pops out, and so downloads, only when no
  // stored row matches its id.
  ASSERT_TRUE(
      DbFile::insertList(OrderTable::kNoticeTableName, {"notificationId"}, {GetParam().stored}));
  openMenuScreen();
  answerNotices({notice(GetParam().id, 1, "notice/x.png")});
  EXPECT_EQ(pictures_->requests().size(), GetParam().popsOut ? 1U : 0U);
}

// 7 and "7" match the stored "7", 8 does not; 9007199254740993 lies above 2^53, where a double
// rounds it to 9007199254740992, so only a 64-bit comparison tells it from its neighbour; a stored
// value with quotes matches nothing but itself.
INSTANTIATE_TEST_SUITE_P(Ids, RecordedTest,
                         ::testing::Values(RecordedCase{"WrittenAsDecimalText", "7", 7, false},
                                           RecordedCase{"IdSentAsText", "7", "7", false},
                                           RecordedCase{"AnotherId", "7", 8, true},
                                           RecordedCase{"Beyond32Bits", "9007199254740993",
                                                        std::int64_t{9007199254740993}, false},
                                           RecordedCase{"NeighbourBeyond32Bits", "9007199254740992",
                                                        std::int64_t{9007199254740993}, true},
                                           RecordedCase{"QuoteInTheTable", "7' or '1'='1", 8,
                                                        true}),
                         CaseName());

TEST_F(PopOutNoticeTest, WithoutTheTableTheNoticeStillPopsOutAndNothingIsRecorded) {
  // With the notice table dropped, the notice still shows and the table is not created again.
  ASSERT_TRUE(DbFile::dropTableWithTableName(OrderTable::kNoticeTableName));
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  answerPicture(0);
  EXPECT_FALSE(popOut()->isHidden());
  EXPECT_FALSE(DbFile::getAllList(OrderTable::kNoticeTableName).has_value());
}

// ---- After the screen is gone

TEST_F(PopOutNoticeTest, APictureThatArrivesAfterTheScreenIsGoneIsDropped) {
  // Logging out destroys the screen before its picture arrives; the late picture changes nothing
  // and the root stays homeVC.
  openMenuScreen();
  answerNotices({notice(7, 1, "notice/7.png")});
  std::weak_ptr<ListeningOrderVC> old = screen();
  logOut();
  ASSERT_TRUE(old.expired());

  answerPicture(0);
  EXPECT_EQ(rootIdentifier(), "homeVC");
  EXPECT_THAT(recorded(), ElementsAre("7")) << "recorded when its download started";
}

TEST_F(PopOutNoticeTest, AListThatArrivesAfterTheScreenIsGoneRecordsNothing) {
  // A notice list answered after the screen is gone starts no download and records nothing.
  openMenuScreen();
  std::weak_ptr<ListeningOrderVC> old = screen();
  logOut();
  ASSERT_TRUE(old.expired());

  answerNotices({notice(7, 1, "notice/7.png")});
  EXPECT_THAT(pictureAddresses(), IsEmpty());
  EXPECT_THAT(recorded(), IsEmpty());
}

}  // namespace
}  // namespace dispatch::test
