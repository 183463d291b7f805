/*
 * Shows the wallet's balance and its payment list, plus a small menu for binding an account,
 * seeing withdrawals and withdrawing. viewDidLoad wires the table, hides the menu, and lets a tap
 * anywhere on the view hide it. It then shows kNoBalance until MyWalletAPI::paymentList replies.
 * The reply replaces payments_ and, when usable, the balance text in str_money_. A withdrawal
 * screen gets the current balance and reports the withdrawn cents back. Those cents are taken off
 * the shown balance without reloading the list.
 */
#include "wallet/MyWalletVC.h"

#include "app/net/MyWalletAPI.h"
#include "app/ui/DisplayText.h"
#include "app/ui/Outlet.h"
#include "app/ui/Utility.h"
#include "platform/foundation/BindWeak.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "wallet/Cents.h"
#include "wallet/MyWalletVC_Call_0.h"
#include "wallet/WithdrawVC.h"

using platform::Value;
using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<MyWalletVC> MyWalletVC::create() {
  return std::shared_ptr<MyWalletVC>(new MyWalletVC());
}

void MyWalletVC::declareConnections(platform::ui::Connections& connections) {
  connections.outlet("tbvFare", tbvFare_);
  connections.outlet("lblMoney", lblMoney_);
  connections.outlet("alipayView", alipayView_);
  connections.outlet("imgRound", imgRound_);
  connections.action("back", &MyWalletVC::back);
  connections.action("showAlipayView", &MyWalletVC::showAlipayView);
  connections.action("bindAlipay", &MyWalletVC::bindAlipay);
  connections.action("histroyAlipay", &MyWalletVC::histroyAlipay);
  connections.action("Withdrawals", &MyWalletVC::Withdrawals);
}

void MyWalletVC::viewDidLoad() {
  BaseVC::viewDidLoad();
  const auto self = platform::weakFrom(*this);
  if (auto table = tbvFare_.lock()) {
    table->setDelegate(self);
    table->setDataSource(self);
  }
  hiddenAlipayView();
  auto tap = platform::ui::TapGestureRecognizer::create();
  // The tap action is bound weakly, so a tap after the controller is gone does nothing.
  tap->addTarget(
      this, "hiddenAlipayView",
      [hide = platform::bindWeak(*this, &MyWalletVC::hiddenAlipayView)](auto&) { hide(); });
  view()->addGestureRecognizer(tap);
  // str_money_ is set directly here, so lblMoney_ keeps its layout text until a reply arrives.
  str_money_ = kNoBalance;
  loadData();
}

void MyWalletVC::viewWillAppear(bool animated) {
  BaseVC::viewWillAppear(animated);
  // The menu is hidden each time the screen comes back, for example after a screen it presented is
  // dismissed.
  hiddenAlipayView();
}

void MyWalletVC::loadData() {
  // The list is emptied at once, but the table is only reloaded when the reply arrives.
  payments_.clear();
  MyWalletAPI::paymentList(platform::bindWeak(*this, &MyWalletVC::showWallet), {});
}

void MyWalletVC::showWallet(const WalletPayments& wallet) {
  const Value& payments = wallet.payments;
  payments_ = payments.isList() ? payments.list() : platform::List();
  const Value& balance = wallet.balance;
  // A balance of another kind than a number or a text is no balance to show.
  if (balance.isNumber() || balance.isText()) showBalance(DisplayText::of(balance));
  if (auto table = tbvFare_.lock()) table->reloadData();
}

void MyWalletVC::showBalance(std::string balance) {
  str_money_ = std::move(balance);
  // The label shows "¥" before the stored text; str_money_ itself has no sign, because it is what
  // the withdrawal screen and Cents::less receive.
  Outlet::setText(lblMoney_, "¥" + str_money_);
}

std::int64_t MyWalletVC::numberOfRowsInSection(TableView&, std::int64_t) {
  return static_cast<std::int64_t>(payments_.size());
}

std::shared_ptr<platform::ui::TableViewCell> MyWalletVC::cellForRowAtIndexPath(
    TableView& table, const IndexPath& path) {
  auto cell = table.dequeueReusableCellWithIdentifier("cell0", path);
  if (auto payment = std::dynamic_pointer_cast<MyWalletVC_Call_0>(cell)) {
    payment->showPayment(payments_.at(static_cast<std::size_t>(path.row)));
  }
  return cell;
}

void MyWalletVC::didSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
}

void MyWalletVC::back() {
  dismissViewControllerAnimated(true);
}

void MyWalletVC::showAlipayView() {
  // Toggles the menu: it shows a hidden menu and hides a shown one.
  if (auto menu = alipayView_.lock()) menu->setHidden(!menu->isHidden());
}

void MyWalletVC::hiddenAlipayView() {
  if (auto menu = alipayView_.lock()) menu->setHidden(true);
}

void MyWalletVC::bindAlipay() {
  present(Utility::controllerWithIdentifier("bindAlipayVC"));
}

void MyWalletVC::histroyAlipay() {
  present(Utility::controllerWithIdentifier("historyAlipayVC"));
}

void MyWalletVC::Withdrawals() {
  auto screen = Utility::controllerWithIdentifier("withdrawVC");
  if (auto withdrawal = std::dynamic_pointer_cast<WithdrawVC>(screen)) {
    // The withdrawal screen receives the balance as currently shown, possibly kNoBalance.
    withdrawal->setStrMoney(str_money_);
    withdrawal->onWithdrawn = [weak = platform::weakFrom(*this)](std::int64_t cents) {
      // The new balance text is Cents::less applied to the current text and the withdrawn cents.
      // The callback does nothing once the wallet is gone.
      if (auto self = weak.lock()) self->showBalance(Cents::less(self->str_money_, cents));
    };
  }
  // A screen of another type is still presented, only without the balance and callback.
  present(screen);
}

void MyWalletVC::present(const std::shared_ptr<platform::ui::ViewController>& screen) {
  if (screen != nullptr) presentViewController(screen, true);
}
