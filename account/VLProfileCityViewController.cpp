/*
 * Runs the city picker. On load it builds sections from all cached cities and asks the location
 * manager for one fix. The location section comes first, then sections keyed by the first letter
 * of the pinyin or abbreviation, then sections keyed by a name's first character. Fixes and
 * failures arrive as default-centre notifications; a fix is reverse-geocoded, and the resulting
 * text becomes the location row's title and, when a cached city has that name, its city. A chosen
 * city is posted under kNotificationCityPickerDidSelect, and the picker pops itself if it is on
 * top.
 */
#include "account/VLProfileCityViewController.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <utility>

#include "account/PickerNotifications.h"
#include "account/VLProfileCityCell.h"
#include "account/VLProfileCityLocationCell.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/store/VLCityManager.h"
#include "app/ui/CRBoostCollection.h"
#include "app/ui/DisplayText.h"
#include "platform/foundation/BindWeak.h"
#include "platform/location/Location.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/View.h"

using platform::Notification;
using platform::NotificationCenter;
using platform::location::LocationError;
using platform::ui::IndexPath;
using platform::ui::TableView;

namespace {

// With the full case mapping of the C.UTF-8 locale where the system has it, else for a to z.
char32_t upperCased(char32_t c) {
  // The locale is opened once, on first use, and kept for the life of the process; null means the
  // system lacks C.UTF-8.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 != static_cast<locale_t>(nullptr)) {
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
  }
  // Fallback example: 'b' becomes 'B'; any character outside a to z comes back unchanged.
  return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

// The first character of the text, upper-cased; empty when the text does not start with a
// well-formed one.
std::string firstCharacterKey(std::string_view text) {
  if (text.empty()) return {};
  // decodeAt gives the first code point and its byte length; a length of zero marks a malformed
  // start.
  const auto [c, length] = platform::ui::Utf8::decodeAt(text, 0);
  return length == 0 ? std::string() : platform::ui::Utf8::encode(upperCased(c));
}

// The key of a city with neither pinyin nor abbreviation: the first character of its name, "#"
// for a city without a name.
std::string nameKey(std::string_view title) {
  std::string key = firstCharacterKey(title);
  // Example: an empty title gives "#", the location section's key. The section made from it still
  // sits in the name-keyed group, apart from the location section.
  return key.empty() ? std::string(VLProfileCityViewController::kLocationSectionKey) : key;
}

// In key order, each section's rows in title order; equal ones keep the cache's order.
void sortSections(VLProfileCityViewController::Sections& sections) {
  for (const auto& section : sections) {
    // Titles and keys compare as byte strings, so the order follows UTF-8 bytes rather than any
    // spoken alphabet.
    std::ranges::stable_sort(section->items(), {}, &VLTableViewCellItem::title);
  }
  // Example: sections created as S then B come out as B then S.
  std::ranges::stable_sort(sections, {}, &VLProfileCitySection::key);
}

// The name of the place the geocoder found; the failure text when it names no city.
std::string locatedCity(const std::shared_ptr<VLGeocodeResult>& result) {
  // Any link of the result may be missing; a gap anywhere, or an empty city name, yields the
  // failure text.
  if (result && result->reGeocode && result->reGeocode->addressComponent &&
      !result->reGeocode->addressComponent->city.empty()) {
    return result->reGeocode->addressComponent->city;
  }
  return VLProfileCityViewController::kLocationFailedText;
}

}  // namespace

std::shared_ptr<VLProfileCityViewController> VLProfileCityViewController::create() {
  return std::shared_ptr<VLProfileCityViewController>(new VLProfileCityViewController());
}

// ---- Sections

VLProfileCityViewController::Sections VLProfileCityViewController::sectionsWithCities(
    const std::vector<std::shared_ptr<Locales>>& cities,
    const std::shared_ptr<VLProfileCityEntity>& locationRow) {
  // Cities are grouped by how they were keyed, so a name key equal to a pinyin key still makes a
  // section of its own.
  Sections byPinyin;
  Sections byName;
  for (const auto& city : cities) {
    // Null entries in the cache are skipped.
    if (!city) continue;
    auto row = VLProfileCityEntity::create();
    // The title is the display form of the city's name, and it is also what the row is sorted by.
    row->setTitle(DisplayText::of(city->city()));
    row->setCity(city);
    const std::string pinyinKey = cityKeyWithLocale(*city);
    Sections& group = pinyinKey.empty() ? byName : byPinyin;
    const std::string key = pinyinKey.empty() ? nameKey(row->title()) : pinyinKey;
    // Sections are looked up only within the city's own group, so keys need not be unique across
    // the two groups.
    auto section = findSectionWithKey(key, group);
    if (!section) {
      section = VLProfileCitySection::create(key);
      group.push_back(section);
    }
    section->items().push_back(std::move(row));
  }
  sortSections(byPinyin);
  sortSections(byName);

  // The location section always comes first and holds the caller's row itself, so later changes to
  // that row show without rebuilding the sections.
  auto location = VLProfileCitySection::create(kLocationSectionKey);
  location->setTitle(std::string(kLocationSectionTitle));
  location->items().push_back(locationRow);
  Sections sections{std::move(location)};
  sections.insert(sections.end(), byPinyin.begin(), byPinyin.end());
  sections.insert(sections.end(), byName.begin(), byName.end());
  return sections;
}

