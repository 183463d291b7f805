/*
 * Fills one car-type row from its WalkerType, using outlets that are held weakly and locked only
 * when the row is shown. The caller sets the type first and then calls initCell, which copies the
 * icon, name and both prices into the views.
 */
#include "account/CarTypeCell.h"

#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/services/ImageLoader.h"

using platform::services::ImageLoader;
using platform::services::ImageLoadOptions;

std::shared_ptr<CarTypeCell> CarTypeCell::create(platform::ui::TableViewCellStyle style,
                                                 std::string reuseIdentifier) {
  return std::shared_ptr<CarTypeCell>(new CarTypeCell(style, std::move(reuseIdentifier)));
}

void CarTypeCell::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("iconImageView", icon_);
  connections.outlet("carTypeLabel", name_);
  connections.outlet("pricePerMileLabel", price_);
  connections.outlet("basePriceLabel", base_price_);
}

void CarTypeCell::initCell() {
  WalkerType empty;
  // With no type set, a default-constructed WalkerType is shown, so a reused cell's views are
  // overwritten instead of keeping the previous row's values.
  const WalkerType& type = walker_type_ ? *walker_type_ : empty;
  if (auto icon = icon_.lock()) {
    CRBoost::view::setCornerRadius(icon, kIconCornerRadius);
    icon->setBackgroundColor(platform::ui::Color::gray());
    // The gray background shows inside the rounded frame until the loader sets the picture; no
    // placeholder and no completion are passed.
    ImageLoader::shared().setImage(icon, DisplayText::of(type.icon), nullptr,
                                   ImageLoadOptions::None);
  }
  Outlet::setText(name_, DisplayText::of(type.name));
  Outlet::setText(price_, DisplayText::of(type.price_per_kilometer));
  Outlet::setText(base_price_, DisplayText::of(type.base_price));
}
