// ListeningFixture: a test of the listening screen and its cards on a clean device (AppFixture):
// an approved freight driver's session, locating allowed, a recording announcer, pictures from a
// fake transport of their own, and the screen classes of dispatch/ registered. openScreen() makes
// the listening screen the root, as the router does; the replies of the fake server are built by
// the helpers below.
//
//   TEST_F(ListeningFixture, ListsAnOrder) {
//     openScreen();
//     answerCheckState(1);
//     poll({orderJson(7, 60)});
//     EXPECT_EQ(screen()->orderArray().size(), 1u);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/OrderStatusSwitchManager.h"
#include "app/location/VLBaseLocationManager.h"
#include "dispatch/DispatchClasses.h"
#include "dispatch/ListeningOrderVC.h"
#include "dispatch/ReceivedOrdersCell.h"
#include "dispatch/VLListeningPassengerCell.h"
#include "platform/foundation/Json.h"
#include "platform/location/LocationSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/app/AppFixture.h"
#include "tests/support/FakeImages.h"
#include "tests/support/RecordedSpeech.h"
#include "tests/support/Replies.h"

namespace dispatch::test {

using app::test::CaseName;
using platform::Dictionary;
using platform::List;
using platform::Value;

class ListeningFixture : public app::test::AppFixture {
 protected:
  static constexpr std::int64_t kDriverId = 12;

  void SetUp() override {
    AppFixture::SetUp();
    DispatchClasses::registerAll();
    platform::location::LocationSource::shared().setAuthorization(
        platform::location::AuthorizationStatus::AuthorizedAlways);
    // The city is known already, so fixes send nothing to the geocoder.
    VLBaseLocationManager::sharedInstance()->updateCurrentCity(ReGeocodeRecord{});
    storeSession();
    defaults().setObject(true, "islogin");
    defaults().setObject(1, "is_approved");
    defaults().setObject(1, "type");
  }
  // What the screen left going ends while the fixture lives.
  void TearDown() override { loop_.runUntilIdle(); }

  // Launched without a stored login, then routed to the listening screen.
  void openScreen() {
    launch();
    loop_.runUntilIdle();
    OrderStatusSwitchManager::jumpTOListeningOrderPageWithVC(nullptr);
    loop_.runUntilIdle();
    ASSERT_NE(screen(), nullptr);
  }
  // The listening screen at the window's root; null when another screen is there.
  std::shared_ptr<ListeningOrderVC> screen() const {
    return std::dynamic_pointer_cast<ListeningOrderVC>(rootScreen());
  }
  std::shared_ptr<platform::ui::NavigationController> navigation() const {
    return delegate_->mainNavigationController();
  }
  std::shared_ptr<platform::ui::TableView> table() const {
    return std::dynamic_pointer_cast<platform::ui::TableView>(
        screen()->view()->viewNamed("receivedOrderTableView"));
  }

  // ---- Replies, as the bodies the server sends
  static std::string succeeded(Value data = Value()) {
    return support::json(support::success(std::move(data)));
  }
  static std::string refused(int code) { return support::json(support::refusal(code)); }
  // A freight order offered to every driver, started `age` seconds ago.
  Dictionary orderJson(std::int64_t id, double age) const {
    return {{"order_id", id},
            {"order_start_time", timeText(clock_->now() - age)},
            {"created_at", timeText(clock_->now() - age)},
            {"status", 1},
            {"order_type", 1},
            {"starting_address", "人民广场"},
            {"destination_address", "虹桥火车站"},
            {"other_fee", 5},
            {"total_cost", 86.5},
            {"estimate_distance", 17.2},
            {"remark", "小心轻放"},
            {"owner", Dictionary{{"name", "张先生"}, {"portrait", ""}}}};
  }

  void answerCheckState(Value isActive) {
    answer("walker/check-state", succeeded(Dictionary{{"is_active", std::move(isActive)}}));
  }
  // Lets the poll tick and answers it with the orders and "your_orders".
  void poll(List orders, List yours = {}) {
    loop_.runFor(ListeningOrderVC::kPollInterval);
    answer("walker/available-orders",
           succeeded(Dictionary{{"your_orders", std::move(yours)}, {"orders", std::move(orders)}}));
  }

