// Car types and cities made from rows of the local tables, and the city's fallback on its
// province.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/model/CommonTools.h"
#include "app/model/Locales.h"
#include "app/model/ObjClass.h"
#include "app/model/WalkerType.h"

namespace {

using platform::Dictionary;
using platform::Value;

// The row has both "typeId" and "id" with different values, so the test can tell which column the
// id comes from, and it has no "weight" column, so the test can show that a missing column leaves
// its property absent.
TEST(WalkerTypeRowTest, TakesEveryColumnUnchangedAndTheIdFromTypeId) {
  const Dictionary row{{"base_miles", "5"},
                       {"base_price", "30"},
                       {"created_at", "2015-01-01 08:00:00"},
                       {"free_loading_minute", "20"},
                       {"icon", "http://img/3.png"},
                       {"typeId", "3"},
                       {"id", "99"},
                       {"is_default", "0"},
                       {"loading_time_unit", "10"},
                       {"locale_id", "1"},
                       {"name", "小面包"},
                       {"price_per_kilometer", "2.5"},
                       {"price_per_loading_time_unit", "1"},
                       {"price_per_minute", "0.5"},
                       {"priority", "2"},
                       {"updated_at", "2015-02-01 08:00:00"},
                       {"size", "1.8米"}};  // no "weight" column
  auto type = WalkerType::walkerTypeWithDict(row);
  ASSERT_NE(type, nullptr);

  EXPECT_EQ(type->id, Value("3")) << "the id is the row's text, not a number";
  EXPECT_TRUE(type->weight.isAbsent());
  // Walks WalkerType's own property table, so each property declared there, except id and weight,
  // is checked against the column of the same name, including any property added to the table.
  for (const PropertyDescriptor& property : WalkerType::properties()) {
    if (property.name == "id" || property.name == "weight") continue;
    EXPECT_EQ(property.get(*type), row[property.name]) << property.name;
    // No column is turned into a number, not even purely numeric ones such as "2.5", "0" or "30".
    EXPECT_TRUE(property.get(*type).isText()) << property.name << " stays text";
  }
}

// "localID" (21) and "id" (99) differ, and the locale's id must come from "localID" as text.
TEST(LocalesRowTest, TakesTheIdFromLocalId) {
  auto locale = Locales::localeWithDict({{"localID", "21"},
                                         {"id", "99"},
                                         {"city", "杭州"},
                                         {"province", "浙江"},
                                         {"city_pinyin", "hangzhou"},
                                         {"city_pinyin_abbr", "hz"}});
  ASSERT_NE(locale, nullptr);
  EXPECT_EQ(locale->id, Value("21"));
  EXPECT_EQ(locale->city(), Value("杭州"));
  EXPECT_EQ(locale->province, Value("浙江"));
  EXPECT_EQ(locale->city_pinyin, Value("hangzhou"));
  EXPECT_EQ(locale->city_pinyin_abbr, Value("hz"));
}

// Only "city" is given, so every other property must come out absent rather than as empty text or
// a default.
TEST(LocalesRowTest, MissingColumnsLeaveTheirPropertiesEmpty) {
  auto locale = Locales::localeWithDict({{"city", "杭州"}});
  EXPECT_TRUE(locale->id.isAbsent());
  EXPECT_TRUE(locale->province.isAbsent());
  EXPECT_TRUE(locale->city_pinyin.isAbsent());
}

// One case of the city fallback: the value handed to setCity and what city() must answer
// afterwards.
struct CityCase {
  std::string name;
  Value city;
  Value expected;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it to show the case in failure
// output.
void PrintTo(const CityCase& c, std::ostream* out) {
  *out << c.name;
}

class LocalesCityTest : public testing::TestWithParam<CityCase> {};

// The province is fixed at 北京 so that any case expecting 北京 shows the fallback was taken.
TEST_P(LocalesCityTest, AnswersTheCityOrElseTheProvince) {
  Locales locale;
  locale.province = Value("北京");
  locale.setCity(GetParam().city);
  EXPECT_EQ(locale.city(), GetParam().expected) << locale.city().description();
}

// Only non-empty text is answered as the city; empty text, no value, a null and the number 12 all
// give the province instead.
INSTANTIATE_TEST_SUITE_P(Cities, LocalesCityTest,
                         testing::Values(CityCase{"Named", Value("上海"), Value("上海")},
                                         CityCase{"Empty", Value(""), Value("北京")},
                                         CityCase{"Missing", Value(), Value("北京")},
                                         CityCase{"Null", Value(Value::null), Value("北京")},
                                         CityCase{"NotText", Value(12), Value("北京")}),
                         [](const testing::TestParamInfo<CityCase>& param) {
                           // The case names become the test-name suffixes, so they must be unique
                           // and made of letters, digits or underscores.
                           return param.param.name;
                         });

// Goes through the generic server mapper rather than localeWithDict; here the id comes straight
// from "id" and stays the number 21, whereas the table-row path above takes it from "localID" as
// text.
TEST(LocalesCityTest, TheServerMappingFillsTheCity) {
  auto locale = std::dynamic_pointer_cast<Locales>(CommonTools::initWithAttribute(
      Dictionary{{"id", 21}, {"city", "杭州"}, {"province", "浙江"}}, ObjClass::of<Locales>()));
  ASSERT_NE(locale, nullptr);
  EXPECT_EQ(locale->city(), Value("杭州"));
  EXPECT_EQ(locale->id, Value(21));
}

}  // namespace
