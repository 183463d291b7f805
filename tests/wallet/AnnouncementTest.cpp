// The announcement list and the page of one notice.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/ui/TextView.h"
#include "tests/wallet/WalletFixture.h"
#include "wallet/AnnouncementDetailViewController.h"
#include "wallet/AnnouncemenyViewController.h"
#include "wallet/AnnouncentCell.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::TableView;
using platform::ui::TextView;

// The texts are fixed. id and updated_at are taken as Values, so the cases can pass numbers,
// strings, Value() or Value::null.
Dictionary notice(Value id, Value updatedAt) {
  Dictionary result{{"title", "提现到账时间调整"},
                    {"abstract", "审核通过后一个工作日内到账。"},
                    {"content", "自3月1日起，提现申请审核通过后一个工作日内到账。"}};
  result.set("id", std::move(id));
  result.set("updated_at", std::move(updatedAt));
  return result;
}

// Wraps the list under data.notifications next to success 1, which is the reply shape the list
// request is answered with.
Value listReply(Value notifications) {
  Dictionary data;
  data.set("notifications", std::move(notifications));
  return Dictionary{{"success", 1}, {"data", data}};
}

// Only the id is set; the detail page has to fetch the title, body and date itself.
std::shared_ptr<Announcement> announcement(Value id) {
  auto made = std::make_shared<Announcement>();
  made->id = std::move(id);
  return made;
}

class AnnouncementTest : public WalletFixture {
 protected:
  // Makes the detail page from its storyboard identifier and gives it an announcement holding just
  // the given id. It then presents the page on the root screen, so the page's fetch starts as it
  // would in the app.
  std::shared_ptr<AnnouncementDetailViewController> openPage(Value id) {
    auto page = std::dynamic_pointer_cast<AnnouncementDetailViewController>(
        Utility::controllerWithIdentifier("announceDetailVC"));
    page->setAnnouncement(announcement(std::move(id)));
    rootScreen()->presentViewController(page, true);
    return page;
  }
};

struct DateCase {
  const char* name;
  Value updatedAt;
  std::string shown;
};

// Prints only the case name, so gtest messages name the case instead of dumping the whole struct.
void PrintTo(const DateCase& tested, std::ostream* os) {
  *os << tested.name;
}

class AnnouncementListTest : public AnnouncementTest,
                             public ::testing::WithParamInterface<DateCase> {};

