#include "tools/standin-server/DispatchData.h"

#include <algorithm>
#include <utility>

using platform::Dictionary;
using platform::List;
using platform::Value;

namespace standin {
namespace {

constexpr int kUnknownPhone = 4005;
constexpr int kPhoneTaken = 4006;
constexpr int kWrongPassword = 4007;
constexpr int kWrongCode = 4008;

ScriptedReply refusal(int code) {
  return ScriptedReply::json(Dictionary{{"success", 0}, {"error_code", code}});
}

// A form field as text; "" for a missing one.
std::string textOf(const Value& field) {
  return field.isNil() ? std::string() : field.description();
}

std::string tokenFor(std::int64_t walkerId) {
  return "standin-token-" + std::to_string(walkerId);
}

Dictionary walkerRecord(std::int64_t id, std::string phone, std::string name) {
  return {{"id", id},
          {"phone", std::move(phone)},
          {"name", std::move(name)},
          {"email", ""},
          {"portrait", ""},
          {"type", 1},
          {"car_num", "沪A12345"},
          {"current_address", "上海市黄浦区人民广场"},
          {"is_active", 0},
          {"is_approved", 1},
          {"is_available", 1},
          {"balance", 128.5},
          {"locale_id", 1},
          {"car_type_description", "小面包"},
          {"created_at", "2015-05-01 09:00:00"},
          {"token", tokenFor(id)}};
}

Dictionary freightOrder(std::int64_t id, int status, std::string createdAt) {
  return {{"id", id},
          {"order_type", 1},
          {"type", 1},
          {"status", status},
          {"created_at", std::move(createdAt)},
          {"starting_address", "上海市黄浦区人民广场"},
          {"starting_latitude", 31.2304},
          {"starting_longitude", 121.4737},
          {"destination_address", "上海虹桥火车站"},
          {"destination_latitude", 31.1942},
          {"destination_longitude", 121.3203},
          {"base_price", 30},
          {"distance_cost", 42.5},
          {"other_fee", 5},
          {"payment_mode", 1},
          {"owner_id", 7},
          {"walker_id", 1},
          {"award_price", 0},
          {"bill", Dictionary{{"id", id}, {"total", 77.5}, {"distance", 17}, {"remark", ""}}}};
}

std::vector<Driver> defaultDrivers() {
  return {
      {.password = "123456",
       .walker = walkerRecord(1, "13800000000", "王师傅"),
       .orders = {freightOrder(101, 4, "2015-06-01 10:00:00"),
                  freightOrder(100, 8, "2015-05-20 15:30:00")},
       .account = {{"alipay_account", "wang@example.com"}, {"account_name", "王师傅"}}},
      {.password = "123456", .walker = walkerRecord(2, "13900000000", "李师傅")},
  };
}

}  // namespace

DispatchData::DispatchData() : drivers_(defaultDrivers()) {}

void DispatchData::addDriver(Driver driver) {
  const std::lock_guard lock(mutex_);
  const std::string phone = driver.walker["phone"].description();
  std::erase_if(drivers_, [&phone](const Driver& known) {
    return known.walker["phone"].description() == phone;
  });
  drivers_.push_back(std::move(driver));
}

std::optional<Driver> DispatchData::driverWithPhone(std::string_view phone) const {
  const std::lock_guard lock(mutex_);
  const Driver* driver = find(phone);
  return driver ? std::optional<Driver>(*driver) : std::nullopt;
}

std::optional<ScriptedReply> DispatchData::answer(std::string_view path, const Dictionary& form) {
  const std::lock_guard lock(mutex_);
  if (path == "/walker/login") return login(form);
  if (path == "/walker/register") return registration(form);
  return std::nullopt;
}

const Driver* DispatchData::find(std::string_view phone) const {
  const auto found = std::find_if(drivers_.begin(), drivers_.end(), [phone](const Driver& driver) {
    return driver.walker["phone"].description() == phone;
  });
  return found == drivers_.end() ? nullptr : &*found;
}

ScriptedReply DispatchData::login(const Dictionary& form) const {
  const Driver* driver = find(textOf(form["phone"]));
  if (driver == nullptr) return refusal(kUnknownPhone);
  if (textOf(form["password"]) != driver->password) return refusal(kWrongPassword);
  Dictionary data{{"walker", driver->walker}, {"orders", driver->orders}};
  if (!driver->account.empty()) data.set("account", driver->account);
  return ScriptedReply::json(Dictionary{{"success", 1}, {"data", std::move(data)}});
}

ScriptedReply DispatchData::registration(const Dictionary& form) {
  if (textOf(form["verify_code"]) != kVerifyCode) return refusal(kWrongCode);
  const std::string phone = textOf(form["phone"]);
  if (phone.empty() || find(phone) != nullptr) {
    return refusal(kPhoneTaken);
  }
  const std::int64_t id = ++next_walker_id_;
  Dictionary walker = walkerRecord(id, phone, textOf(form["name"]));
  walker.set("portrait", form["portrait"]);
  walker.set("is_approved", 0);
  drivers_.push_back({.password = textOf(form["password"]), .walker = walker});
  return ScriptedReply::json(Dictionary{
      {"success", 1}, {"name", walker["name"]}, {"data", Dictionary{{"walker_id", id}}}});
}

}  // namespace standin
