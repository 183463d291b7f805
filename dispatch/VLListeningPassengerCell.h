// VLListeningPassengerCell: the passenger-style order card of the listening screen (car type 7),
// from the nib "VLListeningPassengerCell": the trip's addresses, the driver's distance to the
// pickup, the trip's distance, the tip and the total, a clock that counts up the wait since the
// order started, and the grab button.
//
//   auto card = VLListeningPassengerCell::cellWithTableView(*table);   // reused, or from the nib
//   card->setPassengerEntity(VLPassengerEntity::passengerWithOrder(order));
//
// The clock ticks in the common run-loop modes and stops when the card leaves its superview. The
// table reuses cards, so replies act only while the card still shows the order they were asked
// for. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/model/VLPassengerEntity.h"
#include "dispatch/OrderGrabs.h"
#include "dispatch/VLListeningPassengerCellDelegate.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class VLListeningPassengerCell final : public platform::ui::TableViewCell,
                                       public platform::ui::LayoutOwner {
 public:
  static constexpr const char* kNibName = "VLListeningPassengerCell";
  static constexpr const char* kReuseIdentifier = "VLListeningPassengerCell";
  static constexpr double kRowHeight = 190;
  static constexpr double kCornerRadius = 5.0;
  static constexpr double kButtonCornerRadius = 3.0;
  // The card's margin left, right and above it within its row.
  static constexpr double kMargin = 5.0;
  static constexpr double kLostMessageSeconds = 2.0;

  static constexpr const char* kGrabbingText = "抢单中...";
  static constexpr const char* kWonText = "已抢到";
  static constexpr const char* kLostMessage = "手慢了一步，没有抢到订单";

  // An empty card, as the nib makes it (the class registry's factory).
  static std::shared_ptr<VLListeningPassengerCell> create();
  // A card the table has free, else the nib's first view.
  static std::shared_ptr<VLListeningPassengerCell> cellWithTableView(
      platform::ui::TableView& table);
  static double rowHeight() { return kRowHeight; }

  const std::shared_ptr<VLPassengerEntity>& passengerEntity() const { return passenger_entity_; }
  // Fills the card and starts its clock afresh.
  void setPassengerEntity(std::shared_ptr<VLPassengerEntity> entity);
  // Set to the listening screen; the card never calls it.
  std::weak_ptr<VLListeningPassengerCellDelegate> delegate;
  // The grabs of the card's table; a card on its own keeps its own.
  void setGrabs(std::shared_ptr<OrderGrabs> grabs);

  // One tick of the clock.
  void countdown();
  bool isCounting() const { return static_cast<bool>(countdown_time_); }
  void btnReceivingOnClick();

  void setFrame(const platform::ui::Rect& frame) override;
  void removeFromSuperview() override;
  void declareConnections(platform::ui::Connections& connections) override;
  void awakeFromNib() override;

 private:
  VLListeningPassengerCell();

  std::optional<std::int64_t> shownId() const;
  bool shows(std::optional<std::int64_t> orderId) const { return shownId() == orderId; }
  void fillTexts();
  void startClock();
  void stopClock();
  // A card given another order drops the look of the grab of the order it showed.
  void followGrabsOf(std::optional<std::int64_t> previous);
  // The grab button takes touches again while the card shows the order.
  void reopenGrab(std::int64_t orderId);
  // The detail a grab asks for first arrived: the order `orderId` is grabbed when posted.
  void detailArrived(std::int64_t orderId, const std::shared_ptr<Order>& picked);
  // How the grab of `orderId` goes; shown while the card shows that order.
  void grabStageChanged(std::optional<std::int64_t> orderId, OrderGrabs::Stage stage);
  void setGrabText(const std::string& text);
  void setGrabbable(bool grabbable);

  std::weak_ptr<platform::ui::Label> lbl_start_address_;
  std::weak_ptr<platform::ui::Label> lbl_end_address_;
  std::weak_ptr<platform::ui::Label> lbl_title_;
  std::weak_ptr<platform::ui::Label> lbl_distance_;
  std::weak_ptr<platform::ui::Label> lbl_other_fee_;
  std::weak_ptr<platform::ui::Label> lbl_distance_cost_;
  std::weak_ptr<platform::ui::Label> lbl_wait_time_;
  std::weak_ptr<platform::ui::Button> btn_action_;
  std::weak_ptr<platform::ui::Label> lbl_grab_order_;

  std::shared_ptr<VLPassengerEntity> passenger_entity_;
  platform::ScopedTimer countdown_time_;
  std::shared_ptr<OrderGrabs> grabs_ = OrderGrabs::create();
  // The grab text the nib gives, and the one shown when the last grab began.
  std::string nib_grab_text_;
  std::string grab_text_before_;
};
