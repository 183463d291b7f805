// VLCityManager: the in-memory cache of the reference data the server supplies: the cities the
// service runs in ("allCityTable") and the car types with their prices ("walkerTypesTable"). Each
// list is read from its table and fetched from the server only while the table is empty; a fetched
// list is written back on a background thread and never refreshed afterwards.
//
//   VLCityManager::loadAllCity();                                         // at start-up
//   auto city = VLCityManager::sharedManager().cityWithCityID(Value("12"));  // matches 12 too
//
// Ids compare by integer value, since rows read back from the tables hold texts where the server
// sent numbers. Main thread only; the background rewrite works on rows made on the main thread.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/model/Locales.h"
#include "app/model/WalkerType.h"
#include "platform/foundation/Value.h"

class VLCityManager final {
 public:
  static constexpr std::string_view kCityTable = "allCityTable";
  static constexpr std::string_view kWalkerTypeTable = "walkerTypesTable";

  using Cities = std::vector<std::shared_ptr<Locales>>;
  using WalkerTypes = std::vector<std::shared_ptr<WalkerType>>;

  static VLCityManager& sharedManager();

  VLCityManager(const VLCityManager&) = delete;
  VLCityManager& operator=(const VLCityManager&) = delete;

  // ---- Cities
  // Reads the table; asks the server when it gave no city.
  static void loadAllCity();
  void loadDbAllCity();
  // "walker/locale-list" with an empty form; a list in the reply replaces the cities and the table.
  void loadServerAllCity();
  // Rewrites the table from the cities on a background thread, in one transaction.
  void saveAllCityToDB();
  static const Cities& allCity();
  // The first city whose city text (the province for a city without a name) is exactly `name`.
  std::shared_ptr<Locales> cityWithName(std::string_view name) const;
  std::shared_ptr<Locales> cityWithCityID(const platform::Value& cityID) const;

  // ---- Car types
  static void loadAllWalkerType();
  void loadDbAllWalkerType();
  // "walker/walker-types" with the driver's "walker_id" and "token".
  void loadServerAllWalkerType();
  void saveAllWalkerTypeToDB();
  static const WalkerTypes& allWalkerType();
  std::shared_ptr<WalkerType> walkerTypeWithName(std::string_view name) const;
  std::shared_ptr<WalkerType> walkerTypeWithID(const platform::Value& typeID) const;

  // Empties both lists (between tests).
  static void reset();

 private:
  VLCityManager() = default;

  Cities allCity_;
  WalkerTypes allWalkerType_;
};
