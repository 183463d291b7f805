// HistoryOrderVC: the driver's order history ("historyOrderVC"): the orders he served, as the
// server lists them; a finished order's info button opens its detail page.
//
//   auto history = Storyboard::storyboardWithName("Main_iPhone")
//                      ->instantiateViewControllerWithIdentifier("historyOrderVC");
//   menu->presentViewController(history, true);   // "/walker/history" once, as it loads
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/BaseVC.h"
#include "app/net/MyWalletAPI.h"
#include "platform/foundation/Value.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/TableView.h"

class HistoryOrderVC final : public BaseVC,
                             public platform::ui::LayoutOwner,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
 public:
  static constexpr const char* kEmptyMessage = "没有查询到历史订单";
  // An info button's tag is its row plus this.
  static constexpr std::int64_t kInfoTagBase = 2000;

  static std::shared_ptr<HistoryOrderVC> create();

  void declareConnections(platform::ui::Connections& connections) override;
  void viewDidLoad() override;

  std::int64_t numberOfRowsInSection(platform::ui::TableView& table, std::int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
      platform::ui::TableView& table, const platform::ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table,
                               const platform::ui::IndexPath& path) override;

  // The target of a row's info button: presents the detail page of the button's row.
  void showOrderInfo(platform::ui::Control& sender);
  void back();

  const platform::List& records() const { return records_; }

 private:
  HistoryOrderVC() = default;

  void showHistory(const WalkerHistory& history);

  std::weak_ptr<platform::ui::TableView> tbvHistory_;
  platform::List records_;
};
