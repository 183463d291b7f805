/*
 * Fills the passenger-style information panel from a VLPassengerEntity and toggles its detail
 * area. setPassengerEntity() does all the redrawing: it sets the portrait, name and addresses,
 * then calls showEstimate() and showSteps(). Both of those read the order through the stored
 * entity, so they must run after it is stored. awakeFromNib() hides the detail area and subscribes
 * to the map-tap notification. The portrait button and that notification both go through
 * switchWalkerViewStatus(), which fades by alpha.
 */
#include "trip/VLWalkerInformationView.h"

#include <utility>

#include "app/model/Bill.h"
#include "app/model/OrderStatus.h"
#include "app/model/Walker.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "app/ui/LoadNib.h"
#include "app/ui/Outlet.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"

using platform::ui::Image;

namespace {

constexpr double kWalkerViewCornerRadius = 3.0;

std::shared_ptr<Image> stepImage(bool reached) {
  return Image::named(reached ? "icon_step1_blue" : "icon_step1_gray");
}

}  // namespace

std::shared_ptr<VLWalkerInformationView> VLWalkerInformationView::create() {
  return std::shared_ptr<VLWalkerInformationView>(new VLWalkerInformationView());
}

std::shared_ptr<VLWalkerInformationView> VLWalkerInformationView::walkerInformationView() {
  return LoadNib::loadFramNib<VLWalkerInformationView>(kNibName);
}

void VLWalkerInformationView::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("btnUserPhoto", btnUserPhoto_);
  connections.outlet("lblStartAddress", lblStartAddress_);
  connections.outlet("lblEndAddress", lblEndAddress_);
  connections.outlet("lblDriverName", lblDriverName_);
  connections.outlet("walkerView", walkerView_);
  connections.outlet("lblDistance", lblDistance_);
  connections.outlet("lblOtherFee", lblOtherFee_);
  connections.outlet("lblDistanceCost", lblDistanceCost_);
  connections.outlet("startAddressImage", startAddressImage_);
  connections.outlet("endAddressImage", endAddressImage_);
  connections.action("btnUserPhotoOnClick:", &VLWalkerInformationView::btnUserPhotoOnClick);
}

void VLWalkerInformationView::awakeFromNib() {
  // The detail area starts hidden, so the first portrait tap opens it.
  if (auto detail = walkerView()) {
    detail->setHidden(true);
    detail->layer().cornerRadius = kWalkerViewCornerRadius;
  }
  if (auto photo = btnUserPhoto()) {
    // A radius of half the height rounds the button's short ends; a 40-point square button gets 20
    // and becomes a circle.
    CRBoost::view::setCornerRadius(photo, CRBoost::view::height(photo) / 2);
  }
  map_click_observer_ = platform::NotificationCenter::defaultCenter().addObserver(
      kNotificationOrderProgressMapViewOnClick,
      [this](const platform::Notification&) { onNotifiedMapViewOnClick(); });
}

void VLWalkerInformationView::setPassengerEntity(
    std::shared_ptr<VLPassengerEntity> passengerEntity) {
  passenger_entity_ = std::move(passengerEntity);
  // Each missing link (no entity, no order, no walker) falls back to empty text and the
  // default_user image, so the panel can be redrawn from a null entity.
  const std::shared_ptr<Order> order = passenger_entity_ ? passenger_entity_->order : nullptr;
  const auto walker = order ? order->walker.objectAs<Walker>() : nullptr;
  if (auto photo = btnUserPhoto()) {
    using platform::services::ImageLoadOptions;
    platform::services::ImageLoader::shared().setImage(
        photo, platform::ui::ControlState::Normal,
        walker ? DisplayText::of(walker->portrait) : std::string(), Image::named("default_user"),
        ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority);
  }
  Outlet::setText(lblDriverName_, walker ? DisplayText::of(walker->name) : std::string());
  Outlet::setText(lblStartAddress_, passenger_entity_
                                        ? DisplayText::of(passenger_entity_->startAddress)
                                        : std::string());
  Outlet::setText(lblEndAddress_, passenger_entity_ ? DisplayText::of(passenger_entity_->endAddress)
                                                    : std::string());
  showEstimate();
  showSteps();
}

void VLWalkerInformationView::showEstimate() {
  const std::shared_ptr<Order> order = passenger_entity_ ? passenger_entity_->order : nullptr;
  const auto estimate = order ? order->estimate_bill.objectAs<Bill>() : nullptr;
  // Maps a Bill member to one-decimal text; with no estimate bill every label is formatted from 0.
  const auto shown = [&estimate](platform::Value Bill::*amount) {
    return DisplayText::oneDecimal(estimate ? ((*estimate).*amount).floatValue() : 0.0F);
  };
  Outlet::setText(lblDistance_, shown(&Bill::distance));
  Outlet::setText(lblOtherFee_, shown(&Bill::other_fee));
  // The label named for the distance cost is filled from the bill's total.
  Outlet::setText(lblDistanceCost_, shown(&Bill::total));
}

void VLWalkerInformationView::showSteps() {
  // The order pointer is null when no entity is set, and OrderStatus::of receives it as it is.
  const std::int64_t status =
      OrderStatus::of(passenger_entity_ ? passenger_entity_->order.get() : nullptr).code();
  // The pickup is reached from loading on, the destination once the trip is over.
  if (auto start = startAddressImage()) start->setImage(stepImage(status >= OrderStatus::kLoading));
  // The start compares with >= and turns blue at kLoading itself; the end uses > and stays gray
  // for as long as the order is at kUnderway.
  if (auto end = endAddressImage()) end->setImage(stepImage(status > OrderStatus::kUnderway));
}

void VLWalkerInformationView::switchWalkerViewStatus() {
  const auto detail = walkerView();
  if (!detail) return;
  // showing is true when the area is hidden, meaning this call opens it. The alpha is set first to
  // the fade's starting point: 0 when opening, 1 when closing.
  const bool showing = detail->isHidden();
  detail->setAlpha(showing ? 0 : 1);
  // The animation blocks hold only a weak reference, so they do nothing if the view is released
  // before they run.
  const std::weak_ptr<View> weak = detail;
  View::animate(
      kFadeSeconds,
      [weak, showing] {
        if (auto view = weak.lock()) view->setAlpha(showing ? 1 : 0);
      },
      [weak, showing](bool) {
        // The hidden flag changes only when the fade completes, so isHidden() reports the old
        // state for the 0.35 s of the fade.
        if (auto view = weak.lock()) view->setHidden(!showing);
      });
}

void VLWalkerInformationView::btnUserPhotoOnClick() {
  switchWalkerViewStatus();
}

void VLWalkerInformationView::onNotifiedMapViewOnClick() {
  // When the area is already hidden, a map tap does nothing.
  if (auto detail = walkerView(); detail && !detail->isHidden()) switchWalkerViewStatus();
}
