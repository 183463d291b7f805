// OrderProgressFixture: a test of the freight in-progress screen on a clean device (SessionFixture)
// with a logged-in driver's session, the trip screens registered, a fake server, a fake location
// manager in use, and the screen opened as the router opens it, for an order of the test's
// making.
//
//   TEST_F(OrderProgressFixture, Polls) {
//     open(orderRecord(4, {stop("A", "B", 0)}));
//     answerDetail(orderRecord(5, {stop("A", "B", 1)}, 1));
//     EXPECT_TRUE(named<Button>("walkFinishedBtn")->isDrawn());
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/OrderStatusSwitchManager.h"
#include "app/location/ReuseAnnotation.h"
#include "app/location/VLBaseLocationManager.h"
#include "app/model/Order.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Utility.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/map/MapView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/WebView.h"
#include "tests/app/SessionFixture.h"
#include "tests/support/FakeLocationManager.h"
#include "tests/support/Replies.h"
#include "trip/OrderProgressVC.h"
#include "trip/TripClasses.h"

namespace trip::test {

using platform::Dictionary;
using platform::List;
using platform::Value;
using support::refusal;
using support::success;

// ---- Orders as the server sends them: order 101 with three stops unless said otherwise
inline Dictionary stop(std::string start, std::string destination, int status,
                       std::string receiver = "收货人", Value phone = 13912345678) {
  return {{"starting_address", std::move(start)},
          {"destination_address", std::move(destination)},
          {"status", status},
          {"receiver_name", std::move(receiver)},
          {"receiver_phone", std::move(phone)}};
}
inline List threeStops(int delivered = 0) {
  List stops;
  const char* places[] = {"人民广场", "静安寺", "徐家汇", "虹桥站"};
  for (int i = 0; i < 3; ++i) {
    stops.emplace_back(stop(places[i], places[i + 1], i < delivered ? 1 : 0,
                            "收货人" + std::to_string(i + 1), 13900000001LL + i));
  }
  return stops;
}
inline Dictionary orderRecord(int status, List stops = threeStops(), int ownerConfirmed = 0) {
  return {{"id", 101},
          {"status", status},
          {"owner_confirmed", ownerConfirmed},
          {"order_type", 1},
          {"starting_address", "人民广场"},
          {"destination_address", "虹桥站"},
          {"starting_latitude", 31.2304},
          {"starting_longitude", 121.4737},
          {"destination_latitude", 31.1942},
          {"destination_longitude", 121.3203},
          {"owner", Dictionary{{"name", "张货主"}, {"phone", "13800000000"}}},
          {"estimate_bill", Dictionary{{"total", 86.5}, {"remark", "小心轻放"}}},
          {"batch_orders", std::move(stops)}};
}
inline std::shared_ptr<Order> orderOf(const Dictionary& record) {
  auto order = std::make_shared<Order>();
  order->initWithAttribute(record);
  return order;
}

class OrderProgressFixture : public app::test::SessionFixture {
 protected:
  // Where the driver is unless a test moves him: the order's pickup.
  static constexpr platform::map::Coordinate kHere{31.2304, 121.4737};

  void SetUp() override {
    SessionFixture::SetUp();
    TripClasses::registerAll();
    location_->current = platform::location::Location(kHere);
    VLBaseLocationManager::overrideSharedInstance(location_);
    launchLoggedOut();
    storeSession();
  }
  void TearDown() override {
    screen_.reset();
    SessionFixture::TearDown();
  }

  // ---- The screen
  // The scene with the order and the fake location manager, made the root as the router does.
  const std::shared_ptr<OrderProgressVC>& open(const Dictionary& record) {
    screen_ = std::dynamic_pointer_cast<OrderProgressVC>(
        Utility::controllerWithIdentifier("orderProgressVC"));
    EXPECT_NE(screen_, nullptr);
    screen_->setOrder(orderOf(record));
    screen_->setTitle("货运途中");
    OrderStatusSwitchManager::setToRootVC(screen_, nullptr);
    loop_.runUntilIdle();
    return screen_;
  }
  template <class T = platform::ui::View>
  std::shared_ptr<T> named(std::string_view name) const {
    auto view = std::dynamic_pointer_cast<T>(screen_->view()->viewNamed(name));
    EXPECT_NE(view, nullptr) << name;
    return view;
  }
  // The screen's button with that title.
  std::shared_ptr<platform::ui::Button> titled(std::string_view title) const {
    for (const auto& button : screen_->view()->findViews<platform::ui::Button>()) {
      if (button->currentTitle() == title) return button;
    }
    ADD_FAILURE() << "no button " << title;
    return nullptr;
  }
  std::shared_ptr<platform::map::MapView> map() const {
    return named<platform::map::MapView>("mapView");
  }
  // The image names of the markers on the map, in the order they were added.
  std::vector<std::string> markers() const {
    std::vector<std::string> images;
    for (const auto& annotation : map()->annotations()) {
      auto marker = std::dynamic_pointer_cast<ReuseAnnotation>(annotation);
      if (marker) images.push_back(marker->annoImage() ? marker->annoImage()->name() : "");
    }
    return images;
  }
  // The addresses the screen's hidden web views were asked to load.
  std::vector<std::string> calls() const {
    std::vector<std::string> loaded;
    for (const auto& web : screen_->view()->findViews<platform::ui::WebView>()) {
      for (const auto& address : web->loadedAddresses()) loaded.push_back(address);
    }
    return loaded;
  }
  // The overlay shown on the window's root view; null when none.
  static std::shared_ptr<platform::ui::ProgressHUD> overlay() {
    return platform::ui::ProgressHUD::HUDForView(keyWindowRootView());
  }
  static std::vector<std::shared_ptr<platform::ui::AlertView>> alerts() {
    return platform::ui::AlertView::visibleAlerts();
  }

  // ---- The server
  void answerDetail(const Dictionary& order) {
    answerLatest("walker/order-detail", support::success(Dictionary{{"order", order}}));
  }
  void answerLatest(std::string_view path, Value reply) {
    transport_->reply(transport_->indexOf(path), std::move(reply));
    loop_.runUntilIdle();
  }
  void refuseLatest(std::string_view path, int code) { answerLatest(path, support::refusal(code)); }
  std::size_t pending(std::string_view path) const {
    std::size_t count = 0;
    for (const auto& request : transport_->requests()) {
      if (!request.answered && request.url.ends_with(path)) ++count;
    }
    return count;
  }

  std::shared_ptr<support::FakeLocationManager> location_ = support::FakeLocationManager::create();
  std::shared_ptr<OrderProgressVC> screen_;
};

}  // namespace trip::test
