// MyWalletVC: the driver's wallet ("myWalletVC"): his balance and the fare payments credited to
// him, a menu that opens the Alipay binding and the withdrawal history, and the withdrawal.
//
//   auto wallet = Storyboard::storyboardWithName("Main_iPhone")
//                     ->instantiateViewControllerWithIdentifier("myWalletVC");
//   menu->presentViewController(wallet, true);   // "walker/payment-list" once, as it loads
//
// The withdrawal screen gets a copy of the balance text as the wallet last showed it ("0.00"
// before the wallet's reply); each withdrawal the server accepts is taken off the balance the
// wallet keeps and shows. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/BaseVC.h"
#include "app/net/MyWalletAPI.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"

class MyWalletVC final : public BaseVC,
                         public platform::ui::LayoutOwner,
                         public platform::ui::TableViewDataSource,
                         public platform::ui::TableViewDelegate {
 public:
  static constexpr const char* kNoBalance = "0.00";

  static std::shared_ptr<MyWalletVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

  // ---- Actions
  void back();
  // Shows the menu when it is hidden, hides it when it is shown.
  void showAlipayView();
  void hiddenAlipayView();
  void bindAlipay();
  void histroyAlipay();
  void Withdrawals();

  // The balance text handed to the withdrawal screen.
  const std::string& strMoney() const { return str_money_; }
  const platform::List& payments() const { return payments_; }

 private:
  MyWalletVC() = default;

  void loadData();
  void showWallet(const WalletPayments& wallet);
  // Keeps the balance text for the withdrawal and shows it.
  void showBalance(std::string balance);
  void present(const std::shared_ptr<platform::ui::ViewController>& screen);

  platform::List payments_;
  std::string str_money_ = kNoBalance;

  std::weak_ptr<platform::ui::TableView> tbvFare_;
  std::weak_ptr<platform::ui::Label> lblMoney_;
  std::weak_ptr<platform::ui::View> alipayView_;
  std::weak_ptr<platform::ui::ImageView> imgRound_;
};