std::string VLProfileCityViewController::cityKeyWithLocale(const Locales& city) {
  // Example: a pinyin of "shanghai" gives "S". An empty pinyin falls back to the abbreviation's
  // first character, and an empty result sends the city to the name group.
  std::string key = firstCharacterKey(DisplayText::of(city.city_pinyin));
  return key.empty() ? firstCharacterKey(DisplayText::of(city.city_pinyin_abbr)) : key;
}

std::shared_ptr<VLProfileCitySection> VLProfileCityViewController::findSectionWithKey(
    std::string_view key, const Sections& sections) {
  for (const auto& section : sections) {
    // Linear search; the first section with that key wins.
    if (section->key() == key) return section;
  }
  return nullptr;
}

std::string VLProfileCityViewController::requestLocationFailedWithError(
    const LocationError* error) {
  // A null error counts as a plain failure; only the Denied code gives the denied text.
  const bool denied =
      error != nullptr && error->code() == platform::location::LocationErrorCode::Denied;
  return denied ? kLocationDeniedText : kLocationFailedText;
}

// ---- Screen

void VLProfileCityViewController::viewDidLoad() {
  // The table exists before initArguments starts observing, so setCurrentButtonText can find it to
  // reload.
  setUpDefaultUI();
  initArguments();
}

void VLProfileCityViewController::viewWillAppear(bool) {
  if (auto navigation = navigationController()) {
    // The navigation bar is shown for this screen and the back swipe is turned off;
    // viewWillDisappear hides the bar again.
    navigation->setNavigationBarHidden(false, true);
    navigation->interactivePopGestureRecognizer()->setEnabled(false);
  }
}

void VLProfileCityViewController::viewWillDisappear(bool) {
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}

void VLProfileCityViewController::setUpDefaultUI() {
  setTitle(kTitle);
  auto table = TableView::create(view()->bounds(), platform::ui::TableViewStyle::Plain);
  // Only the height follows the view; the width stays as it was at creation.
  table->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleHeight);
  // The table gets weak handles to this screen as its data source and delegate.
  const auto self = platform::weakFrom(*this);
  table->setDataSource(self);
  table->setDelegate(self);
  view()->addSubview(table);
  table_ = table;
}

void VLProfileCityViewController::initArguments() {
  // The location row is made here and shared with the location section, so retitling it later
  // changes the table's row in place.
  location_row_ = VLProfileCityEntity::create();
  location_row_->setCurrentLoctaion(true);
  location_row_->setTitle(kLocatingText);
  sections_ = sectionsWithCities(VLCityManager::allCity(), location_row_);
  // Observed before the fix is asked for, so that not even a fix at once is missed.
  observe(kNotificationCurrentLocationUpdated, &VLProfileCityViewController::onLocationUpdated);
  observe(kNotificationCurrentLocationFailed, &VLProfileCityViewController::onLocationFailed);
  observe(kNotificationCityPickerDidClick, &VLProfileCityViewController::onLocationButtonClicked);
  // Asks for one fix only; a later button tap asks again while the row names no cached city.
  VLBaseLocationManager::sharedInstance()->requestOnceLocation();
}

void VLProfileCityViewController::observe(
    const char* name, void (VLProfileCityViewController::*handler)(const Notification&)) {
  // Each handler captures this directly; the observer tokens are kept in observers_.
  observers_.push_back(NotificationCenter::defaultCenter().addObserver(
      name, [this, handler](const Notification& notification) { (this->*handler)(notification); }));
}

void VLProfileCityViewController::onLocationUpdated(const Notification& notification) {
  const auto fix =
      notification.userInfo[kLocationUpdatedInfoKey].at(0).objectAs<platform::location::Location>();
  if (!fix) return;
  VLBaseLocationManager::sharedInstance()->reGeocodeWithCoordinate(
      fix->coordinate(), [weak = platform::weakFrom(*this)](GeocodeResults results,
                                                            std::optional<LocationError> error) {
        const auto self = weak.lock();
        if (!self) return;
        // An error wins over any results; empty results without an error leave the row's title as
        // it was.
        if (error) {
          self->setCurrentButtonText(requestLocationFailedWithError(&*error));
        } else if (!results.empty()) {
          self->setCurrentButtonText(locatedCity(results.front()));
        }
      });
}

