// The stand-in server's side of the profile: the submission, the approval and the check a device
// scenario makes of what the server holds.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "platform/foundation/Json.h"
#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

// The newcomer's phone, and the walker id the data set gives him.
constexpr const char* kNewcomer = "13600000000";
constexpr std::int64_t kNewcomerId = 5;

// The form the profile sends, as the server receives it (every value a text).
Dictionary profileForm(const std::string& photoBase) {
  // Signed in as the newcomer with his own token; each photo address is photoBase followed by a
  // one-letter key (P, F, B, D, L).
  return {{"walker_id", std::to_string(kNewcomerId)},
          {"token", tokenFor(kNewcomerId)},
          {"type", "2"},
          {"name", "赵六"},
          {"email", ""},
          {"car_type_description", "小面包"},
          {"identify_card_number", "310101199001011234"},
          {"phone", kNewcomer},
          {"password", "changed?"},
          {"portrait", photoBase + "P"},
          {"locale_id", "1"},
          {"car_num", "沪B54321"},
          {"id_card_front", photoBase + "F"},
          {"id_card_back", photoBase + "B"},
          {"driver_num_pic", photoBase + "D"},
          {"license_pic", photoBase + "L"}};
}

TEST(ProfileRoutesTest, TheProfileGoesIntoTheDriversRecordAndHisNextLogin) {
  DispatchData data;
  EXPECT_EQ(answered(data, "/walker/update-profile", profileForm("http://s/storage/")),
            Value(Dictionary{{"success", 1}}));

  // The login uses the data set's password, not the one the profile sends, and it still succeeds.
  const Value login =
      answered(data, "/walker/login", {{"phone", kNewcomer}, {"password", "123456"}});
  const Value& walker = login["data"]["walker"];
  EXPECT_EQ(walker["name"], Value("赵六"));
  EXPECT_EQ(walker["car_num"], Value("沪B54321"));
  // Type and locale_id are sent as text but come back as integers, and is_approved stays 0.
  EXPECT_EQ(walker["type"], Value(2));
  EXPECT_EQ(walker["locale_id"], Value(1));
  EXPECT_EQ(walker["license_pic"], Value("http://s/storage/L"));
  EXPECT_EQ(walker["is_approved"], Value(0));
}

TEST(ProfileRoutesTest, AnotherDriversTokenChangesNothing) {
  DispatchData data;
  Dictionary form = profileForm("http://s/storage/");
  form.set("token", tokenFor(1));
  EXPECT_EQ(answered(data, "/walker/update-profile", form)["error_code"], Value(kLoginExpired));
  // His record is unchanged, and car_num keeps its empty starting value.
  EXPECT_EQ(data.driverWithPhone(kNewcomer)->walker["car_num"], Value(""));
}

TEST(ProfileRoutesTest, TheServerApprovesADriverByHisPhone) {
  DispatchData data;
  // No phone at all gives 400, and a phone the data set does not know gives 404.
  answered(data, "/standin/approve", {}, 400);
  answered(data, "/standin/approve", {{"phone", "13000000000"}}, 404);
  EXPECT_EQ(answered(data, "/standin/approve", {{"phone", kNewcomer}})["data"]["is_approved"],
            Value(1));
  EXPECT_EQ(data.driverWithPhone(kNewcomer)->walker["is_approved"], Value(1));
}

TEST(ProfileRoutesTest, TheCheckNamesTheFirstFieldThatDiffers) {
  DispatchData data;
  answered(data, "/walker/update-profile", profileForm("http://s/storage/"));

  // Every field that is named matches, so the check succeeds.
  EXPECT_EQ(answered(data, "/standin/expect-profile",
                     {{"phone", kNewcomer},
                      {"name", "赵六"},
                      {"type", "2"},
                      {"photos", "uploaded"}})["success"],
            Value(1));
  const Value wrong =
      answered(data, "/standin/expect-profile", {{"phone", kNewcomer}, {"car_num", "沪A1"}}, 409);
  EXPECT_EQ(wrong["error"], Value("car_num is \"沪B54321\""));
  // The photos check also fails for a driver who never sent this profile.
  answered(data, "/standin/expect-profile", {{"phone", "13900000000"}, {"photos", "uploaded"}},
           409);
}

// With its storage, the server takes only the addresses of what was uploaded to it as photos, and
// as shown only those it has served since.
TEST(ProfileRoutesTest, ThePhotosMustBeUploadsTheStorageKeeps) {
  // A running server, so photos are checked against its storage and not just against the fields of
  // the form.
  StandinServer server;
  httplib::Client client("127.0.0.1", server.port());
  const std::string base = server.baseUrl() + "storage/";
  // Uploads only four of the five photos; L is held back.
  for (const char* key : {"P", "F", "B", "D"}) {
    const httplib::MultipartFormDataItems parts{
        {"token", "t", "", ""}, {"key", key, "", ""}, {"file", "\xFF\xD8\xFF-jpeg", key, ""}};
    ASSERT_TRUE(client.Post("/storage/", parts));
  }
  DispatchData& data = server.dispatchData();
  // The profile uses the server's own storage addresses for all five photos.
  answered(data, "/walker/update-profile", profileForm(base));

  const Value missing = answered(data, "/standin/expect-profile",
                                 {{"phone", kNewcomer}, {"photos", "uploaded"}}, 409);
  // Only license_pic has no upload behind it, so it is the one named.
  EXPECT_EQ(missing["error"], Value("license_pic \"" + base + "L\" is no stored upload"));

  const httplib::MultipartFormDataItems last{
      {"token", "t", "", ""}, {"key", "L", "", ""}, {"file", "\x89PNG-png", "L", ""}};
  ASSERT_TRUE(client.Post("/storage/", last));
  answered(data, "/standin/expect-profile", {{"phone", kNewcomer}, {"photos", "uploaded"}});
  // Every photo is now stored, but none has been fetched, so a check for "shown" fails at
  // portrait.
  const Value unseen =
      answered(data, "/standin/expect-profile", {{"phone", kNewcomer}, {"photos", "shown"}}, 409);
  EXPECT_EQ(unseen["error"], Value("portrait \"" + base + "P\" was never fetched"));

  const auto served = client.Get("/storage/L");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  // The test expects image/png for the L upload and image/jpeg for the other four.
  EXPECT_EQ(served->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(served->body, "\x89PNG-png");
  // A key that was never uploaded gives 404.
  EXPECT_EQ(client.Get("/storage/X")->status, 404);
  for (const char* key : {"P", "F", "B", "D"}) {
    EXPECT_EQ(client.Get(std::string("/storage/") + key)->get_header_value("Content-Type"),
              "image/jpeg");
  }
  // Fetching all five photos is what lets the "shown" check pass.
  answered(data, "/standin/expect-profile", {{"phone", kNewcomer}, {"photos", "shown"}});
}

}  // namespace
}  // namespace standin
