// The stand-in server's drivers: the login and registration answers, and scripted replies first.
#include "tools/standin-server/DispatchData.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/foundation/Json.h"
#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

// The "verify_id" the server hands out for a code sent to the phone, as the form sends it back.
std::string codeFor(DispatchData& data, const std::string& phone) {
  // Asks for a code for the phone; success must be 1.
  const Value reply = answered(data, "/walker/message-verify", {{"phone", phone}});
  EXPECT_EQ(reply["success"], Value(1));
  // Returns the id as text, because form fields are strings.
  return reply["data"]["verify_id"].description();
}

// A complete registration form. The portrait and referrer are left empty, and the name is checked
// after login.
Dictionary registration(std::string phone, std::string verifyId, std::string code) {
  return {{"phone", std::move(phone)},
          {"password", "pw"},
          {"verify_id", std::move(verifyId)},
          {"verify_code", std::move(code)},
          {"portrait", ""},
          {"name", "赵六"},
          {"recommend_by", ""}};
}

Dictionary reset(std::string phone, std::string verifyId, std::string code, std::string password) {
  return {{"phone", std::move(phone)},
          {"password", std::move(password)},
          {"verify_code", std::move(code)},
          {"verify_id", std::move(verifyId)}};
}

// Gives an absent value on success, so comparing it with an error code fails when the request was
// accepted.
Value errorOf(const Value& reply) {
  return reply["success"] == Value(1) ? Value() : reply["error_code"];
}

struct LoginCase {
  const char* name;
  const char* phone;
  const char* password;
  int errorCode;  // 0: logged in
};

class DispatchLoginTest : public ::testing::TestWithParam<LoginCase> {
 protected:
  DispatchData data_;
};

TEST_P(DispatchLoginTest, AnswersFromTheDefaultDrivers) {
  // device_type is sent as an extra field. On failure, the reply has success 0, the case's error
  // code and no "data".
  const Value reply = answered(
      data_, "/walker/login",
      {{"phone", GetParam().phone}, {"password", GetParam().password}, {"device_type", "ios"}});
  if (GetParam().errorCode != 0) {
    EXPECT_EQ(reply["success"], Value(0));
    EXPECT_EQ(reply["error_code"], Value(GetParam().errorCode));
    EXPECT_TRUE(reply["data"].isAbsent());
    return;
  }
  EXPECT_EQ(reply["success"], Value(1));
  EXPECT_EQ(reply["data"]["walker"]["phone"], Value(GetParam().phone));
  EXPECT_TRUE(reply["data"]["walker"]["token"].isText());
}

// Going by these cases, a wrong password gives 4007 and an unknown phone gives 4005.
INSTANTIATE_TEST_SUITE_P(
    Drivers, DispatchLoginTest,
    ::testing::Values(LoginCase{"KnownDriver", "13800000000", "123456", 0},
                      LoginCase{"SecondDriver", "13900000000", "123456", 0},
                      LoginCase{"WrongPassword", "13800000000", "654321", 4007},
                      LoginCase{"UnknownPhone", "13000000000", "123456", 4005}),
    [](const ::testing::TestParamInfo<LoginCase>& tested) {
      return std::string(tested.param.name);
    });

// Only the first default driver has orders: two, the first with status 4 and order type 1. The
// second default driver has none.
TEST(DispatchDataTest, TheDemoDriverHasAnOrderUnderWayAndAnAlipayAccount) {
  DispatchData data;
  const Value reply =
      answered(data, "/walker/login", {{"phone", "13800000000"}, {"password", "123456"}});
  const Value& orders = reply["data"]["orders"];
  ASSERT_EQ(orders.count(), 2U);
  EXPECT_EQ(orders.at(0)["status"], Value(4));
  EXPECT_EQ(orders.at(0)["order_type"], Value(1));
  EXPECT_EQ(reply["data"]["account"]["alipay_account"], Value("wang@example.com"));
  EXPECT_TRUE(answered(data, "/walker/login",
                       {{"phone", "13900000000"}, {"password", "123456"}})["data"]["orders"]
                  .list()
                  .empty());
}