void VLProfileCityViewController::onLocationFailed(const Notification& notification) {
  // A missing or foreign object under the key gives null, which reads as a plain failure.
  const auto error = notification.userInfo[kLocationFailedInfoKey].objectAs<LocationError>();
  setCurrentButtonText(requestLocationFailedWithError(error.get()));
}

void VLProfileCityViewController::onLocationButtonClicked(const Notification&) {
  // Once the title names a cached city, a tap chooses it; otherwise the tap asks for a new fix.
  if (location_row_->locationSuccess()) {
    chooseCity(location_row_);
  } else {
    VLBaseLocationManager::sharedInstance()->requestOnceLocation();
  }
}

void VLProfileCityViewController::setCurrentButtonText(const std::string& text) {
  location_row_->setTitle(text);
  // The shown text doubles as the lookup name, and locationSuccess follows the lookup. Failure and
  // locating texts therefore leave it false unless some cached city bears that name.
  location_row_->setCity(VLCityManager::sharedManager().cityWithName(text));
  location_row_->setLocationSuccess(location_row_->city() != nullptr);
  // Reloading rebuilds the location cell, which gives its button the new title.
  if (auto table = table_.lock()) table->reloadData();
}

void VLProfileCityViewController::chooseCity(const std::shared_ptr<VLProfileCityEntity>& row) {
  NotificationCenter::defaultCenter().post(kNotificationCityPickerDidSelect, {},
                                           {{kCityPickerDidSelectInfoKey, row}});
  auto navigation = navigationController();
  // Pops only when this picker is on top, so a selection made while another screen is above leaves
  // the stack alone.
  if (navigation && navigation->topViewController().get() == this) {
    navigation->popViewControllerAnimated(true);
  }
}

// ---- Table

std::shared_ptr<VLProfileCityEntity> VLProfileCityViewController::entityAt(
    const IndexPath& path) const {
  // A section or row out of range gives null instead of failing.
  const auto* section = CRBoost::array::safeObjectAtIndex(sections_, path.section);
  if (section == nullptr) return nullptr;
  const auto* row = CRBoost::array::safeObjectAtIndex((*section)->items(), path.row);
  return row == nullptr ? nullptr : std::dynamic_pointer_cast<VLProfileCityEntity>(*row);
}

std::int64_t VLProfileCityViewController::numberOfSectionsInTableView(TableView&) {
  return static_cast<std::int64_t>(sections_.size());
}

std::int64_t VLProfileCityViewController::numberOfRowsInSection(TableView&, std::int64_t section) {
  const auto* found = CRBoost::array::safeObjectAtIndex(sections_, section);
  return found == nullptr ? 0 : static_cast<std::int64_t>((*found)->items().size());
}

std::shared_ptr<platform::ui::TableViewCell> VLProfileCityViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  const auto row = entityAt(path);
  // The location row gets its button cell; every other row, including a null one, gets a plain
  // city cell.
  if (row && row->isCurrentLoctaion()) {
    auto cell = VLProfileCityLocationCell::cellWithTableView(table);
    cell->setProfileCity(row);
    return cell;
  }
  auto cell = VLProfileCityCell::cellWithTableView(table);
  cell->setProfileCity(row);
  return cell;
}

std::string VLProfileCityViewController::titleForHeaderInSection(TableView&, std::int64_t section) {
  const auto* found = CRBoost::array::safeObjectAtIndex(sections_, section);
  // A section without a title shows an empty header.
  return found == nullptr ? std::string() : (*found)->title().value_or("");
}

std::vector<std::string> VLProfileCityViewController::sectionIndexTitlesForTableView(TableView&) {
  std::vector<std::string> keys;
  // The index shows every section's key, with the location section's "#" first.
  for (const auto& section : sections_) keys.push_back(section->key());
  return keys;
}

double VLProfileCityViewController::heightForHeaderInSection(TableView&, std::int64_t) {
  return kHeaderHeight;
}

double VLProfileCityViewController::heightForRowAtIndexPath(TableView&, const IndexPath& path) {
  const auto row = entityAt(path);
  // Null rows use the city-row height.
  return row && row->isCurrentLoctaion() ? kLocationRowHeight : kCityRowHeight;
}

bool VLProfileCityViewController::shouldHighlightRowAtIndexPath(TableView&, const IndexPath& path) {
  const auto row = entityAt(path);
  // The location row is never highlighted, since its button takes the taps.
  return !(row && row->isCurrentLoctaion());
}

void VLProfileCityViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  // Deselects at once so that the row does not stay highlighted.
  table.deselectRowAtIndexPath(path, true);
  const auto row = entityAt(path);
  // Taps on the location row are ignored here; it is chosen only through its button.
  if (row && !row->isCurrentLoctaion()) chooseCity(row);
}
