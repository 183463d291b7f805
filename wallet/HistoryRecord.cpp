/*
 * Reads the portrait address and the bill out of a history record. Each is returned only when it
 * is usable. The helpers also make a photo view round with a white border, and ring adds a border
 * 2 wide first.
 */
#include "wallet/HistoryRecord.h"

#include "app/ui/CRBoostView.h"
#include "platform/ui/ImageView.h"

using platform::Value;

namespace HistoryRecord {

std::optional<std::string> portrait(const Value& record) {
  std::string address = record["owner"]["portrait"].description();
  // The length is the count of a Value built from the text. A text with a count of 10 gives
  // nullopt, and one with 11 is returned.
  if (Value(address).count() < kMinimumAddressLength) return std::nullopt;
  return address;
}

std::optional<platform::Dictionary> bill(const Value& record) {
  const Value& bill = record["bill"];
  // A missing bill, a bill that is not a dictionary and an empty dictionary all give nullopt.
  if (!bill.isDictionary() || bill.dictionary().empty()) return std::nullopt;
  return bill.dictionary();
}

void roundWhiteBorder(const std::shared_ptr<platform::ui::ImageView>& photo) {
  if (photo == nullptr) return;
  photo->layer().borderColor = platform::ui::Color::white();
  // The corner radius is half the view's width: a view 60 wide gets radius 30.
  CRBoost::view::setCornerRadius(photo, CRBoost::view::width(photo) * 0.5);
}

void ring(const std::shared_ptr<platform::ui::ImageView>& photo) {
  if (photo == nullptr) return;
  photo->layer().borderWidth = 2;
  roundWhiteBorder(photo);
}

}  // namespace HistoryRecord
