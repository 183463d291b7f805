#include "wallet/HistoryOrderVC_Call_0.h"

#include "platform/ui/Image.h"
#include "wallet/FieldText.h"
#include "wallet/HistoryRecord.h"

using FieldText::put;
using platform::Value;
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
  put(lblName, record["owner"]["name"].description());
  put(lblDate, record["updated_at"].description());
  put(lblStartPoint, record["starting_address"].description());
  put(lblEndPoint, record["destination_address"].description());
  showBill(record);
  showState(record);
}

void HistoryOrderVC_Call_0::showPhoto(const Value& record) {
  const auto photo = imgPhoto.lock();
  if (photo == nullptr) return photo_loader_.cancel();
  const std::optional<std::string> address = HistoryRecord::portrait(record);
  if (!address) {
    photo_loader_.cancel();
    photo->setImage(Image::named("userIcon0"));
    return HistoryRecord::ring(photo);
  }
  // Emptied first: the photo of the record the cell showed before must not stay.
  photo->setImage(nullptr);
  photo_loader_.load(*address, [weak = std::weak_ptr<ImageView>(photo)](auto image) {
    if (auto shown = weak.lock()) {
      shown->setImage(std::move(image));
      HistoryRecord::ring(shown);
    }
  });
}

void HistoryOrderVC_Call_0::showBill(const Value& record) {
  const std::optional<platform::Dictionary> bill = HistoryRecord::bill(record);
  if (!bill) {
    put(lblTime, "0分钟");
    put(lblMoney, "0.00元");
    return;
  }
  put(lblTime, (*bill)["walking_time"].description() + "分钟");
  put(lblMoney, (*bill)["total"].description() + "元");
}

void HistoryOrderVC_Call_0::showState(const Value& record) {
  const bool cancelled = record["status"].integerValue() < 1;
  if (auto state = imgState.lock()) {
    state->setImage(Image::named(cancelled ? "history_status_canceled" : "history_status_done"));
  }
  if (auto info = btnInfo.lock()) info->setHidden(cancelled);
}