// The list request carries walker_id as the string "12". Each cell shows the date part of
// updated_at: "2016-03-01 08:30:00" becomes "2016-03-01", while a shorter "2016-03" is kept whole.
// An absent or null value shows as an empty date.
TEST_P(AnnouncementListTest, ListsEachNoticeWithTheDatePartOfItsUpdate) {
  const auto list = open<AnnouncemenyViewController>("announcementVC");
  EXPECT_EQ(sent("walker/notification-list")["walker_id"], Value("12"));
  answerJson("walker/notification-list", listReply(List{notice(2, GetParam().updatedAt)}));

  const auto table = named<TableView>(*list, "tableView");
  ASSERT_EQ(table->numberOfRowsInSection(0), 1);
  EXPECT_NE(table->tableFooterView(), nullptr);
  const auto cell = rowCell<AnnouncentCell>(*table, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(textOf(cell->titleTxt), "提现到账时间调整");
  EXPECT_EQ(textOf(cell->abstractTxt), "审核通过后一个工作日内到账。");
  EXPECT_EQ(textOf(cell->dateTxt), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Dates, AnnouncementListTest,
                         ::testing::Values(DateCase{"Full", "2016-03-01 08:30:00", "2016-03-01"},
                                           DateCase{"Short", "2016-03", "2016-03"},
                                           DateCase{"Missing", Value(), ""},
                                           DateCase{"Null", Value::null, ""}),
                         app::test::CaseName());

TEST_F(AnnouncementTest, AReplyWithoutNoticesListsNothing) {
  const auto list = open<AnnouncemenyViewController>("announcementVC");
  // data has no notifications key at all; the list must stay empty instead of failing.
  answerJson("walker/notification-list", Dictionary{{"success", 1}, {"data", Dictionary{}}});
  EXPECT_TRUE(list->annList().empty());
  EXPECT_EQ(named<TableView>(*list, "tableView")->numberOfRowsInSection(0), 0);
}

// initCell without a notice must clear the text the scene put into the title label.
TEST_F(AnnouncementTest, ACellWithoutANoticeShowsNothing) {
  auto cell = AnnouncentCell::create();
  auto title = platform::ui::Label::create();
  title->setText("scene text");
  cell->titleTxt = title;
  cell->initCell();
  EXPECT_EQ(title->text(), "");
}

// Tapping row 1 picks the second notice, whose id is 2. The selection is cleared after the tap.
// The expected form copies version from what was sent, so only the id (sent as the string "2") and
// the absence of other keys are checked.
TEST_F(AnnouncementTest, ATapOpensTheNoticesPageWhichFetchesItById) {
  const auto list = open<AnnouncemenyViewController>("announcementVC");
  answerJson("walker/notification-list",
             listReply(List{notice(1, "2016-01-20 09:00:00"), notice(2, "2016-03-01 08:30:00")}));
  const auto table = named<TableView>(*list, "tableView");
  table->layoutIfNeeded();
  EXPECT_TRUE(table->tapRow(platform::ui::IndexPath::forRow(1, 0)));
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);

  const auto page = presentedBy<AnnouncementDetailViewController>(*list);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(sent("walker/notification"),
            (Dictionary{{"id", "2"}, {"version", sent("walker/notification")["version"]}}));

  answerJson("walker/notification",
             Dictionary{{"success", 1},
                        {"data", Dictionary{{"detail", notice(2, "2016-03-01 08:30:00")}}}});
  EXPECT_EQ(textOf(*page, "titleTxt"), "提现到账时间调整");
  EXPECT_EQ(named<TextView>(*page, "bodyTxt")->text(),
            "自3月1日起，提现申请审核通过后一个工作日内到账。");
  // The page shows the full updated_at, unlike the list, which shows only its date part.
  EXPECT_EQ(textOf(*page, "dateTxt"), "2016-03-01 08:30:00");
  EXPECT_EQ(page->announcement()->content,
            Value("自3月1日起，提现申请审核通过后一个工作日内到账。"));
}

// With an absent id the page sends no request, even after the loop has gone idle, and leaves its
// title empty.
TEST_F(AnnouncementTest, ANoticeWithoutAnIdSendsNothing) {
  const auto page = openPage(Value());
  loop_.runUntilIdle();
  EXPECT_EQ(requestsTo("walker/notification"), 0U);
  EXPECT_EQ(textOf(*page, "titleTxt"), "");
}

// A reply with success 0 leaves every text empty and does not touch the announcement, which keeps
// id 9.
TEST_F(AnnouncementTest, ARefusalLeavesThePageWithoutTexts) {
  const auto page = openPage(9);
  answer("walker/notification", R"({"success":0,"error_code":5006})");
  EXPECT_EQ(textOf(*page, "titleTxt"), "");
  EXPECT_EQ(page->announcement()->id, Value(9));
}

// The page is closed and its last strong reference dropped before the reply arrives. The reply
// must then be delivered without reaching the freed page.
TEST_F(AnnouncementTest, ANoticeThatArrivesAfterThePageClosedIsDropped) {
  std::weak_ptr<AnnouncementDetailViewController> watched;
  {
    const auto page = openPage(2);
    watched = page;
    page->goBack();
  }
  EXPECT_TRUE(watched.expired());
  answerJson("walker/notification",
             Dictionary{{"success", 1}, {"data", Dictionary{{"detail", notice(2, "x")}}}});
}

// The page is the body's delegate. Even after the body is made editable, a tap does not make it
// first responder.
TEST_F(AnnouncementTest, TheBodyCannotBeEdited) {
  const auto page = openPage(2);
  const auto body = named<TextView>(*page, "bodyTxt");
  EXPECT_EQ(body->delegate(), page);
  body->setEditable(true);  // even an editable body refuses
  body->tap();
  EXPECT_FALSE(body->isFirstResponder());
}

struct CentringCase {
  const char* name;
  double contentHeight;
  double zoomScale;
  double offsetY;
};

void PrintTo(const CentringCase& tested, std::ostream* os) {
  *os << tested.name;
}

class CentringTest : public AnnouncementTest, public ::testing::WithParamInterface<CentringCase> {};

// The body in the scene is 428 points high.
TEST_P(CentringTest, ABodyShorterThanItsViewSitsInTheMiddle) {
  const auto page = openPage(2);
  const auto body = named<TextView>(*page, "bodyTxt");
  ASSERT_EQ(body->bounds().size.height, 428);
  // The expected offset is −(428 − contentHeight × zoomScale) / 2 when that content is shorter
  // than the view, and 0 otherwise. For example, 100 × 2 = 200 gives −(428 − 200)/2 = −114, while
  // 300 × 2 = 600 exceeds 428 and gives 0.
  body->setZoomScale(GetParam().zoomScale);
  body->setContentSize({body->bounds().size.width, GetParam().contentHeight});
  EXPECT_EQ(body->contentOffset(), (platform::ui::Point{0, GetParam().offsetY}));
}

INSTANTIATE_TEST_SUITE_P(Heights, CentringTest,
                         ::testing::Values(CentringCase{"OneLine", 28, 1, -200},
                                           CentringCase{"Half", 214, 1, -107},
                                           CentringCase{"Exactly", 428, 1, 0},
                                           CentringCase{"Longer", 900, 1, 0},
                                           CentringCase{"Zoomed", 100, 2, -114},
                                           CentringCase{"ZoomedBeyond", 300, 2, 0}),
                         app::test::CaseName());

// While another controller covers the page, a new content size leaves the offset at 0. Once that
// controller is dismissed, centring works again: 128 gives −(428 − 128)/2 = −150.
TEST_F(AnnouncementTest, TheBodyIsCentredOnlyWhileThePageIsOnScreen) {
  const auto page = openPage(2);
  const auto body = named<TextView>(*page, "bodyTxt");
  page->presentViewController(Utility::controllerWithIdentifier("receiptVC"), false);
  body->setContentSize({300, 28});
  EXPECT_EQ(body->contentOffset(), (platform::ui::Point{0, 0}));

  page->dismissViewControllerAnimated(false);
  body->setContentSize({300, 128});
  EXPECT_EQ(body->contentOffset(), (platform::ui::Point{0, -150}));
}

}  // namespace
}  // namespace wallet::test
