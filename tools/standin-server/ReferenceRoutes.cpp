/*
 * Serves fixed reference data from constant tables: the list of cities, and the car types with
 * their tariffs. Both lists are built fresh on each call. The city list needs no sign-in, while
 * the car-type list needs a signed-in driver.
 */
#include "tools/standin-server/ReferenceRoutes.h"

#include <cstdint>

using platform::Dictionary;
using platform::List;

namespace standin {
namespace {

constexpr const char* kListedAt = "2015-04-01 08:00:00";
// The locale every car type is listed under: the id of the first entry of kCities.
constexpr std::int64_t kShanghai = 1;

struct City {
  std::int64_t id;
  const char* province;
  const char* city;  // empty: the province names it
  const char* pinyin;
  const char* abbreviation;
};

constexpr City kCities[] = {
    {1, "上海市", "上海市", "shanghai", "sh"},  {2, "北京市", "", "beijing", "bj"},
    {3, "广东省", "广州市", "guangzhou", "gz"}, {4, "广东省", "深圳市", "shenzhen", "sz"},
    {5, "浙江省", "杭州市", "hangzhou", "hz"},  {6, "江苏省", "南京市", "nanjing", "nj"},
    {7, "江苏省", "苏州市", "suzhou", "sz"},    {8, "四川省", "成都市", "chengdu", "cd"},
    {9, "重庆市", "重庆市", "chongqing", "cq"}, {10, "湖北省", "武汉市", "wuhan", "wh"},
    {11, "天津市", "天津市", "tianjin", "tj"},  {12, "陕西省", "西安市", "xian", "xa"},
    {13, "湖南省", "长沙市", "changsha", "cs"},
};

// Prices are kept and sent as text, while the counts of kilometres and minutes are numbers.
struct CarType {
  std::int64_t id;
  const char* name;
  int baseMiles;
  const char* basePrice;
  const char* pricePerKilometer;
  const char* pricePerMinute;
  int freeLoadingMinutes;
  int loadingTimeUnit;
  const char* pricePerLoadingTimeUnit;
  const char* size;
  const char* weight;
};

// The ids are not consecutive; they go from 4 to 7.
constexpr CarType kCarTypes[] = {
    {1, "小面包车", 5, "30", "3", "0.5", 20, 10, "10", "1.8×1.2×1.1米", "0.6吨"},
    {2, "中面包车", 5, "40", "4", "0.6", 20, 10, "10", "2.7×1.4×1.2米", "1吨"},
    {3, "小货车", 5, "60", "5", "0.8", 30, 10, "15", "3.8×1.8×1.8米", "1.5吨"},
    {4, "中货车", 5, "100", "7", "1", 30, 10, "20", "4.2×2.0×1.9米", "3吨"},
    {7, "专车", 3, "14", "2.5", "0.5", 0, 0, "0", "轿车5座", "4人"},
};

ScriptedReply localeList(DispatchState&, const Dictionary&) {
  return success(Dictionary{{"locales", ReferenceData::locales()}});
}

ScriptedReply walkerTypeList(DispatchState& state, const Dictionary& form) {
  // Unlike the city list, the car types need a signed-in driver.
  if (state.signedIn(form) == nullptr) return refusal(kLoginExpired);
  return success(Dictionary{{"walker_types", ReferenceData::walkerTypes()}});
}

}  // namespace

namespace ReferenceData {

List locales() {
  List cities;
  for (const City& city : kCities) {
    // An empty city name is sent as it is.
    cities.emplace_back(Dictionary{{"id", city.id},
                                   {"province", city.province},
                                   {"city", city.city},
                                   {"city_pinyin", city.pinyin},
                                   {"city_pinyin_abbr", city.abbreviation}});
  }
  return cities;
}

List walkerTypes() {
  List types;
  // Priority counts from 1 in table order, and only the first type is the default.
  int priority = 0;
  for (const CarType& type : kCarTypes) {
    // Within the braced list, is_default is evaluated before ++priority. So the first type gets
    // is_default 1 and priority 1, the second 0 and 2, and the last, car type 7, priority 5.
    types.emplace_back(Dictionary{{"id", type.id},
                                  {"name", type.name},
                                  {"icon", ""},
                                  {"base_miles", type.baseMiles},
                                  {"base_price", type.basePrice},
                                  {"price_per_kilometer", type.pricePerKilometer},
                                  {"price_per_minute", type.pricePerMinute},
                                  {"free_loading_minute", type.freeLoadingMinutes},
                                  {"loading_time_unit", type.loadingTimeUnit},
                                  {"price_per_loading_time_unit", type.pricePerLoadingTimeUnit},
                                  {"size", type.size},
                                  {"weight", type.weight},
                                  {"locale_id", kShanghai},
                                  {"is_default", priority == 0 ? 1 : 0},
                                  {"priority", ++priority},
                                  {"created_at", kListedAt},
                                  {"updated_at", kListedAt}});
  }
  return types;
}

}  // namespace ReferenceData

void addReferenceRoutes(Routes& routes) {
  routes.emplace("/walker/locale-list", localeList);
  routes.emplace("/walker/walker-types", walkerTypeList);
}

}  // namespace standin