TEST(DispatchDataTest, EveryCodeRequestHandsOutANewId) {
  DispatchData data;
  // Two requests for the same phone get different ids. A request without a phone gives 4005.
  EXPECT_NE(codeFor(data, "13700000000"), codeFor(data, "13700000000"));
  EXPECT_EQ(answered(data, "/walker/message-verify", {})["error_code"], Value(4005));
}

TEST(DispatchDataTest, ARegisteredDriverCanLogInOnce) {
  DispatchData data;
  // The first registration succeeds, with the name at the top level of the reply. A second one for
  // the same phone gives 4006, even with a fresh id.
  const Value first = answered(data, "/walker/register",
                               registration("13700000000", codeFor(data, "13700000000"), "1234"));
  EXPECT_EQ(first["success"], Value(1));
  EXPECT_EQ(first["name"], Value("赵六"));
  EXPECT_EQ(errorOf(answered(data, "/walker/register",
                             registration("13700000000", codeFor(data, "13700000000"), "1234"))),
            Value(4006));

  const Value login =
      answered(data, "/walker/login", {{"phone", "13700000000"}, {"password", "pw"}});
  EXPECT_EQ(login["success"], Value(1));
  const Value& walker = login["data"]["walker"];
  EXPECT_EQ(walker["name"], Value("赵六"));
  // A newly registered driver is not approved.
  EXPECT_EQ(walker["is_approved"], Value(0));
  // Nothing of another driver's car or city: his profile starts empty.
  EXPECT_EQ(walker["car_num"], Value(""));
  EXPECT_EQ(walker["car_type_description"], Value(""));
  EXPECT_TRUE(walker["locale_id"].isAbsent());
  EXPECT_EQ(walker["balance"], Value(0)) << "no fare earned yet";
}

// A registration or reset whose code does not match the id handed out for its phone.
struct VerificationCase {
  const char* name;
  bool otherPhone;       // the id was handed out for another phone than the form's
  const char* verifyId;  // sent instead of the handed-out id, when given
  const char* code;
};

// gtest prints the case by its name instead of dumping its bytes.
void PrintTo(const VerificationCase& tested, std::ostream* out) {
  *out << tested.name;
}

class DispatchVerificationTest : public ::testing::TestWithParam<VerificationCase> {
 protected:
  // The form's "verify_id": the one handed out as the case says, or the case's own.
  std::string verifyId(const std::string& phone) {
    // An id is always handed out, even when the case sends its own. So in the UnknownId and NoId
    // cases a valid id does exist, and the refusal cannot come from the phone having no id at all.
    const std::string handedOut = codeFor(data_, GetParam().otherPhone ? "13600000000" : phone);
    return GetParam().verifyId != nullptr ? GetParam().verifyId : handedOut;
  }

  DispatchData data_;
};

TEST_P(DispatchVerificationTest, RegistrationIsRefusedWith4008AndRegistersNobody) {
  EXPECT_EQ(
      errorOf(answered(data_, "/walker/register",
                       registration("13700000000", verifyId("13700000000"), GetParam().code))),
      Value(4008));
  // A refused registration leaves no driver behind for the phone.
  EXPECT_FALSE(data_.driverWithPhone("13700000000").has_value());
}

TEST_P(DispatchVerificationTest, ResetIsRefusedWith4008AndKeepsThePassword) {
  EXPECT_EQ(
      errorOf(answered(data_, "/walker/reset-password",
                       reset("13900000000", verifyId("13900000000"), GetParam().code, "new"))),
      Value(4008));
  // The default driver's password, 123456, is unchanged.
  EXPECT_EQ(data_.driverWithPhone("13900000000")->password, "123456");
}

INSTANTIATE_TEST_SUITE_P(Forms, DispatchVerificationTest,
                         ::testing::Values(VerificationCase{"WrongCode", false, nullptr, "9999"},
                                           VerificationCase{"IdOfAnotherPhone", true, nullptr,
                                                            "1234"},
                                           VerificationCase{"UnknownId", false, "77", "1234"},
                                           VerificationCase{"NoId", false, "", "1234"}),
                         [](const ::testing::TestParamInfo<VerificationCase>& tested) {
                           return std::string(tested.param.name);
                         });

