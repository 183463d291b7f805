// VLProfileCityViewController: the city picker ("选择城市"). It lists the cached cities in
// sections under the upper-case first letter of their pinyin, with an index down the side, below
// a first section "定位城市" offering the city of the device's position. A choice is posted as
// "kNotificationCityPickerDidSelect" and the picker pops itself.
//
//   navigation->pushViewController(VLProfileCityViewController::create(), true);
//
// The location row starts at "正在定位中..." and asks for one fix; the fix's city, found by the
// geocoder, becomes the row's title ("用户已关闭定位功能" or "定位失败，请点击重试" when locating
// failed). Its button chooses the city when the cache knows it, and otherwise locates again.
// Nothing that arrives after the picker is gone changes anything. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/VLProfileCityEntity.h"
#include "account/VLProfileCitySection.h"
#include "app/location/VLGeocodeResult.h"
#include "app/model/Locales.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/location/LocationError.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class VLProfileCityViewController final : public platform::ui::ViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate {
 public:
  using Sections = std::vector<std::shared_ptr<VLProfileCitySection>>;

  static constexpr const char* kTitle = "选择城市";
  static constexpr const char* kLocationSectionTitle = "定位城市";
  static constexpr const char* kLocationSectionKey = "#";
  static constexpr const char* kLocatingText = "正在定位中...";
  static constexpr const char* kLocationDeniedText = "用户已关闭定位功能";
  static constexpr const char* kLocationFailedText = "定位失败，请点击重试";
  static constexpr double kHeaderHeight = 30;
  static constexpr double kLocationRowHeight = 60;
  static constexpr double kCityRowHeight = 44;

  // Locates through the location manager in use.
  static std::shared_ptr<VLProfileCityViewController> create();

  // ---- Sections
  // The cities in sections after the location section (which stays first and which no city
  // joins): sections of pinyin keys in key order, then sections of cities that have neither
  // pinyin nor abbreviation, keyed by their names; rows ordered by name. Orders compare
  // character codes.
  static Sections sectionsWithCities(const std::vector<std::shared_ptr<Locales>>& cities,
                                     const std::shared_ptr<VLProfileCityEntity>& locationRow);
  // The first character (code point) of the city's pinyin, else of its pinyin abbreviation,
  // upper-cased; empty when it has neither.
  static std::string cityKeyWithLocale(const Locales& city);
  // The first section of the list with that key; null when none.
  static std::shared_ptr<VLProfileCitySection> findSectionWithKey(std::string_view key,
                                                                  const Sections& sections);
  // What the location row says after a failure: "用户已关闭定位功能" when locating is denied,
  // else "定位失败，请点击重试".
  static std::string requestLocationFailedWithError(const platform::location::LocationError* error);

  // ---- Screen
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  std::shared_ptr<platform::ui::TableView> cityTableView() const { return table_.lock(); }
  const Sections& cityDataSource() const { return sections_; }
  const std::shared_ptr<VLProfileCityEntity>& currentLocataion() const { return location_row_; }
  // Shows the text in the location row, with the cached city of that name when there is one.
  void setCurrentButtonText(const std::string& text);

  // ---- Table
  std::int64_t numberOfSectionsInTableView(platform::ui::TableView&) override;
  std::int64_t numberOfRowsInSection(platform::ui::TableView&, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  std::string titleForHeaderInSection(platform::ui::TableView&, std::int64_t section) override;
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override;
  double heightForHeaderInSection(platform::ui::TableView&, std::int64_t) override;
  double heightForRowAtIndexPath(platform::ui::TableView&,
                                 const platform::ui::IndexPath& path) override;
  bool shouldHighlightRowAtIndexPath(platform::ui::TableView&,
                                     const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

 private:
  VLProfileCityViewController() = default;

  void setUpDefaultUI();
  void initArguments();
  std::shared_ptr<VLProfileCityEntity> entityAt(const platform::ui::IndexPath& path) const;
  void onLocationUpdated(const platform::Notification& notification);
  void onLocationFailed(const platform::Notification& notification);
  void onLocationButtonClicked(const platform::Notification& notification);
  void chooseCity(const std::shared_ptr<VLProfileCityEntity>& row);
  // Observes the notification for as long as the picker lives.
  void observe(const char* name,
               void (VLProfileCityViewController::*handler)(const platform::Notification&));

  std::weak_ptr<platform::ui::TableView> table_;
  Sections sections_;
  std::shared_ptr<VLProfileCityEntity> location_row_;
  std::vector<platform::ObserverToken> observers_;
};
