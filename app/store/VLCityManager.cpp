/*
 * Keeps the cities and the car types in two lists held by one shared instance, each filled from
 * its local table or, when the table gives nothing, from the server. A server reply replaces the
 * list, which is then copied into rows that a background task writes into the table, dropping and
 * recreating it first. Lookups scan a list in order and return the first match or null.
 */
#include "app/store/VLCityManager.h"

#include <functional>
#include <span>
#include <string>
#include <utility>

#include "app/model/ObjClass.h"
#include "app/net/FacadeReply.h"
#include "app/net/SessionForm.h"
#include "app/store/SqlText.h"
#include "app/store/VLSQLiteManager.h"
#include "platform/foundation/Dispatch.h"

using platform::Dictionary;
using platform::Value;

namespace {

// Each name becomes a text column after ID. rowOf for a city produces exactly these five keys, so
// every key is kept on insert.
constexpr std::string_view kCityColumns[] = {"localID", "city", "city_pinyin", "city_pinyin_abbr",
                                             "province"};
// The order here sets only the table's column order; inserts bind by key name, so it need not
// follow the property order.
constexpr std::string_view kWalkerTypeColumns[] = {"base_miles",
                                                   "base_price",
                                                   "created_at",
                                                   "free_loading_minute",
                                                   "icon",
                                                   "typeId",
                                                   "is_default",
                                                   "loading_time_unit",
                                                   "locale_id",
                                                   "name",
                                                   "price_per_kilometer",
                                                   "price_per_loading_time_unit",
                                                   "price_per_minute",
                                                   "priority",
                                                   "updated_at",
                                                   "size",
                                                   "weight"};
// The car type's id has a column of its own name in the table.
constexpr std::string_view kWalkerTypeIdProperty = "id";
// SQLite column names ignore case, so a column named "id" would clash with the ID row key that
// createTable adds; the property is stored under this name instead.
constexpr std::string_view kWalkerTypeIdColumn = "typeId";

// Every column gets a key, an absent value too (it goes in as NULL), so a sparse record never
// makes an insert fail.
Dictionary rowOf(const Locales& city) {
  Dictionary row;
  row.slot("localID") = city.id;
  row.slot("city") = city.city();
  row.slot("city_pinyin") = city.city_pinyin;
  row.slot("city_pinyin_abbr") = city.city_pinyin_abbr;
  row.slot("province") = city.province;
  return row;
}

Dictionary rowOf(const WalkerType& type) {
  Dictionary row;
  for (const PropertyDescriptor& property : WalkerType::properties()) {
    // Every property is copied under its own name except id, which goes to typeId. A key with no
    // matching column is left out later by the inserter.
    row.slot(property.name == kWalkerTypeIdProperty ? kWalkerTypeIdColumn : property.name) =
        property.get(type);
  }
  return row;
}

template <class T>
std::vector<std::shared_ptr<T>> readTable(std::string_view table,
                                          std::shared_ptr<T> (*make)(const Dictionary&)) {
  std::vector<std::shared_ptr<T>> entries;
  // A missing table, an unopened database or a name that is not plain all give no rows, leaving
  // the list empty, and an empty list is what triggers a server fetch.
  for (const Dictionary& row : VLSQLiteManager::arrayWithTableName(table)) {
    entries.push_back(make(row));
  }
  return entries;
}

// Sends the form; when the reply maps `member` to a list, hands its entries to `replace`. Errors
// and other replies (a member that is no list is no data) leave everything as it was.
template <class T>
void fetch(SessionForm form, std::string_view path, std::string member,
           std::function<void(std::vector<std::shared_ptr<T>>)> replace) {
  using Entries = std::vector<std::shared_ptr<T>>;
  form.send(path,
            FacadeReply::typed<Entries>(
                FacadeReply::mapped({ObjClass::of<T>()}, {std::move(member)}),
                [](const Value& members) { return FacadeReply::entityList<T>(members.at(0)); },
                std::move(replace), {}));
}

// The rows are made here, on the main thread, so the background task touches no entity.
template <class T>
void rewriteInBackground(std::string_view table, std::span<const std::string_view> columns,
                         const std::vector<std::shared_ptr<T>>& entries) {
  // The lambda owns the definitions and rows by value, while table is a view of one of the class's
  // constant names.
  std::vector<Dictionary> rows;
  for (const auto& entry : entries) rows.push_back(rowOf(*entry));
  platform::dispatch::background(
      [table, definitions = SqlText::textColumns(columns), rows = std::move(rows)] {
        // The result is dropped. A failed rewrite rolls back and leaves the previous table, and
        // the in-memory list stays as fetched.
        VLSQLiteManager::rewriteTableWithTableName(table, definitions, rows);
      });
}

template <class T>
std::shared_ptr<T> firstWithId(const std::vector<std::shared_ptr<T>>& entries, Value T::*id,
                               const Value& wanted) {
  for (const auto& entry : entries) {
    // For example, an id read back as the text "12" and a wanted value of 12 both give
    // integerValue() 12, so they match.
    if (((*entry).*id).integerValue() == wanted.integerValue()) return entry;
  }
  return nullptr;
}

bool isText(const Value& value, std::string_view text) {
  // A value that is not text never matches, whatever its description.
  return value.isText() && value.text() == text;
}

}  // namespace

