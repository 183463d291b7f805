/*
 * Fills an order-history row from an Order: showOrder runs the creation, payment-mode, state,
 * address, fee and driver steps in turn, and each step writes its own outlets. The creation text
 * is split at blanks into date and time. Payment mode and state map known codes to fixed texts and
 * leave the row as it was otherwise. The driver photo is fetched through the shared ImageLoader
 * only for web addresses.
 */
#include "wallet/OrderHistoryVC_Call_1.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/Bill.h"
#include "app/model/OrderStatus.h"
#include "app/model/Walker.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"

using platform::services::ImageLoader;
using platform::services::ImageLoadOptions;
using platform::ui::Image;

namespace {

// The pieces of the text between single blanks, empty pieces included.
std::vector<std::string> piecesBetweenBlanks(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // Each blank ends one piece, so two blanks in a row give an empty piece: "a  b" gives "a", ""
  // and "b".
  for (std::size_t blank = text.find(' '); blank != std::string_view::npos;
       blank = text.find(' ', start)) {
    pieces.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  // The text after the last blank is always added, so the result has at least one piece, which is
  // "" for empty text.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// Photos come from the web only: an address of any other kind is not fetched.
bool isWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

// A null result tells showState to leave the label untouched.
const char* stateText(OrderStatus status) {
  switch (status.code()) {
    case OrderStatus::kPosted:
      return "已发单";
    case OrderStatus::kAccepted:
      return "已接单";
    case OrderStatus::kStarted:
      return "订单开始";
    case OrderStatus::kLoading:
      return "开始装货";
    case OrderStatus::kUnderway:
      return "司机到达";
    case OrderStatus::kAtDestination:
      return "已到达目的地";
    default:
      // 7 to 10 are completed; 11 and above name nothing.
      return status.isCompleted() && status.code() <= OrderStatus::kClosed ? "已完成" : nullptr;
  }
}

}  // namespace

std::shared_ptr<OrderHistoryVC_Call_1> OrderHistoryVC_Call_1::create() {
  return std::shared_ptr<OrderHistoryVC_Call_1>(new OrderHistoryVC_Call_1());
}

void OrderHistoryVC_Call_1::declareConnections(platform::ui::Connections& connections) {
  OrderHistoryVC_Call_0::declareConnections(connections);
  connections.outlet("lblDate", lblDate);
}

void OrderHistoryVC_Call_1::showOrder(const Order& order) {
  showCreation(order);
  showPaymentMode(order);
  showState(order);
  Outlet::setText(lblStart, DisplayText::of(order.starting_address));
  Outlet::setText(lblEnd, DisplayText::of(order.destination_address));
  const auto bill = order.bill.objectAs<Bill>();
  // An order whose bill is not a Bill shows an empty fee rather than the previous row's fee.
  Outlet::setText(lblFees, bill != nullptr ? DisplayText::of(bill->total) : std::string());
  showDriver(order);
}

void OrderHistoryVC_Call_1::showCreation(const Order& order) {
  const std::vector<std::string> pieces = piecesBetweenBlanks(DisplayText::of(order.created_at));
  // pieces[0] always exists; a creation text with no blank fills the date and clears the time.
  Outlet::setText(lblDate, pieces[0]);
  Outlet::setText(lblTime, pieces.size() > 1 ? pieces[1] : std::string());
}

void OrderHistoryVC_Call_1::showPaymentMode(const Order& order) {
  const char* image = nullptr;
  const char* text = nullptr;
  switch (order.payment_mode.integerValue()) {
    case 1:
      image = "before9";
      text = "发货付款";
      break;
    case 2:
      image = "after9";
      text = "收货付款";
      break;
    // An unknown mode returns before touching either outlet, so a reused row keeps its former
    // mode.
    default:
      return;
  }
  if (auto terms = imgPaymentTerms.lock()) terms->setImage(Image::named(image));
  Outlet::setText(lblPaymentTerms, text);
}

void OrderHistoryVC_Call_1::showState(const Order& order) {
  if (const char* text = stateText(OrderStatus::of(&order))) Outlet::setText(lblState, text);
}

void OrderHistoryVC_Call_1::showDriver(const Order& order) {
  const auto walker = order.walker.objectAs<Walker>();
  Outlet::setText(lblDriverName, walker != nullptr ? DisplayText::of(walker->name) : std::string());
  Outlet::setText(lblDriverScore, DisplayText::of(order.rating));
  const auto photo = imgDriverPhoto.lock();
  if (photo == nullptr) return;
  const std::string address = walker != nullptr ? DisplayText::of(walker->portrait) : std::string();
  // A photo address that is not http or https, the empty one included, cancels any load still
  // bound to the view and clears the view, so a reused row drops the previous driver's photo.
  if (!isWebAddress(address)) {
    ImageLoader::shared().cancelImageLoad(*photo);
    photo->setImage(nullptr);
    return;
  }
  // No photo while the driver's is on its way: the one of the order shown before must not stay.
  // A newer fill of the row abandons this load.
  ImageLoader::shared().setImage(photo, address, nullptr, ImageLoadOptions::None);
}
