// HistoryOrderInfoVC: the detail page of a finished order of the driver's history
// ("historyOrderInfoVC"): the owner's photo and stars, the bill in its parts and a map centred
// between the two addresses with the route the driver drove ("walker/track").
//
//   info->setAllData(record);                 // before it is presented
//   history->presentViewController(info, true);
//
// The page fills itself each time it comes on screen, asking for the route again and adding it
// as another overlay. Main thread only.
#pragma once

#include <array>
#include <memory>

#include "app/BaseVC.h"
#include "app/net/MyWalletAPI.h"
#include "platform/foundation/Value.h"
#include "platform/map/MapView.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/Polyline.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ScrollView.h"

class HistoryOrderInfoVC final : public BaseVC,
                                 public platform::ui::LayoutOwner,
                                 public platform::map::MapViewDelegate {
 public:
  static constexpr const char* kTrackErrorText = "请求失败,请稍候再试";
  static constexpr platform::TimeInterval kTrackErrorSeconds = 2.0;
  // Degrees the map shows around the middle of the two addresses, each way.
  static constexpr double kSpanDegrees = 0.08;

  static std::shared_ptr<HistoryOrderInfoVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The history record to show.
  void setAllData(platform::Value record) { all_data_ = std::move(record); }
  const platform::Value& allData() const { return all_data_; }
  // The route drawn last; null before any.
  const std::shared_ptr<platform::map::Polyline>& routeLine() const { return route_line_; }

  // Centres the map on the point, the span fitted to the map's shape, animated.
  void locateSelf(float latitude, float longitude);
  std::shared_ptr<platform::map::OverlayRenderer> rendererForOverlay(
      platform::map::MapView& map, const std::shared_ptr<platform::map::Overlay>& overlay) override;
  void back();

 private:
  HistoryOrderInfoVC() = default;

  void showPhoto();
  void showStars();
  // The bill's texts; false when the record has no bill (zeros shown instead).
  bool showBill();
  void centreMap();
  void requestTrack();
  void drawTrack(const RouteTrack& track);
  void trackRefused(const ReplyError& error);

  platform::Value all_data_;
  std::shared_ptr<platform::map::Polyline> route_line_;

  std::weak_ptr<platform::ui::ScrollView> scrHistoryOrderInfo_;
  std::weak_ptr<platform::ui::View> historyInfoView_;
  std::weak_ptr<platform::map::MapView> mapView_;
  std::weak_ptr<platform::ui::ImageView> imgDriverPhoto_;
  std::array<std::weak_ptr<platform::ui::ImageView>, 5> stars_;
  std::weak_ptr<platform::ui::Label> lblAllMoney_;
  std::weak_ptr<platform::ui::Label> lblPaymentMoney_;
  std::weak_ptr<platform::ui::Label> lblMoney0_;
  std::weak_ptr<platform::ui::Label> lblDistanceMoney_;
  std::weak_ptr<platform::ui::Label> lblTip_;
  std::weak_ptr<platform::ui::Label> lblRunDistance_;
  std::weak_ptr<platform::ui::Label> lblDate_;
};
