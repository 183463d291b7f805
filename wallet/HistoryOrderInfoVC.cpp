/*
 * Fills the detail page of one order from the record given through setAllData. viewWillAppear
 * draws, in order, the date, the owner's photo, the rating stars and the bill. Only when a bill
 * exists does it go on to centre the map between the two addresses and ask MyWalletAPI::trackLine
 * for the route. A route reply becomes route_line_ and is added as a map overlay.
 * rendererForOverlay draws that overlay as a blue line. A refused request shows a timed error
 * text.
 */
#include "wallet/HistoryOrderInfoVC.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/net/MyWalletAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Outlet.h"
#include "platform/foundation/BindWeak.h"
#include "platform/map/PolylineRenderer.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressHUD.h"
#include "wallet/HistoryRecord.h"

using platform::Dictionary;
using platform::Value;
using platform::map::Coordinate;
using platform::services::ImageLoader;
using platform::services::ImageLoadOptions;
using platform::ui::Image;
using platform::ui::ImageView;

namespace {

constexpr int kStarCount = 5;

}  // namespace

std::shared_ptr<HistoryOrderInfoVC> HistoryOrderInfoVC::create() {
  return std::shared_ptr<HistoryOrderInfoVC>(new HistoryOrderInfoVC());
}

void HistoryOrderInfoVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("scrHistoryOrderInfo", scrHistoryOrderInfo_);
  connections.outlet("historyInfoView", historyInfoView_);
  connections.outlet("mapView", mapView_);
  connections.outlet("imgDriverPhoto", imgDriverPhoto_);
  // The outlets are named "imgStar1" to "imgStar5" and land in stars_[0] to stars_[4].
  for (int i = 0; i < kStarCount; ++i) {
    connections.outlet("imgStar" + std::to_string(i + 1), stars_[static_cast<std::size_t>(i)]);
  }
  connections.outlet("lblAllMoney", lblAllMoney_);
  connections.outlet("lblPaymentMoney", lblPaymentMoney_);
  connections.outlet("lblMoney0", lblMoney0_);
  connections.outlet("lblDistanceMoney", lblDistanceMoney_);
  connections.outlet("lblTip", lblTip_);
  connections.outlet("lblRunDistance", lblRunDistance_);
  connections.outlet("lblDate", lblDate_);
  connections.action("back", &HistoryOrderInfoVC::back);
}

void HistoryOrderInfoVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const auto scroll = scrHistoryOrderInfo_.lock();
  const auto content = historyInfoView_.lock();
  // The content size uses the scroll view's width and the content view's height, so the page
  // scrolls only vertically. It is left alone unless both outlets are set.
  if (scroll != nullptr && content != nullptr) {
    scroll->setContentSize({scroll->frame().size.width, content->frame().size.height});
  }
}

void HistoryOrderInfoVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  Outlet::setText(lblDate_, DisplayText::of(all_data_["updated_at"]));
  showPhoto();
  showStars();
  // A record without a bill gets no centred map and no route request.
  if (!showBill()) return;
  centreMap();
  requestTrack();
}

void HistoryOrderInfoVC::showPhoto() {
  const auto photo = imgDriverPhoto_.lock();
  if (photo == nullptr) return;
  const std::optional<std::string> address = HistoryRecord::portrait(all_data_);
  if (!address) {
    // Cancels any load still pending on the view, so a late image cannot replace the default icon.
    ImageLoader::shared().cancelImageLoad(*photo);
    photo->setImage(Image::named("userIcon0"));
    // This path sets no border width, unlike the ring applied after a loaded photo.
    return HistoryRecord::roundWhiteBorder(photo);
  }
  // The page keeps what it shows until the owner's photo arrives.
  ImageLoader::shared().setImage(photo, *address, photo->image(), ImageLoadOptions::None,
                                 [weak = std::weak_ptr<ImageView>(photo)](const auto& image) {
                                   const auto shown = weak.lock();
                                   // A null image or a closed page leaves the view as it was,
                                   // without a ring.
                                   if (shown != nullptr && image != nullptr) {
                                     HistoryRecord::ring(shown);
                                   }
                                 });
}

void HistoryOrderInfoVC::showStars() {
  // The rating is held to 0..5: a rating of 7 fills all five stars, and -1 fills none. A rating of
  // 3 fills stars_[0] to stars_[2] and empties the other two.
  const std::int64_t filled =
      std::clamp<std::int64_t>(all_data_["owner"]["rating"].integerValue(), 0, kStarCount);
  for (std::int64_t i = 0; i < kStarCount; ++i) {
    if (auto star = stars_[static_cast<std::size_t>(i)].lock()) {
      // Every star that is present is set, so an earlier fill leaves no filled star behind.
      star->setImage(Image::named(i < filled ? "fill_walker_star" : "empty_walker_star"));
    }
  }
}

