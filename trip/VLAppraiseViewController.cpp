/*
 * Runs the rating screen shown after an order. On load it hides the back button, sets one star,
 * wires the rating buttons and asks for the order's detail, then shows the walker's name and
 * portrait and the owner's past rating. Submitting shows a spinner, disables the tapped button and
 * sends the rating. Success, or a refusal after which a recheck finds the order rated, returns to
 * the listening screen after a delay; any other end re-enables the button after kFailureSeconds.
 * Network callbacks are bound weakly to the screen, and the spinner and button are held weakly.
 */
#include "trip/VLAppraiseViewController.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/OrderStatusSwitchManager.h"
#include "app/model/Order.h"
#include "app/model/OrderStatus.h"
#include "app/model/Owner.h"
#include "app/model/Walker.h"
#include "app/net/OrderListeningAPI.h"
#include "app/net/OrderProgressAPI.h"
#include "app/net/OrderRecheck.h"
#include "app/ui/CRBoostView.h"
#include "app/ui/DisplayText.h"
#include "app/ui/KeyWindowRootView.h"
#include "app/ui/Outlet.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHUD.h"
#include "trip/NetworkFailureOverlay.h"

using platform::Value;
using platform::ui::ControlState;
using platform::ui::Image;
using platform::ui::ProgressHUD;

namespace {

std::shared_ptr<Image> star(bool filled) {
  return Image::named(filled ? "fill_star" : "empty_star");
}

// The same order: ids compare as the 64-bit integers the server counts them in (as doubles, ids
// beyond 2^53 one apart would be one). An id below 1 names no order: the mapping reads an id that
// is not a number as 0, and two such ids are not one order.
bool isOrder(const Value& id, const Value& wanted) {
  // For example, ids 7 and 7 match, but 0 and 0 do not, since 0 is below 1.
  const std::int64_t number = id.integerValue();
  return number >= 1 && number == wanted.integerValue();
}

}  // namespace

std::shared_ptr<VLAppraiseViewController> VLAppraiseViewController::create() {
  std::shared_ptr<VLAppraiseViewController> screen(new VLAppraiseViewController());
  // The screen takes its layout from the nib named after its class before it is handed out.
  platform::ui::Nib::initWithNibName(*screen, kClassName);
  return screen;
}

void VLAppraiseViewController::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("userImage", userImage_);
  connections.outlet("lblUserName", lblUserName_);
  for (int i = 0; i < kStars; ++i) {
    const std::string number = std::to_string(i + 1);
    // Outlet names count from 1 while the arrays count from 0, so historyScoreImage1 fills slot 0.
    connections.outlet("historyScoreImage" + number, historyScoreImages_[i]);
    connections.outlet("scoreImage" + number, scoreImages_[i]);
  }
  connections.outlet("btnSubmit", btnSubmit_);
  connections.action("btnSubmitOnClick:", &VLAppraiseViewController::btnSubmitOnClick);
}

void VLAppraiseViewController::viewDidLoad() {
  setTitle("订单评价");
  // The screen beneath has stopped its work for good; the driver leaves by rating.
  navigationItem().setHidesBackButton(true);
  // One star is the starting rating, so a submit without any tap sends 1.
  setRating(1);
  if (auto portrait = userImage_.lock()) {
    // Half the width as the corner radius rounds a square portrait into a circle.
    CRBoost::view::setCornerRadius(portrait, CRBoost::view::width(portrait) / 2);
  }
  Outlet::setText(lblUserName_, "");
  for (const auto& slot : scoreImages_) {
    auto button = slot.lock();
    if (!button) continue;
    button->addTarget(this, "btnRatingOnClick:",
                      platform::bindWeak(*this, &VLAppraiseViewController::btnRatingOnClick),
                      platform::ui::ControlEvents::TouchUpInside);
  }
  initArguments();
}

void VLAppraiseViewController::initArguments() {
  OrderListeningAPI::orderDetailWithOrderID(
      order_id_, platform::bindWeak(*this, &VLAppraiseViewController::showOrder),
      platform::bindWeak(*this, &VLAppraiseViewController::orderRefused));
}

bool VLAppraiseViewController::isThisOrder(const std::shared_ptr<Order>& order) const {
  return order && isOrder(order->order_id(), order_id_);
}

void VLAppraiseViewController::orderRefused(const ReplyError& /*error*/) {
  Outlet::setText(lblUserName_, "");
  NetworkFailureOverlay::show();
}

