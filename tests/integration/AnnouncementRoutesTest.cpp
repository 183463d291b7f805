// The stand-in server's notices: the list for a signed-in driver, one notice by its id, and the
// notices a scenario publishes, with the picture the server serves for them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/ui/ImageCodec.h"
#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/AnnouncementRoutes.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

// The driver id whose "walker_id" and token from tokenFor sign the list request, so the server
// takes it as a signed-in driver.
constexpr std::int64_t kZhao = 3;

// Builds the same form as signedInAs(kZhao) with no further fields.
Dictionary signedIn() {
  return {{"walker_id", std::to_string(kZhao)}, {"token", tokenFor(kZhao)}};
}

class AnnouncementRoutesTest : public ::testing::Test {
 protected:
  // Posts the form to the scenario route and returns the reply's "data", which the tests read as
  // the published notice with its id, icon and status.
  Value publish(Dictionary form) { return answered(data_, "/standin/announcement", form)["data"]; }
  Value notices() { return answered(data_, "/walker/notification-list", signedIn())["data"]; }

  // Each test gets a fresh data set, so notices published in one test never show up in another.
  DispatchData data_;
};

TEST_F(AnnouncementRoutesTest, PublishedNoticesAreListedInTheirOrderForASignedInDriver) {
  // The first notice asks for the picture and gives no icon; the server fills in
  // kNoticePicturePath. The second notice's own icon comes back as it was sent, and status "1"
  // comes back as the number 1.
  const Value first = publish({{"title", "春节安排"}, {"status", "1"}, {"picture", "1"}});
  const Value second = publish({{"title", "提现说明"}, {"status", "0"}, {"icon", "n/2.png"}});

  EXPECT_EQ(first["icon"], Value(std::string(kNoticePicturePath)));
  EXPECT_EQ(first["status"], Value(1));
  EXPECT_EQ(second["icon"], Value("n/2.png"));
  // After the data set's own notices.
  const Value reply = notices();
  const platform::List& listed = reply["notifications"].list();
  ASSERT_GE(listed.size(), 2U);
  // The two published notices are the last two listed, in the order they were published.
  const Value& last = listed.back();
  const Value& beforeLast = listed[listed.size() - 2];
  EXPECT_EQ(beforeLast["id"], first["id"]);
  EXPECT_EQ(last["title"], Value("提现说明"));
  // The 19 characters are the length of the format named in the message.
  EXPECT_EQ(beforeLast["created_at"].text().size(), 19U) << "yyyy-MM-dd HH:mm:ss";

  // Without the token the same request is refused as an expired login.
  EXPECT_EQ(answered(data_, "/walker/notification-list", {{"walker_id", "3"}})["error_code"],
            Value(kLoginExpired));
}

TEST_F(AnnouncementRoutesTest, ANoticeIsFoundByItsIdAlone) {
  const Value published = publish({{"title", "春节安排"}, {"content", "照常接单"}});
  const Value found =
      answered(data_, "/walker/notification", {{"id", published["id"].description()}});
  EXPECT_EQ(found["data"]["detail"]["content"], Value("照常接单"));
  EXPECT_EQ(answered(data_, "/walker/notification", {{"id", "999"}})["error_code"],
            Value(kUnknownNotice));
}

TEST_F(AnnouncementRoutesTest, ThePictureIsAPngWhoseFetchesAScenarioCanCheck) {
  // Before the fetch, expecting zero fetches is answered with 200, which answered() checks.
  answered(data_, "/standin/expect-picture-fetches", {{"fetches", "0"}});
  // Calls data_.answer directly because the body is a PNG, not the JSON that answered() parses.
  const auto reply = data_.answer("/" + std::string(kNoticePicturePath), {});
  answered(data_, "/standin/expect-picture-fetches", {{"fetches", "1"}});
  // A wrong expectation is answered with 409 and the actual count, 1. The check just before did
  // not reset that count.
  EXPECT_EQ(answered(data_, "/standin/expect-picture-fetches", {{"fetches", "0"}}, 409)["data"],
            Value(Dictionary{{"fetches", 1}}));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->contentType, "image/png");
  // The decoder takes unsigned bytes, so the string body is viewed as uint8_t.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply->body.data());
  const auto bitmap = platform::ui::ImageCodec::decode(std::span(bytes, reply->body.size()));
  ASSERT_TRUE(bitmap.has_value());
  EXPECT_EQ(bitmap->width, 130);
  EXPECT_EQ(bitmap->height, 160);
}

}  // namespace
}  // namespace standin