bool HistoryOrderInfoVC::showBill() {
  const std::optional<Dictionary> bill = HistoryRecord::bill(all_data_);
  if (!bill) {
    // All five money labels read "¥0.00" when there is no bill.
    for (const auto* label :
         {&lblAllMoney_, &lblPaymentMoney_, &lblMoney0_, &lblDistanceMoney_, &lblTip_}) {
      Outlet::setText(*label, "¥0.00");
    }
    Outlet::setText(lblRunDistance_, "0.0公里");
    return false;
  }
  const Dictionary& b = *bill;
  Outlet::setText(lblAllMoney_, "¥" + DisplayText::of(b["total"]));
  // The paid amount repeats the bill's "total".
  Outlet::setText(lblPaymentMoney_, "¥" + DisplayText::of(b["total"]));
  Outlet::setText(lblMoney0_, "¥" + DisplayText::of(b["base_price"]));
  // The parts are read and subtracted in single precision, as the fare was always computed.
  const float distancePrice =
      b["total"].floatValue() - b["other_fee"].floatValue() - b["base_price"].floatValue();
  // The distance part is the remainder after the fee and the base price. For example, total 30,
  // other_fee 5 and base_price 10 give 15, formatted by DisplayText::money.
  Outlet::setText(lblDistanceMoney_, "¥" + DisplayText::money(distancePrice));
  Outlet::setText(lblTip_, "¥" + DisplayText::of(b["other_fee"]));
  Outlet::setText(lblRunDistance_, DisplayText::of(b["distance"]) + "公里");
  return true;
}

void HistoryOrderInfoVC::centreMap() {
  // The midpoint of the two addresses. For example, starting_latitude 30.0 and
  // destination_latitude 30.2 give 30.1.
  const double latitude = (all_data_["starting_latitude"].doubleValue() +
                           all_data_["destination_latitude"].doubleValue()) *
                          0.5;
  const double longitude = (all_data_["starting_longitude"].doubleValue() +
                            all_data_["destination_longitude"].doubleValue()) *
                           0.5;
  // The midpoint is narrowed to float before it reaches the map.
  locateSelf(static_cast<float>(latitude), static_cast<float>(longitude));
}

void HistoryOrderInfoVC::locateSelf(float latitude, float longitude) {
  const auto map = mapView_.lock();
  if (map == nullptr) return;
  // The span is kSpanDegrees for both latitude and longitude. regionThatFits adapts it to the
  // map's shape before the animated move.
  const platform::map::CoordinateRegion region{{latitude, longitude}, {kSpanDegrees, kSpanDegrees}};
  map->setRegion(map->regionThatFits(region), true);
}

void HistoryOrderInfoVC::requestTrack() {
  // A record without an id has no route to ask for, and no failure to report either.
  const Value& orderId = all_data_["id"];
  if (orderId.isNil()) return;
  MyWalletAPI::trackLine(orderId, platform::bindWeak(*this, &HistoryOrderInfoVC::drawTrack),
                         platform::bindWeak(*this, &HistoryOrderInfoVC::trackRefused));
}

void HistoryOrderInfoVC::trackRefused(const ReplyError& /*error*/) {
  // The error's content is not used; the fixed text stays up for kTrackErrorSeconds over the key
  // window's root view.
  platform::ui::ProgressHUD::showText(keyWindowRootView(), kTrackErrorText, kTrackErrorSeconds);
}

void HistoryOrderInfoVC::drawTrack(const RouteTrack& track) {
  const Value& locations = track.locations;
  // A reply without a list of locations leaves route_line_ and the map unchanged.
  if (!locations.isList()) return;
  std::vector<Coordinate> points;
  for (const Value& point : locations.list()) {
    // A point that is not a record of its own has no position to draw.
    if (!point.isDictionary()) continue;
    points.push_back({point["latitude"].doubleValue(), point["longitude"].doubleValue()});
  }
  // A list whose entries were all skipped still yields a polyline with no points, and that
  // polyline is added.
  route_line_ = platform::map::Polyline::polylineWithCoordinates(std::move(points));
  if (auto map = mapView_.lock()) map->addOverlay(route_line_);
}

std::shared_ptr<platform::map::OverlayRenderer> HistoryOrderInfoVC::rendererForOverlay(
    platform::map::MapView&, const std::shared_ptr<platform::map::Overlay>& overlay) {
  // Only the route drawn last gets a renderer. Every other overlay, including any route added by
  // an earlier appearance, gets null.
  if (route_line_ == nullptr || overlay != route_line_) return nullptr;
  auto renderer = platform::map::PolylineRenderer::create(route_line_);
  renderer->setStrokeColor(platform::ui::Color::blue());
  renderer->setFillColor(platform::ui::Color::blue());
  renderer->setLineWidth(1.0);
  return renderer;
}

void HistoryOrderInfoVC::back() {
  dismissViewControllerAnimated(true);
}
