/*
 * Fills one row of the order history from a record. showRecord sets the photo, the owner's name,
 * the date and both addresses, then the bill's time and total, then the status. Because cells are
 * reused, each step overwrites every view it owns, even when the record lacks the data. The
 * portrait loads asynchronously. A ring is drawn around it once the image arrives and the view
 * still exists.
 */
#include "wallet/HistoryOrderVC_Call_0.h"

#include "app/model/OrderStatus.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"
#include "wallet/HistoryRecord.h"

using platform::Value;
using platform::services::ImageLoader;
using platform::services::ImageLoadOptions;
using platform::ui::Image;
using platform::ui::ImageView;

std::shared_ptr<HistoryOrderVC_Call_0> HistoryOrderVC_Call_0::create() {
  return std::shared_ptr<HistoryOrderVC_Call_0>(new HistoryOrderVC_Call_0());
}

void HistoryOrderVC_Call_0::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("imgPhoto", imgPhoto);
  connections.outlet("lblName", lblName);
  connections.outlet("lblDate", lblDate);
  connections.outlet("lblStartPoint", lblStartPoint);
  connections.outlet("lblEndPoint", lblEndPoint);
  connections.outlet("lblTime", lblTime);
  connections.outlet("lblMoney", lblMoney);
  connections.outlet("imgState", imgState);
  connections.outlet("btnInfo", btnInfo);
}

void HistoryOrderVC_Call_0::showRecord(const Value& record) {
  showPhoto(record);
  // The name is read from the record's nested "owner" dictionary.
  Outlet::setText(lblName, DisplayText::of(record["owner"]["name"]));
  Outlet::setText(lblDate, DisplayText::of(record["updated_at"]));
  Outlet::setText(lblStartPoint, DisplayText::of(record["starting_address"]));
  Outlet::setText(lblEndPoint, DisplayText::of(record["destination_address"]));
  showBill(record);
  showState(record);
}

void HistoryOrderVC_Call_0::showPhoto(const Value& record) {
  const auto photo = imgPhoto.lock();
  if (photo == nullptr) return;
  const std::optional<std::string> address = HistoryRecord::portrait(record);
  if (!address) {
    // Cancels a load started for the record this reused row showed before, so its photo cannot
    // arrive after the default icon.
    ImageLoader::shared().cancelImageLoad(*photo);
    photo->setImage(Image::named("userIcon0"));
    // The default icon gets the full ring with a border 2 wide.
    return HistoryRecord::ring(photo);
  }
  // No placeholder: the photo of the record the row showed before must not stay. A newer fill
  // of the row abandons this load.
  ImageLoader::shared().setImage(photo, *address, nullptr, ImageLoadOptions::None,
                                 [weak = std::weak_ptr<ImageView>(photo)](const auto& image) {
                                   const auto shown = weak.lock();
                                   // A failed load leaves the row without a photo or a ring.
                                   if (shown != nullptr && image != nullptr) {
                                     HistoryRecord::ring(shown);
                                   }
                                 });
}

void HistoryOrderVC_Call_0::showBill(const Value& record) {
  const std::optional<platform::Dictionary> bill = HistoryRecord::bill(record);
  if (!bill) {
    // Without a bill, both labels show zeros instead of keeping values from a reused row.
    Outlet::setText(lblTime, "0分钟");
    Outlet::setText(lblMoney, "0.00元");
    return;
  }
  // The time is "walking_time" plus "分钟", and the price is "total" plus "元".
  Outlet::setText(lblTime, DisplayText::of((*bill)["walking_time"]) + "分钟");
  Outlet::setText(lblMoney, DisplayText::of((*bill)["total"]) + "元");
}

void HistoryOrderVC_Call_0::showState(const Value& record) {
  // Whether the order counts as cancelled is decided by OrderStatus::of from the record's
  // "status".
  const bool cancelled = OrderStatus::of(record["status"]).isCancelled();
  if (auto state = imgState.lock()) {
    state->setImage(Image::named(cancelled ? "history_status_canceled" : "history_status_done"));
  }
  // Hiding the button on cancelled orders is what keeps HistoryOrderVC from wiring it.
  if (auto info = btnInfo.lock()) info->setHidden(cancelled);
}