TEST(DispatchDataTest, AResetPasswordReplacesTheOldOneOnce) {
  DispatchData data;
  const std::string id = codeFor(data, "13900000000");
  // The reset succeeds. After it, the old password gives 4007 and the new one logs in.
  EXPECT_EQ(answered(data, "/walker/reset-password",
                     reset("13900000000", id, "1234", "654321"))["success"],
            Value(1));
  EXPECT_EQ(
      errorOf(answered(data, "/walker/login", {{"phone", "13900000000"}, {"password", "123456"}})),
      Value(4007));
  EXPECT_EQ(answered(data, "/walker/login",
                     {{"phone", "13900000000"}, {"password", "654321"}})["success"],
            Value(1));
  // Reusing the same id for a second reset gives 4008.
  EXPECT_EQ(
      errorOf(answered(data, "/walker/reset-password", reset("13900000000", id, "1234", "again"))),
      Value(4008))
      << "an id serves one reset";
}

TEST(DispatchDataTest, AResetNeedsAKnownPhoneAndANewPassword) {
  DispatchData data;
  // A phone with no driver gives 4005 even with a valid id. An empty new password gives 4007.
  EXPECT_EQ(errorOf(answered(data, "/walker/reset-password",
                             reset("13700000000", codeFor(data, "13700000000"), "1234", "pw"))),
            Value(4005));
  EXPECT_EQ(errorOf(answered(data, "/walker/reset-password",
                             reset("13900000000", codeFor(data, "13900000000"), "1234", ""))),
            Value(4007));
}

TEST(DispatchDataTest, AnAddedDriverReplacesTheOneWithTheSamePhone) {
  DispatchData data;
  // Adding a driver with an existing phone replaces that driver.
  data.addDriver({.password = "new", .walker = {{"id", 1}, {"phone", "13800000000"}}});
  EXPECT_EQ(answered(data, "/walker/login",
                     {{"phone", "13800000000"}, {"password", "123456"}})["error_code"],
            Value(4007));
  // The replacement logs in only with its own password and has none of the old driver's orders.
  EXPECT_EQ(answered(data, "/walker/login",
                     {{"phone", "13800000000"}, {"password", "new"}})["data"]["orders"]
                .count(),
            0U);
}

TEST(DispatchDataTest, OtherPathsAreNotAnswered) {
  DispatchData data;
  // Paths the data set does not handle give no answer, and paths are matched exactly as received,
  // leading "/" included.
  EXPECT_FALSE(data.answer("/walker/logout", {}).has_value());
  EXPECT_FALSE(data.answer("walker/login", {}).has_value()) << "paths as received";
}

// Goes through the real server: a urlencoded POST is answered from the dispatch data.
TEST(DispatchDataTest, TheServerAnswersFromItButAScriptedReplyWins) {
  StandinServer server;
  httplib::Client client("127.0.0.1", server.port());
  const std::string form = "phone=13800000000&password=123456";

  auto reply = client.Post("/walker/login", form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  EXPECT_EQ(platform::Json::parse(reply->body).value_or(Value())["success"], Value(1));

  // After a reply is scripted for the path, the server returns that body verbatim instead of the
  // data set's answer.
  server.script("/walker/login", {200, "application/json", R"({"success":0,"error_code":4005})"});
  reply = client.Post("/walker/login", form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, R"({"success":0,"error_code":4005})");
}

TEST(DispatchDataTest, AScriptedRegistrationRegistersNobody) {
  StandinServer server;
  server.script("/walker/register", {200, "application/json", R"({"success":1})"});
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(client.Post("/walker/register", "phone=13700000000&verify_code=1234",
                          "application/x-www-form-urlencoded"));
  // A scripted reply bypasses the dispatch data, so no driver is registered.
  EXPECT_FALSE(server.dispatchData().driverWithPhone("13700000000").has_value());
}

}  // namespace
}  // namespace standin
