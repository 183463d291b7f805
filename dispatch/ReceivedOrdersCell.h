// ReceivedOrdersCell: the freight order card of the listening screen's table (the prototype
// "receiverdOrderCell_0"): the owner, the addresses, the remark, the fare and the tip, the stop
// count, a clock that counts down how long the order stays open, and the grab button. It follows
// the order's fate through the order's own notification ("receiveCellNoti<id>": taken by another
// driver, or gone).
//
//   card->invalidateTimer();
//   card->order = order;
//   card->destroy();
//   card->initInfo();   // fills it, asks for the order's state, which starts the clock
//
// The table reuses cards, so every reply and download acts only while the card still shows the
// order it was asked for. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/model/Order.h"
#include "dispatch/OrderGrabs.h"
#include "dispatch/OrderTime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableViewCell.h"

class ReceivedOrdersCell final : public platform::ui::TableViewCell,
                                 public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kReuseIdentifier = "receiverdOrderCell_0";
  static constexpr const char* kNotificationPrefix = "receiveCellNoti";
  // Seconds a taken or cancelled order stays on its card.
  static constexpr std::int64_t kClosingSeconds = 10;
  static constexpr double kBackgroundCornerRadius = 8.0;
  static constexpr double kDecorationCornerRadius = 5.0;
  static constexpr double kPortraitBorderWidth = 2.0;

  static constexpr const char* kGrabText = "抢单";
  static constexpr const char* kGrabbingText = "抢单中";
  static constexpr const char* kWonText = "已抢到";
  static constexpr const char* kLostText = "未抢到";
  static constexpr const char* kTakenText = "已被抢";
  static constexpr const char* kCancelledText = "已取消";
  static constexpr const char* kClockEndText = "00:00";

  // An empty card, as the prototype makes it (the class registry's factory).
  static std::shared_ptr<ReceivedOrdersCell> create();

  // The order shown; set by the listening screen before initInfo().
  std::shared_ptr<Order> order;
  // The grabs of the card's table; a card on its own keeps its own.
  void setGrabs(std::shared_ptr<OrderGrabs> grabs);

  void invalidateTimer();
  // Stops the clock and the order's notification.
  void destroy();
  void initInfo();
  void notiCell(const platform::Notification& notification);
  void checkOrderDetail(const platform::Value& orderId);
  // The grab text and the clock for an order made at `createdAt` (may be absent) in `status`.
  void statusValidate(const platform::Value& createdAt, const platform::Value& status);
  void countOnMinutes();
  // "mm:ss"; the minutes take as many digits as they need.
  static std::string timeConvertFromSeconds(std::int64_t seconds);
  void clickBtn();
  void wantThisOrder(const platform::Value& orderId);
  void respondOrderWithOrder_id(const platform::Value& orderId, std::int64_t status);

  // Seconds left on the clock.
  std::int64_t cou() const { return cou_; }
  bool isCounting() const { return static_cast<bool>(cell_timer_); }

  // ---- Outlets the listening screen clears (null until the prototype has connected them)
  std::shared_ptr<platform::ui::Label> ownerNameLabel() const { return owner_name_label_.lock(); }
  std::shared_ptr<platform::ui::Label> fromAddressLabel() const { return from_address_.lock(); }
  std::shared_ptr<platform::ui::Label> toAddressLabel() const { return to_address_.lock(); }
  std::shared_ptr<platform::ui::Label> ownerRemarkLabel() const { return owner_remark_.lock(); }
  std::shared_ptr<platform::ui::Label> tranportationFeeLable() const { return fee_.lock(); }
  std::shared_ptr<platform::ui::Label> tipFeeLable() const { return tip_fee_.lock(); }

  void declareConnections(platform::ui::Connections& connections) override;
  void awakeFromNib() override;

 private:
  ReceivedOrdersCell();

  // The id of the order shown; none without an order.
  std::optional<std::int64_t> shownId() const;
  bool shows(std::optional<std::int64_t> orderId) const { return shownId() == orderId; }
  void fillTexts();
  void fillStops();
  void loadPortrait();
  void observeOrder();
  void setGrabText(const char* text);
  void setGrabbable(bool grabbable);
  // How the grab of `orderId` goes; shown while the card shows that order.
  void grabStageChanged(std::optional<std::int64_t> orderId, OrderGrabs::Stage stage);
  // The detail of the order `orderId` arrived: the card's status follows while it shows it.
  void detailChecked(std::int64_t orderId, const std::shared_ptr<Order>& fetched);
  // The grab button takes touches again while the card shows the order.
  void reopenGrab(std::int64_t orderId);
  // The detail a grab asks for first arrived: a posted order is grabbed.
  void grabDetailArrived(const platform::Value& orderId, const std::shared_ptr<Order>& fetched);

  std::weak_ptr<platform::ui::ImageView> owner_portrait_;
  std::weak_ptr<platform::ui::Label> owner_name_label_;
  std::weak_ptr<platform::ui::Label> from_address_;
  std::weak_ptr<platform::ui::Label> to_address_;
  std::weak_ptr<platform::ui::Label> owner_remark_;
  std::weak_ptr<platform::ui::Label> fee_;
  std::weak_ptr<platform::ui::Label> tip_fee_;
  std::weak_ptr<platform::ui::Label> stops_;
  std::weak_ptr<platform::ui::Label> stop_label1_;
  std::weak_ptr<platform::ui::Label> stop_label2_;
  std::weak_ptr<platform::ui::Label> qiangdan_;
  std::weak_ptr<platform::ui::Label> time_count_;
  std::weak_ptr<platform::ui::Button> click_btn_;
  std::weak_ptr<platform::ui::Label> bgd_lable_;
  std::weak_ptr<platform::ui::View> cell_background_view_;

  platform::ScopedTimer cell_timer_;
  std::int64_t cou_ = OrderTime::kOpenSeconds;
  platform::ObserverToken order_observer_;
  std::shared_ptr<OrderGrabs> grabs_ = OrderGrabs::create();
  // The order the card was last filled for.
  std::optional<std::int64_t> filled_id_;
};
