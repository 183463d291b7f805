/*
 * Declares a city's properties for the reflective fill and builds cities from table rows by hand;
 * the city getter reads back the province when the city is empty.
 */
#include "app/model/Locales.h"

std::span<const PropertyDescriptor> Locales::properties() {
  using enum PropertyKind;
  static constexpr PropertyDescriptor kTable[] = {
      property<&Locales::id>("id", Number),
      property<&Locales::province>("province", Text),
      property<&Locales::city_>("city", Text),
      property<&Locales::city_pinyin>("city_pinyin", Text),
      property<&Locales::city_pinyin_abbr>("city_pinyin_abbr", Text),
  };
  return kTable;
}

std::shared_ptr<Locales> Locales::localeWithDict(const platform::Dictionary& row) {
  auto locale = std::make_shared<Locales>();
  locale->initWithDict(row);
  return locale;
}

void Locales::initWithDict(const platform::Dictionary& row) {
  // Table rows name the id column "localID", not the server's "id".
  id = row["localID"];
  city_ = row["city"];
  city_pinyin = row["city_pinyin"];
  province = row["province"];
  city_pinyin_abbr = row["city_pinyin_abbr"];
}

platform::Value Locales::city() const {
  // A nil or non-text city, or "", yields the province.
  return city_.isText() && !city_.text().empty() ? city_ : province;
}
