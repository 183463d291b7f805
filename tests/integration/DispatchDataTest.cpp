// The stand-in server's drivers: the login and registration answers, and scripted replies first.
#include "tools/standin-server/DispatchData.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "tests/integration/AnsweredReply.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {
namespace {

using platform::Dictionary;
using platform::Value;

Dictionary registration(std::string phone, std::string code) {
  return {{"phone", std::move(phone)},
          {"password", "pw"},
          {"verify_id", "5"},
          {"verify_code", std::move(code)},
          {"portrait", ""},
          {"name", "赵六"},
          {"recommend_by", ""}};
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

INSTANTIATE_TEST_SUITE_P(
    Drivers, DispatchLoginTest,
    ::testing::Values(LoginCase{"KnownDriver", "13800000000", "123456", 0},
                      LoginCase{"SecondDriver", "13900000000", "123456", 0},
                      LoginCase{"WrongPassword", "13800000000", "654321", 4007},
                      LoginCase{"UnknownPhone", "13000000000", "123456", 4005}),
    [](const ::testing::TestParamInfo<LoginCase>& tested) {
      return std::string(tested.param.name);
    });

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

TEST(DispatchDataTest, ARegisteredDriverCanLogInOnce) {
  DispatchData data;
  const Value first = answered(data, "/walker/register", registration("13700000000", "1234"));
  EXPECT_EQ(first["success"], Value(1));
  EXPECT_EQ(first["name"], Value("赵六"));
  EXPECT_EQ(answered(data, "/walker/register", registration("13700000000", "1234"))["error_code"],
            Value(4006));

  const Value login =
      answered(data, "/walker/login", {{"phone", "13700000000"}, {"password", "pw"}});
  EXPECT_EQ(login["success"], Value(1));
  EXPECT_EQ(login["data"]["walker"]["name"], Value("赵六"));
  EXPECT_EQ(login["data"]["walker"]["is_approved"], Value(0));
}

TEST(DispatchDataTest, AWrongSmsCodeIsRefusedWith4008AndRegistersNobody) {
  DispatchData data;
  EXPECT_EQ(answered(data, "/walker/register", registration("13700000000", "9999"))["error_code"],
            Value(4008));
  EXPECT_FALSE(data.driverWithPhone("13700000000").has_value());
}

TEST(DispatchDataTest, AnAddedDriverReplacesTheOneWithTheSamePhone) {
  DispatchData data;
  data.addDriver({.password = "new", .walker = {{"id", 1}, {"phone", "13800000000"}}});
  EXPECT_EQ(answered(data, "/walker/login",
                     {{"phone", "13800000000"}, {"password", "123456"}})["error_code"],
            Value(4007));
  EXPECT_EQ(answered(data, "/walker/login",
                     {{"phone", "13800000000"}, {"password", "new"}})["data"]["orders"]
                .count(),
            0U);
}

TEST(DispatchDataTest, OtherPathsAreNotAnswered) {
  DispatchData data;
  EXPECT_FALSE(data.answer("/walker/logout", {}).has_value());
  EXPECT_FALSE(data.answer("walker/login", {}).has_value()) << "paths as received";
}

TEST(DispatchDataTest, TheServerAnswersFromItButAScriptedReplyWins) {
  StandinServer server;
  httplib::Client client("127.0.0.1", server.port());
  const std::string form = "phone=13800000000&password=123456";

  auto reply = client.Post("/walker/login", form, "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  EXPECT_EQ(platform::Json::parse(reply->body).value_or(Value())["success"], Value(1));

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
  EXPECT_FALSE(server.dispatchData().driverWithPhone("13700000000").has_value());
}

}  // namespace
}  // namespace standin
