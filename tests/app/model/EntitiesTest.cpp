// The descriptor tables of the entities: every property the server sends, by its key, in the
// order the class declares it, each wired to a member of its own.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/Announcement.h"
#include "app/model/BatchOrder.h"
#include "app/model/Bill.h"
#include "app/model/CommonTools.h"
#include "app/model/Locales.h"
#include "app/model/ObjClass.h"
#include "app/model/Order.h"
#include "app/model/Owner.h"
#include "app/model/Rating.h"
#include "app/model/UsedRoute.h"
#include "app/model/WalkLocation.h"
#include "app/model/Walker.h"
#include "app/model/WalkerType.h"
#include "app/model/sqlTestList.h"

namespace {

using platform::Dictionary;
using platform::Value;

// One expected row of a descriptor table. kind defaults to Number and typeName to empty, so rows
// give only a name, a name and kind, or a type name for Entity rows.
struct Expected {
  std::string_view name;
  PropertyKind kind = PropertyKind::Number;
  std::string_view typeName = {};
};

// count is stated apart from the list of properties, so a table that lost or gained a row is
// caught before any descriptor is compared.
struct TableCase {
  ObjClass cls;
  std::size_t count = 0;
  std::vector<Expected> properties;
};

// Lets gtest print a failing parameter by its class name rather than as raw bytes.
void PrintTo(const TableCase& c, std::ostream* out) {
  *out << c.cls.name();
}

// One-letter kind aliases keep the long rows of kCases short.
constexpr auto N = PropertyKind::Number;
constexpr auto T = PropertyKind::Text;
constexpr auto E = PropertyKind::Entity;
constexpr auto L = PropertyKind::List;

// Each list must follow the class's declaration order exactly, because descriptors are compared by
// index. Rating is expected to have an empty table.
const TableCase kCases[] = {
    {ObjClass::of<Order>(),
     42,
     {{"base_price", N},
      {"destination_address", T},
      {"destination_latitude", N},
      {"destination_longitude", N},
      {"distance_cost", N},
      {"estimate_distance", N},
      {"estimate_time", N},
      {"order_id", N},
      {"order_start_time", T},
      {"other_fee", N},
      {"payment_mode", N},
      {"remark", T},
      {"starting_address", T},
      {"starting_latitude", N},
      {"starting_longitude", N},
      {"time_cost", N},
      {"total_cost", N},
      {"type", N},
      {"owner_id", N},
      {"owner_confirmed", N},
      {"bill", E, "Bill"},
      {"estimate_bill", E, "Bill"},
      {"created_at", T},
      {"id", N},
      {"order_broadcast_at", T},
      {"rating", N},
      {"status", N},
      {"updated_at", T},
      {"walk_completed_at", T},
      {"walk_locations", L},
      {"walk_started_at", T},
      {"walker", E, "Walker"},
      {"walker_accepted_at", T},
      {"walker_arrived_at", T},
      {"walker_id", N},
      {"owner", E, "Owner"},
      {"voice", T},
      {"picture", T},
      {"order_type", N},
      {"payment_status", N},
      {"award_price", N},
      {"batch_orders", L}}},
    {ObjClass::of<Walker>(),
     38,
     {{"latitude", N},
      {"longitude", N},
      {"type", N},
      {"car_num", T},
      {"current_address", T},
      {"id", N},
      {"name", T},
      {"phone", T},
      {"portrait", T},
      {"rating", N},
      {"address", T},
      {"car_num_pic", T},
      {"car_pic", T},
      {"car_type_description", T},
      {"created_at", T},
      {"deleted_at", T},
      {"device_token", T},
      {"device_type", T},
      {"driver_num", T},
      {"driver_num_pic", T},
      {"email", T},
      {"id_card_back", T},
      {"id_card_front", T},
      {"identify_card_number", T},
      {"is_active", N},
      {"is_approved", N},
      {"is_available", N},
      {"license_num", T},
      {"license_pic", T},
      {"locale_id", N},
      {"login_by", T},
      {"recommend_by", T},
      {"token", T},
      {"token_expiry", T},
      {"updated_at", T},
      {"balance", N},
      {"walkerId", N},
      {"version", T}}},
    {ObjClass::of<Owner>(),
     24,
     {{"name", T},
      {"phone", T},
      {"address", T},
      {"city", T},
      {"country", T},
      {"created_at", T},
      {"current_address", T},
      {"deleted_at", T},
      {"device_token", T},
      {"device_type", T},
      {"email", T},
      {"ownerId", T},
      {"id", N},
      {"identify_card_number", T},
      {"latitude", N},
      {"login_by", T},
      {"longitude", N},
      {"portrait", T},
      {"province", T},
      {"token", T},
      {"token_expiry", T},
      {"updated_at", T},
      {"rating", N},
      {"version", T}}},
    {ObjClass::of<Bill>(),
     23,
     {{"base_miles", N},
      {"base_price", N},
      {"created_at", T},
      {"distance", N},
      {"distance_cost", N},
      {"free_loading_minute", N},
      {"id", N},
      {"loading_cost", N},
      {"loading_time", N},
      {"loading_time_unit", N},
      {"order_id", N},
      {"other_fee", N},
      {"owner_id", N},
      {"price_per_kilometer", N},
      {"price_per_loading_time_unit", N},
      {"price_per_minute", N},
      {"remark", T},
      {"time_cost", N},
      {"total", N},
      {"updated_at", T},
      {"walker_id", N},
      {"walking_time", N},
      {"goods_price", N}}},
    {ObjClass::of<BatchOrder>(),
     16,
     {{"created_at", T},
      {"destination_address", T},
      {"destination_latitude", N},
      {"destination_longitude", N},
      {"distance", N},
      {"id", N},
      {"order_id", N},
      {"receiver_name", T},
      {"receiver_phone", N},
      {"remark", T},
      {"sequence", N},
      {"starting_address", T},
      {"starting_latitude", N},
      {"starting_longitude", N},
      {"status", N},
      {"updated_at", T}}},
    {ObjClass::of<WalkerType>(),
     17,
     {{"base_miles", N},
      {"base_price", T},
      {"created_at", T},
      {"free_loading_minute", N},
      {"icon", T},
      {"id", N},
      {"is_default", N},
      {"loading_time_unit", N},
      {"locale_id", N},
      {"name", T},
      {"price_per_kilometer", T},
      {"price_per_loading_time_unit", T},
      {"price_per_minute", T},
      {"priority", N},
      {"updated_at", T},
      {"size", T},
      {"weight", T}}},
    {ObjClass::of<WalkLocation>(), 3, {{"distance", N}, {"latitude", N}, {"longitude", N}}},
    {ObjClass::of<Locales>(),
     5,
     {{"id", N}, {"province", T}, {"city", T}, {"city_pinyin", T}, {"city_pinyin_abbr", T}}},
    {ObjClass::of<Announcement>(),
     9,
     {{"abstract", T},
      {"created_at", T},
      {"icon", T},
      {"id", N},
      {"status", N},
      {"title", T},
      {"updated_at", T},
      {"content", T},
      {"img_url", T}}},
    {ObjClass::of<UsedRoute>(),
     9,
     {{"routeID", N},
      {"routeName", T},
      {"beginLattitude", N},
      {"beginLongitude", N},
      {"beginAddress", T},
      {"endLattitude", N},
      {"endLongitude", N},
      {"endAddress", T},
      {"owner_id", N}}},
    {ObjClass::of<Rating>(), 0, {}},
};

class DescriptorTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(DescriptorTableTest, ListsEveryPropertyInDeclarationOrder) {
  const TableCase& c = GetParam();
  auto object = c.cls.create();
  // create() makes a fresh object of the class. A null result would mean the class makes no
  // objects, and nothing further could be checked.
  ASSERT_NE(object, nullptr);
  const auto descriptors = object->descriptors();
  // Guards the test data itself: a mistyped count fails here with its own message instead of as a
  // misleading descriptor mismatch.
  ASSERT_EQ(c.properties.size(), c.count) << "the expected table itself";
  ASSERT_EQ(descriptors.size(), c.count);
  // Compared by index, so a table with the right names in another order still fails.
  for (std::size_t i = 0; i < c.count; ++i) {
    SCOPED_TRACE(std::string(c.properties[i].name));
    EXPECT_EQ(descriptors[i].name, c.properties[i].name);
    EXPECT_EQ(descriptors[i].kind, c.properties[i].kind);
    EXPECT_EQ(descriptors[i].typeName, c.properties[i].typeName);
  }
}

// Distinct values under every key must come back from every property: a descriptor wired to
// another property's member shows up as a lost or a doubled value.
TEST_P(DescriptorTableTest, FillsEachPropertyIntoAMemberOfItsOwn) {
  const TableCase& c = GetParam();
  auto object = c.cls.create();
  ASSERT_NE(object, nullptr);
  Dictionary attributes;
  std::vector<Value> sent;
  for (std::size_t i = 0; i < c.properties.size(); ++i) {
    const Expected& p = c.properties[i];
    // Worked values: the number property at index 7 gets 7.5, and the text at index 1 gets "v1".
    // Values derived from the index are distinct across keys. The .5 keeps a number from equalling
    // any index.
    Value value =
        p.kind == N ? Value(static_cast<double>(i) + 0.5) : Value("v" + std::to_string(i));
    attributes.set(p.name, value);
    sent.push_back(value);
  }
  // The shared fill is called rather than an entity's own initWithAttribute. Entity and List
  // properties therefore keep the text they were sent, unconverted, and every descriptor should
  // read back exactly what went in.
  CommonTools::initWithAttribute(attributes, *object);
  const auto descriptors = object->descriptors();
  // sent[i] lines up with descriptors[i] only because the tables list properties in declaration
  // order, as the other test checks.
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    EXPECT_EQ(descriptors[i].get(*object), sent[i]) << descriptors[i].name;
  }
}

// Each instance is named after its class, for example Order or Walker.
INSTANTIATE_TEST_SUITE_P(Entities, DescriptorTableTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TableCase>& param) {
                           return std::string(param.param.cls.name());
                         });

// A default row has id 0 and two texts that are empty strings, not absent values.
TEST(SqlTestListTest, StartsWithIdZeroAndTwoEmptyTexts) {
  const sqlTestList row;
  EXPECT_EQ(row.sqlID, 0);
  EXPECT_EQ(row.sqlText, Value(""));
  EXPECT_EQ(row.sqlname, Value(""));
}

}  // namespace
