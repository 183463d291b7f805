// VLAppraiseViewController: the driver rates the owner of an order ("订单评价") with one to five
// stars, one to begin with, and submits with "walker/set-owner-rating"; 1.0 s after a success
// the listening screen becomes the new root. The screen shows the order's driver with his
// portrait and the owner's current rating as stars.
//
//   auto rating = VLAppraiseViewController::create();
//   rating->setOrderID(order->order_id());   // before it loads
//   navigation->pushViewController(rating, false);
//
// A submission that fails, or ends without a reply, shows "评价失败，稍候再试" and gives the
// button back 2.0 s later; a refused one whose order turns out rated already (an earlier
// rating's reply was lost) counts as a success. The screen offers no way back (no back button,
// no back swipe): what lies beneath it has stopped for good. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/OrderScreen.h"
#include "app/RatingScreen.h"
#include "app/net/ReplyError.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"

class Order;

class VLAppraiseViewController final : public platform::ui::ViewController,
                                       public platform::ui::LayoutOwner,
                                       public OrderScreen,
                                       public RatingScreen {
 public:
  static constexpr const char* kClassName = "VLAppraiseViewController";
  static constexpr int kStars = 5;
  static constexpr platform::TimeInterval kBackToListeningSeconds = 1.0;
  static constexpr platform::TimeInterval kFailureSeconds = 2.0;

  // A screen whose view comes from the nib of its class name.
  static std::shared_ptr<VLAppraiseViewController> create();

  const platform::Value& orderID() const { return order_id_; }
  void setOrderID(platform::Value orderID) override { order_id_ = std::move(orderID); }
  std::int64_t rating() const { return rating_; }
  // Stores the stars chosen and fills that many star buttons.
  void setRating(std::int64_t rating);
  std::int64_t historyRating() const { return history_rating_; }
  // Stores the owner's rating and shows it as stars; below 1 the stars stay as they are.
  void setHistoryRating(std::int64_t historyRating);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // A star's action: its tag is the rating.
  void btnRatingOnClick(platform::ui::Control& sender);
  void btnSubmitOnClick(platform::ui::Control& sender);

  void declareConnections(platform::ui::Connections& connections) override;

 private:
  VLAppraiseViewController() = default;

  void initArguments();
  // The detail's order is this screen's order.
  bool isThisOrder(const std::shared_ptr<Order>& order) const;
  void showOrder(const std::shared_ptr<Order>& order);
  void orderRefused(const ReplyError& error);
  void submitted();
  // A second after a rating went through: the listening screen becomes the root.
  void backToListening();
  void submissionFailed();
  // A refused rating: the order tells whether it is rated already.
  void checkRatedAfterRefusal(const ReplyError& error);

  platform::Value order_id_;
  std::int64_t rating_ = 0;
  std::int64_t history_rating_ = 0;
  std::weak_ptr<platform::ui::ImageView> userImage_;
  std::weak_ptr<platform::ui::Label> lblUserName_;
  std::array<std::weak_ptr<platform::ui::ImageView>, kStars> historyScoreImages_;
  std::array<std::weak_ptr<platform::ui::Button>, kStars> scoreImages_;
  std::weak_ptr<platform::ui::Button> btnSubmit_;
  std::weak_ptr<platform::ui::Control> submitting_button_;
  std::weak_ptr<platform::ui::ProgressHUD> hud_;
};
