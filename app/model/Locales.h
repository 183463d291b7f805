// Locales: a city the service runs in, from the server or from a row of the local table
// "allCityTable". Its city getter falls back on the province for cities without a name of
// their own.
//
//   auto locale = Locales::localeWithDict(row);   // id from the row's "localID"
//   std::string shown = locale->city().description();
//
// A plain value; main thread.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "app/model/Reflectable.h"
#include "platform/foundation/Value.h"

class Locales final : public Reflectable {
 public:
  static constexpr std::string_view kClassName = "Locales";

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }

  // A city from a table row: `id` from "localID", the others from the columns of their names.
  static std::shared_ptr<Locales> localeWithDict(const platform::Dictionary& row);
  void initWithDict(const platform::Dictionary& row);

  // The stored city when it is a text of at least one character, else the province.
  platform::Value city() const;
  void setCity(platform::Value value) { city_ = std::move(value); }

  platform::Value id;
  platform::Value province;
  platform::Value city_pinyin;
  platform::Value city_pinyin_abbr;

 private:
  platform::Value city_;
};
