// Replies that arrive after a list screen has closed: the screen is gone, and the table it left
// behind shows nothing of them; no alert comes up and no one is logged out.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "tests/wallet/WalletFixture.h"

namespace wallet::test {
namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::TableView;

constexpr const char* kPortrait = "https://img.example.com/someone-1.png";

// A successful reply whose data holds the given member as a list of one record.
Value listed(const char* member, const Dictionary& record) {
  return Dictionary{{"success", 1}, {"data", Dictionary{{member, List{record}}}}};
}

// identifier opens the screen, table names its table view, and path and reply are the request
// answered after the screen has closed.
struct LateCase {
  const char* name;
  const char* identifier;
  const char* table;
  const char* path;
  Value reply;
};

void PrintTo(const LateCase& tested, std::ostream* os) {
  *os << tested.name;
}

class LateReplyTest : public WalletFixture, public ::testing::WithParamInterface<LateCase> {};

TEST_P(LateReplyTest, LeavesWhatTheClosedScreenShowedUnchanged) {
  // Marks the user as logged in, so the end of the test can show that the late reply logged no one
  // out.
  defaults().setObject(true, "islogin");
  std::weak_ptr<platform::ui::ViewController> watched;
  // Held outside the scope so that the table outlives its screen and can be inspected after the
  // reply.
  std::shared_ptr<TableView> table;
  {
    const auto screen = Utility::controllerWithIdentifier(GetParam().identifier);
    ASSERT_NE(screen, nullptr);
    rootScreen()->presentViewController(screen, false);
    watched = screen;
    table = named<TableView>(*screen, GetParam().table);
    ASSERT_NE(table, nullptr);
    rootScreen()->dismissViewControllerAnimated(false);
  }
  EXPECT_TRUE(watched.expired());

  // The reply arrives only after the weak reference proves the screen is gone.
  answerJson(GetParam().path, GetParam().reply);

  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(table->visibleCells().empty());
  // The reply contains a portrait address, so any image request would show the reply reached a
  // row.
  EXPECT_TRUE(imageTransport_->requests().empty()) << "no photo of a row";
  EXPECT_EQ(frontAlert(), nullptr);
  EXPECT_TRUE(defaults().objectForKey("islogin").boolValue());
  EXPECT_EQ(rootScreen()->presentedViewController(), nullptr);
}

// Each list screen is paired with its own request path and records. The last case checks that even
// a refusal arriving late changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Screens, LateReplyTest,
    ::testing::Values(
        LateCase{"WithdrawalHistory", "historyAlipayVC", "tbvHistory", "payment/ali-trans-history",
                 listed("trans", Dictionary{{"status", 1}, {"trans_price", 20}})},
        LateCase{"OrderHistory", "historyOrderVC", "tbvHistory", "walker/history",
                 listed("orders", Dictionary{{"id", 100},
                                             {"status", 8},
                                             {"owner", Dictionary{{"portrait", kPortrait}}}})},
        LateCase{"Announcements", "announcementVC", "tableView", "walker/notification-list",
                 listed("notifications", Dictionary{{"id", 2}, {"title", "通知"}})},
        LateCase{"OwnerOrderHistory", "orderHistoryVC", "tblHistory", "owner/history",
                 listed("orders", Dictionary{{"id", 100},
                                             {"status", 8},
                                             {"walker", Dictionary{{"portrait", kPortrait}}}})},
        LateCase{"OwnerOrderHistoryExpiredLogin", "orderHistoryVC", "tblHistory", "owner/history",
                 Dictionary{{"success", 0}, {"error_code", 4003}}}),
    app::test::CaseName());

}  // namespace
}  // namespace wallet::test