void VLAppraiseViewController::showOrder(const std::shared_ptr<Order>& order) {
  // A reply about another order, or no order, is ignored, and the labels stay as loading left
  // them.
  if (!isThisOrder(order)) return;
  const auto walker = order->walker.objectAs<Walker>();
  Outlet::setText(lblUserName_, walker ? DisplayText::of(walker->name) : std::string());
  if (auto portrait = userImage_.lock()) {
    platform::services::ImageLoader::shared().setImage(
        portrait, walker ? DisplayText::of(walker->portrait) : std::string(), nullptr,
        platform::services::ImageLoadOptions::None);
  }
  const auto owner = order->owner.objectAs<Owner>();
  // Without an owner, 0 goes in, and setHistoryRating then leaves the past stars as the layout
  // drew them.
  setHistoryRating(owner ? owner->rating.integerValue() : 0);
}

void VLAppraiseViewController::setRating(std::int64_t rating) {
  rating_ = rating;
  for (int i = 0; i < kStars; ++i) {
    if (auto button = scoreImages_[i].lock())
      button->setImage(star(i < rating), ControlState::Normal);
  }
}

void VLAppraiseViewController::setHistoryRating(std::int64_t historyRating) {
  history_rating_ = historyRating;
  // A rating below 1 is stored but redraws nothing.
  if (historyRating < 1) return;
  for (int i = 0; i < kStars; ++i) {
    if (auto image = historyScoreImages_[i].lock()) image->setImage(star(i < historyRating));
  }
}

void VLAppraiseViewController::btnRatingOnClick(platform::ui::Control& sender) {
  // The tapped button's tag becomes the rating, so each star button's tag must hold its own star
  // count.
  setRating(sender.tag());
}

void VLAppraiseViewController::btnSubmitOnClick(platform::ui::Control& sender) {
  auto hud = ProgressHUD::showHUDAddedTo(keyWindowRootView(), true);
  if (hud) hud->setLabelText("提交中");
  hud_ = hud;
  // Taps stay off until a failure turns them back on; after a success they stay off while the
  // screen is left.
  sender.setUserInteractionEnabled(false);
  // Kept weakly, so the delayed re-enable in submissionFailed reaches the button that was tapped,
  // if it still exists.
  submitting_button_ = std::static_pointer_cast<platform::ui::Control>(sender.shared_from_this());
  OrderProgressAPI::submitFeedBackWithOrderId(
      order_id_, rating_, platform::bindWeak(*this, &VLAppraiseViewController::submitted),
      platform::bindWeak(*this, &VLAppraiseViewController::checkRatedAfterRefusal),
      platform::bindWeak(*this, &VLAppraiseViewController::submissionFailed));
}

// A refusal may only mean that an earlier rating, whose reply was lost, has been taken: the
// order tells, so that the driver is not kept on this screen for good.
void VLAppraiseViewController::checkRatedAfterRefusal(const ReplyError& /*error*/) {
  OrderRecheck::ask(
      order_id_,
      [id = order_id_](const Order& order) {
        // The id check also keeps a reply about some other order from counting as this rating.
        return isOrder(order.order_id(), id) && OrderStatus::of(&order).isRated();
      },
      platform::bindWeak(*this, &VLAppraiseViewController::submitted),
      platform::bindWeak(*this, &VLAppraiseViewController::submissionFailed));
}

void VLAppraiseViewController::submitted() {
  if (auto hud = hud_.lock()) {
    hud->setLabelText("评价成功");
    // The spinner hides at once; the return to listening waits kBackToListeningSeconds on its own
    // timer.
    hud->hide(true);
  }
  platform::dispatch::after(kBackToListeningSeconds,
                            platform::bindWeak(*this, &VLAppraiseViewController::backToListening));
}

void VLAppraiseViewController::backToListening() {
  OrderStatusSwitchManager::setToRootVC(Utility::controllerWithIdentifier("ListeningOrderVC"),
                                        shared_from_this());
}

void VLAppraiseViewController::submissionFailed() {
  if (auto hud = hud_.lock()) {
    hud->setLabelText("评价失败，稍候再试");
    // The failure text stays for kFailureSeconds, and the button comes back at that same moment.
    hud->hide(true, kFailureSeconds);
  }
  platform::dispatch::after(kFailureSeconds, [button = submitting_button_] {
    if (auto again = button.lock()) again->setUserInteractionEnabled(true);
  });
}

void VLAppraiseViewController::viewWillAppear(bool /*animated*/) {
  if (auto navigation = navigationController()) {
    navigation->setNavigationBarHidden(false, true);
    // The swipe back is turned off as the back button is hidden, so the driver leaves only by
    // rating.
    navigation->interactivePopGestureRecognizer()->setEnabled(false);
  }
}

void VLAppraiseViewController::viewWillDisappear(bool /*animated*/) {
  // Hides the bar that viewWillAppear showed, once the screen goes away.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
}
