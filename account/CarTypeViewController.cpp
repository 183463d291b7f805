/*
 * Backs the car-type list. viewDidLoad picks the title from the fromPage role and copies the
 * cached car types once. The data-source methods show one row per type, and a tap in the profile
 * role posts the chosen type and dismisses the list. The role must be set before the view loads,
 * because the title is chosen only there.
 */
#include "account/CarTypeViewController.h"

#include "account/CarTypeCell.h"
#include "account/PickerNotifications.h"
#include "app/store/VLCityManager.h"
#include "app/ui/CRBoostCollection.h"
#include "platform/foundation/NotificationCenter.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<CarTypeViewController> CarTypeViewController::create() {
  return std::shared_ptr<CarTypeViewController>(new CarTypeViewController());
}

void CarTypeViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("tableView", table_);
  connections.outlet("pageTitileTxt", page_title_);
  connections.action("goBack:", &CarTypeViewController::goBack);
}

void CarTypeViewController::viewDidLoad() {
  if (auto title = page_title_.lock()) {
    // Any fromPage value other than these two leaves the title the scene gives.
    if (from_page_ == kFromSideMenu) title->setText(kFareTitle);
    if (from_page_ == kFromProfile) title->setText(kChoiceTitle);
  }
  // The types are read once, so types cached later appear only in a newly opened list.
  car_types_ = VLCityManager::allWalkerType();
}

void CarTypeViewController::goBack() {
  dismissViewControllerAnimated(true);
}

std::int64_t CarTypeViewController::numberOfRowsInSection(TableView&, std::int64_t) {
  return static_cast<std::int64_t>(car_types_.size());
}

std::shared_ptr<platform::ui::TableViewCell> CarTypeViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  // A dequeued cell of another class casts to null, which leads to a fresh CarTypeCell made with
  // the shared identifier.
  auto cell = std::dynamic_pointer_cast<CarTypeCell>(
      table.dequeueReusableCellWithIdentifier(CarTypeCell::kReuseIdentifier));
  if (!cell) {
    cell = CarTypeCell::create(platform::ui::TableViewCellStyle::Default,
                               CarTypeCell::kReuseIdentifier);
  }
  // An out-of-range row gives null, and the cell then shows an empty type.
  const auto* type = CRBoost::array::safeObjectAtIndex(car_types_, path.row);
  cell->setWalkerType(type != nullptr ? *type : nullptr);
  cell->initCell();
  // In the fare role rows get no selection highlight, because taps there do nothing.
  if (from_page_ == kFromSideMenu) {
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
  }
  return cell;
}

void CarTypeViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  // Only the profile role acts on a tap; the deselect above runs in both roles.
  if (from_page_ != kFromProfile) return;
  const auto* type = CRBoost::array::safeObjectAtIndex(car_types_, path.row);
  if (type == nullptr) return;
  // The type travels in the user info under kCarModelDidSelectInfoKey, and listeners must read it
  // from that key.
  platform::NotificationCenter::defaultCenter().post(kNotificationCarModelDidSelect, {},
                                                     {{kCarModelDidSelectInfoKey, *type}});
  dismissViewControllerAnimated(true);
}