  // The latest unanswered request to the path carrying the order id, or -1.
  std::ptrdiff_t pendingRequest(std::string_view path, std::int64_t orderId) const {
    const auto& requests = transport_->requests();
    for (std::size_t i = requests.size(); i-- > 0;) {
      const auto& request = requests[i];
      if (!request.answered && request.url.ends_with(path) &&
          request.form["order_id"].integerValue() == orderId) {
        return static_cast<std::ptrdiff_t>(i);
      }
    }
    return -1;
  }
  // Answers the latest unanswered request to the path for the order.
  void answerFor(std::string_view path, std::int64_t orderId, std::string_view body) {
    const std::ptrdiff_t index = pendingRequest(path, orderId);
    ASSERT_GE(index, 0) << "no request to " << path << " for order " << orderId;
    transport_->replyText(static_cast<std::size_t>(index), body);
    loop_.runUntilIdle();
  }
  // Ends the latest unanswered request to the path for the order without a reply (a server
  // error page, a body that is no JSON, a time-out: the transport tells them apart, nothing else).
  void failFor(std::string_view path, std::int64_t orderId) {
    const std::ptrdiff_t index = pendingRequest(path, orderId);
    ASSERT_GE(index, 0) << "no request to " << path << " for order " << orderId;
    transport_->fail(static_cast<std::size_t>(index),
                     {platform::TransportError::Kind::Status, 500});
    loop_.runUntilIdle();
  }
  void answerDetail(std::int64_t orderId, Dictionary order) {
    answerFor("walker/order-detail", orderId, succeeded(Dictionary{{"order", std::move(order)}}));
  }
  std::size_t requestsFor(std::string_view path, std::int64_t orderId) const {
    std::size_t count = 0;
    for (const auto& request : transport_->requests()) {
      if (request.url.ends_with(path) && request.form["order_id"].integerValue() == orderId) {
        ++count;
      }
    }
    return count;
  }

  // A push delivered as the push service does, sent now.
  void deliverPush(int code, Dictionary content) {
    platform::ui::Application::shared().deliverRemoteNotification(
        payload(code, clock_->now(), std::move(content)));
    loop_.runUntilIdle();
  }
  void reply(std::size_t index, std::string_view body) {
    transport_->replyText(index, body);
    loop_.runUntilIdle();
  }
  std::string title(std::string_view outlet) const {
    const auto button =
        std::dynamic_pointer_cast<platform::ui::Button>(screen()->view()->viewNamed(outlet));
    return button ? button->currentTitle() : "<no button>";
  }
  static std::shared_ptr<platform::ui::AlertView> frontAlert() {
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }

  // ---- Cards
  template <class Card>
  std::vector<std::shared_ptr<Card>> cards() const {
    std::vector<std::shared_ptr<Card>> found;
    for (const auto& cell : table()->visibleCells()) {
      if (auto card = std::dynamic_pointer_cast<Card>(cell)) found.push_back(card);
    }
    return found;
  }
  template <class Card>
  std::shared_ptr<Card> cardAt(std::size_t row = 0) const {
    return std::dynamic_pointer_cast<Card>(table()->cellForRowAtIndexPath(
        platform::ui::IndexPath::forRow(static_cast<std::int64_t>(row), 0)));
  }
  static std::string text(platform::ui::View& view, std::string_view outlet) {
    const auto label = std::dynamic_pointer_cast<platform::ui::Label>(view.viewNamed(outlet));
    return label ? label->text() : "<no label " + std::string(outlet) + ">";
  }
  static bool takesTouches(platform::ui::View& view, std::string_view outlet) {
    const auto found = view.viewNamed(outlet);
    return found && found->isUserInteractionEnabled();
  }

  support::RecordedSpeech speech_;
  std::shared_ptr<platform::FakeTransport> pictures_ = support::fakeImages();
};

}  // namespace dispatch::test