VLCityManager& VLCityManager::sharedManager() {
  static VLCityManager shared;
  return shared;
}

void VLCityManager::reset() {
  // Only memory is cleared; the tables keep their rows, so the next load reads them back.
  sharedManager().allCity_.clear();
  sharedManager().allWalkerType_.clear();
}

// ---- Cities

void VLCityManager::loadAllCity() {
  VLCityManager& shared = sharedManager();
  shared.loadDbAllCity();
  if (shared.allCity_.empty()) shared.loadServerAllCity();
}

void VLCityManager::loadDbAllCity() {
  allCity_ = readTable(kCityTable, &Locales::localeWithDict);
}

void VLCityManager::loadServerAllCity() {
  fetch<Locales>(SessionForm(), "walker/locale-list", "locales", [](Cities cities) {
    // The reply's list replaces the cache wholesale, and the save then writes that same list to
    // the table.
    sharedManager().allCity_ = std::move(cities);
    sharedManager().saveAllCityToDB();
  });
}

void VLCityManager::saveAllCityToDB() {
  rewriteInBackground(kCityTable, kCityColumns, allCity_);
}

const VLCityManager::Cities& VLCityManager::allCity() {
  return sharedManager().allCity_;
}

std::shared_ptr<Locales> VLCityManager::cityWithName(std::string_view name) const {
  for (const auto& city : allCity_) {
    if (isText(city->city(), name)) return city;
  }
  return nullptr;
}

std::shared_ptr<Locales> VLCityManager::cityWithCityID(const Value& cityID) const {
  // The id is the value stored in the localID column.
  return firstWithId(allCity_, &Locales::id, cityID);
}

// ---- Car types

void VLCityManager::loadAllWalkerType() {
  VLCityManager& shared = sharedManager();
  shared.loadDbAllWalkerType();
  if (shared.allWalkerType_.empty()) shared.loadServerAllWalkerType();
}

void VLCityManager::loadDbAllWalkerType() {
  allWalkerType_ = readTable(kWalkerTypeTable, &WalkerType::walkerTypeWithDict);
}

void VLCityManager::loadServerAllWalkerType() {
  fetch<WalkerType>(SessionForm::withDriver(), "walker/walker-types", "walker_types",
                    [](WalkerTypes types) {
                      sharedManager().allWalkerType_ = std::move(types);
                      sharedManager().saveAllWalkerTypeToDB();
                    });
}

void VLCityManager::saveAllWalkerTypeToDB() {
  rewriteInBackground(kWalkerTypeTable, kWalkerTypeColumns, allWalkerType_);
}

const VLCityManager::WalkerTypes& VLCityManager::allWalkerType() {
  return sharedManager().allWalkerType_;
}

std::shared_ptr<WalkerType> VLCityManager::walkerTypeWithName(std::string_view name) const {
  for (const auto& type : allWalkerType_) {
    if (isText(type->name, name)) return type;
  }
  return nullptr;
}

std::shared_ptr<WalkerType> VLCityManager::walkerTypeWithID(const Value& typeID) const {
  return firstWithId(allWalkerType_, &WalkerType::id, typeID);
}
